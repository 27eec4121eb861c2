#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QGridLayout;
class QLabel;
class QTabWidget;

namespace torvane {

class ClockAnimation;

// One employee's salary and attendance panel. Its attendance, history and performance figures
// are example content, marked "Sample": nothing is read or stored, and changes to the calendar
// last only while the panel is open.
class WindowSalaryPanelWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeInMs = 500;

    struct MonthRecord
    {
        QDate date;
        int present = 0;
        int days = 0;
    };

    WindowSalaryPanelWidget(
        const Row &employee, std::function<void()> onClose, QWidget *parent = nullptr);

    // Days 1 to 30 of the example month: three absent, two late, the rest present.
    static QMap<int, QString> initialAttendance();
    // "Present" → "Absent" → "Late" → "Present"; anything else becomes "Present".
    static QString nextStatus(const QString &status);
    // Present days over recorded days, as "83.3%".
    static QString attendanceRate(const QMap<int, QString> &attendance);
    // The twelve example months counted back from `now` in steps of 30 days.
    static QList<MonthRecord> history(const QDateTime &now);
    static QString percent(int part, int whole);

    const QMap<int, QString> &attendance() const { return m_attendance; }
    void toggleAttendance(int day);
    bool isContentVisible() const { return m_contentVisible; }
    QTabWidget *tabs() const { return m_tabs; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *header();
    QWidget *overviewTab();
    QWidget *attendanceTab();
    QWidget *historyTab();
    QWidget *profileCard();
    QWidget *statsRow();
    QWidget *performanceCard();
    void redrawAttendance();

    Row m_employee;
    std::function<void()> m_onClose;
    QMap<int, QString> m_attendance;
    bool m_contentVisible = false;
    QTabWidget *m_tabs;
    QHash<QString, QLabel *> m_stats;
    QGridLayout *m_calendar = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    ClockAnimation *m_fadeIn = nullptr;
};

} // namespace torvane
