/*
 * Resets process-wide state around each test: a home folder is opened before the case, and
 * afterwards leftovers are cleared before the context, look and home are restored.
 */
#include "support/case_isolation.h"

#include "app/application_context.h"
#include "support/test_home.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

namespace torvane::test {

namespace {

struct FirstLook
{
    QPalette palette;
    QFont font;
    QString styleSheet;
};

FirstLook &firstLook()
{
    static FirstLook look;
    return look;
}

// Pool work ends first, as it may still post events. `QPointer` turns null if deleting one window
// takes another with it. Deferred deletions are sent again because the events processed in between
// can queue more.
void settle()
{
    QThreadPool::globalInstance()->waitForDone();
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

CaseIsolation::CaseIsolation(ApplicationContext &context)
    : m_context(context)
{
    firstLook() = {QApplication::palette(), QApplication::font(), qApp->styleSheet()};
}

void CaseIsolation::OnTestStart(const ::testing::TestInfo &)
{
    TestHome::startCase();
}

void CaseIsolation::OnTestEnd(const ::testing::TestInfo &)
{
    settle();
    m_context.reset();
    qApp->setStyleSheet(firstLook().styleSheet);
    QApplication::setPalette(firstLook().palette);
    QApplication::setFont(firstLook().font);
    TestHome::endCase();
}

} // namespace torvane::test
