/*
 * Holds fixed tables of unit types and reference factors, and answers questions about them. Type
 * checks go through types(), while symbol lookups go through table(); referenceFactor sits on the
 * latter and feeds both the tolerance check and the conversion. The text functions handle the
 * form's factor field: factorError decides whether the text is acceptable and factorValue turns it
 * into a number.
 */
#include "services/masters/unit_conversion.h"

#include "core/number_text.h"

#include <cmath>

namespace torvane {

namespace {

struct TypeReferences
{
    QString type;
    QList<UnitConversion::Reference> references;
};

// For weight, volume, length and area a factor counts the symbol in one base unit (1000 g in a
// kg); for count and packaging it counts base units in one of the symbol (12 pcs in a dozen).
const QList<TypeReferences> &table()
{
    // Symbols must be lower case here, because referenceFactor lower-cases what it looks for. Each
    // type must also appear in types(), or isKnownType rejects it.
    static const QList<TypeReferences> t {
        {"weight", {{"kg", 1.0}, {"g", 1000.0}, {"lb", 2.20462}, {"oz", 35.274}, {"ton", 0.001}}},
        {"volume",
            {{"l", 1.0}, {"ml", 1000.0}, {"gal", 0.264172}, {"qt", 1.05669}, {"cup", 4.22675}}},
        {"length", {{"m", 1.0}, {"cm", 100.0}, {"mm", 1000.0}, {"ft", 3.28084}, {"in", 39.3701}}},
        {"area", {{"sqm", 1.0}, {"sqft", 10.7639}, {"acre", 0.000247105}, {"hectare", 0.0001}}},
        {"count", {{"pcs", 1.0}, {"dozen", 12.0}, {"gross", 144.0}, {"pair", 2.0}}},
        {"packaging", {{"box", 1.0}, {"carton", 12.0}, {"pallet", 48.0}, {"bundle", 6.0}}},
    };
    return t;
}

// Tells convert which way round the factors of a type are to be read.
bool countsBaseUnits(const QString &type)
{
    return type == "count" || type == "packaging";
}

} // namespace

const QList<UnitConversion::Type> &UnitConversion::types()
{
    static const QList<Type> t {{"count", "Count/Quantity"}, {"weight", "Weight"},
        {"volume", "Volume"}, {"length", "Length"}, {"area", "Area"}, {"packaging", "Packaging"}};
    return t;
}

bool UnitConversion::isKnownType(const QString &type)
{
    for (const Type &t : types())
        if (t.value == type)
            return true;
    return false;
}

const QList<UnitConversion::Reference> &UnitConversion::references(const QString &type)
{
    // Static because a reference to it is returned and must outlive the call.
    static const QList<Reference> none;
    for (const TypeReferences &t : table())
        if (t.type == type)
            return t.references;
    return none;
}

QStringList UnitConversion::referenceSymbols(const QString &type)
{
    QStringList out;
    for (const Reference &r : references(type))
        out << r.symbol;
    return out;
}

std::optional<double> UnitConversion::referenceFactor(const QString &type, const QString &symbol)
{
    // Just the symbol is lower-cased: "KG" under "weight" finds 1.0, but the type "Weight" matches
    // nothing. Surrounding blanks are not removed either.
    const QString wanted = symbol.toLower();
    for (const Reference &r : references(type))
        if (r.symbol == wanted)
            return r.factor;
    return std::nullopt;
}

bool UnitConversion::isCompatible(const QString &type, const QString &symbol, double factor)
{
    if (!isKnownType(type))
        return false;
    // For "lb" the reference is 2.20462 and the band 0.330693, so factors from about 1.8739 to
    // 2.5353 pass.
    if (const auto reference = referenceFactor(type, symbol)) {
        // A hair of slack so that a typed bound such as 1150 is not lost to binary rounding.
        const double band = 0.15 * *reference;
        if (std::abs(factor - *reference) > band * (1 + 1e-12))
            return false;
    }
    // Also refuses NaN, which slips through the band test because comparisons with it are false.
    return factor > 0;
}

double UnitConversion::convert(const QString &from, const QString &to, const QString &type)
{
    const auto f = referenceFactor(type, from);
    const auto t = referenceFactor(type, to);
    if (!isKnownType(type) || !f || !t)
        return 1;
    // Dozen to pcs is 12 / 1 = 12. Weight factors run the other way, so ton to kg is 1 / 0.001 =
    // 1000.
    return countsBaseUnits(type) ? *f / *t : *t / *f;
}

QString UnitConversion::factorError(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank text is no error because factorValue reads it as 1.0.
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return QStringLiteral("Enter a valid positive number");
    return {};
}

// The sign is not checked: "-3" comes back as -3. Unreadable text gives 0, which isCompatible
// refuses for every type.
double UnitConversion::factorValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 1.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString UnitConversion::shortestText(double value)
{
    return NumberText::shortForm(value);
}

} // namespace torvane
