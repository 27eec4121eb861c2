#include "contractor_service.h"

#include "cloud/supabase_service.h"
#include "core/date_format.h"
#include "master_rows.h"
#include "services/organization/organization_service.h"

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

} // namespace

Row ContractorService::contractorRow(const Row &contractor)
{
    const Row defaults {
        {"rate", 0.0},
        {"rate_type", QStringLiteral("Rate Per Day")},
        {"reflection", QStringLiteral("Both")},
        {"payment_amount", 0.0},
    };
    Row row;
    for (const auto &[column, key] : contractorColumns) {
        const QVariant value = contractor.value(key);
        row.insert(column, value.isNull() ? defaults.value(column) : value);
    }
    return row;
}

void ContractorService::addContractor(const Row &contractor)
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        throw std::runtime_error("User not authenticated");
    Row row = contractorRow(contractor);
    row.insert("user_id", user->id);
    row.insert("created_at", DateFormat::isoLocalNow());
    db().from("contractors").insert(row).execute();
}

RowList ContractorService::getContractors()
{
    return MasterRows::readOrEmpty("contractors", "name");
}

} // namespace torvane
