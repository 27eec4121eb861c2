/*
 * Checks that a card which paints its own header looks the same as one assembled from child
 * labels. The reference card is built from an icon label, a bold title label and an optional
 * trailing widget, and every case pairs it with a SectionBodyContainer given equal inputs. The
 * pairs go to a shared comparison helper, whose callback then compares the two cards' line edits
 * and looks at the painted title and the accessible name.
 */
#include "ui/tables/section_body_container.h"

#include "support/painted_pairs.h"
#include "support/painted_texts.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_icon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The card as it was built of an icon label and a bold title label, to hold the painted one to.
QWidget *labelledCard(const QString &title, const QIcon &icon, QWidget *child, QWidget *trailing)
{
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "sectionBody");
    auto *column = new QVBoxLayout(card);
    auto *header = new QHBoxLayout;
    auto *iconLabel = new GlyphLabel;
    RoleIcon::show(iconLabel, icon, 20);
    auto *titleLabel = new GlyphLabel(title);
    titleLabel->setProperty("bold", true);
    header->addWidget(iconLabel);
    // The stretch of 1 gives the title the spare width, so a trailing widget ends up at the far
    // end of the header.
    header->addWidget(titleLabel, 1);
    if (trailing)
        header->addWidget(trailing);
    column->addLayout(header);
    column->addWidget(child);
    return card;
}

TEST(SectionBodyContainer, DrawsItsHeaderAsAnIconLabelAndABoldTitleLabelWould)
{
    const QIcon square = RoleIcon::icon(AppTheme::Role::Positive, "sectionSquare",
        [](QPainter &painter, const QRectF &room, const QColor &colour) {
            painter.fillRect(room, colour);
        });
    // A standard icon has no 20 px picture: its label is the size of the smaller one.
    const QIcon drive = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
    struct Case
    {
        QIcon icon;
        bool trailing;
    };
    const auto make = [&](test::PaintedPairs::Pairs &pairs) {
        for (const Case &c : {Case {square, false}, Case {drive, true}, Case {QIcon(), false},
                 Case {QIcon(), true}}) {
            // Both cards get their own button and line edit, because a widget can sit under one
            // parent at a time.
            auto *trailing = c.trailing ? new QPushButton("+ Add Item") : nullptr;
            pairs.append(
                {new SectionBodyContainer("Invoice Details", c.icon, {new QLineEdit}, trailing),
                    labelledCard("Invoice Details", c.icon, new QLineEdit,
                        c.trailing ? new QPushButton("+ Add Item") : nullptr)});
        }
    };
    test::PaintedPairs::expectSameLooks(420, make, [](QWidget *painted, QWidget *labelled) {
        // Equal geometry shows that the painted header takes up as much room as the labels do,
        // which keeps the content below it from shifting.
        EXPECT_EQ(painted->findChild<QLineEdit *>()->geometry(),
            labelled->findChild<QLineEdit *>()->geometry());
        EXPECT_TRUE(test::PaintedTexts::of(painted).contains("Invoice Details"));
        EXPECT_EQ(painted->accessibleName(), "Invoice Details");
    });
}

} // namespace
} // namespace torvane
