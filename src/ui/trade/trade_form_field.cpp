/*
 * Builds the boxes, rows and totals block a voucher form is made of, and looks after rows that are
 * torn down and laid out again. It keeps no state: the functions work on the widgets and layouts
 * passed in or hand back new ones, which are made without a parent and need a layout or parent to
 * own them. clearRows and tabStops fit together, since rows hidden by the first are skipped by the
 * second while they await deletion. The list tabStops gives has the form chainTabs takes.
 */
#include "ui/trade/trade_form_field.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/tables/section_body_container.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace torvane {

CentralizedTextField *TradeFormField::picker(const QString &label, const QString &hint,
    const QString &objectName, std::function<void()> onTap, Arrow arrow)
{
    // Stays a null icon for Arrow::None, so the box then has no arrow.
    QIcon icon;
    if (arrow != Arrow::None)
        icon = LineIcon::icon(
            arrow == Arrow::DropDown ? LineIcon::Kind::DropDown : LineIcon::Kind::ArrowForward,
            AppTheme::Role::MutedText);
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .readOnly = true,
        .suffixIcon = icon,
        .onTap = std::move(onTap),
        .objectName = objectName});
}

CentralizedTextField *TradeFormField::typed(const QString &label, const QString &hint,
    const QString &objectName, std::function<void(const QString &)> onChanged)
{
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .onChanged = std::move(onChanged),
        .objectName = objectName});
}

QWidget *TradeFormField::row(const QList<std::pair<QWidget *, int>> &cells)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const auto &[cell, share] : cells) {
        // A null cell still takes its share, so boxes keep their width where a neighbour is left
        // out: shares 2 and 1 with the second null leave the box about two thirds of the row.
        if (cell)
            layout->addWidget(cell, share);
        else
            layout->addStretch(share);
    }
    return line;
}

void TradeFormField::setVoucherMark(CentralizedTextField *field, bool checking, bool valid)
{
    QString mark;
    // A running check wins over everything, and `valid` counts only for a box with text, so an
    // empty box is never marked as taken.
    if (checking)
        mark = QStringLiteral("checking");
    else if (!field->text().isEmpty())
        mark = valid ? QStringLiteral("free") : QStringLiteral("taken");
    field->setProperty("mark", mark);
    if (mark == QLatin1String("checking"))
        field->setSuffixIcon(masterGlyphIcon(QStringLiteral("⏳"), AppTheme::Role::Warning));
    else if (mark == QLatin1String("free"))
        field->setSuffixIcon(LineIcon::icon(LineIcon::Kind::Check, AppTheme::Role::Positive));
    else if (mark == QLatin1String("taken"))
        field->setSuffixIcon(LineIcon::icon(LineIcon::Kind::Error, AppTheme::Role::Negative));
    else
        field->setSuffixIcon({});
}

TradeFormField::Totals TradeFormField::totalSummary(const QString &grandLabel)
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto line = [grid](int at, const QString &label, const QString &name) {
        grid->addWidget(new GlyphLabel(label), at, 0);
        auto *value = new GlyphLabel;
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, at, 1);
        return value;
    };
    // The braces set the pointers to null until each is filled in below.
    Totals totals {};
    totals.items = line(0, QStringLiteral("Items Total:"), QStringLiteral("itemsTotal"));
    totals.billSundries
        = line(1, QStringLiteral("Bill Sundry Total:"), QStringLiteral("billSundryTotal"));
    auto *grand = new QWidget;
    grand->setObjectName(QStringLiteral("grandTotalBox"));
    grand->setAttribute(Qt::WA_StyledBackground);
    grand->setProperty("look", "tradeGrandTotal");
    auto *grandRow = new QGridLayout(grand);
    grandRow->addWidget(new GlyphLabel(grandLabel), 0, 0);
    totals.grand = new GlyphLabel;
    totals.grand->setObjectName(QStringLiteral("grandTotal"));
    totals.grand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grandRow->addWidget(totals.grand, 0, 1);
    // Spans both columns of the outer grid; the box has a grid of its own for its label and
    // figure.
    grid->addWidget(grand, 2, 0, 1, 2);
    totals.section = new SectionBodyContainer(QStringLiteral("Total Summary"),
        masterGlyphIcon(QStringLiteral("🧮"), AppTheme::Role::BrandText), {box});
    return totals;
}

void TradeFormField::clearRows(QLayout *rows)
{
    // takeAt hands the item over to this loop and returns null once the layout is empty, which
    // ends it.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // The widget lives on until the event loop deletes it. Hidden, it is neither seen
            // beside the new rows nor listed by tabStops; without its name, a lookup by object
            // name can't find it in place of its successor.
            old->hide();
            old->setObjectName(QString());
            old->deleteLater();
        }
        // Deleting the layout item leaves its widget alone, so this can happen at once.
        delete item;
    }
}

QList<QWidget *> TradeFormField::tabStops(const QWidget *rows)
{
    QList<QWidget *> stops;
    // isVisibleTo asks whether the box would show if `rows` did, so the list is also right before
    // the form is first shown, when isVisible would be false for every box.
    for (QWidget *w : rows->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(rows))
            stops << w;
    return stops;
}

void TradeFormField::chainTabs(const QList<QWidget *> &stops)
{
    // Each call puts the second widget right after the first, so the pairs must run front to back:
    // A, B, C gives A-B, then B-C. A list of none or one has no pair and changes nothing.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

} // namespace torvane
