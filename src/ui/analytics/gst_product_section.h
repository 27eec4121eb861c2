#pragma once

#include "core/row.h"
#include "services/gst/gst_analytics_service.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace torvane {

// Two sections of the GST analytics: the CGST, SGST and IGST totals ("Top GST Items"), each with
// its change against the period before, and the GST of the chosen product with its vouchers.
class GstProductSection
{
public:
    static QWidget *topItems(const Row &summary, const std::optional<Row> &previous);
    static QWidget *product(const QString &product, const GstAnalyticsFigures &figures);
    // "3 vouchers", also for one.
    static QString vouchers(int count);
};

} // namespace torvane
