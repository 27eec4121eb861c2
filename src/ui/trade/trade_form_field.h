#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QLayout;
class QLabel;
class QWidget;

namespace torvane {

class CentralizedTextField;

// The boxes the trade voucher forms are built from: picker boxes (read-only, the whole box a
// button, with a drop-down or forward arrow), typed boxes, and rows that share their width.
class TradeFormField
{
public:
    enum class Arrow { None, DropDown, Forward };

    static CentralizedTextField *picker(const QString &label, const QString &hint,
        const QString &objectName, std::function<void()> onTap, Arrow arrow = Arrow::DropDown);
    static CentralizedTextField *typed(const QString &label, const QString &hint,
        const QString &objectName, std::function<void(const QString &)> onChanged = {});
    // The voucher-number box's trailing mark ("checking", "free", "taken" or none for an empty
    // box), also kept as its "mark" property.
    static void setVoucherMark(CentralizedTextField *field, bool checking, bool valid);
    // The "Total Summary" section: Items Total, Bill Sundry Total and the Grand Total box; the
    // three figures are the labels handed back. `grandLabel` differs between the forms.
    struct Totals
    {
        QWidget *section;
        QLabel *items;
        QLabel *billSundries;
        QLabel *grand;
    };
    static Totals totalSummary(const QString &grandLabel);
    // The cells side by side, each with its share of the width; a null cell is empty space.
    static QWidget *row(const QList<std::pair<QWidget *, int>> &cells);
    // Takes every row out of `rows` and deletes it later, not now: the rebuild may run inside
    // a click on a button of an old row.
    static void clearRows(QLayout *rows);
    // The boxes and buttons within `rows` that Tab stops at, in the order they were laid out.
    static QList<QWidget *> tabStops(const QWidget *rows);
    // Tab goes through `stops` in this order, the rest of the window's order kept after them.
    static void chainTabs(const QList<QWidget *> &stops);
};

} // namespace torvane
