/*
 * Gives an industry its printable form and a hash.
 */
#include "industry_model.h"

#include <QHash>

namespace torvane {

QString IndustryModel::toString() const
{
    // The multi-argument arg fills the markers in one pass, so a name containing "%2" is printed
    // as it is.
    return QStringLiteral("IndustryModel(name: %1, code: %2, description: %3, category: %4, "
                          "isActive: %5, accountType: %6, createdAt: %7)")
        .arg(name, code, description, category, isActive ? "true" : "false", accountType,
            createdAt.toString(Qt::ISODateWithMs));
}

// Covers the same seven fields as the defaulted operator==; a field added to the struct may be
// added here too.
size_t qHash(const IndustryModel &industry, size_t seed)
{
    return ::qHash(industry.name, seed) ^ ::qHash(industry.code, seed)
        ^ ::qHash(industry.description, seed) ^ ::qHash(industry.category, seed)
        ^ ::qHash(industry.isActive ? 1 : 0, seed) ^ ::qHash(industry.accountType, seed)
        ^ ::qHash(industry.createdAt, seed);
}

} // namespace torvane
