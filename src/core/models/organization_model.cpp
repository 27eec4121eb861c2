/*
 * Builds an organization's profile from either of two map shapes, the camelCase organization map
 * or a row with column names. Key lists are given in order of preference, so when both spellings
 * hold a value the camelCase one is used. Most fields are strict texts whose wrong kind throws,
 * and owners are handed on to OwnerModel::fromMap, whose exceptions also end the build. The flags
 * and the creation date follow looser rules of their own.
 */
#include "organization_model.h"

#include "core/row_values.h"
#include "model_fields.h"

namespace torvane {

namespace {

// Reads a flag that is a boolean under its camelCase key and an integer in its column. A camelCase
// value decides alone: false there wins over a stored 1, and an integer there throws. The column
// never throws; anything but the integer 1, absence included, means false.
bool flagWithColumn(const Row &map, const char *camel, const char *column)
{
    const QVariant value = RowValues::first(map, {camel});
    if (value.isValid()) {
        if (!ModelFields::isBool(value))
            ModelFields::fail(camel, "a boolean");
        return value.toBool();
    }
    const QVariant stored = RowValues::first(map, {column});
    return ModelFields::isInteger(stored) && stored.toLongLong() == 1;
}

} // namespace

OrganizationModel OrganizationModel::fromMap(const Row &map)
{
    using F = ModelFields;
    OrganizationModel m;
    m.organizationName = F::text(map, {"organizationName", "company_name"}, {});
    m.printName = F::text(map, {"printName", "print_name"}, {});
    m.address = F::text(map, {"address"}, {});
    m.pincode = F::text(map, {"pincode"}, {});
    m.telNo = F::text(map, {"telNo", "phone"}, {});
    m.redodivuEmail = F::text(map, {"redodivuEmail", "email"}, {});
    m.country = F::text(map, {"country"}, QStringLiteral("India"));
    m.state = F::text(map, {"state"}, {});
    const QVariant gst = map.value("enableGST");
    // Unlike flagWithColumn, a value under enableGST that is not a boolean is passed over without
    // an error, and gst_enabled decides, where 1 or true means enabled.
    m.enableGST
        = F::isBool(gst) ? gst.toBool() : F::oneOrTrue(RowValues::first(map, {"gst_enabled"}));
    m.gstinNumber = F::text(map, {"gstinNumber", "gst_number"}, {});
    // Read only to keep the type rule of the map; the record never keeps a password.
    F::text(map, {"password", "accessPassword"});
    m.organizationId = F::text(map, {"organizationId", "companyId", "kbz_id"});
    m.profileImagePath = F::text(map, {"profileImagePath", "profile_image_path"});
    // A creation date that cannot be read leaves the field unset and does not reject the
    // organization.
    m.createdAt = F::dateTimeLenient(RowValues::first(map, {"createdAt"}));
    const QVariant owners = RowValues::first(map, {"owners"});
    if (owners.isValid()) {
        // The list and each of its entries are checked, since toList and toMap would otherwise
        // turn a wrong kind into an empty container.
        if (owners.typeId() != QMetaType::QVariantList)
            F::fail("owners", "a list");
        for (const QVariant &owner : owners.toList()) {
            if (owner.typeId() != QMetaType::QVariantMap)
                F::fail("owners", "a list of maps");
            m.owners.append(OwnerModel::fromMap(owner.toMap()));
        }
    }
    const QVariant folders = RowValues::first(map, {"folders"});
    if (folders.isValid()) {
        // A QStringList has its own type id, so it must be allowed next to QVariantList; toList
        // handles both.
        if (folders.typeId() != QMetaType::QVariantList
            && folders.typeId() != QMetaType::QStringList)
            F::fail("folders", "a list");
        for (const QVariant &folder : folders.toList())
            m.folders.append(folder.toString());
    }
    // Three spellings are tried in this order, and the first with a value is used.
    m.industryType = F::text(map, {"selectedIndustryType", "industryType", "industry_type"});
    m.financialYearStart
        = F::text(map, {"financialYearStartDate", "financialYearStart", "financial_year_start"});
    m.financialYearStartMonth = F::text(map, {"financialYearStartMonth", "financial_year_month"});
    m.currencySymbol = F::text(map, {"currencySymbol", "currency"}, QStringLiteral("₹"));
    m.gstCategory = F::text(map, {"gstCategory", "gst_category"});
    m.gstRegistrationType = F::text(map, {"gstRegistrationType", "gst_registration_type"});
    m.isCompositionDealer = flagWithColumn(map, "isCompositionDealer", "is_composition_dealer");
    m.compositionPercentage = F::text(map, {"compositionPercentage", "composition_percentage"});
    m.isECommerceOperator = flagWithColumn(map, "isECommerceOperator", "is_ecommerce_operator");
    m.eCommerceGSTIN = F::text(map, {"eCommerceGSTIN", "ecommerce_gstin"});
    m.website = F::text(map, {"website"});
    m.panNumber = F::text(map, {"panNumber", "pan_number"});
    m.establishmentDate = F::text(map, {"establishmentDate", "establishment_date"});
    m.logoPath = F::text(map, {"logoPath", "logo_path"});
    m.signaturePath = F::text(map, {"signaturePath", "signature_path"});
    m.fssaiLicenseNumber = F::text(map, {"fssaiLicenseNumber", "fssai_license_number"});
    m.city = F::text(map, {"city"});
    return m;
}

} // namespace torvane
