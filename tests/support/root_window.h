#pragma once

#include "core/theme_state.h"
#include "services/notifications/notification_service.h"
#include "support/manual_clock.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/shell/torvane.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvane::test {

// The application's root window on a manual clock, with its own theme and a notification
// service that reaches no bus; its Escape pops the top sheet or page as in the application.
struct RootWindow
{
    ManualClock clock;
    ThemeState theme;
    NotificationService notifications {QDBusConnection(QStringLiteral("no-bus")), &clock};
    QPointer<Torvane> window;
    std::unique_ptr<QSignalSpy> destroyed;

    explicit RootWindow(bool withHomePage = true, QSize size = {1200, 800})
    {
        window = new Torvane({.clock = &clock,
            .notifications = &notifications,
            .theme = &theme,
            .withHomePage = withHomePage});
        destroyed = std::make_unique<QSignalSpy>(window.data(), &QObject::destroyed);
        window->resize(size);
        window->show();
        clock.advance(0);
    }
    ~RootWindow() { delete window.data(); }

    BottomSheet *sheet() const
    {
        const auto sheets = window->navigator()->openSheets();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
    void settle()
    {
        clock.advance(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(const char *name)
    {
        auto *button = sheet()->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

} // namespace torvane::test
