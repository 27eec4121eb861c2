#pragma once

#include "core/row.h"
#include "services/gst/gst_analytics_service.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace torvane {

// The smart alerts and the compliance overview of the GST analytics: warnings drawn from the
// totals, and the last closed month's returns as stored (filed or not, the due date, the share
// of the year's months filed).
class GstComplianceSection : public QWidget
{
    Q_OBJECT

public:
    struct Alert
    {
        QString kind; // warning, info, success, reminder
        QString title;
        QString message;
    };

    explicit GstComplianceSection(QWidget *parent = nullptr);
    // Without a filing state (not read yet, or no return could be read) the panels say so.
    void show(const Row &summary, const std::optional<GstFilingState> &filing);

    static QList<Alert> alerts(const Row &summary, const std::optional<GstFilingState> &filing);
    static bool needsAction(const QString &kind);
    // "20 Dec 2026"
    static QString dayText(const QDate &day);

private:
    QWidget *alertCard(const Alert &alert);
    QWidget *overview(const std::optional<GstFilingState> &filing);
    void clear();

    QVBoxLayout *m_column;
};

} // namespace torvane
