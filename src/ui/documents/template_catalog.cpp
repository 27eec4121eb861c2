/*
 * Holds the gallery's fixed data: the template records and the lists of choices beside them. The
 * records are built once and shared by reference, and filtering returns positions in that list
 * instead of copies, so a result is read back through templates(). Category names tie the parts
 * together: they are compared as exact strings with those in the records.
 */
#include "ui/documents/template_catalog.h"

namespace torvane {

using Kind = TemplatePreview::Kind;

// Built on the first call and constant afterwards, so references to it and positions in it stay
// valid while the program runs.
const QList<TemplateRecord> &TemplateCatalog::templates()
{
    // Fields are filled in the order they are declared, with prints before shares and then the
    // rating. Only the first record names a template type; in the others it stays an empty string.
    static const QList<TemplateRecord> catalogue {
        {"Sales Invoice Template", "Professional invoice compatible with sales management data",
            "Invoice", Kind::professionalInvoice, 1250, 890, 4.8,
            {"Sales", "Invoice", "GST", "Professional"}, false, "sales_invoice"},
        {"Executive Report", "Sophisticated report template with data visualization", "Report",
            Kind::executiveReport, 2100, 1650, 4.9, {"Executive", "Analytics", "Corporate"}, true},
        {"Minimalist Statement", "Clean financial statement with elegant spacing", "Statement",
            Kind::minimalistStatement, 890, 560, 4.7, {"Minimal", "Finance", "Clean"}, false},
        {"Creative Proposal", "Eye-catching proposal with modern design elements", "Proposal",
            Kind::creativeProposal, 1800, 1200, 4.8, {"Creative", "Modern", "Engaging"}, true},
        {"Premium Portfolio", "Showcase template with visual hierarchy", "Catalog",
            Kind::premiumPortfolio, 3200, 2100, 4.9, {"Portfolio", "Visual", "Premium"}, true},
        {"Corporate Letter", "Professional letterhead with company branding", "Letter",
            Kind::corporateLetter, 650, 320, 4.6, {"Corporate", "Formal", "Branded"}, false},
        {"Product Showcase", "Dynamic catalog with product highlights", "Catalog",
            Kind::productShowcase, 2200, 1800, 4.8, {"Products", "Showcase", "Dynamic"}, true},
        {"Financial Summary", "Comprehensive financial overview template", "Report",
            Kind::financialSummary, 1500, 1100, 4.7, {"Financial", "Summary", "Detailed"}, false},
    };
    return catalogue;
}

QStringList TemplateCatalog::categories()
{
    // Each name after "All" must match the records' category letter for letter, or choosing it
    // would give an empty list.
    return {"All", "Invoice", "Report", "Statement", "Proposal", "Letter", "Catalog"};
}

QStringList TemplateCatalog::formats()
{
    return {"PDF", "Excel", "Word", "Image"};
}

QStringList TemplateCatalog::sizes()
{
    return {"A4", "A3", "Letter", "Legal", "Custom"};
}

// The values are written as alpha, red, green, blue, with the alpha at full, so the colours are
// opaque.
QList<QColor> TemplateCatalog::colorOptions()
{
    QList<QColor> colours;
    for (const QRgb rgb : {0xFF6366F1u, 0xFF10B981u, 0xFFF59E0Bu, 0xFFEF4444u, 0xFF8B5CF6u,
             0xFF06B6D4u, 0xFFF97316u, 0xFFEC4899u, 0xFF84CC16u})
        colours.append(QColor::fromRgba(rgb));
    return colours;
}

// Both conditions must hold, and catalogue order is kept. "All" with "financial" gives positions 2
// and 7, one found by its description and one by its title; "Report" with the same query gives
// only 7.
QList<int> TemplateCatalog::filtered(const QString &category, const QString &query)
{
    const QString needle = query.toLower();
    QList<int> out;
    const QList<TemplateRecord> &all = templates();
    for (int i = 0; i < all.size(); ++i) {
        const TemplateRecord &t = all.at(i);
        if (category != QLatin1String("All") && t.category != category)
            continue;
        // An empty query lets every template of the category through.
        if (!needle.isEmpty() && !t.title.toLower().contains(needle)
            && !t.description.toLower().contains(needle))
            continue;
        out.append(i);
    }
    return out;
}

// Counted from the records on each call, so it follows any edit of the list; at present it gives
// 4.
int TemplateCatalog::premiumCount()
{
    int count = 0;
    for (const TemplateRecord &t : templates())
        count += t.premium ? 1 : 0;
    return count;
}

} // namespace torvane
