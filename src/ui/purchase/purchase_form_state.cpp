/*
 * Holds the purchase form's data and moves it between saved rows, input fields and the maps a save
 * sends. resetForm() starts a blank voucher and fillFromPurchase() loads a saved one, accepting
 * several spellings of the same key. submitRefusal() checks the result before itemMaps() and
 * transportDetails() turn it into output. Edit mode needs both isEditMode and editingPurchase;
 * with either one missing the voucher counts as new.
 */
#include "ui/purchase/purchase_form_state.h"

#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_values.h"

#include <QJsonDocument>

namespace torvane {

namespace {

// A list of row maps, also when stored as JSON text; anything else gives no rows.
RowList rowsOf(const QVariant &value)
{
    // JSON text may hold an array or a single object, which becomes a list of one row. Text that
    // doesn't parse gives an empty list.
    QVariant list = value;
    if (value.typeId() == QMetaType::QString) {
        const QJsonDocument json = QJsonDocument::fromJson(value.toString().toUtf8());
        list = json.isArray() ? QVariant(json.toVariant())
            : json.isObject() ? QVariant(QVariantList {json.toVariant()})
                              : QVariant();
    }
    RowList rows;
    // Elements that are not maps are skipped, so one bad entry doesn't lose the rest.
    for (const QVariant &element : list.toList())
        if (element.canConvert<QVariantMap>())
            rows.append(element.toMap());
    return rows;
}

// Goes through text, so a value stored as a number and one stored as a string are read the same
// way.
double numberOf(const Row &row, std::initializer_list<const char *> keys)
{
    return NumberText::read(RowValues::first(row, keys).toString());
}

} // namespace

PurchaseFormState::PurchaseFormState(const QDateTime &now)
    : TradeFormState(TradeKind::Purchase, now)
{
    // Calls this class's version, as the base part is already built. The master lists are still
    // empty here, so the material centre starts blank; the defaults need another resetForm() once
    // the lists are filled.
    resetForm(now);
}

QString PurchaseFormState::defaultNature() const
{
    // The case is ignored and a part of the name is enough: from "Taxable" and "GST Exempted" the
    // second is chosen.
    for (const QString &nature : gstNatures)
        if (nature.toLower().contains(QLatin1String("exempt")))
            return nature;
    return gstNatures.isEmpty() ? QString() : gstNatures.first();
}

void PurchaseFormState::resetForm(const QDateTime &now)
{
    for (TextController *field :
        {&voucherNumberController, &partyController, &notesController, &brokerController})
        field->clear();
    startFresh(now);
    // Without natures, gstNature keeps what startFresh() left instead of being overwritten with an
    // empty text.
    if (!gstNatures.isEmpty())
        gstNature = defaultNature();
    materialCentreController.setText(
        materialCentres.isEmpty() ? QString() : materialCentres.first());
    isEditMode = false;
    editingPurchase.reset();
}

std::optional<QString> PurchaseFormState::editingId() const
{
    return isEditMode && editingPurchase ? purchaseIdOf(*editingPurchase) : std::nullopt;
}

std::optional<QString> PurchaseFormState::ownNumber() const
{
    if (!isEditMode || !editingPurchase)
        return std::nullopt;
    // While editing, a row without a number gives an empty text, not nullopt.
    return RowValues::first(*editingPurchase, {"voucher_number", "voucherNumber"}).toString();
}

std::optional<QString> PurchaseFormState::purchaseIdOf(const Row &purchase)
{
    const QString id = RowValues::first(purchase, {"purchase_id", "id"}).toString();
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// Leaves isEditMode and editingPurchase alone; the caller has to set both for the save to count as
// an update.
void PurchaseFormState::fillFromPurchase(const Row &purchase)
{
    voucherNumberController.setText(
        RowValues::first(purchase, {"voucher_number", "voucherNumber"}).toString());
    partyController.setText(RowValues::first(purchase, {"party", "account"}).toString());
    materialCentreController.setText(
        RowValues::first(purchase, {"mat_centre", "material_center", "matCentre"}).toString());
    notesController.setText(purchase.value(QStringLiteral("notes")).toString());
    const QDateTime date = QDateTime::fromString(
        RowValues::first(purchase, {"voucher_date", "voucherDate"}).toString(), Qt::ISODate);
    // A missing or unreadable date leaves the voucher date as it was, so the form is not left with
    // an invalid one.
    if (date.isValid())
        voucherDate = date;
    gstNature = RowValues::first(purchase, {"gst_nature", "gstNature"}).toString();
    brokerController.setText(purchase.value(QStringLiteral("broker")).toString());

    const QVariant listed = purchase.value(QStringLiteral("purchase_items"));
    // `purchase_items` is used when it holds a real list, even an empty one. Otherwise `items` is
    // read, which may also be JSON text.
    const RowList items = rowsOf(listed.typeId() == QMetaType::QVariantList
            ? listed
            : purchase.value(QStringLiteral("items")));
    purchaseItems.clear();
    // Rows are numbered from 1 in their stored order, and a row without a unit gets PCS, the same
    // default itemMaps() applies.
    for (int i = 0; i < items.size(); ++i) {
        const Row &item = items.at(i);
        const QString unit = item.value(QStringLiteral("unit")).toString();
        auto row = std::make_shared<PurchaseItem>(i + 1,
            RowValues::first(
                item, {"product_name", "item", "product", "productName", "description"})
                .toString(),
            numberOf(item, {"quantity", "qty"}), unit.isEmpty() ? QStringLiteral("PCS") : unit,
            numberOf(item, {"rate", "price"}), numberOf(item, {"amount"}));
        row->productId = RowValues::first(item, {"product_id", "productId"}).toString();
        row->quantityTerms = RowValues::first(item, {"quantity_terms", "quantityTerms"}).toString();
        row->quantityDescription
            = RowValues::first(item, {"quantity_description", "quantityDescription"}).toString();
        row->quantityExpression
            = RowValues::first(item, {"quantity_expression", "quantityExpression"}).toString();
        purchaseItems.append(row);
    }
    // The form keeps at least one row to type in, here and for the sundries below.
    if (purchaseItems.isEmpty())
        purchaseItems = {emptyItem(1)};

    const QVariant sundries = purchase.contains(QStringLiteral("billSundryItems"))
        ? purchase.value(QStringLiteral("billSundryItems"))
        : purchase.value(QStringLiteral("bill_sundry_items"));
    billSundryItems.clear();
    for (const Row &s : rowsOf(sundries)) {
        // A sundry counts as positive unless the flag reads "false": a boolean false turns into
        // that text, while a missing flag gives an empty text and stays positive.
        auto row
            = std::make_shared<BillSundryItem>(RowValues::first(s, {"label", "account"}).toString(),
                numberOf(s, {"percent"}), numberOf(s, {"amount"}), 0,
                RowValues::first(s, {"is_positive", "isPositive"}).toString()
                    != QLatin1String("false"));
        // The inputs are filled from the parsed numbers, so that the text and the stored value
        // agree.
        row->percentController.setText(NumberText::shortForm(row->percent));
        row->amountController.setText(NumberText::shortForm(row->amount));
        billSundryItems.append(row);
    }
    if (billSundryItems.isEmpty())
        billSundryItems = {emptyBillSundry()};
    // Marks the loaded number as unchecked, which lets submitRefusal() accept it for an edited
    // purchase.
    voucherNumberChecked = false;
}

QStringList PurchaseFormState::entries() const
{
    return TradeFormState::entries() << brokerController.text();
}

std::optional<QString> PurchaseFormState::submitRefusal() const
{
    if (voucherNumberController.text().trimmed().isEmpty())
        return QStringLiteral("Voucher number is required");
    if (partyController.text().trimmed().isEmpty())
        return QStringLiteral("Party name is required");
    if (!voucherDate.isValid())
        return QStringLiteral("Voucher date is required");
    // An edited purchase keeps its own number unchecked; a number it was changed to must be free.
    const bool editing = isEditMode && editingPurchase;
    // Example: an edited purchase with voucherNumberChecked false passes whatever
    // isVoucherNumberValid says, while a new voucher with isVoucherNumberValid false is refused.
    if ((!editing && !isVoucherNumberValid)
        || (editing && voucherNumberChecked && !isVoucherNumberValid))
        return QStringLiteral("Please enter a valid voucher number");
    // Uses the same trimmed-name test as itemMaps(), so a form that passes sends at least one row.
    const bool named = std::any_of(purchaseItems.begin(), purchaseItems.end(),
        [](const auto &row) { return !row->item.trimmed().isEmpty(); });
    if (!named)
        return QStringLiteral("Please add at least one valid item");
    return std::nullopt;
}

RowList PurchaseFormState::itemMaps() const
{
    RowList maps;
    for (const auto &row : purchaseItems) {
        const QString name = row->item.trimmed();
        if (name.isEmpty())
            continue;
        const QString id = row->productId.trimmed();
        const QString unit = row->unit.trimmed();
        // A missing product id is sent as a null value, not as an empty text. The name goes out
        // under two keys, both of which fillFromPurchase() can read back.
        maps.append({{QStringLiteral("product_id"), id.isEmpty() ? QVariant() : QVariant(id)},
            {QStringLiteral("product_name"), name}, {QStringLiteral("item"), name},
            {QStringLiteral("qty"), row->qty},
            {QStringLiteral("unit"), unit.isEmpty() ? QStringLiteral("PCS") : unit},
            {QStringLiteral("price"), row->price}, {QStringLiteral("amount"), row->amount},
            {QStringLiteral("quantityExpression"), row->quantityExpression.value_or(QString())},
            {QStringLiteral("quantityTerms"), row->quantityTerms.value_or(QString())},
            {QStringLiteral("quantityDescription"), row->quantityDescription.value_or(QString())}});
    }
    return maps;
}

Row PurchaseFormState::transportDetails() const
{
    return {{QStringLiteral("broker"), brokerController.text().trimmed()}};
}

} // namespace torvane
