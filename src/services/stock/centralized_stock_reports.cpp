// The read-only reports of CentralizedStockService.
#include "centralized_stock_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/row_table.h"
#include "core/zamko_logger.h"
#include "services/base/signed_in_owner.h"
#include "stock_figures.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace torvane {

using cloud::Order;

namespace {

const QString kTag = QStringLiteral("StockService");

bool isAnalysisOut(StockTransactionType t)
{
    return t == StockTransactionType::sale || t == StockTransactionType::rent
        || t == StockTransactionType::rental_return || t == StockTransactionType::return_out;
}

QString statusOf(double stock)
{
    if (stock >= 10)
        return QStringLiteral("In Stock");
    if (stock > 0)
        return QStringLiteral("Low Stock");
    return QStringLiteral("Out of Stock");
}

} // namespace

QList<StockTransactionModel> CentralizedStockService::loadStockTransactions()
{
    QList<StockTransactionModel> out;
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId) {
        ZamkoLogger::warning(QStringLiteral("User not authenticated"), kTag);
        return out;
    }
    try {
        ZamkoLogger::info(
            QStringLiteral("Loading stock transactions for user: %1").arg(*userId), kTag);
        const RowList rows = SignedInOwner::from(QStringLiteral("stock_transactions"), *userId)
                                 .select(QStringLiteral("*"))
                                 .order(QStringLiteral("transaction_date"), Order::Desc)
                                 // Movements of one moment as entered, as the store's pages list
                                 // them.
                                 .order(QStringLiteral("id"), Order::Asc)
                                 .execute();
        ZamkoLogger::info(
            QStringLiteral("Found %1 stock transactions in database").arg(rows.size()), kTag);
        for (const Row &row : rows)
            out.append(StockTransactionModel::fromMap(convertFromDbMap(row)));
        ZamkoLogger::info(QStringLiteral("Successfully converted %1 out of %2 transactions")
                              .arg(out.size())
                              .arg(rows.size()),
            kTag);
    } catch (const std::exception &error) {
        ZamkoLogger::error(
            QStringLiteral("Error loading stock transactions: %1").arg(error.what()), kTag);
        out.clear();
    }
    return out;
}

RowList CentralizedStockService::getCurrentStockStatus(const RowList &products)
{
    QHash<QString, StockFigure> figures;
    try {
        if (const auto userId = SupabaseService::getCurrentUserId())
            for (const StockFigure &figure : StockFigures::readAll(*userId))
                figures.insert(figure.productName, figure);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error getting current stock: %1").arg(error.what()));
    }
    RowList out;
    for (const Row &product : products) {
        QString name = product.value(QStringLiteral("product_name")).toString();
        if (name.isEmpty())
            name = product.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            continue;
        const StockFigure figure = figures.value(name);
        const double value = figure.stockValue().toDouble();
        Row copy = product;
        copy.insert(QStringLiteral("currentStock"), figure.onHand());
        copy.insert(QStringLiteral("avgPrice"), figure.averageCost());
        copy.insert(QStringLiteral("stockValue"), value);
        Console::print(
            QStringLiteral("📊 StockService: Product %1 - Stock: %2, AvgPrice: %3, Value: %4")
                .arg(name)
                .arg(figure.onHand())
                .arg(figure.averageCost())
                .arg(value));
        out.append(copy);
    }
    return out;
}

namespace {

// The movements of one product name under one stored type, as stock_movement_totals gives them.
struct TypeTotals
{
    QString type; // as stored
    qint64 movements = 0;
    double quantity = 0; // signed
    double quantityIn = 0; // of the movements above 0
    double quantityOut = 0; // size, of the movements below 0
    double ratedAmount = 0; // size of the quantity times the rate
    QString newest;
    bool bought = false; // purchase, opening or return_in, in any case
    bool soldOrRented = false; // sale or rent, in any case
};

// The positions of stock_movement_totals' columns in the table it answers.
struct TotalsColumns
{
    explicit TotalsColumns(const RowTable &table)
        : name(table.column(QStringLiteral("product_name")))
        , type(table.column(QStringLiteral("transaction_type")))
        , movements(table.column(QStringLiteral("movements")))
        , quantity(table.column(QStringLiteral("quantity")))
        , quantityIn(table.column(QStringLiteral("quantity_in")))
        , quantityOut(table.column(QStringLiteral("quantity_out")))
        , ratedAmount(table.column(QStringLiteral("rated_amount")))
        , newest(table.column(QStringLiteral("newest")))
    { }

