/*
 * Reads bill-sundry masters from a Busy export and gives each one a ledger account in the books.
 * Parsing keeps the details of every named master in a row; saving uses the name alone and opens
 * an account under a fixed expense group. The shared run tells whether the name is taken and
 * creates the account when it is not.
 */
#include "busy_bill_sundry_import.h"

#include "busy_import_run.h"
#include "busy_text.h"
#include "core/console.h"

namespace torvane {

RowList BusyBillSundryImport::parseBillSundriesFromXml(QStringView text)
{
    // Every master where it stands: a voucher's own list of sundry lines is made of BSDetail
    // elements and must not hide the masters that follow it.
    RowList out;
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("BillSundry"))) {
        // The fallback serves for a missing tag only: a master without PrintName takes its Name,
        // while an empty PrintName goes through decode like any other text.
        const auto value = [&](const QString &tag, const QString &fallback) {
            const auto raw = BusyText::field(record, tag);
            return raw ? BusyText::decode(*raw) : fallback;
        };
        const QString name = value(QStringLiteral("Name"), {});
        if (name.isEmpty())
            continue;
        Row row;
        // Stores each value under Busy's own tag and under a plain key, so a reader may use
        // either.
        const auto both = [&](const char *tag, const char *key, const QString &v) {
            row.insert(QLatin1String(tag), v);
            row.insert(QLatin1String(key), v);
        };
        both("Name", "name", name);
        both("PrintName", "printName", value(QStringLiteral("PrintName"), name));
        both("BSNature", "nature", value(QStringLiteral("BSNature"), {}));
        both("Type", "type", value(QStringLiteral("Type"), {}));
        both("PointOfCalculation", "calculation", value(QStringLiteral("PointOfCalculation"), {}));
        // These two name ledger accounts, so they go through accountName instead of plain
        // decoding.
        both("SalesAccName", "salesAccount",
            BusyText::accountName(BusyText::fieldOr(record, QStringLiteral("SalesAccName"), {})));
        both("PurcAccName", "purchaseAccount",
            BusyText::accountName(BusyText::fieldOr(record, QStringLiteral("PurcAccName"), {})));
        out.append(row);
    }
    Console::print(QStringLiteral("🧾 Parsed %1 bill sundries").arg(out.size()));
    return out;
}

ImportOutcome BusyBillSundryImport::saveBillSundryToDatabase(const Row &sundry, BusyImportRun &run)
{
    // The plain key is read only when the row has no "Name" at all.
    const QString name
        = sundry.value(QStringLiteral("Name"), sundry.value(QStringLiteral("name"))).toString();
    if (name.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Bill sundry without a name"));
    try {
        // Any account of that name counts, whether or not it came from a bill sundry.
        if (run.accountId(name))
            return ImportOutcome::present(QStringLiteral("Bill sundry account already exists"));
        run.atomically([&] {
            run.createAccount(name, QStringLiteral("Expenses (Mfg/Development)"),
                QStringLiteral("BillSundry"), QStringLiteral("import"));
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error saving bill sundry %1: %2").arg(name, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

} // namespace torvane
