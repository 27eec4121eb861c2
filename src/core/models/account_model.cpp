/*
 * Converts an account between a loosely typed row and a typed struct. Reading accepts camelCase or
 * column keys and fills in defaults, while writing uses column names, which reading accepts again.
 * Optional fields are written in two ways: some always appear, with a null when unset, and others
 * are left out of the row altogether.
 */
#include "account_model.h"

#include "core/row_values.h"
#include "model_fields.h"

namespace torvane {

namespace {

// A boolean under the camelCase key wins; otherwise the stored flag, absent counting as 1.
bool storedFlag(const Row &map, const char *camel, const char *column)
{
    // With isEnabled true and is_enabled 0 the result is true, as the column is not looked at once
    // a boolean is found.
    const QVariant direct = map.value(camel);
    if (ModelFields::isBool(direct))
        return direct.toBool();
    // Here the column comes before the camelCase key, the reverse of the order used for the other
    // fields.
    const QVariant value = RowValues::first(map, {column, camel});
    if (!value.isValid())
        return true;
    return ModelFields::oneOrTrue(value);
}

QVariant optionalText(const std::optional<QString> &value)
{
    // An unset text becomes an invalid QVariant, so its key stays in the row without a value.
    return value ? QVariant(*value) : QVariant();
}

} // namespace

AccountModel AccountModel::fromMap(const Row &map)
{
    using F = ModelFields;
    AccountModel m;
    m.id = F::integer(map, {"id"});
    m.accountName = F::text(map, {"accountName", "account_name"}, {});
    m.phoneNumber = F::text(map, {"phoneNumber", "phone_number"});
    m.email = F::text(map, {"email"});
    m.groupAccount = F::text(map, {"groupAccount", "group_account"}, {});
    // A missing amount becomes 0, so after loading it cannot be told from a stored zero. The tax
    // rate and default percentage further down stay optional and keep that difference.
    m.openingBalance = F::asReal(map, {"openingBalance", "opening_balance"}).value_or(0);
    // The column is current_balance, the name toMap writes; the plain key is tried first.
    m.balance = F::asReal(map, {"balance", "current_balance"}).value_or(0);
    m.addressLine1 = F::text(map, {"addressLine1", "address_line1"});
    m.city = F::text(map, {"city"});
    m.state = F::text(map, {"state"});
    m.zipCode = F::text(map, {"zipCode", "zip_code"});
    const QVariant editable = RowValues::first(map, {"editable"});
    // The same rule as storedFlag, but with a single key: a boolean is taken as it is, an absent
    // value means editable, and anything else goes through oneOrTrue.
    m.editable
        = F::isBool(editable) ? editable.toBool() : (!editable.isValid() || F::oneOrTrue(editable));
    m.isEnabled = storedFlag(map, "isEnabled", "is_enabled");
    m.accountType = F::text(map, {"accountType", "account_type"}, QStringLiteral("System"));
    const QVariant camelCreated = RowValues::first(map, {"createdAt"});
    // A value already held as a QDateTime is used directly, with no trip through text. Otherwise
    // the text under either key is parsed, which is also how a row made by toMap is read back.
    // With neither, createdAt stays empty.
    if (camelCreated.typeId() == QMetaType::QDateTime)
        m.createdAt = camelCreated.toDateTime();
    else if (const auto text = F::asText(map, {"createdAt", "created_at"}))
        m.createdAt = F::parseLenient(*text);
    m.gstNature = F::text(map, {"gstNature", "gst_nature"});
    m.gstType = F::text(map, {"gstType", "gst_type"});
    m.taxRate = F::asReal(map, {"taxRate", "tax_rate"});
    m.defaultPercentage = F::asReal(map, {"defaultPercentage", "default_percentage"});
    m.sundryType = F::text(map, {"sundryType", "sundry_type"});
    // This flag has three states: absent is kept apart from false, unlike isEnabled and isActive,
    // which default to true.
    m.isPositive = F::boolean(map, {"isPositive", "is_positive"});
    m.accountNumber = F::text(map, {"accountNumber", "account_number"});
    m.ifscCode = F::text(map, {"ifscCode", "ifsc_code"});
    m.branchName = F::text(map, {"branchName", "branch_name"});
    m.branchAddress = F::text(map, {"branchAddress", "branch_address"});
    m.bankName = F::text(map, {"bankName", "bank_name"});
    m.bankAccountType = F::text(map, {"bankAccountType", "bank_account_type"});
    m.isActive = storedFlag(map, "isActive", "is_active");
    m.onlineBankingId = F::text(map, {"onlineBankingId", "online_banking_id"});
    return m;
}

Row AccountModel::toMap() const
{
    // These keys are in every row, so a caller that updates from it also sees which optional texts
    // are unset.
    Row row {
        {"account_name", accountName},
        {"phone_number", optionalText(phoneNumber)},
        {"email", optionalText(email)},
        {"account_number", optionalText(accountNumber)},
        {"ifsc_code", optionalText(ifscCode)},
        {"branch_name", optionalText(branchName)},
        {"branch_address", optionalText(branchAddress)},
        {"bank_name", optionalText(bankName)},
        {"group_account", groupAccount},
        {"bank_account_type", optionalText(bankAccountType)},
        {"opening_balance", openingBalance},
        {"current_balance", balance},
        {"address_line1", optionalText(addressLine1)},
        {"city", optionalText(city)},
        {"state", optionalText(state)},
        {"zip_code", optionalText(zipCode)},
        {"editable", editable},
        {"is_enabled", isEnabled},
        {"account_type", accountType},
        {"is_active", isActive},
        {"online_banking_id", optionalText(onlineBankingId)},
    };
    // From here on a key is added only when its field has a value, so an unset field is missing
    // from the row and not null.
    if (createdAt)
        row.insert("created_at", ModelFields::isoText(*createdAt));
    if (gstNature)
        row.insert("gst_nature", *gstNature);
    if (gstType)
        row.insert("gst_type", *gstType);
    if (taxRate)
        row.insert("tax_rate", *taxRate);
    if (defaultPercentage)
        row.insert("default_percentage", *defaultPercentage);
    if (sundryType)
        row.insert("sundry_type", *sundryType);
    if (isPositive)
        row.insert("is_positive", *isPositive);
    // An account without an id yields a row with no id key at all.
    if (id)
        row.insert("id", *id);
    return row;
}

} // namespace torvane
