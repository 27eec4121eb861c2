/*
 * Brings data written by earlier releases into the present form, in three separate jobs: a first
 * financial year per organization, a year on vouchers that have none, and repairs to the chart,
 * stock figures and balances. Each public method catches its own errors and logs them or answers
 * false, so a caller learns of a failure from the console or the result, not from an exception.
 * The jobs look at what is already there before writing, which lets them be run again. Only
 * migrateBooks groups its writes into one unit; the other two keep what they wrote before an
 * error.
 */
#include "migration_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/financial_year_service.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/chart_categories.h"
#include "services/organization/default_chart_of_accounts.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/purchase_service.h"

#include <QSet>

#include <QDate>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// Raises when nobody is signed in, so callers keep it inside their try block.
RowList ownOrganizations(const char *columns)
{
    const QString userId = SignedInOwner::requireUserId();
    return SignedInOwner::from("organizations_metadata", userId).select(columns).execute();
}

} // namespace

bool MigrationService::needsMigration()
{
    try {
        // The first organization without a financial year settles the answer; an account with no
        // organizations needs nothing.
        for (const Row &organization : ownOrganizations("kbz_id")) {
            if (FinancialYearService::getFinancialYears(organization.value("kbz_id").toString())
                    .isEmpty())
                return true;
        }
        return false;
    } catch (const std::exception &) {
        // A failed lookup counts as nothing to migrate, so false does not prove that all
        // organizations have a year.
        return false;
    }
}

void MigrationService::migrateExistingOrganizations()
{
    Console::progress("Starting migration for existing organizations...");
    try {
        const RowList organizations
            = ownOrganizations("kbz_id, financial_year_start, financial_year_month");
        for (const Row &organization : organizations) {
            const QString kbzId = organization.value("kbz_id").toString();
            // Skipping organizations that have a year makes a second run harmless and lets it go
            // on where a failed one stopped.
            if (!FinancialYearService::getFinancialYears(kbzId).isEmpty())
                continue;
            Console::print(QString("📅 Creating financial year for organization: %1").arg(kbzId));
            const QVariant stored = organization.value("financial_year_start");
            const QString text = stored.isNull() ? QStringLiteral("01-04-2024") : stored.toString();
            // Only day-month-year text is accepted: "01-04-2024" is read as 1 April and passed on
            // below as "2024-04-01", while a stored "2024-04-01" is invalid here.
            const QDate start = QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
            // The exception leaves the loop, so one unreadable date also holds back the
            // organizations after it; years created before it stay.
            if (!start.isValid())
                throw std::runtime_error(
                    QString("Invalid financial year start: %1").arg(text).toStdString());
            const QDate end = FinancialYearService::yearEnd(start);
            const QString name = FinancialYearService::generateYearName(start, end);
            const auto created = FinancialYearService::createFinancialYear(
                kbzId, name, start.toString(Qt::ISODate), end.toString(Qt::ISODate), true);
            if (!created)
                throw std::runtime_error(
                    QString("The financial year for %1 was not written").arg(kbzId).toStdString());
            Console::done(QString("Created financial year for %1: %2").arg(kbzId, name));
        }
        Console::done("Migration completed successfully");
    } catch (const std::exception &error) {
        Console::failure(QString("Migration failed: %1").arg(error.what()));
    }
}

void MigrationService::migrateExistingTransactions(const QString &organizationId)
{
    Console::progress(QString("Migrating transactions for organization: %1").arg(organizationId));
    try {
        const auto year = FinancialYearService::getCurrentFinancialYear(organizationId);
        // Without a current year there is no id to stamp, so nothing is written.
        if (!year)
            return;
        const QString userId = SignedInOwner::userIdOrEmpty();
        // The year column is named alike in all three tables.
        const QString &column = VoucherColumns::financialYearId;
        // The null filter limits each update to rows without a year, so vouchers already assigned
        // keep theirs. The three updates stand alone: if the second fails, the first remains, and
        // a later run picks up the rest.
        for (const QString &table :
            {VoucherColumns::transactions, TradeColumns::sales, TradeColumns::purchases}) {
            SignedInOwner::from(table, userId)
                .update(Row {{column, year->value("id")}})
                .is(column, QVariant())
                .execute();
        }
        Console::done("Transactions migrated successfully");
    } catch (const std::exception &error) {
        Console::failure(QString("Transaction migration failed: %1").arg(error.what()));
    }
}

