/*
 * Looks up a loan type by name in one fixed table to get its glyph and colour tone, and lists the
 * names in table order. The names, glyphs and tones come from the same rows, so a row added to the
 * table reaches the three lookups together.
 */
#include "ui/loans/loan_types.h"

#include <QList>

namespace torvane {

namespace {

struct LoanType
{
    const char *name;
    const char *glyph;
    // The chip tone of the application's sheet ("blue", "purple", ...).
    const char *tone;
};

// Built on the first call and kept until the program ends, so the row pointers that find() returns
// stay valid.
const QList<LoanType> &table()
{
    // The variable holds the tone "brand": the Agriculture row gets "brand", while the Duroriro
    // row gets the separate tone "purple".
    const char *purple = "brand";
    static const QList<LoanType> types = {
        {"Personal", "👤", "blue"},
        {"Home", "🏠", "green"},
        {"Car", "🚗", "red"},
        {"Duroriro", "💼", "purple"},
        {"Education", "🎓", "orange"},
        {"Medical", "🏥", "pink"},
        {"Gold", "💎", "amber"},
        {"Agriculture", "🌾", purple},
        {"Property", "🏢", purple},
        {"Mortgage", "🏘", purple},
        {"Credit Card", "💳", purple},
        {"Travel", "✈", purple},
        {"Wedding", "❤", purple},
        {"Bike", "🏍", purple},
        {"Laptop", "💻", purple},
        {"Mobile", "📱", purple},
        {"Furniture", "🪑", purple},
        {"Appliances", "🍳", purple},
        {"Solar", "☀", purple},
        {"Mudra", "🏪", purple},
        {"MSME", "🏭", purple},
        {"Startup", "🚀", purple},
        {"Working Capital", "📈", purple},
        {"Term Loan", "🕒", purple},
        {"Overdraft", "👛", purple},
        {"LAP", "🏞", purple},
        {"Cash Credit", "📊", purple},
        {"Other", "⋯", purple},
    };
    return types;
}

const LoanType *find(const QString &type)
{
    // The match is exact and case-sensitive: "Home" finds its row, "home" ends at nullptr, which
    // callers must test for.
    for (const LoanType &t : table())
        if (type == QLatin1String(t.name))
            return &t;
    return nullptr;
}

} // namespace

const QStringList &LoanTypes::names()
{
    static const QStringList names = [] {
        QStringList out;
        for (const LoanType &t : table())
            out.append(QString::fromUtf8(t.name));
        return out;
    }();
    return names;
}

QString LoanTypes::glyph(const QString &type)
{
    const LoanType *t = find(type);
    return t ? QString::fromUtf8(t->glyph) : QStringLiteral("🏦");
}

const char *LoanTypes::tone(const QString &type)
{
    const LoanType *t = find(type);
    return t ? t->tone : "brand";
}

} // namespace torvane
