#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;
class CentralizedTextField;
class MasterTabPages;

// The bill sundry master: bill sundries are ledger accounts of type "BillSundry" that add to or
// subtract from a voucher's total. "Add New" holds the form, "All Bill Sundries" the list with
// its search, origin filter and the Edit and Delete of the selected row.
class WindowBillsundryManagement : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Bill Sundry Management");

    explicit WindowBillsundryManagement(const Row &organization, QWidget *parent = nullptr);

    MasterTabPages *tabs() const { return m_tabs; }
    CentralizedDataTable *table() const { return m_table; }
    const RowList &billSundries() const { return m_billSundries; }
    RowList filteredBillSundries() const;
    std::optional<Row> selectedBillSundry() const { return m_selected; }
    bool isEditMode() const { return m_editing.has_value(); }
    bool isPositive() const { return m_isPositive; }

    void setPositive(bool positive);
    void setOriginFilter(const std::optional<QString> &origin);
    void selectBillSundry(const Row &row);
    void submit();
    void editSelectedBillSundry();
    void deleteSelectedBillSundry();
    void loadAllBillSundries();

signals:
    void billSundriesLoaded();
    void actionFinished();

private:
    QWidget *buildForm();
    QWidget *buildList();
    QWidget *emptyView() const;
    void refreshForm();
    void refreshList();
    void clearEditMode();

    Row m_organization;
    MasterTabPages *m_tabs;
    QLabel *m_formTitle = nullptr;
    QLabel *m_formSubtitle = nullptr;
    QLabel *m_editingChip = nullptr;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_description = nullptr;
    QPushButton *m_positive = nullptr;
    QLabel *m_signHint = nullptr;
    QPushButton *m_submit = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_origin = nullptr;
    CentralizedDataTable *m_table = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectionLabel = nullptr;

    RowList m_billSundries;
    QString m_searchQuery;
    std::optional<QString> m_originFilter;
    std::optional<Row> m_selected;
    std::optional<Row> m_editing;
    bool m_isPositive = true;
    bool m_isSaving = false;
};

} // namespace torvane
