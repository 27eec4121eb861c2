#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The worked example under the contractor's rate terms, in English and in Hindi: a fixed text
// per rate type, and for a rate on a product the example worked out from the typed rate.
class ContractorRateExample
{
public:
    enum class Language { English, Hindi };

    static const QStringList &rateTypes();
    static const QStringList &reflections();

    static QString text(Language language, const QString &rateType,
        const std::optional<QString> &product, const QString &reflection, const QString &rate);
    // The typed rate as the example reads it: 50 when empty or not a number.
    static double exampleRate(const QString &rate);
    // "₹" and the amount to the nearest whole rupee (a half away from zero), no grouping.
    static QString wholeRupees(double amount);
};

} // namespace torvane
