#pragma once

#include "ui/masters/master_list_form_screen.h"

#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace torvane {

class CentralizedDataTable;
class InventoryFormPage;

// The material-centre master: "Add New", the form with address, manager and the storage capacity
// section whose status follows the warning and critical thresholds, and "All Centers", the list
// with account-type filter, search, status switch, edit and the guarded deletion. Escape closes
// the page.
class WindowMaterialCenterManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    explicit WindowMaterialCenterManagement(const Row &organization, QWidget *parent = nullptr);

    const RowList &centers() const { return rows(); }
    RowList filteredMaterialCenters() const { return filteredRows(); }
    const std::optional<Row> &selectedCenter() const { return selected(); }
    QString capacityStatus() const;

    void loadAllMaterialCenters() { load(); }
    void refresh();
    void selectMaterialCenter(const Row &record) { select(record); }
    void toggleMaterialCenterStatus(const Row &record, bool enabled);
    void editSelectedMaterialCenter() { editSelected(); }
    void deleteSelectedMaterialCenter();

signals:
    void centersLoaded();

protected:
    QWidget *buildForm() override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override;

private:
    MasterScreenDescription description();
    QWidget *buildEmptyState();
    void refreshCapacity();

    QComboBox *m_unitChoice = nullptr;
    InventoryFormPage *m_page = nullptr;
    QLabel *m_statusBadge = nullptr;
    QWidget *m_utilizationBox = nullptr;
    QLabel *m_percentLabel = nullptr;
    QLabel *m_figuresLabel = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_legend = nullptr;

    QLabel *m_countBadge = nullptr;
    QComboBox *m_accountFilter = nullptr;
    QToolButton *m_clearSearch = nullptr;
    CentralizedDataTable *m_table = nullptr;
    QWidget *m_actionBar = nullptr;
    QLabel *m_selectedLabel = nullptr;

    QString m_unit;
    double m_warning;
    double m_critical;
    QString m_accountType = QStringLiteral("All");
};

} // namespace torvane
