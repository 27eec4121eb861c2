/*
 * Keeps a broker in two tables at once: its own row in `brokers` and a ledger account that the row
 * points to through `account_id`. Form values are turned into columns by brokerRow and
 * accountChanges, and the writes run inside MasterLedgerLink units so that both rows change
 * together. Updates and deletions first read the stored broker, which proves that it exists and
 * yields the account id. Listing goes the other way, from stored rows through displayMap to text
 * keys.
 */
#include "services/masters/broker_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"
#include "services/masters/broker_service.h"
#include "services/masters/master_rows.h"

#include <algorithm>
#include <stdexcept>

namespace torvane {

namespace {

// The organization is tested before the sign-in, so its message is the one thrown when both are
// missing.
QString requireOwner(const QString &organizationId)
{
    if (organizationId.isEmpty())
        throw std::runtime_error("Organization ID is required");
    return SignedInOwner::requireUserId();
}

// No choice is written as null, while a chosen empty text stays "".
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// The lookup filters on owner, organization and id together, so a broker of another organization
// counts as missing.
Row storedBroker(const QString &owner, const QString &organizationId, qint64 brokerId)
{
    const auto row = SignedInOwner::from("brokers", owner)
                         .select("id, account_id, broker_name")
                         .eq("organization_id", organizationId)
                         .eq("id", brokerId)
                         .maybeSingle();
    if (!row)
        throw std::runtime_error("This broker no longer exists");
    return *row;
}

} // namespace

// Every form column is present, so an update overwrites all of them, blanks included. Typed texts
// are trimmed; the picked values (commission type, its basis, broker type) go in as they are.
Row BrokerMasterService::brokerRow(const Form &form, const QString &organizationId)
{
    return Row {{"broker_name", form.name.trimmed()}, {"contact", form.contact.trimmed()},
        {"email", form.email.trimmed()}, {"address", form.address.trimmed()},
        {"city", form.city.trimmed()}, {"district", form.district.trimmed()},
        {"state", form.state.trimmed()}, {"commission_rate", form.commissionRate.trimmed()},
        {"commission_type", form.commissionType},
        {"commission_applicable_on", form.commissionApplicableOn}, {"broker_type", form.brokerType},
        {"remarks", form.remarks.trimmed()},
        {"default_expense_account", optionalText(form.defaultExpenseAccount)},
        {"group_name", optionalText(form.group)}, {"organization_id", organizationId}};
}

// Built on the same columns an update writes, so a new account and a changed one take the form's
// values alike.
Row BrokerMasterService::accountRow(const Form &form)
{
    return MasterLedgerLink::newAccount(accountChanges(form), "Broker", "broker_system");
}

// The account takes over only part of the form: district, commission and remarks stay on the
// broker row.
Row BrokerMasterService::accountChanges(const Form &form)
{
    return Row {{"account_name", form.name.trimmed()}, {"group_account", optionalText(form.group)},
        {"phone_number", form.contact.trimmed()}, {"email", form.email.trimmed()},
        {"address_line1", form.address.trimmed()}, {"city", form.city.trimmed()},
        {"state", form.state.trimmed()}, {"updated_at", DateFormat::isoLocalNow()}};
}

qint64 BrokerMasterService::addBroker(const QString &organizationId, const Form &form)
{
    const QString owner = requireOwner(organizationId);
    // Declared outside the unit so that the id read back from the insert is still there to return.
    qint64 brokerId = 0;
    MasterLedgerLink::inOneUnit(form.name.trimmed(), [&] {
        // The account has to be inserted first, because the broker row stores its id.
        const qint64 accountId = MasterLedgerLink::insertAccount(owner, accountRow(form));
        Row broker = brokerRow(form, organizationId);
        broker.insert("user_id", owner);
        broker.insert("account_id", accountId);
        brokerId
            = db().from("brokers").insert(broker).select("id").single().value("id").toLongLong();
    });
    return brokerId;
}

void BrokerMasterService::updateBroker(
    const QString &organizationId, qint64 brokerId, const Form &form)
{
    const QString owner = requireOwner(organizationId);
    MasterLedgerLink::inOneUnit(form.name.trimmed(), [&] {
        // Read before the update, which itself filters on owner and id only: this is the step that
        // ties the broker to the organization and throws if it is gone.
        const Row stored = storedBroker(owner, organizationId, brokerId);
        Row changes = brokerRow(form, organizationId);
        changes.insert("updated_at", DateFormat::isoLocalNow());
        SignedInOwner::from("brokers", owner).update(changes).eq("id", brokerId).execute();
        MasterLedgerLink::updateAccount(
            owner, stored.value("account_id").toLongLong(), accountChanges(form));
    });
}

BrokerMasterService::DeleteOutcome BrokerMasterService::deleteBroker(
    const QString &organizationId, qint64 brokerId)
{
    const QString owner = requireOwner(organizationId);
    // The lookup and the row's removal are handed over as callbacks; the lookup supplies the
    // `account_id` that tells which account belongs to the broker.
    return MasterLedgerLink::removeWithAccount(
        owner, [&] { return storedBroker(owner, organizationId, brokerId); },
        [&] { SignedInOwner::from("brokers", owner).remove().eq("id", brokerId).execute(); });
}

Row BrokerMasterService::displayMap(const Row &row)
{
    const auto text = [&row](const char *column) {
        const QVariant value = row.value(column);
        return value.isNull() ? QString("") : value.toString();
    };
    const QVariant createdAt = row.value("created_at");
    // A null id reads as 0, and a row without `created_at` shows the current time, so that value
    // differs from one load to the next.
    return Row {{"id", row.value("id").toLongLong()},
        {"accountId", row.value("account_id").toLongLong()}, {"name", text("broker_name")},
        {"contact", text("contact")}, {"email", text("email")}, {"address", text("address")},
        {"city", text("city")}, {"district", text("district")}, {"state", text("state")},
        {"commissionRate", text("commission_rate")}, {"commissionType", text("commission_type")},
        {"commissionApplicableOn", text("commission_applicable_on")},
        {"brokerType", text("broker_type")}, {"remarks", text("remarks")},
        {"defaultExpenseAccount", text("default_expense_account")},
        {"groupAccount", text("group_name")},
        {"createdAt", createdAt.isNull() ? DateFormat::isoLocalNow() : createdAt.toString()}};
}

RowList BrokerMasterService::loadBrokers(const QString &organizationId)
{
    if (organizationId.isEmpty() || !SupabaseService::getCurrentUserId())
        return {};
    RowList rows;
    // getBrokers returns the owner's brokers of every organization, so they are narrowed here.
    for (const Row &row : BrokerService::getBrokers())
        if (row.value("organization_id").toString() == organizationId)
            rows.append(row);
    // Plain character order, so upper case sorts before lower case.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        // Brokers with equal names keep the order in which getBrokers returned them, because the
        // sort is stable.
        return a.value("broker_name").toString() < b.value("broker_name").toString();
    });
    RowList maps;
    for (const Row &row : rows)
        maps.append(displayMap(row));
    return maps;
}

} // namespace torvane
