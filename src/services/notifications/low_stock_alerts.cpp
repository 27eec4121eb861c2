/*
 * Finds the products that are low on stock by matching product rows from the cloud with a map of
 * units on hand, keyed by product name. load() fetches the products, takes the current reader and
 * hands both results to collect(), which keeps what isLow() accepts. The reader is the one piece
 * of shared state: it lives in the context store behind a mutex, and setStockReader() replaces it.
 * The text and percentage helpers depend on their arguments alone.
 */
#include "services/notifications/low_stock_alerts.h"

#include "cloud/client/supabase_service.h"
#include "core/context_store.h"
#include "services/base/signed_in_owner.h"
#include "services/stock/stock_figures.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace torvane {

namespace {

// Units on hand per product: the signed quantities of its movements in the stock ledger, as the
// running figures kept with every movement hold them, one row a product.
QHash<QString, double> stockOnHandFromLedger()
{
    // Signed out, the map stays empty. The product name is the key, so a second figure under the
    // same name would replace the first.
    QHash<QString, double> onHand;
    if (const auto userId = SupabaseService::getCurrentUserId())
        for (const StockFigure &figure : StockFigures::readAll(*userId))
            onHand.insert(figure.productName, figure.onHand());
    return onHand;
}

std::mutex &readerMutex()
{
    static std::mutex mutex;
    return mutex;
}

double readNumber(const QVariant &value, const char *column)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::QString)
        throw std::runtime_error(std::string(column) + " is not a number");
    return number;
}

} // namespace

bool LowStockAlerts::isLow(double current, double minimum)
{
    return minimum > 0 && current <= minimum;
}

QString LowStockAlerts::status(double current, double minimum)
{
    // Zero is tested first, since it is also below 30 % of any positive minimum. With a minimum of
    // 10, a stock of 0 is out, 2 is critical and 4 is low.
    if (current == 0)
        return QStringLiteral("Out of Stock");
    if (current > 0 && current < 0.3 * minimum)
        return QStringLiteral("Critical Level");
    return QStringLiteral("Low Stock");
}

int LowStockAlerts::percent(double current, double minimum)
{
    // The minimum is checked before dividing by it. A stock of 5 against a minimum of 8 gives
    // 0.625, shown as 62; negative stock gives 0.
    const double fraction = minimum > 0 ? std::clamp(current / minimum, 0.0, 1.0) : 0.0;
    return static_cast<int>(std::trunc(fraction * 100));
}

QString LowStockAlerts::badgeText(int count)
{
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

RowList LowStockAlerts::collect(const RowList &products, const QHash<QString, double> &onHand)
{
    RowList low;
    for (const auto &product : products) {
        const double minimum = readNumber(product.value("minimum_stock"), "minimum_stock");
        // A product the reader does not name has 0 on hand, so it is listed as soon as its minimum
        // is above 0.
        const double current = onHand.value(product.value("product_name").toString(), 0);
        if (!isLow(current, minimum))
            continue;
        Row row = product;
        row.insert("current_stock", current);
        low.append(row);
    }
    return low;
}

RowList LowStockAlerts::load()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !userId)
        return {};
    const RowList products = SignedInOwner::from("products", *userId)
                                 .select("product_name, minimum_stock, enable_low_stock_reminder")
                                 .eq("enable_low_stock_reminder", 1)
                                 .not_("minimum_stock", "is", QVariant())
                                 .execute();
    if (products.isEmpty())
        return {};
    StockReader read;
    {
        // The lock covers only the copy. The reader runs after it is released, so a slow ledger
        // read does not hold up setStockReader().
        std::lock_guard lock(readerMutex());
        read = reader();
    }
    // An empty function can be set as the reader; this turns calling it into an error with a
    // readable text.
    if (!read)
        throw std::runtime_error("stock ledger is not available");
    return collect(products, read());
}

void LowStockAlerts::setStockReader(StockReader stockReader)
{
    std::lock_guard lock(readerMutex());
    reader() = std::move(stockReader);
}

// Hands out a reference to the stored reader, so callers hold readerMutex() for as long as they
// use it.
LowStockAlerts::StockReader &LowStockAlerts::reader()
{
    struct Seam
    {
        StockReader reader = &stockOnHandFromLedger;
    };
    return ContextStore::current().get<Seam>().reader;
}

} // namespace torvane
