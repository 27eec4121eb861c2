#pragma once

#include "core/row.h"
#include "services/masters/unit_master_service.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class CentralizedDataTable;
class CentralizedTextField;
class InventoryFormPage;
class MasterFrame;

// The units master: "Add New", the form that creates or edits a unit with its live explanation,
// and "All Units", the list with search, account-type filter, status switch, edit and the
// guarded deletion. Opened with the organization map, whose names go into the activity trail.
class WindowUnitsManagement : public QWidget
{
    Q_OBJECT

public:
    explicit WindowUnitsManagement(const Row &organization, QWidget *parent = nullptr);

    // The lines of the "How It Works" section for what the form holds.
    static QStringList explanationLines(const QString &name, const QString &symbol,
        const QString &factorText, const QString &baseUnit, const QString &unitType);

    MasterFrame *frame() const { return m_frame; }
    const RowList &units() const { return m_units; }
    RowList filteredUnits() const;
    const std::optional<Row> &selectedUnit() const { return m_selected; }
    bool isEditMode() const { return m_editing.has_value(); }
    bool isSaving() const { return m_saving; }
    const QString &unitType() const { return m_unitType; }

    // What picking a type in the form does: fills an empty symbol and a known symbol's factor.
    void chooseUnitType(const QString &type);
    void submit();
    void loadAllUnits();
    void selectExistingUnit(const Row &entry);
    void toggleUnitStatus(const Row &entry, bool enabled);
    void editSelectedUnit();
    void deleteSelectedUnit();

signals:
    void unitsLoaded();
    // A save, status switch or deletion has ended, whichever way.
    void actionFinished();

private:
    QWidget *buildAddNewTab();
    QWidget *buildAllUnitsTab();
    QWidget *buildEmptyState();
    void refreshHeading();
    void refreshExplanation();
    void refreshList();
    void setSaving(bool saving);
    void clearFields();
    void clearEditMode();
    void performDeletion(const Row &unit);
    UnitForm formValues() const;

    Row m_organization;
    MasterFrame *m_frame;

    CentralizedTextField *m_name;
    CentralizedTextField *m_symbol;
    CentralizedTextField *m_description;
    CentralizedTextField *m_factor;
    CentralizedTextField *m_baseUnit;
    QComboBox *m_typeChoice;
    InventoryFormPage *m_page;
    QLabel *m_explanation;
    QPushButton *m_save;

    QLineEdit *m_search;
    QComboBox *m_accountFilter;
    CentralizedDataTable *m_table;
    QWidget *m_actionBar;
    QLabel *m_selectedLabel;

    QString m_unitType = QStringLiteral("count");
    std::optional<Row> m_editing;
    bool m_saving = false;
    RowList m_units;
    QString m_searchText;
    std::optional<QString> m_typeFilter;
    std::optional<Row> m_selected;
};

} // namespace torvane
