#pragma once

#include "cloud/supabase_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/shortcut_key_service.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <tuple>

namespace torvane::test {

// A signed-in account, a window with a navigator whose keys go through the application's key
// table, and the vouchers the ledger screens read, written straight to the books.
class LedgerScreenWindow : public ::testing::Test
{
protected:
    using Lines = QList<std::tuple<QString, double, double>>;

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
    // A voucher with (account, debit, credit) lines matched by name; the narration goes on the
    // voucher and on its lines, as the posting services write it.
    static qint64 ledgerVoucher(const QString &number, const QString &type, const QString &date,
        const Lines &lines, const QString &narration = {})
    {
        const Row header = db().from("transactions")
                               .insert(Row {{"voucher_no", number}, {"voucher_type", type},
                                   {"transaction_date", date}, {"long_narration", narration}})
                               .select("id")
                               .single();
        RowList rows;
        int order = 0;
        for (const auto &[account, debit, credit] : lines)
            rows.append({{"transaction_id", header.value("id")}, {"account", account},
                {"debit_amount", debit}, {"credit_amount", credit}, {"short_narration", narration},
                {"entry_order", order++}});
        db().from("transaction_entries").insert(rows).execute();
        return header.value("id").toLongLong();
    }
    // Pushes `screen` and waits for its first load.
    template <typename Screen> Screen *open(Screen *screen)
    {
        QSignalSpy loaded(screen, &Screen::loaded);
        w.navigator->push(screen);
        if (loaded.isEmpty())
            EXPECT_TRUE(loaded.wait(10000));
        w.clock.advance(400);
        return screen;
    }
    template <typename Screen> static void waitLoaded(Screen *screen)
    {
        QSignalSpy loaded(screen, &Screen::loaded);
        if (screen->isLoading())
            EXPECT_TRUE(loaded.wait(10000));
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
