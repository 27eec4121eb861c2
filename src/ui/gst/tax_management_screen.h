#pragma once

#include "core/row.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace torvane {

class CentralizedTabBarView;
class WorkingScreenFrame;

// The tax overview in five tabs. The GST tab's collected, input credit and payable come from the
// books (the "Duties & Taxes" Output and Input accounts over the current financial year); every
// other card and list is example content and is marked "Sample".
class TaxManagementScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TaxManagementScreen(
        const Row &organization, const QDate &today = {}, QWidget *parent = nullptr);
    static void registerDestination();

    CentralizedTabBarView *tabs() const { return m_tabs; }
    WorkingScreenFrame *frame() const { return m_frame; }
    // What a card of the GST tab shows; nothing before the tab is first shown.
    QString gstFigure(const QString &title) const;

    void load();

    // The calendar's status tone: positive "Completed", negative "Overdue", warning "Upcoming",
    // link for any other.
    static const char *statusTone(const QString &status);
    // "<days> days overdue", "<days> days left", or nothing for a completed task.
    static QString daysText(const QString &status, const QString &days);

signals:
    void figuresLoaded();

private:
    QWidget *gstTab();
    void showGstFigures();

    Row m_organization;
    QDate m_today;
    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    QLabel *m_collected = nullptr;
    QLabel *m_inputCredit = nullptr;
    QLabel *m_payable = nullptr;
    // Collected, input credit and payable, once loaded.
    QStringList m_gstFigures;
};

} // namespace torvane
