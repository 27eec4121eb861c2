/*
 * Stores contractors and the ledger account that goes with each of them. One column table drives
 * both directions: contractorRow reads screen keys into columns, and displayMap reads columns back
 * into screen keys. Contractor and account are linked by name only, with no stored id, so saving
 * writes both in one unit and deleting has to look the account up by name. Of the two list reads,
 * getContractors hides errors and loadContractors lets them through.
 */
#include "contractor_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "master_rows.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"
#include "services/masters/master_ledger_link.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace torvane {

namespace {

// column, input key; absent keys are written as null.
const std::pair<const char *, const char *> contractorColumns[] = {
    {"name", "name"},
    {"company", "company"},
    {"category", "category"},
    {"email", "email"},
    {"phone", "phone"},
    {"address", "address"},
    {"rate", "rate"},
    {"rate_type", "rateType"},
    {"product", "product"},
    {"reflection", "reflection"},
    {"contract_date", "contractDate"},
    {"group_name", "group"},
    {"contract_start", "contractStart"},
    {"contract_end", "contractEnd"},
    {"payment_terms", "paymentTerms"},
    {"payment_amount", "paymentAmount"},
    {"license_number", "licenseNumber"},
    {"agreement_type", "agreementType"},
    {"contract_value", "contractValue"},
    {"security_deposit", "securityDeposit"},
    {"terms_conditions", "termsConditions"},
    {"bank_name", "bankName"},
    {"bank_account_number", "bankAccountNumber"},
    {"bank_ifsc", "bankIfsc"},
    {"bank_branch", "bankBranch"},
    {"bank_account_holder", "bankAccountHolder"},
    {"upi_id", "upiId"},
};

// The contractor row with the id of the account it owns (0 when it owns none): an account
// another contractor of the same name still uses is not this one's to remove.
Row storedContractor(const QString &owner, qint64 contractorId)
{
    const auto row = SignedInOwner::from("contractors", owner)
                         .select("id, name")
                         .eq("id", contractorId)
                         .maybeSingle();
    if (!row)
        throw std::runtime_error("This contractor no longer exists");
    const QString name = row->value("name").toString();
    // The count includes this contractor, so 1 means the name is its own and 2 or more means it is
    // shared.
    const bool shared = SignedInOwner::from("contractors", owner).eq("name", name).count() > 1;
    // The type filter keeps an account of the same name but another type from being taken for the
    // contractor's.
    const auto account = shared ? std::nullopt
                                : SignedInOwner::from("accounts", owner)
                                      .select("id")
                                      .eq("account_name", name)
                                      .eq("account_type", "contractor")
                                      .maybeSingle();
    return Row {{"account_id", account ? account->value("id").toLongLong() : 0}};
}

} // namespace

Row ContractorService::contractorRow(const Row &contractor)
{
    // Keyed by column name, not by input key. A column not listed here yields a null value, which
    // is how an absent `company` becomes null while an absent `rate` becomes 0.0.
    const Row defaults {
        {"rate", 0.0},
        {"rate_type", QStringLiteral("Rate Per Day")},
        {"reflection", QStringLiteral("Both")},
        {"payment_amount", 0.0},
    };
    Row row;
    for (const auto &[column, key] : contractorColumns) {
        const QVariant value = contractor.value(key);
        // Only null takes the default; an empty text counts as given and is stored as "".
        row.insert(column, value.isNull() ? defaults.value(column) : value);
    }
    return row;
}

// Writes the contractor row alone, without trimming or a name check; saveContractor does both
// before calling it.
void ContractorService::addContractor(const Row &contractor)
{
    const QString userId = SignedInOwner::requireUserId();
    Row row = contractorRow(contractor);
    row.insert("user_id", userId);
    row.insert("created_at", DateFormat::isoLocalNow());
    db().from("contractors").insert(row).execute();
}

// The account gets its type "contractor" here, and storedContractor searches for exactly that
// text, so the two must stay the same.
QVariantMap ContractorService::accountInput(const Row &contractor)
{
    const QString group = contractor.value("group").toString();
    return QVariantMap {{"accountName", contractor.value("name").toString()},
        {"groupAccount", group.isEmpty() ? QStringLiteral("Contractors") : group},
        {"phoneNumber", contractor.value("phone")}, {"email", contractor.value("email")},
        {"addressLine1", contractor.value("address")}, {"initialBalance", 0.0},
        {"isSpecial", false}, {"isEnabled", true}, {"editable", true},
        {"accountType", QStringLiteral("contractor")}, {"createdBy", QStringLiteral("user")}};
}

void ContractorService::saveContractor(const Row &input)
{
    Row contractor = input;
    // Only texts are trimmed; numbers and other values keep their type.
    for (auto it = contractor.begin(); it != contractor.end(); ++it)
        if (it->typeId() == QMetaType::QString)
            *it = it->toString().trimmed();
    const QString name = contractor.value("name").toString();
    if (name.isEmpty())
        throw std::runtime_error("Account name cannot be empty");
    // The returned id is not needed here; the call makes a signed-out save fail before the unit
    // begins.
    SignedInOwner::requireUserId();
    MasterLedgerLink::inOneUnit(name, [&] {
        // Both writes use the trimmed map, so the contractor's name and the account's name agree,
        // which the later lookup by name relies on.
        addContractor(contractor);
        AccountService::addAccount(accountInput(contractor));
    });
}

void ContractorService::deleteContractor(qint64 contractorId)
{
    const QString owner = SignedInOwner::requireUserId();
    // Passing the lookup as a callback lets removeWithAccount obtain the account id itself; an id
    // of 0 says that no account goes with this contractor.
    MasterLedgerLink::removeWithAccount(
        owner, [&] { return storedContractor(owner, contractorId); },
        [&] {
            SignedInOwner::from("contractors", owner).remove().eq("id", contractorId).execute();
        });
}

Row ContractorService::displayMap(const Row &row)
{
    Row map {{"id", row.value("id")}};
    // Every key is first filled with text; the lines after the loop then replace four of them.
    for (const auto &[column, key] : contractorColumns) {
        const QVariant value = row.value(column);
        map.insert(key, value.isNull() ? QString() : value.toString());
    }
    // The two amounts become numbers, with null or unreadable text giving 0.
    map.insert("rate", row.value("rate").toDouble());
    map.insert("paymentAmount", row.value("payment_amount").toDouble());
    const QString rateType = row.value("rate_type").toString();
    // Here an empty text also falls back to the default, unlike in contractorRow, where only null
    // does.
    map.insert("rateType", rateType.isEmpty() ? QStringLiteral("Rate Per Day") : rateType);
    const QString reflection = row.value("reflection").toString();
    map.insert("reflection", reflection.isEmpty() ? QStringLiteral("Both") : reflection);
    return map;
}

RowList ContractorService::loadContractors()
{
    const auto owner = MasterRows::ownerId();
    if (!owner)
        return {};
    RowList maps;
    // read is used instead of readOrEmpty so that a cloud error is not mistaken for an empty list.
    for (const Row &row : MasterRows::read(*owner, "contractors"))
        maps.append(displayMap(row));
    return maps;
}

double ContractorService::amountOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

RowList ContractorService::getContractors()
{
    return MasterRows::readOrEmpty("contractors", "name");
}

} // namespace torvane
