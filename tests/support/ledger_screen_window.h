#pragma once

#include "cloud/client/supabase_service.h"
#include "support/ledger_vouchers.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/shortcut_key_service.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane::test {

// A signed-in account, a window with a navigator whose keys go through the application's key
// table, and the vouchers the ledger screens read, written straight to the books.
class LedgerScreenWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("ledgers@example.in");
        resize(1366, 768);
    }
    void resize(int width, int height = 768)
    {
        w.window.resize(width, height);
        w.navigator->setGeometry(0, 0, width, height);
        QCoreApplication::sendPostedEvents();
    }
    static void ledgerAccount(const QString &name, const QString &group = {})
    {
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}, {"balance", 0.0}})
            .execute();
    }
    static void ledgerGroup(const QString &name, const QString &parent)
    {
        db().from("group_accounts")
            .insert(Row {{"group_name", name}, {"parent_group", parent}})
            .execute();
    }
    static qint64 ledgerVoucher(const QString &number, const QString &type, const QString &date,
        const VoucherLines &lines, const QString &narration = {})
    {
        return writeLedgerVoucher(number, type, date, lines, narration);
    }
    // Pushes `screen` and waits for its first load.
    template <typename Screen> Screen *open(Screen *screen)
    {
        QSignalSpy loaded(screen, &Screen::loaded);
        w.navigator->push(screen);
        if (loaded.isEmpty()) {
            EXPECT_TRUE(loaded.wait(10000));
        }
        w.clock.advance(400);
        return screen;
    }
    template <typename Screen> static void waitLoaded(Screen *screen)
    {
        QSignalSpy loaded(screen, &Screen::loaded);
        if (screen->isLoading()) {
            EXPECT_TRUE(loaded.wait(10000));
        }
    }
    // A key press on the top page, through the key table.
    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.navigator->currentPage(), &event);
    }

    TestCloud cloud;
    SheetWindow w;
    ShortcutKeyService keys {&w.window, w.navigator};
};

} // namespace torvane::test
