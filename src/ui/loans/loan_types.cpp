#include "ui/loans/loan_types.h"

#include <QList>

namespace torvane {

namespace {

struct LoanType
{
    const char *name;
    const char *glyph;
    QColor color;
};

const QList<LoanType> &table()
{
    const QColor purple = LoanTypes::kBrandPurple;
    static const QList<LoanType> types = {
        {"Personal", "👤", QColor(0x21, 0x96, 0xF3)},
        {"Home", "🏠", QColor(0x4C, 0xAF, 0x50)},
        {"Car", "🚗", QColor(0xF4, 0x43, 0x36)},
        {"Duroriro", "💼", QColor(0x9C, 0x27, 0xB0)},
        {"Education", "🎓", QColor(0xFF, 0x98, 0x00)},
        {"Medical", "🏥", QColor(0xE9, 0x1E, 0x63)},
        {"Gold", "💎", QColor(0xFF, 0xC1, 0x07)},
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

QColor LoanTypes::color(const QString &type)
{
    const LoanType *t = find(type);
    return t ? t->color : kBrandPurple;
}

} // namespace torvane
