#include "ui/stock/stock_movement_kind.h"

#include "core/models/stock_movement_list.h"

#include <algorithm>

namespace torvane {

namespace {

using T = StockTransactionType;

struct KindLook
{
    T type;
    const char *label;
    QRgb color;
    const char *symbol;
};

const KindLook kLooks[] = {
    {T::purchase, "Purchase", 0xFF4CAF50, "+"},
    {T::sale, "Sale", 0xFFF44336, "-"},
    {T::rent, "Rent", 0xFF3F51B5, "R"},
    {T::rental_return, "Return Rental", 0xFF00BCD4, "↩"},
    {T::opening, "Opening", 0xFF2196F3, "O"},
    {T::adjustment, "Adjustment", 0xFFFF9800, "A"},
    {T::return_in, "Return In", 0xFF009688, "↑"},
    {T::return_out, "Return Out", 0xFF9C27B0, "↓"},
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
    static const QList<T> byLabel = [] {
        QList<T> types;
        for (const KindLook &look : kLooks)
            types.append(look.type);
        std::stable_sort(types.begin(), types.end(),
            [](T a, T b) { return QString::compare(label(a), label(b)) < 0; });
        return types;
    }();
    return int(byLabel.indexOf(type));
}

QString StockMovementKind::label(StockTransactionType type)
{
    return QString::fromUtf8(lookOf(type).label);
}

QColor StockMovementKind::color(StockTransactionType type)
{
    return QColor::fromRgba(lookOf(type).color);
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
