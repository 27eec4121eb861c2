#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The reference symbols of each unit type and what they count, the tolerance a saved factor must
// keep to them, and the conversions the units form explains with.
//
//   UnitConversion::isCompatible("weight", "g", 1150);          // true: within 15 % of 1000
//   UnitConversion::convert("dozen", "gross", "count");         // 0.0833...
class UnitConversion
{
public:
    struct Type
    {
        QString value;
        QString label;
    };
    struct Reference
    {
        QString symbol;
        double factor;
    };

    // The six types in the order the form offers them.
    static const QList<Type> &types();
    static bool isKnownType(const QString &type);
    // The type's symbols with their factors, empty for an unknown type.
    static const QList<Reference> &references(const QString &type);
    static QStringList referenceSymbols(const QString &type);
    // Looked up with the symbol lower-cased.
    static std::optional<double> referenceFactor(const QString &type, const QString &symbol);

    // Within 15 % (inclusive) of the symbol's reference factor, or any positive factor for a
    // symbol outside the type's list; always false for an unknown type.
    static bool isCompatible(const QString &type, const QString &symbol, double factor);
    // How many `to` make one `from`; 1 when the type or a symbol is unknown.
    static double convert(const QString &from, const QString &to, const QString &type);

    // The field's complaint about a typed factor, empty when it may be saved.
    static QString factorError(const QString &text);
    // The typed factor, 1.0 when the field is empty; 0 when it does not read as a number.
    static double factorValue(const QString &text);
    // Shortest text that reads back to the same number, ".0" on whole numbers: "1000.0".
    static QString shortestText(double value);
};

} // namespace torvane
