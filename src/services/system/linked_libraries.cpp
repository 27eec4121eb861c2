/*
 * Builds the list of linked libraries with their versions afresh on each call, from version
 * functions where the table calls one and from compile-time macros elsewhere. Nothing is stored
 * between calls, and the categories come from a separate fixed list that the entries must match by
 * spelling.
 */
#include "services/system/linked_libraries.h"

#include <QStringList>
#include <QtGlobal>

#include <SQLiteCpp/SQLiteCpp.h>
#include <ZXing/ZXVersion.h>
#include <csv.h>
#include <expat.h>
#include <pg_query.h>
#include <qrencode.h>
#include <sodium.h>
#include <sqlite3.h>

namespace torvane {

namespace {

// Fits both the C strings that libraries return and the string macros from their headers; the text
// is copied, so the result does not depend on the library's buffer.
QString text(const char *version)
{
    return QString::fromLatin1(version);
}

// SQLiteCpp writes its minor version with two digits: "3.02.01".
QString plainDotted(const QString &version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    // Reading each part as a number drops its leading zeros: "3.02.01" becomes "3.2.1". A part
    // that is no number would become 0, so this suits purely numeric versions only.
    for (QString &part : parts)
        part = QString::number(part.toInt());
    return parts.join(QLatin1Char('.'));
}

} // namespace

// An entry in all() names its category by one of these texts, so a category renamed here must be
// renamed there too.
QStringList LinkedLibraries::categories()
{
    return {QStringLiteral("Interface"), QStringLiteral("Storage"), QStringLiteral("Security"),
        QStringLiteral("Codes"), QStringLiteral("Files")};
}

QList<LinkedLibraries::Library> LinkedLibraries::all()
{
    // qVersion() reports the Qt loaded at run time, not the one compiled against; the one answer
    // stands for every Qt module in the table.
    const QString qt = text(qVersion());
    const QString interface = QStringLiteral("Interface");
    // The last value of an entry must agree with the source of its version: true where a function
    // such as sqlite3_libversion() is asked while running, false where a macro such as PG_VERSION
    // was fixed by the build. Whoever swaps one for the other must change the flag as well.
    QList<Library> libraries {
        {"Qt Core", interface, "Objects, text, dates, threads and settings", qt, true},
        {"Qt GUI", interface, "Painting, fonts and images", qt, true},
        {"Qt Widgets", interface, "The windows, forms and tables", qt, true},
        {"Qt Charts", interface, "The analytics charts", qt, true},
        {"Qt Network", interface, "Requests to the hosted backend and the update server", qt, true},
        {"Qt D-Bus", interface, "Desktop notifications and the secret store", qt, true},
        {"Qt Multimedia", interface, "The camera of the barcode scanner", qt, true},
        {"Qt NetworkAuth", interface, "The mailbox sign-in's browser redirect", qt, true},
        {"Qt PrintSupport", interface, "Printing barcode and QR labels", qt, true},
        {"Qt PDF", interface, "Showing the pages of a document in its print preview", qt, true},
        {"SQLite", "Storage", "The embedded database of the local books",
            text(sqlite3_libversion()), true},
        {"SQLiteCpp", "Storage", "C++ access to SQLite", plainDotted(text(SQLITECPP_VERSION)),
            false},
        {"libpg_query", "Storage", "Reading the PostgreSQL schema for the embedded database",
            text(PG_VERSION), false},
        {"libsodium", "Security", "Password hashing and update signatures",
            text(sodium_version_string()), true},
        {"QtKeychain", "Security", "Keeping the session in the desktop's secret store",
            text(TORVANE_QTKEYCHAIN_VERSION), false},
        {"libqrencode", "Codes", "QR codes on labels and invoices", text(QRcode_APIVersionString()),
            true},
        {"ZXing", "Codes", "Reading barcodes from the camera",
            QStringLiteral("%1.%2.%3")
                .arg(ZXING_VERSION_MAJOR)
                .arg(ZXING_VERSION_MINOR)
                .arg(ZXING_VERSION_PATCH),
            false},
        // Linked by the separate .xls reader alone, which keeps outside workbooks away from the
        // application's memory.
        {"FreeXL", "Files", "Reading .xls workbooks, in the separate .xls reader",
            text(TORVANE_FREEXL_VERSION), false},
        {"QuaZip", "Files", "Reading .xlsx workbooks and ZIP archives",
            text(TORVANE_QUAZIP_VERSION), false},
        {"libcsv", "Files", "Reading CSV files",
            QStringLiteral("%1.%2").arg(CSV_MAJOR).arg(CSV_MINOR), false},
        {"Expat", "Files", "Reading Tally's XML replies", text(XML_ExpatVersion()), true},
    };
    return libraries;
}

} // namespace torvane
