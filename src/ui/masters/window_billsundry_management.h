#pragma once

#include "ui/masters/master_list_form_screen.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

class CentralizedDataTable;

// The bill sundry master: bill sundries are ledger accounts of type "BillSundry" that add to or
// subtract from a voucher's total. "Add New" holds the form, "All Bill Sundries" the list with
// its search, origin filter and the Edit and Delete of the selected row.
class WindowBillsundryManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Bill Sundry Management");

    explicit WindowBillsundryManagement(const Row &organization, QWidget *parent = nullptr);

    CentralizedDataTable *table()
    {
        listPage();
        return m_table;
    }
    const RowList &billSundries() const { return rows(); }
    RowList filteredBillSundries() const { return filteredRows(); }
    std::optional<Row> selectedBillSundry() const { return selected(); }
    bool isPositive() const { return m_isPositive; }

    void setPositive(bool positive);
    void setOriginFilter(const std::optional<QString> &origin);
    void selectBillSundry(const Row &row) { select(row); }
    void editSelectedBillSundry() { editSelected(); }
    void deleteSelectedBillSundry() { deleteSelected(); }
    void loadAllBillSundries() { load(); }

signals:
    void billSundriesLoaded();

protected:
    void arrangeForm(QVBoxLayout *column, QPushButton *submit) override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override;

private:
    MasterScreenDescription description();
    QWidget *emptyView() const;

    QLabel *m_editingChip = nullptr;
    QPushButton *m_positive = nullptr;
    QLabel *m_signHint = nullptr;
    QComboBox *m_origin = nullptr;
    CentralizedDataTable *m_table = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectionLabel = nullptr;

    std::optional<QString> m_originFilter;
    bool m_isPositive = true;
};

} // namespace torvane
