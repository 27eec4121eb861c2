#include "migration_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "services/organization/financial_year_service.h"

#include <QDate>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

RowList ownOrganizations(const char *columns)
{
    const QString userId = SupabaseService::getCurrentUserId().value_or(QString());
    if (userId.isEmpty())
        throw std::runtime_error("User not authenticated");
    return db().from("organizations_metadata").select(columns).eq("user_id", userId).execute();
}

} // namespace

bool MigrationService::needsMigration()
{
    try {
        for (const Row &organization : ownOrganizations("kbz_id")) {
            if (FinancialYearService::getFinancialYears(organization.value("kbz_id").toString())
                    .isEmpty())
                return true;
        }
        return false;
    } catch (const std::exception &) {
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
            if (!FinancialYearService::getFinancialYears(kbzId).isEmpty())
                continue;
            Console::print(QString("📅 Creating financial year for organization: %1").arg(kbzId));
            const QVariant stored = organization.value("financial_year_start");
            const QString text = stored.isNull() ? QStringLiteral("01-04-2024") : stored.toString();
            const QDate start = QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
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
        if (!year)
            return;
        const QString userId = SupabaseService::getCurrentUserId().value_or(QString());
        for (const char *table : {"transactions", "sales", "purchases"}) {
            db().from(table)
                .update(Row {{"financial_year_id", year->value("id")}})
                .eq("user_id", userId)
                .is("financial_year_id", QVariant())
                .execute();
        }
        Console::done("Transactions migrated successfully");
    } catch (const std::exception &error) {
        Console::failure(QString("Transaction migration failed: %1").arg(error.what()));
    }
}

} // namespace torvane