    int name, type, movements, quantity, quantityIn, quantityOut, ratedAmount, newest;
};

TypeTotals typeTotalsOf(const RowTable &table, qsizetype row, const TotalsColumns &at)
{
    TypeTotals t {table.at(row, at.type).toString(), table.at(row, at.movements).toLongLong(),
        table.at(row, at.quantity).toDouble(), table.at(row, at.quantityIn).toDouble(),
        table.at(row, at.quantityOut).toDouble(), table.at(row, at.ratedAmount).toDouble(),
        table.at(row, at.newest).toString()};
    const QString type = t.type.toLower();
    t.bought = type == u"purchase" || type == u"opening" || type == u"return_in";
    t.soldOrRented = type == u"sale" || type == u"rent";
    return t;
}

// Every product name's movements by type, in name order: of the days of `period`, or all.
QHash<QString, QList<TypeTotals>> movementTotals(
    QStringList *names = nullptr, const std::optional<DateRange> &period = std::nullopt)
{
    QVariantMap params;
    if (period)
        params = {{QStringLiteral("p_from"), period->from.toString(Qt::ISODate)},
            {QStringLiteral("p_to"), period->to.toString(Qt::ISODate)}};
    QHash<QString, QList<TypeTotals>> out;
    // Read as one table: a map per row would cost more than the sums themselves.
    const RowTable table = db().rpcTable(QStringLiteral("stock_movement_totals"), params);
    const TotalsColumns at(table);
    // The rows come in name order: each name's list is found once.
    QList<TypeTotals> *types = nullptr;
    QString typesName;
    for (qsizetype row = 0; row < table.size(); ++row) {
        const QString name = table.at(row, at.name).toString();
        if (!types || name != typesName) {
            if (names && !out.contains(name))
                names->append(name);
            types = &out[name];
            typesName = name;
        }
        types->append(typeTotalsOf(table, row, at));
    }
    return out;
}

// What a product's movements of a period sold or rented: their count, quantity and amount.
struct Sold
{
    qint64 count = 0;
    double quantity = 0;
    double amount = 0; // quantity times rate, each movement's rounded to the paisa

    explicit Sold(const QList<TypeTotals> &types)
    {
        for (const TypeTotals &t : types) {
            if (t.soldOrRented) {
                count += t.movements;
                quantity += t.quantityIn + t.quantityOut;
                amount += t.ratedAmount;
            }
        }
    }
    Money salesAmount() const { return Money::fromDouble(amount); }
};

// The products the analytics of `category` (every one when empty) count: the named ones.
bool countedIn(const RowTable::Record &product, const QString &category)
{
    return !product.value(QStringLiteral("product_name")).toString().isEmpty()
        && (category.isEmpty() || product.value(QStringLiteral("category")).toString() == category);
}

RowTable productsOf(const QString &userId)
{
    return SignedInOwner::from(QStringLiteral("products"), userId)
        .select(QStringLiteral("product_name, category, unit"))
        .executeTable();
}

} // namespace

Row CentralizedStockService::getStockAnalytics()
{
    return analytics(std::nullopt, {}).toRow();
}

Row CentralizedStockService::getStockAnalytics(
    const std::optional<DateRange> &period, const QString &category)
{
    return analytics(period, category).toRow();
}

