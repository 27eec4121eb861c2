/*
 * Tests the support sheet from form to stored ticket: required fields, the user's own ticket list,
 * the reminder, deletion, and the formatting of dates and states. The fixture sets a current
 * organization and pushes an empty page for the sheet to open on. Tests then click by object name
 * and compare the labels with the rows in the test cloud. The organization is shared state, so a
 * case that changes it has to put it back, and the sheet's loading must end before the list is
 * read.
 */
#include "ui/signin/support_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "services/signin/support_ticket_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class SupportBottomSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        navigator.resize(900, 800);
        navigator.push(new QWidget);
        navigator.show();
        // The form takes its organization name from this shared state, so the usual case starts
        // with one filled in.
        AppState::organization()->setOrganization(
            Row {{"organizationId", "K"}, {"organizationName", "Asha Traders"}}, std::nullopt);
    }

    SupportBottomSheet *open(const QString &screen = "Dud - Auth SO")
    {
        showSupportBottomSheet(navigator.currentPage(), screen);
        auto *sheet = navigator.findChild<SupportBottomSheet *>("supportBottomSheet");
        // Removes the pause before a filed ticket closes its sheet, so tests need not wait for it.
        sheet->setCloseDelayMs(0);
        return sheet;
    }

    static void click(QWidget *sheet, const QString &name)
    {
        auto *button = sheet->findChild<QPushButton *>(name);
        // ASSERT_NE returns only from this helper. The test itself carries on after a missing
        // button, but is marked as failed.
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    static QString text(QWidget *w, const QString &name)
    {
        auto *label = w->findChild<QLabel *>(name);
        // A missing label yields a visible placeholder instead of a null dereference, so the
        // comparison fails with a readable value.
        return label ? label->text() : QString("<none>");
    }

    QStringList messages() const
    {
        QStringList out;
        for (QLabel *label : navigator.findChildren<QLabel *>("messageText"))
            out << label->text();
        return out;
    }

    test::TestCloud cloud;
    Navigator navigator;
};

TEST_F(SupportBottomSheetTest, MissingFieldsBlockTheTicketAndAFiledOneClosesTheSheet)
{
    const QString user = cloud.signUp("asha@example.in");
    struct Case
    {
        const char *screen;
        bool organization;
        const char *description;
        const char *error; // null: filed
    };
    // Each of the first three rows lacks one field and names the error expected for it. In the
    // last, three spaces pass as a description, because only an empty one is refused, and they are
    // stored unchanged.
    const Case cases[] = {
        {"", true, "Totals", "Screen Name is required"},
        {"Dud - Auth SO", false, "Totals", "Organization Name is required"},
        {"Dud - Auth SO", true, "", "Description is required"},
        {"Dud - Auth SO", true, "   ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error ? c.error : "filed");
        // The delete needs a filter, and an id other than -1 matches the stored tickets. Each case
        // then starts from an empty table, which the checks for no rows and for exactly one row
        // rely on.
        db().from("support_tickets").remove().neq("id", -1).execute();
        // The sheet reads the organization when it opens, so the name has to be taken away before
        // open().
        if (!c.organization)
            AppState::organization()->setOrganization(Row {{"organizationId", "K"}}, std::nullopt);
        SupportBottomSheet *sheet = open(c.screen);
        EXPECT_EQ(
            sheet->findChild<QLineEdit *>("supportOrganizationEmail")->text(), "asha@example.in");
        sheet->findChild<QPlainTextEdit *>("supportDescription")->setPlainText(c.description);
        // The sheet closes itself after filing and may be deleted while the test still waits.
        // QPointer turns null then, which the wait accepts as closed.
        QPointer<BottomSheet> frame = BottomSheet::of(sheet);
        click(sheet, "supportSubmit");
        if (c.error) {
            EXPECT_EQ(text(sheet, "supportFieldError"), c.error);
            EXPECT_TRUE(db().from("support_tickets").select("id").execute().isEmpty());
            // A refused form stays open, so it is closed by hand before the next case looks up its
            // own sheet by name.
            frame->finish(QVariant());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !frame || frame->isFinished(); }));
            const RowList rows = db().from("support_tickets").select("*").execute();
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value("user_id").toString(), user);
            EXPECT_EQ(rows[0].value("description").toString(), "   ");
            EXPECT_EQ(rows[0].value("screen_name").toString(), "Dud - Auth SO");
            EXPECT_EQ(rows[0].value("priority").toString(), "Medium");
            EXPECT_EQ(rows[0].value("issue_type").toString(), "Bug Report");
        }
        // Gives the event loop a turn, so that the closed sheet can be cleaned up before another
        // with the same name opens.
        QTest::qWait(0);
        AppState::organization()->setOrganization(
            Row {{"organizationId", "K"}, {"organizationName", "Asha Traders"}}, std::nullopt);
    }
}

