#pragma once

#include "core/row.h"
#include "ui/masters/master_list_form_screen.h"

#include <QDate>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace torvane {

// The organization's financial years in the master frame: a form that creates one from a start
// and an end date (refusing one that overlaps a year already kept), and the list of active years
// where one can be made the current year.
class WindowFinancialYearManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    static inline const QDate kFirstPickable {2020, 1, 1};
    static inline const QDate kLastPickable {2030, 1, 1};

    explicit WindowFinancialYearManagement(const Row &organization, QWidget *parent = nullptr);

    // `organizationId` of the map, else its `kbz_id`; empty when it has neither.
    QString organizationId() const;
    const RowList &years() const { return rows(); }
    QLineEdit *startField() const { return m_start; }
    QLineEdit *endField() const { return m_end; }

    // What a date chosen in the picker does: the start also fills the end with the day before
    // the same date a year later.
    void pickStartDate(const QDate &date);
    void pickEndDate(const QDate &date);
    void createFinancialYear();
    void setCurrentYear(qint64 yearId);

signals:
    void yearsLoaded();

protected:
    QWidget *buildForm() override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override { } // the create button keeps its text while a year is created

private:
    MasterScreenDescription description();
    // The refusal of a create, shown as it is found; nothing when the dates make a year.
    MasterRefusal refusal(const Row &values);
    void openDatePicker(bool forStart);
    // Hands the year current after the next load to the shared organization state when it holds
    // this organization, so the rest of the application follows the change.
    void publishCurrentYearAfterLoad();
    QWidget *buildYearRow(const Row &year);

    bool m_settingCurrent = false;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QStackedLayout *m_body = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace torvane
