#include "services/masters/transport_master_service.h"

#include "cloud/cloud_error.h"
#include "cloud/supabase_service.h"
#include "core/date_format.h"
#include "services/masters/transport_service.h"

#include <stdexcept>

namespace torvane {

namespace {

QString requireOwner()
{
    const QString id = SupabaseService::getCurrentUserId().value_or(QString());
    if (id.isEmpty())
        throw std::runtime_error("User not authenticated");
    return id;
}

QVariant bankText(const TransportMasterService::Form &form, const QString &text)
{
    return form.bankDetailsEnabled ? QVariant(text.trimmed()) : QVariant();
}

QString groupOrDefault(const TransportMasterService::Form &form)
{
    const QString group = form.group.value_or(QString()).trimmed();
    return group.isEmpty() ? TransportMasterService::kDefaultGroup : group;
}

void putBankColumns(Row &row, const TransportMasterService::Form &form)
{
    row.insert("account_number", bankText(form, form.accountNumber));
    row.insert("ifsc_code", bankText(form, form.ifscCode));
    row.insert("branch_name", bankText(form, form.branchName));
    row.insert("branch_address", bankText(form, form.branchAddress));
}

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
    const auto row = db().from("transports")
                         .select("transport_id, account_id, transport_name")
                         .eq("user_id", owner)
                         .eq("transport_id", transportId)
                         .maybeSingle();
    if (!row)
        throw std::runtime_error("This transport no longer exists");
    return *row;
}

bool accountHasVouchers(const QString &owner, qint64 accountId, const QString &accountName)
{
    if (db().from("transaction_entries").eq("user_id", owner).eq("account_id", accountId).count()
        > 0)
        return true;
    return db().from("transaction_entries").eq("user_id", owner).eq("account", accountName).count()
        > 0;
}

[[noreturn]] void rethrowNamed(const cloud::CloudError &error, const QString &name)
{
    if (error.code() == QLatin1String("23505"))
        throw std::runtime_error(
            QString("An account named \"%1\" already exists").arg(name).toStdString());
    throw;
}

} // namespace

Row TransportMasterService::accountRow(const Form &form)
{
    Row row {{"account_name", form.name.trimmed()}, {"group_account", groupOrDefault(form)},
        {"account_type", "Transport"}, {"balance", 0.0}, {"balance_type", "D"},
        {"phone_number", form.contact.trimmed()}, {"email", form.email.trimmed()},
        {"address_line1", form.address.trimmed()}, {"gstin", form.gstNumber.trimmed()},
        {"created_by", "transport_system"}, {"is_enabled", true}, {"editable", true},
        {"created_at", DateFormat::isoLocalNow()}};
    putBankColumns(row, form);
    return row;
}

Row TransportMasterService::transportRow(const Form &form, qint64 accountId)
{
    Row row = sharedTransportColumns(form);
    row.insert("account_id", accountId);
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
    const QString owner = requireOwner();
    qint64 accountId = 0;
    try {
        db().atomically([&] {
            Row account = accountRow(form);
            account.insert("user_id", owner);
            accountId = db().from("accounts")
                            .insert(account)
                            .select("id")
                            .single()
                            .value("id")
                            .toLongLong();
            TransportService::addTransport(transportRow(form, accountId));
        });
    } catch (const cloud::CloudError &error) {
        rethrowNamed(error, form.name.trimmed());
    }
    return accountId;
}

void TransportMasterService::updateTransport(const QString &transportId, const Form &form)
{
    const QString owner = requireOwner();
    try {
        db().atomically([&] {
            const Row stored = storedTransport(owner, transportId);
            TransportService::updateTransport(transportId, transportChanges(form));
            const qint64 accountId = stored.value("account_id").toLongLong();
            if (accountId > 0)
                db().from("accounts")
                    .update(accountChanges(form))
                    .eq("user_id", owner)
                    .eq("id", accountId)
                    .execute();
        });
    } catch (const cloud::CloudError &error) {
        rethrowNamed(error, form.name.trimmed());
    }
}

TransportMasterService::DeleteOutcome TransportMasterService::deleteTransport(
    const QString &transportId)
{
    const QString owner = requireOwner();
    DeleteOutcome outcome;
    db().atomically([&] {
        const Row stored = storedTransport(owner, transportId);
        const qint64 accountId = stored.value("account_id").toLongLong();
        const auto account = accountId > 0 ? db().from("accounts")
                                                 .select("id, account_name")
                                                 .eq("user_id", owner)
                                                 .eq("id", accountId)
                                                 .maybeSingle()
                                           : std::nullopt;
        if (account
            && accountHasVouchers(owner, accountId, account->value("account_name").toString()))
            throw std::runtime_error("Its ledger account has vouchers; nothing was deleted");
        TransportService::deleteTransport(transportId);
        if (account) {
            db().from("accounts").remove().eq("user_id", owner).eq("id", accountId).execute();
            outcome.accountDeleted = true;
        }
    });
    return outcome;
}

} // namespace torvane
