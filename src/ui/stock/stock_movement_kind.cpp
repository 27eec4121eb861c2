/*
 * Maps a movement's type to its label, hues and symbol through one table, kLooks. The lookups go
 * through lookOf, which falls back to the adjustment entry for a type the table lacks. labelRank
 * derives its order from the same labels, so a renamed label moves in the sort as well. Callers
 * pass the type that of() returns, not the stored one, when rental movements should show by
 * direction.
 */
#include "ui/stock/stock_movement_kind.h"

#include "core/models/stock_movement_list.h"
#include "ui/foundation/app_theme.h"

#include <algorithm>

namespace torvane {

namespace {

using T = StockTransactionType;
using KindRole = AppTheme::Role;

// Each kind's hue, and the ink its name takes as text, one that reads on a card of either look.
struct KindLook
{
    T type;
    const char *label;
    KindRole hue;
    KindRole ink;
    const char *symbol;
};

// The order matters in one place: lookOf falls back to index 5, so Adjustment must stay sixth or
// that index must change with it.
const KindLook kLooks[] = {
    {T::purchase, "Purchase", KindRole::SuccessFill, KindRole::Positive, "+"},
    {T::sale, "Sale", KindRole::NegativeFill, KindRole::Negative, "-"},
    {T::rent, "Rent", KindRole::IndigoFill, KindRole::Indigo, "R"},
    {T::rental_return, "Return Rental", KindRole::AnalysisCyan, KindRole::Series5, "↩"},
    {T::opening, "Opening", KindRole::Accent, KindRole::Link, "O"},
    {T::adjustment, "Adjustment", KindRole::WarningFill, KindRole::WarningOnSoft, "A"},
    {T::return_in, "Return In", KindRole::AnalysisTeal, KindRole::AnalysisTeal, "↑"},
    {T::return_out, "Return Out", KindRole::AnalysisPurple, KindRole::AnalysisPurple, "↓"},
};

const KindLook &lookOf(T type)
{
    for (const KindLook &look : kLooks)
        if (look.type == type)
            return look;
    return kLooks[5];
}

} // namespace

StockTransactionType StockMovementKind::of(const StockTransactionModel &movement)
{
    return StockMovementList::kindOf(movement);
}

int StockMovementKind::labelRank(StockTransactionType type)
{
    // Sorted once, on the first call, and kept. By the present labels the order is Adjustment,
    // Opening, Purchase, Rent, Return In, Return Out, Return Rental, Sale, so adjustment ranks 0
    // and sale 7.
    static const QList<T> byLabel = [] {
        QList<T> types;
        for (const KindLook &look : kLooks)
            types.append(look.type);
        std::stable_sort(types.begin(), types.end(),
            [](T a, T b) { return QString::compare(label(a), label(b)) < 0; });
        return types;
    }();
    // A type missing from the table gives -1 and so ranks before the others, although its label
    // reads "Adjustment".
    return int(byLabel.indexOf(type));
}

QString StockMovementKind::label(StockTransactionType type)
{
    return QString::fromUtf8(lookOf(type).label);
}

QColor StockMovementKind::color(StockTransactionType type)
{
    // The flow's circles and lines keep their hues in either look.
    return AppTheme::color(lookOf(type).hue, false);
}

AppTheme::Role StockMovementKind::ink(StockTransactionType type)
{
    return lookOf(type).ink;
}

QString StockMovementKind::symbol(StockTransactionType type)
{
    return QString::fromUtf8(lookOf(type).symbol);
}

QString StockMovementKind::capitalized(StockTransactionType type)
{
    const QString name = StockTransactionModel::valueName(type);
    return name.left(1).toUpper() + name.mid(1);
}

} // namespace torvane