namespace {

// Default groups a chart made by an earlier release lacks; none for a chart not made from the
// defaults.
RowList missingDefaultGroups(const QString &userId)
{
    // One pass gathers the names and looks for the mark of a default chart: a single group created
    // by "system" is enough.
    QSet<QString> present;
    bool fromDefaults = false;
    for (const Row &group :
        SignedInOwner::from("group_accounts", userId).select("group_name, created_by").execute()) {
        present.insert(group.value("group_name").toString());
        fromDefaults = fromDefaults || group.value("created_by").toString() == u"system";
    }
    RowList missing;
    if (!fromDefaults)
        return missing;
    for (Row group : DefaultChartOfAccounts::groups()) {
        if (present.contains(group.value("group_name").toString()))
            continue;
        // These rows are inserted directly through db(), and the defaults carry no owner, so it is
        // added here.
        group.insert("user_id", userId);
        missing.append(group);
    }
    return missing;
}

// GST accounts that purchases of earlier releases made in an expense group, where the tax stood
// as a cost: they go where tax accounts belong, an output one as output. Their entries follow
// them by id or name.
void moveTaxAccounts(const QString &userId)
{
    // Built once from each group's name and parent, so that the loop can find an account's
    // category without a query per account.
    const ChartCategories chart(
        SignedInOwner::from("group_accounts", userId).select("group_name, parent_group").execute());
    for (const Row &account :
        SignedInOwner::from("accounts", userId)
            .select("id, account_name, group_account")
            .eq("created_by", QString::fromLatin1(PurchaseService::kSundryCreator))
            .execute()) {
        const Row columns = PurchaseService::taxColumns(account.value("account_name").toString());
        // Empty columns mean the name is not that of a tax account. The category test leaves alone
        // accounts that already stand outside the expense groups, including those moved by an
        // earlier run.
        if (columns.isEmpty()
            || chart.ofGroup(account.value("group_account").toString())
                != AccountCategory::Expenses)
            continue;
        SignedInOwner::from("accounts", userId)
            .update(columns)
            .eq("id", account.value("id"))
            .execute();
    }
}

} // namespace

bool MigrationService::migrateBooks()
{
    Console::progress("Bringing the books up to date...");
    try {
        const QString userId = SignedInOwner::requireUserId();
        // The order matters: the missing groups go in first because moveTaxAccounts reads the
        // groups to classify accounts, and the "Stock" balance is worked out last, after the
        // accounts and figures it may depend on. An exception from any step ends the whole unit.
        db().atomically([&] {
            if (const RowList groups = missingDefaultGroups(userId); !groups.isEmpty())
                db().from("group_accounts").insert(groups).execute();
            moveTaxAccounts(userId);
            // One row is enough to show that figures exist, so the query asks for no more. The
            // full sum over the movements then runs only for an account with no figures at all;
            // existing ones are not recalculated here.
            const bool figured = SignedInOwner::from("stock_figures", userId)
                                     .select("id")
                                     .limit(1)
                                     .execute()
                                     .size()
                > 0;
            if (!figured)
                CentralizedStockService::recalculateStockFigures();
            // The list limits the recalculation to the account named "Stock"; it runs each time,
            // whether or not the figures were just built.
            AccountLedgerService::recalculateAccountBalances({QStringLiteral("Stock")});
        });
        Console::done("Books brought up to date");
        return true;
    } catch (const std::exception &error) {
        Console::failure(QString("Books migration failed: %1").arg(error.what()));
        return false;
    }
}

} // namespace torvane