namespace {

using TotalsByName = QHash<QString, QList<TypeTotals>>;

// The analytics of `category` from the movement totals of every day (`totals`) and of the
// period asked for (`sold`). Raises.
void addProducts(StockAnalysis &out, const QString &userId, const TotalsByName &totals,
    const TotalsByName &sold, const QString &category)
{
    const RowTable products = productsOf(userId);
    Console::print(QStringLiteral("📊 Loaded %1 products").arg(products.size()));
    if (products.isEmpty()) {
        Console::warning(QStringLiteral("No products found"));
        return;
    }
    QHash<QString, StockFigure> figures;
    for (const StockFigure &figure : StockFigures::readAll(userId))
        figures.insert(figure.productName, figure);

    for (const RowTable::Record product : products) {
        if (!countedIn(product, category))
            continue;
        const QString name = product.value(QStringLiteral("product_name")).toString();
        StockAnalysis::Product record;
        record.name = name;
        double inA = 0;
        for (const TypeTotals &t : totals.value(name)) {
            record.currentStock += t.quantity;
            if (t.bought) {
                record.purchaseCount += t.movements;
                record.purchaseQuantity += t.quantityIn + t.quantityOut;
                inA += t.ratedAmount;
            }
        }
        const Sold sales(sold.value(name));
        record.salesCount = sales.count;
        record.salesQuantity = sales.quantity;
        const double outA = sales.amount;
        const double inQ = record.purchaseQuantity, outQ = record.salesQuantity;
        record.avgPurchasePrice = inQ > 0 ? inA / inQ : 0.0;
        record.avgSalePrice = outQ > 0 ? outA / outQ : 0.0;
        // At average cost, as every stock figure; a product bought at no cost is worth 0.
        const StockFigure figure = figures.value(name);
        record.avgPrice = figure.averageCost();
        record.stockValue = figure.stockValue();
        record.category = product.value(QStringLiteral("category")).toString();
        record.unit = product.value(QStringLiteral("unit")).toString();
        record.stockStatus = statusOf(record.currentStock);
        // Quantity times rate is an amount once, rounded to the paisa, and sums from there.
        record.salesAmount = sales.salesAmount();
        record.purchaseAmount = Money::fromDouble(inA);
        record.cost = Money::fromDouble(outQ * record.avgPurchasePrice);
        out.add(record);
    }
    Console::print(QStringLiteral("💰 Total Stock Value: %1, Products: %2")
                       .arg(out.summary.stockValue.toDouble())
                       .arg(out.summary.products));
}

// The analytics of every day and product; the movement totals are read by `read` (which
// raises), once they are needed.
StockAnalysis analysisOf(const std::function<TotalsByName()> &read,
    const std::optional<DateRange> &period = std::nullopt, const QString &category = {})
{
    Console::print(QStringLiteral("🔍 StockAnalyticsService - Getting analytics"));
    StockAnalysis out;
    out.reportDate = DateFormat::isoLocalNow();
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId) {
        Console::failure(QStringLiteral("No authenticated user found"));
        return out;
    }
    try {
        const TotalsByName totals = read();
        addProducts(
            out, *userId, totals, period ? movementTotals(nullptr, period) : totals, category);
        return out;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("StockAnalyticsService - Error: %1").arg(error.what()));
        StockAnalysis empty;
        empty.reportDate = out.reportDate;
        return empty;
    }
}

} // namespace

StockAnalysis CentralizedStockService::analytics(
    const std::optional<DateRange> &period, const QString &category)
{
    return analysisOf([] { return movementTotals(); }, period, category);
}

QHash<QString, Money> CentralizedStockService::salesByProduct(
    const DateRange &period, const QString &category)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    try {
        const QHash<QString, QList<TypeTotals>> sold = movementTotals(nullptr, period);
        QHash<QString, Money> out;
        for (const RowTable::Record product : productsOf(*userId)) {
            if (!countedIn(product, category))
                continue;
            const QString name = product.value(QStringLiteral("product_name")).toString();
            out[name] += Sold(sold.value(name)).salesAmount();
        }
        return out;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("StockAnalyticsService - Error: %1").arg(error.what()));
        return {};
    }
}

namespace {

// A product's inflow, outflow and net movement, added up type by type.
struct MovementSum
{
    double in = 0;
    double out = 0;
    double net = 0;
    qint64 count = 0;

