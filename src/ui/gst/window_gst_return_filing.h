#pragma once

#include "core/row.h"
#include "services/gst/gst_worksheet.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace torvane {

class BottomSheet;
class CentralizedDataTable;
class CentralizedTabBarView;
class WorkingScreenFrame;

// The GST return screen: the worksheet of the chosen month (the current one until another is
// chosen), the lines the chosen return reports and their totals, and the requests on that month's
// stored return: generate, mark filed and export as CSV. Filing with the portal, validation and
// transfers are not done here, and the screen says so.
class WindowGstReturnFiling : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - GST Return Filing");

    explicit WindowGstReturnFiling(
        const Row &organization, const QDate &today = {}, QWidget *parent = nullptr);
    static void registerDestination();

    CentralizedTabBarView *tabs() const { return m_tabs; }
    WorkingScreenFrame *frame() const { return m_frame; }
    CentralizedDataTable *summaryTable() const { return m_summaryTable; }
    CentralizedDataTable *detailsTable() const { return m_detailsTable; }
    const GstWorksheet &worksheet() const { return m_sheet; }
    QString selectedPeriod() const { return m_period; }
    QStringList periods() const;
    bool isGenerating() const { return m_isGenerating; }

    // What the configuration sheet sets.
    void setReturnType(const QString &type);
    void setFrequency(const QString &frequency);
    void setPeriod(const QString &period);
    void setTypeFilter(const QString &filter);
    void setSearch(const QString &text);
    BottomSheet *openConfiguration();

    void load();
    void generateReturn();
    void markFiled();
    void exportReturn();
    void validateReturn();
    BottomSheet *fileReturn();
    void transferReturn();

signals:
    void worksheetLoaded();
    void actionFinished();

private:
    QWidget *buildSummaryTab();
    QWidget *buildConfiguration();
    QWidget *buildActions();
    // The "?" beside an action: opens its help dialog.
    QToolButton *helpButton(const QString &title, const QString &objectName);
    QWidget *buildDetailsTab();
    QWidget *buildHistoryTab();
    QPushButton *actionButton(const QString &text, const QString &objectName, const char *fill,
        void (WindowGstReturnFiling::*action)());
    void refresh();
    void showDetails();
    // Says "Please select a period first" when no period is chosen.
    bool hasPeriod();

    Row m_organization;
    QDate m_today;
    QString m_returnType;
    QString m_frequency = QStringLiteral("Monthly");
    QString m_period;
    QString m_typeFilter = QStringLiteral("All");
    QString m_search;
    GstWorksheet m_sheet;
    bool m_isGenerating = false;

    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    QPushButton *m_returnTypeField = nullptr;
    QPushButton *m_frequencyField = nullptr;
    QPushButton *m_periodField = nullptr;
    QPushButton *m_generate = nullptr;
    QComboBox *m_filter = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_scope = nullptr;
    QLabel *m_invoices = nullptr;
    QLabel *m_taxable = nullptr;
    QLabel *m_totalTax = nullptr;
    QLabel *m_totalAmount = nullptr;
    QLabel *m_cgst = nullptr;
    QLabel *m_sgst = nullptr;
    QLabel *m_igst = nullptr;
    QLabel *m_breakdownTotal = nullptr;
    CentralizedDataTable *m_summaryTable = nullptr;
    CentralizedDataTable *m_detailsTable = nullptr;
};

} // namespace torvane
