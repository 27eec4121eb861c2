/*
 * Builds four independent lists of database rows from literals held in the code. Each method walks
 * its literals and adds the columns that are the same for the whole list, so a table line holds
 * just what differs from row to row. Nothing is read, written or remembered here: the rows become
 * an organization's own once the inserting service has added the owner's id.
 */
#include "default_master_data.h"

namespace torvane {

RowList DefaultMasterData::roles()
{
    static const struct
    {
        const char *name, *description, *permissions;
    } table[] = {
        {"Owner", "Owner / Full Access To Organization", "all"},
        {"Sales Manager", "Access to CRM and sales modules", ""},
        {"Purchase Manager", "Access to Purchase and Inventory modules", ""},
        {"Inventory Manager", "Access to Inventory and Material Centers", ""},
        {"Employee Manager", "Manage employees and workforce operations", ""},
        {"Organization Manager", "Organization Manager", ""},
        {"Chartered Accountant", "Access To Balance Sheet and Profit & Loss", ""},
        {"Report Analyst", "Access to view and generate financial and operational reports", ""},
        {"Customer Manager", "Manage customer relationships and customer service operations", ""},
        {"Expenses Manager", "Manage company expenses and cost control operations", ""},
        {"Client/Customer", "Customer", ""},
    };
    // account_type and is_enabled are the same for all eleven roles, so they are set in the loop:
    // each role goes out enabled and as "System".
    RowList rows;
    for (const auto &r : table)
        rows << Row {{"name", QString::fromUtf8(r.name)},
            {"description", QString::fromUtf8(r.description)},
            {"permissions", QString::fromUtf8(r.permissions)}, {"account_type", "System"},
            {"is_enabled", true}};
    return rows;
}

// Six slabs on two sides give 12 rows, and 13 named treatments follow, 25 in all. A slab added to
// the array therefore adds two rows, a name in the second list one.
RowList DefaultMasterData::gstRates()
{
    RowList rows;
    // The voucher screens offer a rate by its side: "sale", "purchase" or "both".
    const auto add = [&rows](const QString &name, double rate, const char *side) {
        // The empty QVariant sends hsn_code as an explicit null, which keeps the same set of
        // columns in every row of the list.
        rows << Row {{"rate_name", name}, {"rate_percentage", rate}, {"hsn_code", QVariant()},
            {"is_default", false}, {"account_type", "GST"}, {"gst_type", side}};
    };
    const double slabs[] = {0.0, 5.0, 12.0, 18.0, 28.0, 40.0};
    // The side stands in capitals in the name and in lower case in gst_type, picked by its first
    // letter: "PURCHASE" with 18.0 gives the name "GST PURCHASE 18%" and the type "purchase". A
    // side that does not start with S counts as a purchase. The number is printed without trailing
    // zeros, and the last percent sign, with no digit after it, stays as text.
    for (const char *side : {"SALE", "PURCHASE"})
        for (double slab : slabs)
            add(QStringLiteral("GST %1 %2%").arg(QLatin1String(side)).arg(slab), slab,
                side[0] == 'S' ? "sale" : "purchase");
    // These are named treatments, not slabs: the rate is 0 and the side "both", so each needs one
    // row where a slab needs a sale and purchase pair.
    for (const char *name : {"Exempt", "Zero Rated", "NIL Rated", "Non-GST", "Export Outside India",
             "Export to SEZ", "SEZ Sale", "Deemed Export", "Reverse Charge", "Composition",
             "Stock Transfer", "Branch Transfer", "UIN Supply"})
        add(QString::fromUtf8(name), 0.0, "both");
    return rows;
}

RowList DefaultMasterData::materialCenters()
{
    static const struct
    {
        const char *name, *description;
    } table[] = {
        {"Main Warehouse", "Primary storage facility"},
        {"Raw Materials Store", "Storage for raw materials and components"},
        {"Finished Goods Store", "Storage for finished products ready for dispatch"},
        {"Quality Control Store", "Quarantine area for quality inspection"},
        {"Retail Outlet Store", "Direct sales counter inventory"},
        {"Damaged Goods Store", "Storage for damaged or defective items"},
        {"Spare Parts Store", "Maintenance and spare parts inventory"},
    };
    // Location, manager and contact start as the literal text "Empty", not as null, so a test for
    // null does not find the centres still to be filled in. The flags differ in type: is_enabled
    // and editable are booleans, is_system_center is the number 1.
    RowList rows;
    for (const auto &r : table)
        rows << Row {{"center_name", QString::fromUtf8(r.name)},
            {"description", QString::fromUtf8(r.description)}, {"location", "Empty"},
            {"manager_name", "Empty"}, {"contact_number", "Empty"}, {"center_type", "Regular"},
            {"created_by", "system"}, {"is_enabled", true}, {"editable", true},
            {"is_system_center", 1}};
    return rows;
}

RowList DefaultMasterData::units()
{
    // The factor says how many base units one of the unit holds: 3 dz are 3 × 12 = 36 pcs, and 500
    // g are 500 × 0.001 = 0.5 kg. Conversions take one step: Gross points straight at pcs with
    // 144, not at dz with 12.
    static const struct
    {
        const char *name, *symbol, *type, *description;
        double factor; // 0: a base unit
        // The symbol, not the name, of the unit the factor converts to. It has to be the symbol of
        // another row in this table; nullptr goes together with factor 0.
        const char *base;
    } table[] = {
        {"Piece", "pcs", "count", "Individual items", 0, nullptr},
        {"Dozen", "dz", "count", "12 pieces", 12.0, "pcs"},
        {"Pair", "pr", "count", "Two matching items", 2.0, "pcs"},
        {"Set", "set", "count", "Collection of items", 0, nullptr},
        {"Unit", "unit", "count", "Generic unit", 0, nullptr},
        {"Kilogram", "kg", "weight", "Weight measurement", 0, nullptr},
        {"Gram", "g", "weight", "Small weight measurement", 0.001, "kg"},
        {"Ton", "ton", "weight", "Heavy weight measurement", 1000.0, "kg"},
        {"Liter", "l", "volume", "Volume measurement", 0, nullptr},
        {"Milliliter", "ml", "volume", "Small volume measurement", 0.001, "l"},
        {"Meter", "m", "length", "Length measurement", 0, nullptr},
        {"Centimeter", "cm", "length", "Small length measurement", 0.01, "m"},
        {"Square Meter", "sqm", "area", "Area measurement", 0, nullptr},
        {"Square Feet", "sqft", "area", "Area in feet", 0.092903, "sqm"},
        {"Gross", "grs", "count", "144 pieces (12 dozen)", 144.0, "pcs"},
        {"Numbers", "nos", "count", "Alternative to pieces", 0, nullptr},
        {"Bottle", "btl", "packaging", "Bottle packaging", 0, nullptr},
        {"Can", "can", "packaging", "Can packaging", 0, nullptr},
        {"Quintal", "qtl", "weight", "100 kg", 100.0, "kg"},
        {"Box", "box", "packaging", "Packaging unit", 0, nullptr},
        {"Packet", "pkt", "packaging", "Small packaging unit", 0, nullptr},
        {"Roll", "roll", "packaging", "Rolled material", 0, nullptr},
        {"Strip", "strip", "packaging", "Strip packaging", 0, nullptr},
        {"Bundle", "bndl", "packaging", "Bundled items", 0, nullptr},
        {"Tray", "tray", "packaging", "Tray packaging", 0, nullptr},
        {"Carton", "ctn", "packaging", "Large packaging unit", 0, nullptr},
        {"Bag", "bag", "packaging", "Bag packaging", 0, nullptr},
        {"Drum", "drm", "packaging", "Large container", 0, nullptr},
        {"Jar", "jar", "packaging", "Jar packaging", 0, nullptr},
    };
    RowList rows;
    // A base unit has factor 0 in the table but is stored with 1.0 and a null base_unit, so
    // multiplying by conversion_factor leaves its quantity unchanged. Kilogram goes out as 1.0 and
    // null, Quintal as 100.0 and "kg".
    for (const auto &r : table)
        rows << Row {{"unit_name", QString::fromUtf8(r.name)},
            {"unit_symbol", QString::fromUtf8(r.symbol)}, {"unit_type", QString::fromUtf8(r.type)},
            {"description", QString::fromUtf8(r.description)},
            {"conversion_factor", r.factor > 0 ? r.factor : 1.0},
            {"base_unit", r.base ? QVariant(QString::fromUtf8(r.base)) : QVariant()},
            {"decimal_places", 2}, {"account_type", "Tax"}, {"is_enabled", 1}, {"editable", 1}};
    return rows;
}

} // namespace torvane
