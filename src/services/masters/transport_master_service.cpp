/*
 * Turns one entry form into two linked rows, a transport and its ledger account, and keeps the
 * pair in step. The static row builders shape the columns; the writers check the sign-in, then run
 * both writes inside MasterLedgerLink, which joins them into one unit. The transport's
 * `account_id` is the link: adding sets it from the new account, and updating reads it back from
 * the stored row to find the account to change.
 */
#include "services/masters/transport_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"
#include "services/masters/master_rows.h"
#include "services/masters/transport_service.h"

#include <stdexcept>

namespace torvane {

namespace {

// With bank details switched off this gives a null value, not a missing key, so an update
// overwrites what was stored earlier. Switched on, a blank field becomes empty text.
QVariant bankText(const TransportMasterService::Form &form, const QString &text)
{
    return form.bankDetailsEnabled ? QVariant(text.trimmed()) : QVariant();
}

// An unset group and one of blanks alone both become "Transports". This serves the ledger account;
// the transport row keeps the form's own group.
QString groupOrDefault(const TransportMasterService::Form &form)
{
    const QString group = form.group.value_or(QString()).trimmed();
    return group.isEmpty() ? TransportMasterService::kDefaultGroup : group;
}

// These four column names are the same in both tables, so the transport and account rows share
// this step. The account holder is written to the transport row alone.
void putBankColumns(Row &row, const TransportMasterService::Form &form)
{
    row.insert("account_number", bankText(form, form.accountNumber));
    row.insert("ifsc_code", bankText(form, form.ifscCode));
    row.insert("branch_name", bankText(form, form.branchName));
    row.insert("branch_address", bankText(form, form.branchAddress));
}

// Holds what an insert and an update have in common. Group, account id and timestamps differ
// between the two and are added by transportRow and transportChanges. The bank switch is stored as
// the integer 1 or 0, which is the form TransportService::displayMap recognises.
Row sharedTransportColumns(const TransportMasterService::Form &form)
{
    Row row {{"transport_name", form.name.trimmed()}, {"owner_name", form.ownerName.trimmed()},
        {"contact", form.contact.trimmed()}, {"address", form.address.trimmed()},
        {"gst_number", form.gstNumber.trimmed()}, {"transport_type", form.transportType},
        {"email", form.email.trimmed()}, {"account_holder", bankText(form, form.accountHolder)},
        {"bank_details_enabled", form.bankDetailsEnabled ? 1 : 0}};
    putBankColumns(row, form);
    return row;
}

// The stored transport of this owner, or a plain error naming what is missing.
Row storedTransport(const QString &owner, const QString &transportId)
{
    if (transportId.isEmpty())
        throw std::runtime_error("This transport no longer exists");
    // The owner scope makes another user's transport look the same as a missing one. `account_id`
    // is selected because updateTransport needs it to reach the ledger account.
    const auto row = SignedInOwner::from("transports", owner)
                         .select("transport_id, account_id, transport_name")
                         .eq("transport_id", transportId)
                         .maybeSingle();
    if (!row)
        throw std::runtime_error("This transport no longer exists");
    return *row;
}

} // namespace

// Starts from accountChanges so that a new account and an edited one get their columns from the
// same code.
Row TransportMasterService::accountRow(const Form &form)
{
    return MasterLedgerLink::newAccount(accountChanges(form), "Transport", "transport_system");
}

Row TransportMasterService::transportRow(const Form &form, qint64 accountId)
{
    Row row = sharedTransportColumns(form);
    row.insert("account_id", accountId);
    // An unset group is inserted as null here, while transportChanges writes empty text for it.
    row.insert("group_name", form.group ? QVariant(*form.group) : QVariant());
    row.insert("created_at", DateFormat::isoLocalNow());
    return row;
}

Row TransportMasterService::transportChanges(const Form &form)
{
    Row row = sharedTransportColumns(form);
    row.insert("group_name", form.group.value_or(QString()));
    row.insert("updated_at", DateFormat::isoLocalNow());
    return row;
}

Row TransportMasterService::accountChanges(const Form &form)
{
    Row row {{"account_name", form.name.trimmed()}, {"group_account", groupOrDefault(form)},
        {"phone_number", form.contact.trimmed()}, {"email", form.email.trimmed()},
        {"address_line1", form.address.trimmed()}, {"gstin", form.gstNumber.trimmed()},
        {"updated_at", DateFormat::isoLocalNow()}};
    putBankColumns(row, form);
    return row;
}

qint64 TransportMasterService::addTransport(const Form &form)
{
    const QString owner = SignedInOwner::requireUserId();
    qint64 accountId = 0;
    MasterLedgerLink::inOneUnit(form.name.trimmed(), [&] {
        // The account goes first because the transport row has to carry its id.
        accountId = MasterLedgerLink::insertAccount(owner, accountRow(form));
        TransportService::addTransport(transportRow(form, accountId));
    });
    return accountId;
}

void TransportMasterService::updateTransport(const QString &transportId, const Form &form)
{
    const QString owner = SignedInOwner::requireUserId();
    MasterLedgerLink::inOneUnit(form.name.trimmed(), [&] {
        // TransportService::updateTransport changes nothing for an unknown id and does not report
        // it, so this lookup is what raises the error, before either row is touched.
        const Row stored = storedTransport(owner, transportId);
        TransportService::updateTransport(transportId, transportChanges(form));
        MasterLedgerLink::updateAccount(
            owner, stored.value("account_id").toLongLong(), accountChanges(form));
    });
}

TransportMasterService::DeleteOutcome TransportMasterService::deleteTransport(
    const QString &transportId)
{
    const QString owner = SignedInOwner::requireUserId();
    // The lookup and the transport's removal are passed as callables, leaving MasterLedgerLink to
    // order them around the account's own removal.
    return MasterLedgerLink::removeWithAccount(
        owner, [&] { return storedTransport(owner, transportId); },
        [&] { TransportService::deleteTransport(transportId); });
}

} // namespace torvane
