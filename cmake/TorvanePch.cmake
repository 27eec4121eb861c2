# Qt headers dominate compile time. Each set is compiled once, by a target of its own with only the
# definitions every user also has (GCC drops a precompiled header built with a macro its user lacks),
# and every other target reuses it.
# A set holds the headers most files of its users include.
set(TORVANE_QT_CORE_PCH
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVariantMap>
    <QtCore/QList> <QtCore/QDateTime> <QtCore/QJsonDocument> <QtCore/QJsonObject>
    <QtCore/QJsonArray> <QtCore/QObject> <QtCore/QDebug> <QtCore/QDir> <QtCore/QFile>
    <QtCore/QHash> <QtCore/QSet> <QtCore/QRegularExpression> <QtCore/QFileInfo>
    <QtCore/QLocale> <QtCore/QUrl>
    <algorithm> <cmath> <functional> <memory> <optional> <vector>)
set(TORVANE_QT_WIDGETS_PCH ${TORVANE_QT_CORE_PCH} <QtCore/QPointer> <QtCore/QThreadPool>
    <QtCore/QTimer> <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QVBoxLayout>
    <QtWidgets/QHBoxLayout> <QtWidgets/QGridLayout> <QtWidgets/QPushButton>
    <QtWidgets/QToolButton> <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QCheckBox>
    <QtWidgets/QFrame> <QtWidgets/QScrollArea> <QtWidgets/QScrollBar>
    <QtWidgets/QStackedWidget> <QtWidgets/QProgressBar> <QtWidgets/QApplication>
    <QtGui/QColor> <QtGui/QPainter> <QtGui/QKeyEvent> <QtGui/QMouseEvent> <QtGui/QFont>
    <QtGui/QPixmap> <QtGui/QIcon> <QtGui/QLinearGradient>)
# The test framework's headers cost a test file more than its own code.
set(TORVANE_TESTS_PCH ${TORVANE_QT_WIDGETS_PCH} <gtest/gtest.h> <QtTest/QTest>
    <QtTest/QSignalSpy> <QtWidgets/QListWidget> <QtCore/QScopeGuard> <QtCore/QTemporaryDir>)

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
