# Qt headers dominate compile time. Each set is compiled once, by a target of its own with only the
# definitions every user also has (GCC drops a precompiled header built with a macro its user lacks),
# and every other target reuses it.
set(TORVANE_QT_CORE_PCH
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVariantMap>
    <QtCore/QList> <QtCore/QDateTime> <QtCore/QJsonDocument> <QtCore/QJsonObject>
    <QtCore/QJsonArray> <QtCore/QObject> <QtCore/QDebug> <QtCore/QDir> <QtCore/QFile>
    <functional> <memory> <optional> <vector>)
set(TORVANE_QT_WIDGETS_PCH ${TORVANE_QT_CORE_PCH} <QtWidgets/QWidget> <QtWidgets/QLabel>
    <QtWidgets/QVBoxLayout> <QtWidgets/QHBoxLayout> <QtWidgets/QPushButton>
    <QtWidgets/QLineEdit> <QtGui/QColor> <QtGui/QPainter> <QtGui/QKeyEvent>)
# The test framework's headers cost a test file more than its own code.
set(TORVANE_TESTS_PCH ${TORVANE_QT_WIDGETS_PCH} <gtest/gtest.h> <QtTest/QTest>
    <QtTest/QSignalSpy> <QtWidgets/QToolButton> <QtWidgets/QListWidget>)

# The target that builds one set: no code of its own, linked only to what the headers need.
function(torvane_add_pch_owner owner headers)
    add_library(${owner} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_owner.cpp)
    target_link_libraries(${owner} PRIVATE ${ARGN})
    target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

torvane_add_pch_owner(torvane_core_pch_owner "${TORVANE_QT_CORE_PCH}" Qt6::Core)
torvane_add_pch_owner(torvane_widgets_pch_owner "${TORVANE_QT_WIDGETS_PCH}" Qt6::Widgets)
# The engines and the code built into them hide their symbols, which a header compiled for
# default visibility cannot serve.
torvane_add_pch_owner(torvane_hidden_pch_owner "${TORVANE_QT_CORE_PCH}" Qt6::Core)
set_target_properties(torvane_hidden_pch_owner PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

function(torvane_core_pch target)
    target_precompile_headers(${target} REUSE_FROM torvane_core_pch_owner)
endfunction()

function(torvane_widgets_pch target)
    target_precompile_headers(${target} REUSE_FROM torvane_widgets_pch_owner)
endfunction()

function(torvane_hidden_pch target)
    target_precompile_headers(${target} REUSE_FROM torvane_hidden_pch_owner)
endfunction()

# The tests' owner is made beside the tests (tests/CMakeLists.txt), which Qt's test definitions
# name by their folder.
function(torvane_tests_pch target)
    target_precompile_headers(${target} REUSE_FROM torvane_tests_pch_owner)
endfunction()
