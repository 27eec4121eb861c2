#include "ui/tables/section_body_container.h"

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
    for (bool dark : {false, true}) {
        QWidget window;
        AppStyleSheet::setWindow(&window);
        AppStyleSheet::apply(dark);
        auto *column = new QVBoxLayout(&window);
        QList<std::pair<QWidget *, QWidget *>> pairs;
        for (const Case &c : {Case {square, false}, Case {drive, true}, Case {QIcon(), false},
                 Case {QIcon(), true}}) {
            auto *trailing = c.trailing ? new QPushButton("+ Add Item") : nullptr;
            auto *painted
                = new SectionBodyContainer("Invoice Details", c.icon, {new QLineEdit}, trailing);
            auto *labelled = labelledCard("Invoice Details", c.icon, new QLineEdit,
                c.trailing ? new QPushButton("+ Add Item") : nullptr);
            column->addWidget(painted);
            column->addWidget(labelled);
            pairs.append({painted, labelled});
        }
        // No cursor or focus frame in one of a pair to tell them apart.
        for (QWidget *widget : window.findChildren<QWidget *>())
            widget->setFocusPolicy(Qt::NoFocus);
        window.resize(420, window.sizeHint().height());
        window.show();
        QApplication::processEvents();
        for (const auto &[painted, labelled] : pairs) {
            ASSERT_EQ(painted->size(), labelled->size()) << dark;
            EXPECT_EQ(painted->findChild<QLineEdit *>()->geometry(),
                labelled->findChild<QLineEdit *>()->geometry())
                << dark;
            EXPECT_EQ(painted->grab().toImage(), labelled->grab().toImage()) << dark;
            EXPECT_TRUE(test::PaintedTexts::of(painted).contains("Invoice Details"));
            EXPECT_EQ(painted->accessibleName(), "Invoice Details");
        }
        AppStyleSheet::setWindow(nullptr);
    }
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
