/*
 * Holds one voucher form's rows and header texts and carries a change in one figure on to those
 * that depend on it. Typing in a row, choosing a product and the quantity sheet all set the row's
 * numbers first, then its boxes, and last have the GST rows worked out from the new items total.
 * That order matters, because the rules object is given the total at the moment it is made. Where
 * sales and purchases differ, the code asks the kind's traits. The totals, the save check, the
 * draft and the test for unsaved work read the same rows.
 */
#include "ui/trade/trade_form_state.h"

#include "core/number_text.h"
#include "services/trade/trade_voucher_traits.h"

namespace torvane {

TradeFormState::TradeFormState(TradeKind kind, const QDateTime &now)
    : voucherDate(now)
    , itemRows {emptyItem(1)}
    , m_traits(TradeFormTraits::of(kind))
{
    // Set here and not in the initialiser list: m_traits is declared after billSundryItems, so it
    // would not be bound yet there.
    billSundryItems = {emptyBillSundry(m_traits.numbersBillSundries ? 1 : 0)};
}

TradeFormState::~TradeFormState() = default;

std::shared_ptr<TradeItem> TradeFormState::emptyItem(int sn)
{
    return std::make_shared<TradeItem>(sn, QString(), 0.0, QString(), 0.0, 0.0);
}

std::shared_ptr<BillSundryItem> TradeFormState::emptyBillSundry(int sn)
{
    return std::make_shared<BillSundryItem>(QString(), 0.0, 0.0, sn, true);
}

// Leaves the header texts and the GST nature as they are, so a reset built on this clears those
// itself. holdsUnsavedWork goes on comparing with the old entries until markSaved is called.
void TradeFormState::startFresh(const QDateTime &now)
{
    voucherDate = now;
    voucherNumberChecked = false;
    itemRows = {emptyItem(1)};
    billSundryItems = {emptyBillSundry(m_traits.numbersBillSundries ? 1 : 0)};
}

Money TradeFormState::itemsTotal() const
{
    Money total;
    // Each amount is turned into stored money before it is added. Two rows of 10.004 make 20.00,
    // while adding first would make 20.008 and round to 20.01.
    for (const auto &row : itemRows)
        total += BillSundryRows::stored(row->amount);
    return total;
}

Money TradeFormState::billSundryTotal() const
{
    return BillSundryRows::total(billSundryItems);
}

BillSundryRows TradeFormState::billSundryRules()
{
    // The items total is worked out here, once. Ask for new rules after an item's amount changes;
    // an object made earlier still has the old total.
    return BillSundryRows(billSundryItems, itemsTotal(), billSundryPositivity, taxAccounts);
}

QStringList TradeFormState::unitChoices() const
{
    return units.isEmpty() ? QStringList {QStringLiteral("PCS"), QStringLiteral("KG"),
               QStringLiteral("LITER"), QStringLiteral("METER")}
                           : units;
}

QStringList TradeFormState::entries() const
{
    // The list is compared as a whole with the saved one, so adding a row counts as a change even
    // while the row is empty. An unset quantity text and an empty one compare equal.
    QStringList out {voucherDate.toString(Qt::ISODate), gstNature, voucherNumberController.text(),
        partyController.text(), materialCentreController.text(), notesController.text()};
    for (const auto &row : itemRows)
        out << row->toString() << row->quantityTerms.value_or(QString())
            << row->quantityExpression.value_or(QString())
            << row->quantityDescription.value_or(QString());
    for (const auto &row : billSundryItems)
        out << row->toString();
    return out;
}

int TradeFormState::firstRowWithoutQuantity() const
{
    for (int i = 0; i < itemRows.size(); ++i)
        if (!itemRows.at(i)->item.trimmed().isEmpty() && !(itemRows.at(i)->qty > 0))
            return i;
    return -1;
}

std::optional<QString> TradeFormState::quantityRefusal() const
{
    const int at = firstRowWithoutQuantity();
    if (at < 0)
        return std::nullopt;
    const TradeItem &row = *itemRows.at(at);
    // Names the row by its place in the list, from 1, not by its sn, which can have gaps after a
    // removal. All three texts go in through one arg call, so a "%3" inside a product name is left
    // alone.
    return QStringLiteral("Quantity of item %1 (%2) must be greater than 0, not %3")
        .arg(QString::number(at + 1), row.item, NumberText::shortForm(row.qty));
}

TradeDraft::Maps TradeFormState::draftMaps(const Row &organization, const QDateTime &now) const
{
    const TradeVoucherTraits &stored = TradeVoucherTraits::of(m_traits.kind);
    // The kind decides how the texts are stored, but the voucher number is trimmed for both.
    return TradeDraft::Maps {.party = stored.text(partyController.text()),
        .billSundries = billSundryMaps(),
        .organization = organization,
        .gstNature = stored.text(gstNature),
        .materialCentre = stored.text(materialCentreController.text()),
        .notes = stored.text(notesController.text()),
        .voucherDate = voucherDate.isValid() ? voucherDate : now,
        .voucherNumber = voucherNumberController.text().trimmed()};
}

RowList TradeFormState::billSundryMaps() const
{
    const TradeVoucherTraits &stored = TradeVoucherTraits::of(m_traits.kind);
    RowList maps;
    for (const auto &row : billSundryItems) {
        // The label is tested after the kind has treated it: a purchase's label of spaces becomes
        // empty and its row is left out, while a sale's is kept as typed.
        const QString label = stored.text(row->label);
        if (!label.isEmpty())
            maps.append({{QStringLiteral("label"), label},
                {QStringLiteral("percent"), row->percent}, {QStringLiteral("amount"), row->amount},
                {QStringLiteral("isPositive"), row->isPositive}});
    }
    return maps;
}

void TradeFormState::applyQuantityText(TradeItem &row, const QString &text)
{
    // The quantity box itself is not rewritten, as the user is typing in it. With a price of 12.5,
    // a quantity of 3 makes the amount 37.5.
    row.qty = NumberText::read(text);
    setItemAmount(row, row.qty * row.price);
}

void TradeFormState::applyPriceText(TradeItem &row, const QString &text)
{
    row.price = NumberText::read(text);
    setItemAmount(row, row.qty * row.price);
}

void TradeFormState::applyAmountText(TradeItem &row, const QString &text)
{
    row.amount = NumberText::read(text);
    // Without a quantity there is nothing to divide by and the price stays. An amount of 100 for 3
    // pieces shows 33.33 in the price box, while row.price keeps the unrounded value.
    if (row.qty > 0) {
        row.price = row.amount / row.qty;
        row.priceController.setText(NumberText::twoDecimals(row.price));
    }
    // Calls the rules directly because setItemAmount would rewrite the amount box during typing.
    billSundryRules().calculateGstAmounts();
}

void TradeFormState::setItemAmount(TradeItem &row, double amount)
{
    // Must come before the rules are asked for, since they total the rows' amounts. The row has to
    // be one of itemRows for its amount to count.
    row.amount = amount;
    row.amountController.setText(NumberText::twoDecimals(amount));
    billSundryRules().calculateGstAmounts();
}

void TradeFormState::chooseUnit(TradeItem &row, const QString &unit)
{
    row.unit = unit;
    row.unitController.setText(unit);
}

void TradeFormState::addItem()
{
    itemRows.append(emptyItem(int(itemRows.size()) + 1));
}

bool TradeFormState::removeItem(const TradeItem &row)
{
    if (m_traits.keepsLastItem && itemRows.size() <= 1)
        return false;
    // Compares addresses, so of two rows alike only the one meant goes. The list may have held its
    // last owner, so `row` must not be read after this.
    if (itemRows.removeIf([&row](const auto &item) { return item.get() == &row; }) == 0)
        return false;
    if (m_traits.keepsLastItem)
        for (int i = 0; i < itemRows.size(); ++i)
            itemRows.at(i)->sn = i + 1;
    return true;
}

void TradeFormState::addBillSundry()
{
    billSundryItems.append(
        emptyBillSundry(m_traits.numbersBillSundries ? int(billSundryItems.size()) + 1 : 0));
}

void TradeFormState::removeBillSundry(int index)
{
    // An index outside the list changes nothing and works nothing out.
    if (index < 0 || index >= billSundryItems.size())
        return;
    billSundryItems.removeAt(index);
    // A charge that goes takes its part of the taxable value with it.
    if (m_traits.sundryChangeRecalculatesAll)
        billSundryRules().recalculateAll();
    else
        billSundryRules().followTaxableValue();
}

void TradeFormState::chooseBillSundry(int index, const QString &name)
{
    BillSundryRows rules = billSundryRules();
    rules.chooseLabel(index, name);
    if (m_traits.sundryChangeRecalculatesAll)
        rules.recalculateAll();
}

void TradeFormState::applyProduct(TradeItem &row, const ProductModel &product, double averagePrice)
{
    row.item = product.productName;
    row.itemController.setText(row.item);
    // A product without an id clears the one left by the product chosen before.
    if (m_traits.productIdOnRow)
        row.productId = product.id ? QString::number(*product.id) : QString();
    row.price = m_traits.productPrice(product, averagePrice);
    row.priceController.setText(NumberText::shortForm(row.price));
    chooseUnit(row, product.unit.value_or(QString()));
    // The row's quantity is kept: 4 pieces at a new price of 25 become 100, and a new row with
    // quantity 0 stays at 0.
    setItemAmount(row, row.qty * row.price);
}

QString TradeFormState::stockMessage(
    const ProductModel &product, double stock, double averagePrice) const
{
    return m_traits.stockLine(product, stock, averagePrice);
}

QString TradeFormState::quantitySheetValue(const TradeItem &row) const
{
    // Opens with the expression as it was entered, not with its result, so it can be edited
    // further.
    if (row.quantityExpression && !row.quantityExpression->isEmpty())
        return *row.quantityExpression;
    return m_traits.sheetOpening(row);
}

void TradeFormState::applyQuantitySheet(
    TradeItem &row, const QString &terms, const QString &value, const QString &description)
{
    row.qty = NumberText::calculateExpression(value);
    row.qtyController.setText(m_traits.sheetQuantityText(row.qty, value));
    row.quantityExpression = value;
    row.quantityTerms = terms;
    row.quantityDescription = description;
    setItemAmount(row, row.qty * row.price);
}

// Appends without looking for GST rows already there, so a second call adds them again. The
// amounts start at 0 and are not worked out here; the caller has to run the rules afterwards.
void TradeFormState::addGstRows(bool interState, double rate,
    const std::function<QString(const QString &tax, double percent)> &label)
{
    const auto add = [&](const QString &tax, double percent) {
        // Counted inside the lambda, so it sees the row added just before: after two rows, CGST
        // takes 3 and SGST 4 where rows are numbered.
        const int sn = m_traits.numbersBillSundries ? int(billSundryItems.size()) + 1 : 0;
        billSundryItems.append(
            std::make_shared<BillSundryItem>(label(tax, percent), percent, 0.0, sn, true));
    };
    if (interState) {
        add(QStringLiteral("IGST"), rate);
        return;
    }
    // A rate of 18 gives two rows of 9, or one IGST row of 18 above.
    add(QStringLiteral("CGST"), rate / 2);
    add(QStringLiteral("SGST"), rate / 2);
}

} // namespace torvane