TEST_F(SupportBottomSheetTest, ListShowsOwnTicketsRemindsTruthfullyAndDeletesAfterYes)
{
    cloud.signUp("other@example.in");
    SupportTicketService::submit(Row {{"screen_name", "Theirs"}, {"organization_name", "X"},
        {"organization_email", "o@x.in"}, {"description", "x"}});
    cloud.signUp("asha@example.in");
    SupportBottomSheet *sheet = open();
    click(sheet, "supportViewToggle");
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->loading(); }));
    EXPECT_EQ(text(sheet, "supportTicketsBanner"), "Your Support Tickets (0)");
    EXPECT_TRUE(text(sheet, "supportEmpty").startsWith("No tickets found"));
    BottomSheet::of(sheet)->finish(QVariant());
    QTest::qWait(0);

    SupportTicketService::submit(
        Row {{"screen_name", "Sales"}, {"organization_name", "A"}, {"organization_email", "a@x.in"},
            {"issue_type", "Billing Question"}, {"description", "Wrong tax"}});
    // The id is assigned by the store, and the row's object name is built from it, so it has to be
    // read back.
    const qint64 id = SupportTicketService::tickets().first().value("id").toLongLong();
    // The new ticket was filed behind the sheet's back. Opening a fresh sheet and switching to its
    // list loads it.
    sheet = open();
    click(sheet, "supportViewToggle");
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->loading(); }));
    EXPECT_EQ(text(sheet, "supportTicketsBanner"), "Your Support Tickets (1)");
    auto *row = sheet->findChild<QPushButton *>(QString("supportTicket_%1").arg(id));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row, "cell0"), "Billing Question");
    EXPECT_EQ(text(row, "cell1"), "Sales");
    EXPECT_EQ(text(row, "cell2"), "Open");
    row->click();
    ASSERT_NE(sheet->findChild<QWidget *>("supportDetails"), nullptr);

    click(sheet, "supportNotify");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages().isEmpty(); }));
    // Nothing is mailed, so the text must not claim a notification went out.
    EXPECT_EQ(messages(), QStringList {SupportTicketService::notifyAgain(id)});
    // The reminder also leaves a trace in the ticket itself: updated_at is set.
    EXPECT_FALSE(db().from("support_tickets")
                     .select("updated_at")
                     .eq("id", id)
                     .execute()
                     .first()
                     .value("updated_at")
                     .isNull());

    struct Answer
    {
        const char *button;
        int left;
    };
    // Cancelling comes first, while there is still a ticket to keep: one remains after it and none
    // after confirming.
    for (const Answer &a :
        {Answer {"supportDeleteCancel", 1}, Answer {"supportDeleteConfirm", 0}}) {
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->loading(); }));
        // Reloading may have returned the sheet to its list. The details, which hold the delete
        // button, are opened again only if they are gone.
        if (!sheet->findChild<QWidget *>("supportDetails"))
            sheet->findChild<QPushButton *>(QString("supportTicket_%1").arg(id))->click();
        click(sheet, "supportDelete");
        auto *dialog = navigator.findChild<QWidget *>("supportDeleteDialog");
        ASSERT_NE(dialog, nullptr);
        click(dialog, a.button);
        QTest::qWait(0);
        // Checks the store and the sheet together, so the next round does not begin during a
        // reload.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return SupportTicketService::tickets().size() == a.left && !sheet->loading(); }));
        QTest::qWait(50);
    }
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->loading(); }));
    EXPECT_EQ(text(sheet, "supportTicketsBanner"), "Your Support Tickets (0)");
}

TEST(SupportBottomSheetFormat, DatesAndStatusColours)
{
    struct DateCase
    {
        QVariant in;
        const char *out;
    };
    // Dates read day/month/year without leading zeros. An offset is applied before the day is
    // taken: 23:30 at -02:00 is 01:30 UTC on the next day, hence 6/3/2025. A null or unreadable
    // value gives "Unknown".
    const DateCase dates[] = {
        {QVariant(), "Unknown"},
        {"2025-03-05T10:00:00", "5/3/2025"},
        {"2025-03-05T23:30:00-02:00", "6/3/2025"},
        {"2025-12-31T10:00:00.123Z", "31/12/2025"},
        {"yesterday", "Unknown"},
    };
    for (const DateCase &c : dates)
        EXPECT_EQ(SupportBottomSheet::formatDate(c.in), c.out) << c.in.toString().toStdString();
    // Status matching ignores case, and an empty or null status is shown like an open one.
    const struct
    {
        QVariant status;
        const char *tone;
    } tones[] = {{"open", "warning"}, {"IN_PROGRESS", "link"}, {"In_Progress", "link"},
        {"Resolved", "positive"}, {"closed", "muted"}, {"", "warning"}, {QVariant(), "warning"}};
    for (const auto &c : tones)
        EXPECT_STREQ(SupportBottomSheet::statusTone(c.status), c.tone)
            << c.status.toString().toStdString();
}

} // namespace
} // namespace torvane
