#pragma once

#include "core/row.h"
#include "ui/pickers/picker_frame.h"

#include <QHash>
#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// Chooses the label of a bill-sundry row of a voucher: a bill sundry (with its + or - sign) or
// a tax account, from the names the voucher screen hands in. Search by name; chosen by a click.
class BillSundrySelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    struct Kinds
    {
        QStringList billSundryNames;
        QStringList taxAccountNames;
        QHash<QString, bool> isPositive; // bill sundry name -> adds to the bill
    };

    // Null, with "No Bill Sundry available", when `items` is empty.
    static BottomSheet *show(QWidget *context, const QStringList &items,
        const std::optional<QString> &selectedValue,
        std::function<void(const QString &)> onSelected, const Kinds &kinds);

    // The voucher screens' way in: loads the bill sundries (off the UI thread; by default the
    // signed-in account's) and offers them, Z to A, followed by `taxAccountNames`.
    static void showFromBooks(QWidget *context, const std::optional<QString> &selectedValue,
        std::function<void(const QString &)> onSelected, const QStringList &taxAccountNames,
        std::function<RowList()> loadBillSundries = {});
    // Names and signs from bill-sundry maps (`name`, `isPositive`).
    static Kinds kindsFrom(const RowList &billSundries, const QStringList &taxAccountNames);

    BillSundrySelectionBottomSheet(const QStringList &items,
        const std::optional<QString> &selectedValue,
        std::function<void(const QString &)> onSelected, const Kinds &kinds,
        QWidget *parent = nullptr);

    bool isBillSundryAccount(const QString &name) const;
    bool isTaxAccount(const QString &name) const;
    // A name missing from the sign map adds.
    bool isPositive(const QString &name) const;
    QStringList shownItems() const { return m_shown; }

protected:
    void searchChanged(const QString &text) override;

private:
    void redraw();

    QStringList m_items;
    QStringList m_shown;
    std::optional<QString> m_selected;
    std::function<void(const QString &)> m_onSelected;
    Kinds m_kinds;
};

} // namespace torvane
