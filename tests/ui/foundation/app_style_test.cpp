/*
 * Paints real widgets and checks which strings reached the painter, then asks the accessibility
 * layer what buttons are called. The results depend on the style installed on the application,
 * which the first test pins down. Because the strings are compared as painted, a mnemonic marker
 * stripped or a text cut on the way shows up as a difference.
 */
#include "ui/foundation/app_style.h"

#include "support/painted_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace torvane {
namespace {

TEST(AppStyle, IsTheStyleScreensAreTriedUnder)
{
    EXPECT_TRUE(qobject_cast<AppStyle *>(QApplication::style()));
}

TEST(AppStyle, DrawsAnAmpersandAsWrittenOnEveryKindOfButton)
{
    struct Case
    {
        const char *what;
        std::function<QWidget *()> make;
    };
    const Case cases[] = {
        {"push button", [] { return new QPushButton("Duties & Taxes"); }},
        {"styled chip",
            [] {
                // A widget with its own sheet is drawn through Qt's style sheet style, so the chip
                // takes another path to the painter than the plain button does.
                auto *chip = new QPushButton("Duties & Taxes");
                chip->setStyleSheet("QPushButton { border: 1px solid #6A0DAD; border-radius: 12px;"
                                    " padding: 4px 10px; }");
                return chip;
            }},
        {"check box", [] { return new QCheckBox("Duties & Taxes"); }},
        {"tab",
            [] {
                auto *tabs = new QTabBar;
                tabs->addTab("Duties & Taxes");
                return tabs;
            }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> widget(c.make());
        // The size hint leaves room for the whole text, so a failure here points at the ampersand
        // and not at eliding.
        widget->resize(widget->sizeHint());
        EXPECT_TRUE(test::PaintedTexts::of(widget.get()).contains("Duties & Taxes"))
            << c.what << ": " << test::PaintedTexts::of(widget.get()).join('|').toStdString();
    }
}

TEST(AppStyle, CutsAChoiceTooWideForItsBoxAfterAWholeWord)
{
    QComboBox box;
    box.addItem("GST PURCHASE 18% (18%)");
    box.resize(110, box.sizeHint().height());
    const QStringList texts = test::PaintedTexts::of(&box);
    ASSERT_EQ(texts.size(), 1);
    ASSERT_TRUE(texts.first().endsWith("…")) << texts.first().toStdString();
    // Dropping the ellipsis and adding a space proves the cut fell between words: "GST PURCHASE…"
    // gives "GST PURCHASE ", which starts the text, while "GST PURCH…" gives "GST PURCH ", which
    // does not.
    EXPECT_TRUE(QString("GST PURCHASE 18% (18%)").startsWith(texts.first().chopped(1) + " "))
        << texts.first().toStdString();

    box.resize(box.sizeHint());
    EXPECT_EQ(test::PaintedTexts::of(&box), QStringList {"GST PURCHASE 18% (18%)"});
}

TEST(AppStyle, ASymbolButtonIsNamedByItsTooltipUnlessTheCodeNamedIt)
{
    const auto nameOf = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QWidget page;
    auto *refresh = new QPushButton(QStringLiteral("⟳"), &page);
    refresh->setToolTip(QStringLiteral("Refresh"));
    auto *back = new QToolButton(&page);
    back->setText(QStringLiteral("←"));
    // The explicit name is set before the tooltip, so the tooltip that follows must not replace
    // it.
    back->setAccessibleName(QStringLiteral("Back to the list"));
    back->setToolTip(QStringLiteral("Back"));
    // Readable words stay the name even with a tooltip; only the bare symbol borrows its tooltip.
    auto *save = new QPushButton(QStringLiteral("Save"), &page);
    save->setToolTip(QStringLiteral("Save the voucher (Ctrl+S)"));
    page.show();
    EXPECT_EQ(nameOf(refresh), "Refresh");
    EXPECT_EQ(nameOf(back), "Back to the list");
    EXPECT_EQ(nameOf(save), "Save");
    // A tooltip that changes with the button's state renames it.
    refresh->setToolTip(QStringLiteral("Refreshing…"));
    EXPECT_EQ(nameOf(refresh), "Refreshing…");
}

} // namespace
} // namespace torvane
