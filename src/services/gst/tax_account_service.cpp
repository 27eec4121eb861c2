/*
 * Keeps the accounts of the "Duties & Taxes" group and works out the GST position they hold
 * between two dates. Adding goes through the account service, while an edit writes the accounts
 * table directly, inside one transaction with its in-use check. Both pass the typed rate through
 * the same check, so a bad rate raises before anything is written. The position joins two reads:
 * the group's accounts settle which side each one is on, and the database's account totals supply
 * the amounts.
 */
#include "tax_account_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"
#include "services/masters/account_master_service.h"

#include <QHash>

namespace torvane {

namespace {

// Blank text gives a null value, meaning no rate, while "0" gives a real 0. "18" gives 18.0;
// "abc", "-1" and "101" raise.
QVariant rateValue(const QString &rate)
{
    bool ok = false;
    const double value = rate.trimmed().toDouble(&ok);
    if (rate.trimmed().isEmpty())
        return {};
    if (!ok || value < 0 || value > 100)
        throw LedgerError(QStringLiteral("Enter a tax rate from 0 to 100"));
    return value;
}

// +1 for an Output account, -1 for an Input one, 0 for neither.
int sideOf(const Row &account)
{
    // A filled gst_type settles the side and the name is ignored: type "Input" on an account
    // called "Output adjustment" gives -1. The name counts only when the type is empty, and one
    // holding both words is taken as output.
    const QString type = account.value("gst_type").toString();
    const QString name = account.value("account_name").toString().toLower();
    if (type == QLatin1String("Output") || (type.isEmpty() && name.contains("output")))
        return 1;
    if (type == QLatin1String("Input") || (type.isEmpty() && name.contains("input")))
        return -1;
    return 0;
}

} // namespace

RowList TaxAccountService::load()
{
    RowList out;
    for (const Row &row : AccountService::getAccounts())
        if (row.value("group_account").toString() == kGroup)
            out.append(row);
    return out;
}

QVariantMap TaxAccountService::addMap(
    const QString &name, const QString &rate, const QString &description)
{
    QVariantMap map {{"accountName", name.trimmed()}, {"groupAccount", kGroup},
        {"accountType", "Tax"}, {"initialBalance", 0.0}, {"balanceType", "D"}, {"isSpecial", false},
        {"editable", true}, {"isEnabled", true}, {"phoneNumber", ""}, {"email", ""},
        {"description", description.trimmed()}};
    // The key is left out for a blank rate, so the map tells "no rate" from a rate of 0.
    if (const QVariant value = rateValue(rate); !value.isNull())
        map.insert("taxRate", value);
    return map;
}

void TaxAccountService::add(const QString &name, const QString &rate, const QString &description)
{
    if (!AccountService::addAccount(addMap(name, rate, description)))
        throw LedgerError(QStringLiteral("An account named %1 already exists").arg(name.trimmed()));
}

void TaxAccountService::update(
    const Row &account, const QString &name, const QString &rate, const QString &description)
{
    const QString newName = name.trimmed();
    if (newName.isEmpty())
        throw LedgerError(QStringLiteral("Account name cannot be empty"));
    // Read before the transaction opens, so a bad rate raises with nothing begun. A blank one goes
    // into the update as a null tax_rate.
    const QVariant taxRate = rateValue(rate);
    const QString user = SignedInOwner::requireUserId();
    const QString oldName = account.value("account_name").toString();
    db().atomically([&] {
        // An unchanged name skips the check, so the rate and description of an account in use can
        // still be edited. A change of letter case alone counts as a rename.
        if (newName != oldName && AccountMasterService::isAccountInUse(oldName)) {
            throw LedgerError(QStringLiteral("Account \"%1\" is used by vouchers, sales or "
                                             "purchases and cannot be renamed")
                                  .arg(oldName));
        }
        SignedInOwner::from("accounts", user)
            .update(Row {{"account_name", newName}, {"tax_rate", taxRate},
                {"description", description.trimmed()}, {"updated_at", DateFormat::isoLocalNow()}})
            .eq("id", account.value("id"))
            .execute();
    });
}

void TaxAccountService::remove(const QString &name)
{
    AccountMasterService::deleteAccount(name);
}

TaxAccountService::GstPosition TaxAccountService::gstPosition(const QDate &from, const QDate &to)
{
    GstPosition position;
    if (!SupabaseService::isAuthenticated())
        return position;
    QHash<qint64, int> sideById;
    QHash<QString, int> sideByName;
    QVariantList names;
    for (const Row &account : load()) {
        sideById.insert(account.value("id").toLongLong(), sideOf(account));
        sideByName.insert(
            account.value("account_name").toString().trimmed().toLower(), sideOf(account));
        // Names go to the database as stored; just the lookup key is trimmed and lower-cased.
        names.append(account.value("account_name"));
    }
    // Only the tax accounts' lines that carry an id are summed; lines by name all come back.
    for (const Row &row : db().rpcRows(QStringLiteral("account_totals"),
             {{"p_from", from.toString(Qt::ISODate)}, {"p_to", to.toString(Qt::ISODate)},
                 {"p_accounts", names}})) {
        // A line without an id is matched by its name. An id or name not in the maps gives 0, so
        // that line adds to neither total.
        const int side = row.value("account_id").isNull()
            ? sideByName.value(row.value("account").toString().trimmed().toLower())
            : sideById.value(row.value("account_id").toLongLong());
        // Credit less debit, so input tax comes out negative and is subtracted to make the credit
        // positive. Output credited 1800 and input debited 500 give collected 1800, inputCredit
        // 500 and payable 1300.
        const Money net = Money::fromDouble(row.value("credit_amount").toDouble())
            - Money::fromDouble(row.value("debit_amount").toDouble());
        if (side > 0)
            position.collected += net;
        else if (side < 0)
            position.inputCredit -= net;
    }
    return position;
}

} // namespace torvane
