#pragma once

#include "ui/masters/master_list_form_screen.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace torvane {

class CentralizedDataTable;
class InventoryFormPage;

// The units master: "Add New", the form that creates or edits a unit with its live explanation,
// and "All Units", the list with search, account-type filter, status switch, edit and the
// guarded deletion. Opened with the organization map, whose names go into the activity trail.
class WindowUnitsManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    explicit WindowUnitsManagement(const Row &organization, QWidget *parent = nullptr);

    // The lines of the "How It Works" section for what the form holds.
    static QStringList explanationLines(const QString &name, const QString &symbol,
        const QString &factorText, const QString &baseUnit, const QString &unitType);

    const RowList &units() const { return rows(); }
    RowList filteredUnits() const { return filteredRows(); }
    const std::optional<Row> &selectedUnit() const { return selected(); }
    const QString &unitType() const { return m_unitType; }

    // What picking a type in the form does: fills an empty symbol and a known symbol's factor.
    void chooseUnitType(const QString &type);
    void loadAllUnits() { load(); }
    void selectExistingUnit(const Row &entry) { select(entry); }
    void toggleUnitStatus(const Row &entry, bool enabled);
    void editSelectedUnit() { editSelected(); }
    void deleteSelectedUnit() { deleteSelected(); }

signals:
    void unitsLoaded();

protected:
    QWidget *buildForm() override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override;

private:
    MasterScreenDescription description();
    QWidget *buildEmptyState();
    void refreshExplanation();

    QComboBox *m_typeChoice = nullptr;
    InventoryFormPage *m_page = nullptr;
    QLabel *m_explanation = nullptr;

    QComboBox *m_accountFilter = nullptr;
    CentralizedDataTable *m_table = nullptr;
    QWidget *m_actionBar = nullptr;
    QLabel *m_selectedLabel = nullptr;

    QString m_unitType = QStringLiteral("count");
    std::optional<QString> m_typeFilter;
};

} // namespace torvane
