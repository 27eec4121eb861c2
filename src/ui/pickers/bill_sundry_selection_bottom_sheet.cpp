/*
 * Builds the sheet for choosing a bill sundry or a tax account by name. The caller either passes
 * the names and their kinds to show(), or uses showFromBooks(), which loads the rows in the
 * background, sorts them into Kinds and then calls show(). The kinds do not affect which names are
 * listed; redraw() uses them for the icon and tags, while the search narrows m_shown.
 */
#include "ui/pickers/bill_sundry_selection_bottom_sheet.h"

#include "services/masters/billsundry_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"

namespace torvane {

namespace {

// Serves both as the sheet's label and as the tag on rows that are not tax accounts.
const QString kTitle = QStringLiteral("Bill Sundry");

} // namespace

BottomSheet *BillSundrySelectionBottomSheet::show(QWidget *context, const QStringList &items,
    const std::optional<QString> &selectedValue, std::function<void(const QString &)> onSelected,
    const Kinds &kinds)
{
    if (items.isEmpty()) {
        MessageComponent::warning(context, QStringLiteral("No Bill Sundry available"), 4000);
        return nullptr;
    }
    return BottomSheet::open(context,
        new BillSundrySelectionBottomSheet(items, selectedValue, std::move(onSelected), kinds));
}

void BillSundrySelectionBottomSheet::showFromBooks(QWidget *context,
    const std::optional<QString> &selectedValue, std::function<void(const QString &)> onSelected,
    const QStringList &taxAccountNames, std::function<RowList()> loadBillSundries)
{
    // The caller's loader replaces the service when one is given.
    const auto load = loadBillSundries
        ? loadBillSundries
        : std::function<RowList()>(&BillsundryService::getBillSundries);
    runAsync(context, load,
        [context, selectedValue, onSelected, taxAccountNames](const AsyncResult<RowList> &result) {
            // A failed load is treated as no rows, which leaves just the tax accounts to choose
            // from. If there are none of those either, show() warns and opens nothing.
            const Kinds kinds = kindsFrom(result.valueOr({}), taxAccountNames);
            show(
                context, kinds.billSundryNames + taxAccountNames, selectedValue, onSelected, kinds);
        });
}

// Rows without a name are skipped, and a row without "isPositive" counts as adding. If a name
// occurs twice it is listed twice, but the sign of the later row replaces the earlier one.
BillSundrySelectionBottomSheet::Kinds BillSundrySelectionBottomSheet::kindsFrom(
    const RowList &billSundries, const QStringList &taxAccountNames)
{
    Kinds kinds;
    kinds.taxAccountNames = taxAccountNames;
    for (const Row &row : billSundries) {
        const QString name = row.value("name").toString();
        if (name.isEmpty())
            continue;
        kinds.billSundryNames << name;
        kinds.isPositive.insert(name, row.value("isPositive", true).toBool());
    }
    return kinds;
}

BillSundrySelectionBottomSheet::BillSundrySelectionBottomSheet(const QStringList &items,
    const std::optional<QString> &selectedValue, std::function<void(const QString &)> onSelected,
    const Kinds &kinds, QWidget *parent)
    : PickerFrame(kTitle, parent)
    , m_items(items)
    , m_shown(items)
    , m_selected(selectedValue)
    , m_onSelected(std::move(onSelected))
    , m_kinds(kinds)
{
    setObjectName("billSundrySelectionBottomSheet");
    connect(this, &PickerFrame::rowClicked, this, [this](int index) {
        if (index < 0 || index >= m_shown.size())
            return;
        chooseAndFinish(m_onSelected, m_shown[index]);
    });
    redraw();
}

// Exact, case-sensitive match. A name can be in both lists, so this and isTaxAccount() may both be
// true for it.
bool BillSundrySelectionBottomSheet::isBillSundryAccount(const QString &name) const
{
    return m_kinds.billSundryNames.contains(name);
}

bool BillSundrySelectionBottomSheet::isTaxAccount(const QString &name) const
{
    return m_kinds.taxAccountNames.contains(name);
}

// A name with no recorded sign counts as positive, the same default that kindsFrom() uses.
bool BillSundrySelectionBottomSheet::isPositive(const QString &name) const
{
    return m_kinds.isPositive.value(name, true);
}

// Filters the full list and ignores case. An empty text is contained in every name, so clearing
// the search restores all items in their original order.
void BillSundrySelectionBottomSheet::searchChanged(const QString &text)
{
    m_shown.clear();
    for (const QString &item : m_items)
        if (item.toLower().contains(text.toLower()))
            m_shown << item;
    redraw();
}

// Keeps one row per entry of m_shown in the same order, as the click handler uses the row index to
// find the name.
void BillSundrySelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const QString &name : m_shown) {
        PickerRow row;
        row.title = name;
        row.selected = m_selected && *m_selected == name;
        // The tax kind decides icon, colour and first tag, so a name in both lists looks like a
        // tax account.
        const bool tax = isTaxAccount(name);
        row.icon = tax ? QStringLiteral("🧾") : QStringLiteral("👛");
        const QString hue = tax ? QStringLiteral("warning") : QStringLiteral("brand");
        row.iconTone = hue;
        row.tags << qMakePair(tax ? QStringLiteral("Tax Account") : kTitle, hue);
        // Only bill sundries carry a sign tag. A name in both lists gets "Tax Account" plus "+" or
        // "-", and a pure tax account gets no sign.
        if (isBillSundryAccount(name)) {
            const bool adds = isPositive(name);
            row.tags << qMakePair(adds ? QStringLiteral("+") : QStringLiteral("-"),
                adds ? QStringLiteral("positive") : QStringLiteral("negative"));
        }
        rows << row;
    }
    setRows(rows);
}

} // namespace torvane
