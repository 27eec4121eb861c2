#pragma once

#include "core/money.h"
#include "services/gst/gst_worksheet.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace torvane {

class BottomSheet;
class CentralizedDataTable;

// The parts of the GST return screen that only show: money texts, cards, the two tables'
// configurations and the three tabs of fixed content.
class GstReturnViews
{
public:
    static constexpr int kSummaryRows = 10;

    // "₹1,23,456" or "-₹50"; with decimals "₹1,23,456.00".
    static QString rupees(Money amount, bool decimals = false);
    static QWidget *card(QWidget *child);
    // A figure card; `valueLabel` receives the label of the value, to refresh.
    static QWidget *summaryCard(
        const QString &title, const QString &objectName, const char *ink, QLabel **valueLabel);
    static QLabel *title(const QString &text);
    // A "Sample" badge for content that is not the firm's own.
    static QWidget *sampleBadge();

    // The summary table over the first ten filtered lines, with the totals of all of them.
    static void fillSummaryTable(CentralizedDataTable *table, const QList<GstLine> &lines);
    // The details table over every line that holds the search text.
    static void fillDetailsTable(CentralizedDataTable *table, const QList<GstLine> &lines);

    static QWidget *itcReconciliationTab();
    static QWidget *validationReportTab();

    // What the "?" beside a return action explains, in English and in Hindi.
    struct Help
    {
        QString english;
        QString hindi;
    };
    static Help helpFor(const QString &title);
    // The help dialog of the action named `title`: its texts in a grey box and "Got it".
    static BottomSheet *showHelp(QWidget *context, const QString &title);
};

} // namespace torvane
