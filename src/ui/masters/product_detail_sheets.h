#pragma once

#include "core/row.h"

#include <functional>

class QWidget;

namespace torvane {

class BottomSheet;

// The four read-only sheets a product list row opens: stock, pricing, additional details and
// the QR code (or, without one, the offer to generate it).
class ProductDetailSheets
{
public:
    static BottomSheet *showStock(QWidget *context, const Row &product);
    static BottomSheet *showPricing(QWidget *context, const Row &product);
    static BottomSheet *showAdditionalDetails(QWidget *context, const Row &product);
    // "Generate QR Code" closes the sheet, then runs `generate`.
    static BottomSheet *showBarcode(
        QWidget *context, const Row &product, std::function<void()> generate);
};

} // namespace torvane
