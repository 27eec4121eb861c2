#pragma once

#include "core/row.h"

#include <QDate>
#include <QWidget>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace torvane {

class MasterFrame;

// The organization's financial years in the master frame: a form that creates one from a start
// and an end date (refusing one that overlaps a year already kept), and the list of active years
// where one can be made the current year.
class WindowFinancialYearManagement : public QWidget
{
    Q_OBJECT

public:
    static inline const QDate kFirstPickable {2020, 1, 1};
    static inline const QDate kLastPickable {2030, 1, 1};

    explicit WindowFinancialYearManagement(const Row &organization, QWidget *parent = nullptr);

    // `organizationId` of the map, else its `kbz_id`; empty when it has neither.
    QString organizationId() const;
    bool isLoading() const { return m_loading; }
    const RowList &years() const { return m_years; }
    QLineEdit *startField() const { return m_start; }
    QLineEdit *endField() const { return m_end; }
    MasterFrame *frame() const { return m_frame; }

    // What a date chosen in the picker does: the start also fills the end with the day before
    // the same date a year later.
    void pickStartDate(const QDate &date);
    void pickEndDate(const QDate &date);
    void createFinancialYear();
    void setCurrentYear(qint64 yearId);

signals:
    void yearsLoaded();

private:
    void loadFinancialYears();
    void showYears();
    void clearForm();
    void openDatePicker(bool forStart);
    // Hands the year now current to the shared organization state when it holds this
    // organization, so the rest of the application follows the change.
    void publishCurrentYear(const RowList &years);
    QWidget *buildForm(QWidget *parent);
    QWidget *buildYearRow(const Row &year);

    Row m_organization;
    MasterFrame *m_frame = nullptr;
    RowList m_years;
    bool m_loading = true;
    bool m_busy = false;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QStackedLayout *m_body = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace torvane
