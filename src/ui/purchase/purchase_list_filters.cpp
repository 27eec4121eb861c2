#include "ui/purchase/purchase_list_filters.h"

#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "ui/purchase/purchase_list_figures.h"

namespace torvane {

namespace {

bool passesDate(const PurchaseListFilters &f, const Row &purchase)
{
    if (!f.startDate && !f.endDate)
        return true;
    const QVariant value = RowValues::first(purchase, {"voucher_date", "voucherDate"});
    if (value.isNull())
        return true;
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!date.isValid())
        return false;
    return !(f.startDate && date < *f.startDate) && !(f.endDate && date > *f.endDate);
}

bool passesAmount(const PurchaseListFilters &f, const Row &purchase)
{
    if (!f.minimumAmount && !f.maximumAmount)
        return true;
    const double total = PurchaseListFigures::rowTotal(purchase).toDouble();
    return !(f.minimumAmount && total < *f.minimumAmount)
        && !(f.maximumAmount && total > *f.maximumAmount);
}

bool passesChoice(const QStringList &chosen, const Row &purchase, PurchaseListFilters::Field field)
{
    return chosen.isEmpty() || chosen.contains(PurchaseListFilters::textOf(purchase, field));
}

} // namespace

bool PurchaseListFilters::hasActiveFilters() const
{
    return startDate || endDate || minimumAmount || maximumAmount || !parties.isEmpty()
        || !gstNatures.isEmpty() || !materialCentres.isEmpty();
}

QString PurchaseListFilters::textOf(const Row &purchase, Field field)
{
    switch (field) {
    case Field::Party:
        return RowValues::first(purchase, {"party", "account"}).toString();
    case Field::GstNature:
        return RowValues::first(purchase, {"gst_nature", "gstNature"}).toString();
    case Field::MaterialCentre:
        return RowValues::first(purchase, {"mat_centre", "material_center", "matCentre"})
            .toString();
    }
    return {};
}

QStringList PurchaseListFilters::options(const RowList &purchases, Field field)
{
    QStringList out;
    for (const Row &purchase : purchases) {
        const QString text = textOf(purchase, field);
        if (!text.isEmpty() && !out.contains(text))
            out << text;
    }
    return out;
}

RowList PurchaseListFilters::apply(const RowList &purchases) const
{
    RowList kept;
    for (const Row &purchase : purchases)
        if (passesDate(*this, purchase) && passesAmount(*this, purchase)
            && passesChoice(parties, purchase, Field::Party)
            && passesChoice(gstNatures, purchase, Field::GstNature)
            && passesChoice(materialCentres, purchase, Field::MaterialCentre))
            kept.append(purchase);
    PurchaseListFigures::sortInListOrder(kept);
    return kept;
}

} // namespace torvane
