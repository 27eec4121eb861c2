/*
 * Supplies the fixed list of tabs for the accountant tools screen, together with the tools under
 * each tab. The data is literal text compiled into the program: nothing is read from disk or from
 * a client, so a change here needs a rebuild. A tab's title and icon go on to head its page, and
 * its tool list feeds the card grids there. The pages add words of their own to the title, so
 * "Compliance Tools" appears as "Compliance Tools Dashboard".
 */
#include "ui/audit/ca_tool_category.h"

namespace torvane {

namespace {

using CatalogueHue = CATool::Hue;

} // namespace

// Builds a new list at each call, so a caller may alter its copy without touching what others get.
// Titles do double duty as page keys and as heading text, so renaming one here also changes what
// the user reads.
QList<CAToolCategory> CAToolCategory::catalogue()
{
    // Nested braces fill the structs by position: title, icon and tools for a tab; title,
    // description, icon and hue for a tool. A tool's first three values are all texts, so swapping
    // two of them still compiles. Grids keep this order, and in two columns six tools make three
    // rows, four make two. Icons and hues repeat, as "account_balance" does under two tabs, so
    // neither can identify a tool.
    return {
        {"Client Selection", "person_search", {}},
        {"Financial Analysis", "analytics",
            {{"Ratio Analysis", "Calculate and analyze key financial ratios", "trending_up",
                 CatalogueHue::Indigo},
                {"Working Capital Analysis", "Analyze working capital requirements and efficiency",
                    "account_balance", CatalogueHue::Teal},
                {"Cash Flow Analysis", "Detailed cash flow analysis and forecasting",
                    "monetization_on", CatalogueHue::Orange},
                {"Break-even Analysis", "Calculate break-even points and profitability analysis",
                    "show_chart", CatalogueHue::Red}}},
        {"Compliance Tools", "gavel",
            {{"GST Return Filing", "Generate and file GST returns (GSTR-1, GSTR-3B, GSTR-9)",
                 "receipt_long", CatalogueHue::Accent},
                {"TDS Calculator", "Calculate TDS for various payments and generate certificates",
                    "calculate", CatalogueHue::Green},
                {"Income Tax Calculator",
                    "Calculate income tax liability for individuals and businesses",
                    "account_balance_wallet", CatalogueHue::Orange},
                {"Audit Checklist", "Comprehensive audit checklist and compliance verification",
                    "checklist", CatalogueHue::Purple},
                {"Client Tax Planning", "Multi-year tax planning and optimization", "timeline",
                    CatalogueHue::Green},
                {"Statutory Calendar", "Client-specific compliance calendar", "calendar_today",
                    CatalogueHue::Purple}}},
        {"Document Management", "folder",
            {{"Document Zamko", "Secure storage for client documents and certificates",
                 "folder_starred", CatalogueHue::Brown},
                {"Digital Signature", "Digitally sign documents and certificates", "draw",
                    CatalogueHue::DeepPurple},
                {"Document Templates", "Pre-built templates for common CA documents", "description",
                    CatalogueHue::Cyan},
                {"Document Expiry Tracker", "Track expiry dates of important documents", "schedule",
                    CatalogueHue::Pink},
                {"Client Document Sharing", "Secure document sharing with clients", "share",
                    CatalogueHue::Indigo},
                {"Document Requests", "Manage client document requests", "request_page",
                    CatalogueHue::Teal}}},
        {"Regulatory Tools", "policy",
            {{"MCA Compliance", "Monitor MCA filing requirements and deadlines", "redodivu",
                 CatalogueHue::Indigo},
                {"RBI Compliance", "RBI reporting and compliance tracking", "account_balance",
                    CatalogueHue::Green},
                {"SEBI Compliance", "SEBI regulations and reporting requirements", "trending_up",
                    CatalogueHue::Blue},
                {"FEMA Compliance", "Foreign exchange regulations and reporting", "language",
                    CatalogueHue::Orange}}},
        {"Advanced Analytics", "science",
            {{"Predictive Analytics", "AI-powered financial predictions and insights", "psychology",
                 CatalogueHue::Purple},
                {"Risk Assessment", "Comprehensive risk analysis and mitigation", "warning",
                    CatalogueHue::Red},
                {"Industry Benchmarking", "Compare performance with industry standards", "compare",
                    CatalogueHue::Teal},
                {"Fraud Detection", "AI-powered fraud detection and prevention", "security",
                    CatalogueHue::Orange}}},
    };
}

} // namespace torvane