    // What the movements of one type add.
    void add(const TypeTotals &t)
    {
        const StockTransactionType type = StockTransactionModel::parseType(t.type);
        double typeIn = 0, typeOut = 0;
        if (StockTransactionModel::isStockIn(type)) {
            typeIn = t.quantity; // as signed, so a negative purchase takes from the inflow
        } else if (isAnalysisOut(type) && type != StockTransactionType::rental_return) {
            typeOut = t.quantityIn + t.quantityOut;
        } else {
            // Adjustments, and rentals going out (below 0) or coming back (above 0), by sign.
            typeIn = t.quantityIn;
            typeOut = t.quantityOut;
        }
        in += typeIn;
        out += typeOut;
        net += typeIn - typeOut;
        count += t.movements;
    }
};

Row emptyMovementAnalysis(const QVariantList &movements = {})
{
    return {
        {QStringLiteral("movements"), movements},
        {QStringLiteral("fromDate"), QVariant()},
        {QStringLiteral("toDate"), QVariant()},
        {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
    };
}

// The movement analysis of the product names and totals `read` gives (it raises).
Row movementAnalysisOf(const std::function<TotalsByName(QStringList *names)> &read)
{
    if (!SupabaseService::getCurrentUserId()) {
        ZamkoLogger::warning(QStringLiteral("User not authenticated"), kTag);
        return emptyMovementAnalysis();
    }
    try {
        QStringList names;
        const TotalsByName totals = read(&names);
        QHash<QString, QString> newest;
        for (const QString &name : names)
            for (const TypeTotals &t : totals.value(name))
                newest[name] = std::max(newest.value(name), t.newest);
        // The product moved last first, as the movements read newest first meet them.
        std::stable_sort(names.begin(), names.end(), [&newest](const QString &a, const QString &b) {
            return newest.value(a) > newest.value(b);
        });
        QVariantList movements;
        for (const QString &name : names) {
            MovementSum sum;
            for (const TypeTotals &t : totals.value(name))
                sum.add(t);
            movements.append(
                Row {{QStringLiteral("productName"), name}, {QStringLiteral("totalIn"), sum.in},
                    {QStringLiteral("totalOut"), sum.out}, {QStringLiteral("netMovement"), sum.net},
                    {QStringLiteral("transactionCount"), sum.count}});
        }
        return emptyMovementAnalysis(movements);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("StockAnalyticsService - Movement analysis error: %1")
                             .arg(error.what()));
        return emptyMovementAnalysis();
    }
}

} // namespace

Row CentralizedStockService::getStockMovementAnalysis()
{
    return movementAnalysisOf([](QStringList *names) { return movementTotals(names); });
}

CentralizedStockService::AnalyticsAndMovement
CentralizedStockService::getStockAnalyticsAndMovement()
{
    // The totals are kept once read; a read that failed is tried again by the second report,
    // which then fails as it would alone.
    std::optional<TotalsByName> totals;
    QStringList names;
    const auto read = [&](QStringList *into) {
        if (!totals)
            totals = movementTotals(&names);
        if (into)
            *into = names;
        return *totals;
    };
    AnalyticsAndMovement out;
    out.analytics = analysisOf([&] { return read(nullptr); }).toRow();
    out.movement = movementAnalysisOf(read);
    return out;
}

Row CentralizedStockService::getCOGSReport()
{
    double totalCogs = 0, totalSales = 0;
    qint64 count = 0;
    Row perProduct;
    try {
        if (!SupabaseService::getCurrentUserId())
            throw std::runtime_error("No authenticated user");
        for (const Row &row : db().rpcRows(QStringLiteral("stock_sale_costs"))) {
            const double cost = row.value(QStringLiteral("cogs")).toDouble();
            // Movements without a name come in two groups, none and the empty name: one here.
            const QString name = row.value(QStringLiteral("product_name")).toString();
            perProduct.insert(name, perProduct.value(name).toDouble() + cost);
            totalCogs += cost;
            totalSales += row.value(QStringLiteral("sales_amount")).toDouble();
            count += row.value(QStringLiteral("sales")).toLongLong();
        }
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error getting COGS report: %1").arg(error.what()));
        totalCogs = totalSales = 0;
        count = 0;
        perProduct.clear();
    }
    return {
        {QStringLiteral("totalCOGS"), totalCogs},
        {QStringLiteral("totalSales"), totalSales},
        {QStringLiteral("totalSalesCount"), count},
        {QStringLiteral("averageCOGS"), count > 0 ? totalCogs / count : 0.0},
        {QStringLiteral("productCOGS"), perProduct},
        {QStringLiteral("fromDate"), QVariant()},
        {QStringLiteral("toDate"), QVariant()},
        {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
    };
}

} // namespace torvane
