#pragma once

#include "core/row.h"
#include "services/masters/material_center_master_service.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace torvane {

class CentralizedDataTable;
class CentralizedTextField;
class InventoryFormPage;
class MasterFrame;

// The material-centre master: "Add New", the form with address, manager and the storage capacity
// section whose status follows the warning and critical thresholds, and "All Centers", the list
// with account-type filter, search, status switch, edit and the guarded deletion. Escape closes
// the page.
class WindowMaterialCenterManagement : public QWidget
{
    Q_OBJECT

public:
    explicit WindowMaterialCenterManagement(const Row &organization, QWidget *parent = nullptr);

    MasterFrame *frame() const { return m_frame; }
    const RowList &centers() const { return m_centers; }
    RowList filteredMaterialCenters() const;
    const std::optional<Row> &selectedCenter() const { return m_selected; }
    bool isEditMode() const { return m_editing.has_value(); }
    bool isSaving() const { return m_saving; }
    QString capacityStatus() const;

    void submit();
    void loadAllMaterialCenters();
    void refresh();
    void selectMaterialCenter(const Row &record);
    void toggleMaterialCenterStatus(const Row &record, bool enabled);
    void editSelectedMaterialCenter();
    void deleteSelectedMaterialCenter();

signals:
    void centersLoaded();
    // A save, status switch or deletion has ended, whichever way.
    void actionFinished();

private:
    QWidget *buildAddNewTab();
    QWidget *buildAllCentersTab();
    QWidget *buildEmptyState();
    void refreshHeading();
    void refreshCapacity();
    void refreshList();
    void setSaving(bool saving);
    void clearForm();
    void clearEditMode();
    void showStateSelection();
    void performDeletion(const Row &center);
    MaterialCenterForm formValues() const;

    Row m_organization;
    MasterFrame *m_frame;

    CentralizedTextField *m_name;
    CentralizedTextField *m_description;
    CentralizedTextField *m_location;
    CentralizedTextField *m_city;
    CentralizedTextField *m_state;
    CentralizedTextField *m_manager;
    CentralizedTextField *m_contact;
    CentralizedTextField *m_total;
    CentralizedTextField *m_utilization;
    QComboBox *m_unitChoice;
    InventoryFormPage *m_page;
    QLabel *m_statusBadge;
    QWidget *m_utilizationBox;
    QLabel *m_percentLabel;
    QLabel *m_figuresLabel;
    QProgressBar *m_bar;
    QLabel *m_legend;
    QPushButton *m_save;

    QLabel *m_countBadge;
    QComboBox *m_accountFilter;
    QLineEdit *m_search;
    QToolButton *m_clearSearch;
    CentralizedDataTable *m_table;
    QWidget *m_actionBar;
    QLabel *m_selectedLabel;

    QString m_unit;
    double m_warning;
    double m_critical;
    std::optional<Row> m_editing;
    bool m_saving = false;
    RowList m_centers;
    QString m_searchText;
    QString m_accountType = QStringLiteral("All");
    std::optional<Row> m_selected;
};

} // namespace torvane
