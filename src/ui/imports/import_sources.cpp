/*
 * Holds the fixed texts that describe each accounting product: its entry in the list, its feature
 * tags and its walk-through steps. The three are tied together only by the product's full name,
 * the third value of an entry, which the other two functions compare exactly and with case.
 * Renaming a product therefore means changing the entry and the comparisons together. Nothing here
 * starts an import or checks what the texts say.
 */
#include "ui/imports/import_sources.h"

namespace torvane {

namespace {

// Shared by the Tally, Busy and QuickBooks entries. It is constructed during program start, so
// all() must not be called from another file's static initialiser, which might run earlier.
const QString kAsIs = QStringLiteral("Complete data import support with advanced mapping");

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Only the Tally entry sets the final flag; the others leave it at its default.
const QList<ImportSources::Source> &ImportSources::all()
{
    // Each product is drawn in a tone of the application's style sheet.
    // Only what the import really does is claimed: nothing is encrypted in transit here.
    static const QList<Source> sources {
        {"Zamko", "warning", "Zamko Duroriro", "muted", "💼",
            "Native Zamko format with complete data integrity",
            "Advanced backup and restore capabilities"},
        {"Tally", "link", "Tally ERP 9", "link", "🏦", kAsIs,
            "Reads directly from Tally on this computer", true},
        {"Busy", "positive", "Busy Solutions", "positive", "🏢", kAsIs,
            "Reads the data files exported from Busy"},
        {"Marg", "warning", "Marg ERP", "warning", "🏪", "Complete retail and wholesale data import",
            "Secure data transfer with validation"},
        {"Zoho", "teal", "Zoho Books", "teal", "☁", "Cloud-based accounting data import",
            "Import from Zoho Books is not available yet"},
        {"Vyapar", "negative", "Vyapar App", "negative", "🧾",
            "GST billing and inventory management import", "Secure data transfer with validation"},
        {"QuickBooks", "warning", "QuickBooks", "warning", "👤", kAsIs,
            "Import from QuickBooks is not available yet"},
        {"Excel", "indigo", "Microsoft Excel", "indigo", "▦",
            "Template-based import with smart column mapping",
            "Secure data transfer with validation"},
        {"PDF", "brand", "PDF Files", "brand", "📄", "Extract data from PDF invoices and reports",
            "Import from PDF files is not available yet"},
    };
    return sources;
}

// Expects the full name: "Busy Solutions" gives four tags, while the short "Busy" matches nothing
// and gives an empty list.
QList<ImportSources::Feature> ImportSources::features(const QString &name)
{
    if (name == u"Zamko Duroriro")
        return {{"Full Backup", "💾"}, {"Data Restore", "♻"}, {"Company Transfer", "⇄"},
            {"Cloud Sync", "☁"}};
    if (name == u"Tally ERP 9")
        return {{"Ledgers", "👛"}, {"Vouchers", "🧾"}, {"Groups", "📁"}, {"Direct Sync", "🔄"}};
    if (name == u"Busy Solutions")
        return {{"Chart of Accounts", "🌳"}, {"Ledgers", "📖"}, {"Transactions", "🧾"},
            {"Groups", "📁"}};
    if (name == u"Marg ERP")
        return {{"Products", "📦"}, {"Sales", "🛒"}, {"Purchase", "🛍"}, {"Inventory", "🏬"}};
    if (name == u"Zoho Books" || name == u"QuickBooks")
        return {{"Customers", "👥"}, {"Vendors", "🏢"}, {"Items", "📦"}, {"Transactions", "🧾"}};
    if (name == u"Vyapar App")
        return {{"GST Bills", "🧾"}, {"Inventory", "📦"}, {"Parties", "👥"}, {"Reports", "📊"}};
    if (name == u"Microsoft Excel")
        return {{"Accounts", "👛"}, {"Transactions", "🧾"}, {"Products", "📦"}, {"Templates", "📄"}};
    if (name == u"PDF Files")
        return {{"Text Extract", "🔤"}, {"AI Parsing", "🤖"}, {"Data Mapping", "🌳"},
            {"Validation", "✔"}};
    // An unknown name is no error here, so callers must cope with an empty list.
    return {};
}

// Gives four steps for whatever name comes in, in the order they are to be followed. Products
// without a branch of their own, such as Marg ERP or Zoho Books, get the general steps at the end,
// so unlike features() this never returns an empty list.
QList<ImportSources::Step> ImportSources::steps(const QString &name)
{
    // Closes the Tally, Excel and general lists, so an edit here shows in all three. The PDF list
    // has a step of the same title but its own text, which must be edited separately.
    const Step review {"Review & Import",
        "Review the mapped data and confirm the import to complete the process", "✅"};
    const Step mapping {"Data Mapping",
        "Our intelligent system automatically maps your data fields to Zamko's structure", "🌳"};
    // Used together with the mapping step by the Tally and general lists only; Excel and PDF word
    // their upload for a single file.
    const Step upload {"Upload Files",
        "Select and upload your exported files through our secure file upload system", "📤"};
    // This list shares no step with the others, because it describes backup and restore instead of
    // mapping foreign data.
    if (name == u"Zamko Duroriro")
        return {{"Choose Format", "Select Zamko native format for complete data preservation", "📂"},
            {"Backup/Restore", "Create full company backup or restore from existing backup", "💾"},
            {"Transfer Data", "Moving a company between installations is not available yet",
                "🛡"},
            {"Verify & Complete", "Restore is not available yet, so there is nothing to verify",
                "✔"}};
    if (name == u"Tally ERP 9")
        return {
            {"Prepare Your Data", "Export your data from Tally ERP 9 in XML or TSF format", "⬇"},
            upload, mapping, review};
    if (name == u"Microsoft Excel")
        return {{"Download Template",
                    "Download our Excel template or prepare your data in the required format", "⬇"},
            {"Fill Data", "Fill your accounting data in the Excel template with proper formatting",
                "✏"},
            {"Upload File", "Upload your Excel file through our secure file upload system", "📤"},
            review};
    if (name == u"PDF Files")
        return {{"Prepare PDF File",
                    "Scan or export your invoices, reports, or statements to PDF format", "⬇"},
            {"Upload File", "Select and upload your PDF file through our secure upload system",
                "📤"},
            {"AI Text Extraction", "Our AI system extracts and recognizes text data from your PDF",
                "🤖"},
            {"Review & Import",
                "Review the extracted data and confirm the import to complete the process", "✅"}};
    // The name goes into the text as given: "Vyapar App" yields "Export your data from Vyapar App
    // in the required format". A misspelt name also ends up here and is shown to the user as it
    // stands.
    return {{"Prepare Your Data",
                QStringLiteral("Export your data from %1 in the required format").arg(name), "⬇"},
        upload, mapping, review};
}

} // namespace torvane
