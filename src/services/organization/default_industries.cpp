/*
 * Turns a fixed table of UTF-8 literals into IndustryModel values, in table order, reading no
 * stored data and keeping nothing from one call to the next.
 */
#include "default_industries.h"

namespace torvane {

QList<IndustryModel> DefaultIndustries::all()
{
    // The header repeats two of these names as constants: a change to "Restaurant" or "Chartered
    // Accountant [CA]" here must be made in kRestaurant or kCharteredAccountant too, or the
    // constant no longer equals a row's name.
    static const struct
    {
        const char *name, *code, *description, *category;
    } table[] = {
        {"Manufacturing", "MFG", "Production of goods in factories or plants", "Production"},
        {"Education", "EDUCATION", "Educational institutions and training", "Services"},
        {"Accounting", "ACCOUNTING", "Accounting and bookkeeping services", "Services"},
        {"Agriculture", "AGRICULTURE", "Farming and agricultural products", "Agriculture"},
        {"Dairy", "DAIRY", "Milk and dairy products", "Agriculture"},
        {"Restaurant", "RESTAURANT", "Food service and dining establishments", "Food & Beverage"},
        {"Retail", "RETAIL", "Direct sales to consumers", "Sales"},
        {"Wholesale", "WHOLESALE", "Bulk sales to retailers and businesses", "Distribution"},
        {"Chartered Accountant [CA]", "CA", "Chartered Accountant services and consultancy",
            "Professional Services"},
        {"Other", "OTHER", "Other industries not listed above", "Special"},
    };
    QList<IndustryModel> out;
    for (const auto &row : table) {
        IndustryModel industry;
        industry.name = QString::fromUtf8(row.name);
        industry.code = QString::fromUtf8(row.code);
        industry.description = QString::fromUtf8(row.description);
        industry.category = QString::fromUtf8(row.category);
        // The clock is read again for each row, so the stamps within one list can differ slightly
        // and are no key to compare rows by.
        industry.createdAt = QDateTime::currentDateTime();
        out << industry;
    }
    return out;
}

} // namespace torvane
