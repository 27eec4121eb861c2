# Qt headers dominate compile time; every target shares one precompiled set.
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

function(torvane_core_pch target)
    target_precompile_headers(${target} PRIVATE ${TORVANE_QT_CORE_PCH})
endfunction()

function(torvane_widgets_pch target)
    target_precompile_headers(${target} PRIVATE ${TORVANE_QT_WIDGETS_PCH})
endfunction()

function(torvane_tests_pch target)
    target_precompile_headers(${target} PRIVATE ${TORVANE_TESTS_PCH})
endfunction()
