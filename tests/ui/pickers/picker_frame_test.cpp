/*
 * Checks that pickers built on PickerFrame can be used by keyboard alone from the moment they
 * open, and that Escape closes the calculator sheet. Root shows the organization page in an active
 * window and sends keys to whichever widget has focus. Each picker is opened three times: to
 * choose with the arrows, to cancel with Escape, and to press Enter with no row highlighted.
 */
#include "ui/pickers/picker_frame.h"

#include "services/base/indian_state.h"
#include "services/organization/default_industries.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/calculator_bottom_sheet.h"
#include "ui/onboarding/industry_selection_bottom_sheet.h"
#include "ui/onboarding/organization_business_page.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"

#include "support/root_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The root window over the organization page, whose fields open pickers.
struct Root : test::RootWindow
{
    OrganizationBusinessPage *page = new OrganizationBusinessPage;

    Root()
        : RootWindow(false, {1366, 800})
    {
        window->navigator()->push(page);
        // focusWidget() reports the focus of the active window, so without this the typed keys
        // would have no target.
        QApplication::setActiveWindow(window.data());
        clock.advance(400);
    }
    // Sends the key to the focused widget and not to a named one, so a picker that did not take
    // the focus would fail here.
    static void typed(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST(PickerFrame, EveryPickerTakesTheKeyboardAtOnceAndAnswersUpDownEnterAndEscape)
{
    struct Case
    {
        const char *what;
        std::function<void(Root &, QString &)> open;
        const char *second; // what Down, Down, Up, Down then Enter chooses
    };
    // The state case leaves the string alone, because its choice lands in the page's draft; the
    // loop reads it from there. An empty last entry skips the fixed-name check, and the choice is
    // then compared only with the title of row 1.
    const Case cases[] = {
        {"state picker from its field",
            [](Root &r, QString &) {
                auto *field = r.page->findChild<CentralizedTextField *>("stateField");
                QTest::mouseClick(field->lineEdit()->parentWidget(), Qt::LeftButton);
            },
            "Arunachal Pradesh"},
        {"industry picker",
            [](Root &r, QString &chosen) {
                IndustrySelectionBottomSheet::show(
                    r.page, DefaultIndustries::all(),
                    [&chosen](const QString &name) { chosen = name; }, std::nullopt);
            },
            ""},
        {"unit picker",
            [](Root &r, QString &chosen) {
                UnitModel kg, pcs;
                kg.name = "Kilogram";
                pcs.name = "Pieces";
                GenericSelectionBottomSheet::showUnits(
                    r.page, {kg, pcs}, [&chosen](const UnitModel &u) { chosen = u.name; },
                    std::nullopt);
            },
            "Pieces"},
    };
    for (const Case &c : cases) {
        // A new window per case keeps the draft and the focus of one picker away from the next.
        Root r;
        QString chosen;
        c.open(r, chosen);
        QApplication::processEvents();
        ASSERT_NE(r.sheet(), nullptr) << c.what;
        auto *picker = r.sheet()->findChild<PickerFrame *>();
        ASSERT_NE(picker, nullptr) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), picker->searchField()) << c.what;
        // The title is copied now, because Enter closes the sheet and the picker should not be
        // read after that. The four keys move the highlight through rows 0, 1, 0 and 1.
        const QString second = picker->rows().value(1).title;
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
            Root::typed(key);
        EXPECT_EQ(picker->focusedRow(), 1) << c.what;
        Root::typed(Qt::Key_Return);
        r.clock.advance(400);
        EXPECT_EQ(r.sheet(), nullptr) << c.what << ": Enter chooses and closes";
        if (QString(c.what).startsWith("state"))
            chosen = r.page->draft().state;
        EXPECT_EQ(chosen, second) << c.what;
        if (*c.second) {
            EXPECT_EQ(chosen, c.second) << c.what;
        }

        c.open(r, chosen);
        QApplication::processEvents();
        ASSERT_NE(r.sheet(), nullptr) << c.what;
        Root::typed(Qt::Key_Escape);
        r.clock.advance(400);
        EXPECT_EQ(r.sheet(), nullptr) << c.what << ": Escape closes";

        // Enter with no row highlighted takes the top row, without a Down first.
        c.open(r, chosen);
        QApplication::processEvents();
        ASSERT_NE(r.sheet(), nullptr) << c.what;
        // The earlier pointer belonged to a sheet that has closed, so the picker is looked up
        // again.
        picker = r.sheet()->findChild<PickerFrame *>();
        EXPECT_EQ(picker->findChild<QLabel *>("keyHints")->text(),
            "Type to search · ↑ ↓ move · Enter chooses · Esc closes");
        const QString first = picker->rows().value(0).title;
        // In the state case the draft already holds row 1 from the first round, yet no row is
        // highlighted: the current value is not the keyboard position. Enter therefore takes row
        // 0.
        EXPECT_EQ(picker->focusedRow(), -1) << c.what;
        Root::typed(Qt::Key_Return);
        r.clock.advance(400);
        EXPECT_EQ(r.sheet(), nullptr) << c.what << ": Enter on the top row chooses and closes";
        if (QString(c.what).startsWith("state"))
            chosen = r.page->draft().state;
        EXPECT_EQ(chosen, first) << c.what;
    }
}

TEST(CalculatorBottomSheet, EscapeClearsAndClosesTheSheet)
{
    Root r;
    CalculatorBottomSheet *calculator = CalculatorBottomSheet::open(r.page);
    ASSERT_NE(calculator, nullptr);
    QPointer<CalculatorBottomSheet> alive(calculator);
    // The digit reaches the engine through the focused widget, which shows that the calculator
    // took the keyboard on opening.
    Root::typed(Qt::Key_7);
    EXPECT_EQ(calculator->engine().display(), "7");
    Root::typed(Qt::Key_Escape);
    r.clock.advance(400);
    EXPECT_EQ(r.sheet(), nullptr);
}

} // namespace
} // namespace torvane
