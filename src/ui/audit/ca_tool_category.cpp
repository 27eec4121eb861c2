#include "ui/audit/ca_tool_category.h"

#include "ui/foundation/app_theme.h"

namespace torvane {

namespace {

using CatalogueRole = AppTheme::Role;

// A tool's hue, in the look in force when the catalogue is read.
QColor caCatalogueTone(CatalogueRole role)
{
    return AppTheme::color(role);
}

} // namespace

QList<CAToolCategory> CAToolCategory::catalogue()
{
    return {
        {"Client Selection", "person_search", {}},
        {"Financial Analysis", "analytics",
            {{"Ratio Analysis", "Calculate and analyze key financial ratios", "trending_up",
                 caCatalogueTone(CatalogueRole::Indigo)},
                {"Working Capital Analysis", "Analyze working capital requirements and efficiency",
                    "account_balance", caCatalogueTone(CatalogueRole::AnalysisTeal)},
                {"Cash Flow Analysis", "Detailed cash flow analysis and forecasting",
                    "monetization_on", caCatalogueTone(CatalogueRole::Warning)},
                {"Break-even Analysis", "Calculate break-even points and profitability analysis",
                    "show_chart", caCatalogueTone(CatalogueRole::Negative)}}},
        {"Compliance Tools", "gavel",
            {{"GST Return Filing", "Generate and file GST returns (GSTR-1, GSTR-3B, GSTR-9)",
                 "receipt_long", caCatalogueTone(CatalogueRole::HubAccent)},
                {"TDS Calculator", "Calculate TDS for various payments and generate certificates",
                    "calculate", caCatalogueTone(CatalogueRole::Positive)},
                {"Income Tax Calculator",
                    "Calculate income tax liability for individuals and businesses",
                    "account_balance_wallet", caCatalogueTone(CatalogueRole::Warning)},
                {"Audit Checklist", "Comprehensive audit checklist and compliance verification",
                    "checklist", caCatalogueTone(CatalogueRole::AnalysisPurple)},
                {"Client Tax Planning", "Multi-year tax planning and optimization", "timeline",
                    caCatalogueTone(CatalogueRole::SuccessFill)},
                {"Statutory Calendar", "Client-specific compliance calendar", "calendar_today",
                    caCatalogueTone(CatalogueRole::AnalysisPurple)}}},
        {"Document Management", "folder",
            {{"Document Zamko", "Secure storage for client documents and certificates",
                 "folder_starred", caCatalogueTone(CatalogueRole::AnalysisBrown)},
                {"Digital Signature", "Digitally sign documents and certificates", "draw",
                    caCatalogueTone(CatalogueRole::BrandText)},
                {"Document Templates", "Pre-built templates for common CA documents", "description",
                    caCatalogueTone(CatalogueRole::AnalysisCyan)},
                {"Document Expiry Tracker", "Track expiry dates of important documents", "schedule",
                    caCatalogueTone(CatalogueRole::AnalysisPink)},
                {"Client Document Sharing", "Secure document sharing with clients", "share",
                    caCatalogueTone(CatalogueRole::Indigo)},
                {"Document Requests", "Manage client document requests", "request_page",
                    caCatalogueTone(CatalogueRole::Series5)}}},
        {"Regulatory Tools", "policy",
            {{"MCA Compliance", "Monitor MCA filing requirements and deadlines", "redodivu",
                 caCatalogueTone(CatalogueRole::Indigo)},
                {"RBI Compliance", "RBI reporting and compliance tracking", "account_balance",
                    caCatalogueTone(CatalogueRole::Positive)},
                {"SEBI Compliance", "SEBI regulations and reporting requirements", "trending_up",
                    caCatalogueTone(CatalogueRole::Link)},
                {"FEMA Compliance", "Foreign exchange regulations and reporting", "language",
                    caCatalogueTone(CatalogueRole::Warning)}}},
        {"Advanced Analytics", "science",
            {{"Predictive Analytics", "AI-powered financial predictions and insights", "psychology",
                 caCatalogueTone(CatalogueRole::AnalysisPurple)},
                {"Risk Assessment", "Comprehensive risk analysis and mitigation", "warning",
                    caCatalogueTone(CatalogueRole::Negative)},
                {"Industry Benchmarking", "Compare performance with industry standards", "compare",
                    caCatalogueTone(CatalogueRole::AnalysisTeal)},
                {"Fraud Detection", "AI-powered fraud detection and prevention", "security",
                    caCatalogueTone(CatalogueRole::Warning)}}},
    };
}

} // namespace torvane
