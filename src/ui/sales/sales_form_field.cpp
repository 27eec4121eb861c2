/*
 * Builds the text fields and rows a sales form is laid out from, and changes them afterwards.
 * picker gives a read-only field that answers a tap, typed gives one that reports its text, and
 * row sets widgets side by side. Later, setVoucherMark shows the state of a number check on a
 * field, and clearRows empties a layout.
 */
#include "ui/sales/sales_form_field.h"

#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/master_glyph_icon.h"

#include <QHBoxLayout>

namespace torvane {

CentralizedTextField *SalesFormField::picker(const QString &label, const QString &hint,
    const QString &objectName, std::function<void()> onTap, Arrow arrow)
{
    QIcon icon;
    if (arrow != Arrow::None)
        icon = LineIcon::icon(
            arrow == Arrow::DropDown ? LineIcon::Kind::DropDown : LineIcon::Kind::ArrowForward,
            QColor(0x75, 0x75, 0x75));
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .readOnly = true,
        .suffixIcon = icon,
        .onTap = std::move(onTap),
        .objectName = objectName});
}

CentralizedTextField *SalesFormField::typed(const QString &label, const QString &hint,
    const QString &objectName, std::function<void(const QString &)> onChanged)
{
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .onChanged = std::move(onChanged),
        .objectName = objectName});
}

QWidget *SalesFormField::row(std::initializer_list<std::pair<QWidget *, int>> cells)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const auto &[cell, share] : cells) {
        // A null cell becomes an empty stretch, so {field, 1}, {nullptr, 1} keeps the field to
        // about half the width.
        if (cell)
            layout->addWidget(cell, share);
        else
            layout->addStretch(share);
    }
    return line;
}

void SalesFormField::setVoucherMark(CentralizedTextField *field, bool checking, bool valid)
{
    QString mark;
    // A running check wins over the rest; after it, an empty field has no mark, whatever valid
    // says.
    if (checking)
        mark = QStringLiteral("checking");
    else if (!field->text().isEmpty())
        mark = valid ? QStringLiteral("free") : QStringLiteral("taken");
    field->setProperty("mark", mark);
    if (mark == QLatin1String("checking"))
        field->setSuffixIcon(masterGlyphIcon(QStringLiteral("⏳"), QColor(0xFB, 0x8C, 0x00)));
    else if (mark == QLatin1String("free"))
        field->setSuffixIcon(LineIcon::icon(LineIcon::Kind::Check, QColor(0x43, 0xA0, 0x47)));
    else if (mark == QLatin1String("taken"))
        field->setSuffixIcon(LineIcon::icon(LineIcon::Kind::Error, QColor(0xE5, 0x39, 0x35)));
    else
        field->setSuffixIcon({});
}

void SalesFormField::clearRows(QLayout *rows)
{
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // deleteLater waits for the event loop, so a row may clear the layout from its own
            // signal. Until then the old widget is hidden and nameless, so it is neither seen nor
            // found by object name.
            old->hide();
            old->setObjectName(QString());
            old->deleteLater();
        }
        delete item;
    }
}

} // namespace torvane
