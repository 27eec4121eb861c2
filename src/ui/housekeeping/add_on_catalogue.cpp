/*
 * Supplies fixed data for an add-on store: a list of packages, the category chips, and the text
 * for a package that cannot be installed. The category id ties the lists together: filtered()
 * compares the id it is given with each package's own category. Nothing is kept between calls, so
 * each call builds its lists afresh and the caller owns what it gets. No order of calls is needed.
 */
#include "ui/housekeeping/add_on_catalogue.h"

namespace torvane {

// Each entry fills Package by position, so the values must stay in the order of the struct's
// fields; the last two are isNew and isPremium, as in true, false for a package that is new and
// not premium. Size and downloads are display text, not numbers to sort or add.
QList<AddOnCatalogue::Package> AddOnCatalogue::packages()
{
    return {
        {"Zamko Mobile Companion",
            "Complete mobile companion app for Android and iOS with offline sync capabilities",
            "2.1.0", "45.2 MB", "mobile", "125K+", 4.8, "📱", AppTheme::Role::Positive,
            {"Offline Mode", "Real-time Sync", "Biometric Auth", "Cloud Backup"},
            {"Android", "iOS"}, true, false},
        {"Advanced Analytics Suite",
            "Professional business intelligence tools with AI-powered insights and predictive "
            "analytics",
            "1.5.2", "128.7 MB", "analytics", "89K+", 4.9, "📊", AppTheme::Role::BrandText,
            {"AI Insights", "Predictive Analytics", "Custom Reports", "Data Visualization"},
            {"Windows", "macOS", "Linux"}, false, true},
        {"GST Compliance Pro",
            "Complete GST management with automated filing, e-invoicing, and compliance tracking",
            "3.0.1", "67.3 MB", "compliance", "156K+", 4.7, "🧾", AppTheme::Role::Warning,
            {"Auto E-Invoice", "GST Filing", "Compliance Check", "Tax Calculator"},
            {"Windows", "Web"}, false, false},
        {"Smart Inventory Manager",
            "Advanced inventory tracking with barcode scanning, low stock alerts, and supplier "
            "management",
            "2.3.0", "92.1 MB", "inventory", "78K+", 4.6, "📦", AppTheme::Role::Link,
            {"Barcode Scanner", "Stock Alerts", "Supplier Portal", "Multi-location"},
            {"Windows", "Android"}, true, true},
        {"Banking Integration Hub",
            "Seamless bank connectivity with automatic transaction import and reconciliation",
            "1.8.4", "34.5 MB", "banking", "203K+", 4.8, "🏦", AppTheme::Role::Series5,
            {"Auto Import", "Bank Reconciliation", "256-bit Encryption", "Multi-bank Support"},
            {"Windows", "macOS", "Web"}, false, false},
        {"Report Designer Studio",
            "Professional report builder with drag-drop interface and custom templates", "2.0.3",
            "156.8 MB", "reports", "67K+", 4.5, "📐", AppTheme::Role::Indigo,
            {"Drag & Drop", "Custom Templates", "Export Options", "Scheduled Reports"},
            {"Windows", "macOS"}, false, true},
        {"Multi-Currency Support",
            "International business support with real-time exchange rates and multi-currency "
            "accounting",
            "1.4.1", "23.7 MB", "international", "45K+", 4.4, "💱", AppTheme::Role::Negative,
            {"Real-time Rates", "150+ Currencies", "Auto Conversion", "Multi-language"},
            {"Windows", "macOS", "Linux"}, false, true},
        {"Backup & Security Vault",
            "Enterprise-grade backup solution with encryption and cloud storage integration",
            "2.2.0", "78.9 MB", "security", "134K+", 4.9, "🔒", AppTheme::Role::Warning,
            {"Auto Backup", "Cloud Sync", "AES Encryption", "Version Control"},
            {"Windows", "macOS", "Linux"}, true, false},
    };
}

// Each id but "all" must equal the category text of the packages it stands for, letter for letter,
// or its chip filters to an empty list.
QList<AddOnCatalogue::Category> AddOnCatalogue::categories()
{
    return {{"all", "All Packages", "▦"}, {"mobile", "Mobile", "📱"},
        {"analytics", "Analytics", "📊"}, {"compliance", "Compliance", "🧾"},
        {"inventory", "Inventory", "📦"}, {"banking", "Banking", "🏦"}, {"reports", "Reports", "📈"},
        {"security", "Security", "🔒"}};
}

// The match is exact and case-sensitive: "compliance" gives GST Compliance Pro alone, and an id
// that no package has gives an empty list.
QList<AddOnCatalogue::Package> AddOnCatalogue::filtered(const QString &category)
{
    QList<Package> out;
    for (const Package &package : packages())
        if (category == u"all" || package.category == category)
            out.append(package);
    return out;
}

// The name goes in as given, at the head of the sentence; an empty one is not replaced.
QString AddOnCatalogue::notInstallableText(const QString &name)
{
    return name
        + QStringLiteral(" cannot be installed: add-on packages are not available in this "
                         "version");
}

} // namespace torvane
