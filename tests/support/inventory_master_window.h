#pragma once

#include "cloud/client/supabase_service.h"
#include "support/manual_clock.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace torvane::test {

// A signed-in account on a fresh embedded cloud and a wide window with a navigator, for the
// inventory master screens. `Screen` is pushed by open() and waited for with waitFor().
class InventoryMasterWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        userId = cloud.signUp("stores@example.in");
        window.resize(1400, 900);
        navigator->setGeometry(0, 0, 1400, 900);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Runs until `signal` of `sender` has been emitted once more.
    template <typename Object, typename Signal> static void waitFor(Object *sender, Signal signal)
    {
        QSignalSpy spy(sender, signal);
        ASSERT_TRUE(spy.wait(5000));
    }

    // Pushes a new `Screen` for `organization` and waits for its first `loaded` signal.
    template <typename Screen, typename Signal>
    Screen *openScreen(const Row &organization, Signal loaded)
    {
        auto *screen = new Screen(organization);
        navigator->push(screen);
        waitFor(screen, loaded);
        return screen;
    }

    template <typename T> T *child(QWidget *root, const QString &name)
    {
        T *found = root->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Types into a form field as the user would (replacing what it holds).
    void type(QWidget *root, const QString &field, const QString &text)
    {
        QLineEdit *line = child<CentralizedTextField>(root, field)->lineEdit();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }
    QString fieldError(QWidget *root, const QString &field)
    {
        return child<CentralizedTextField>(root, field)->errorText();
    }
    QStringList messages() const { return shownMessages(navigator); }
    bool shows(const QString &message) const { return messages().join('|').contains(message); }
    void confirmSheet()
    {
        const auto sheets = navigator->openSheets();
        ASSERT_FALSE(sheets.isEmpty());
        sheets.last()->findChild<QPushButton *>("confirmationConfirm")->click();
    }
    // The user's rows of a table, as the signed-in account reads them.
    RowList stored(const QString &table) const
    {
        return db().from(table).select("*").order("id", cloud::Order::Asc).execute();
    }
    // Makes every read of `table` fail, as a lost table would.
    void breakTable(const QString &table)
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec(
            QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%1_gone\"").arg(table).toStdString());
    }

    TestCloud cloud;
    QString userId;
    ManualClock clock;
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);
};

} // namespace torvane::test
