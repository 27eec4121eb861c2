// The "All Units" tab of WindowUnitsManagement: list, filters, status switch and deletion.
#include "ui/masters/window_units_management.h"

#include "core/console.h"
#include "services/masters/master_rows.h"
#include "services/masters/unit_conversion.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/inventory_list_parts.h"
#include "ui/masters/master_frame.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QWidget *WindowUnitsManagement::buildAllUnitsTab()
{
    auto *page = new QWidget;
    page->setObjectName("unitsListTab");
    auto *column = new QVBoxLayout(page);

    auto *filters = new QWidget(page);
    auto *filterColumn = new QVBoxLayout(filters);
    auto *filterTitle = new QLabel("Filter Units", filters);
    filterTitle->setStyleSheet("font-weight: 700;");
    filterColumn->addWidget(filterTitle);
    auto *row = new QHBoxLayout;
    m_search = new QLineEdit(filters);
    m_search->setObjectName("unitSearch");
    m_search->setPlaceholderText("Search by name, symbol, or type");
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        refreshList();
    });
    m_accountFilter = new QComboBox(filters);
    m_accountFilter->setObjectName("accountTypeFilter");
    m_accountFilter->setToolTip("Account Type");
    m_accountFilter->addItem("All Types");
    m_accountFilter->addItem("User Created", "User");
    m_accountFilter->addItem("System Default", "System");
    connect(m_accountFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString value = m_accountFilter->itemData(index).toString();
        m_typeFilter = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        refreshList();
    });
    auto *refresh = new QPushButton("Refresh", filters);
    refresh->setObjectName("refreshUnits");
    connect(refresh, &QPushButton::clicked, this, &WindowUnitsManagement::loadAllUnits);
    row->addWidget(m_search, 2);
    row->addWidget(m_accountFilter, 1);
    row->addWidget(refresh);
    filterColumn->addLayout(row);
    column->addWidget(filters);

    m_table = new CentralizedDataTable(page);
    m_table->setObjectName("unitsTable");
    column->addWidget(m_table, 1);

    m_actionBar = InventoryListParts::selectionBar(
        page, "Unit", &m_selectedLabel, [this] { editSelectedUnit(); },
        [this] { deleteSelectedUnit(); });
    column->addWidget(m_actionBar);
    return page;
}

QWidget *WindowUnitsManagement::buildEmptyState()
{
    const bool narrowed = !m_searchText.isEmpty() || m_typeFilter.has_value();
    return InventoryListParts::emptyState(
        {"unitsEmptyState", narrowed ? "No units match your filters" : "No units found",
            narrowed ? "Try adjusting your search terms or filters"
                     : "Add your first custom unit using the \"Add New\" tab",
            m_searchText.isEmpty() ? "Add New Unit" : "", "addNewUnitButton"},
        [this] { m_frame->setCurrentIndex(0); });
}

RowList WindowUnitsManagement::filteredUnits() const
{
    return UnitMasterService::filterEntries(m_units, m_searchText, m_typeFilter);
}

void WindowUnitsManagement::refreshList()
{
    CentralizedDataTable::Config config;
    config.columns = {
        {"Name", "name", 3},
        {"Symbol", "symbol", 1, false, {},
            [](const Row &r) {
                return InventoryListParts::tag(r.value("symbol").toString(), "#7C3AED");
            }},
        {"Type", "unitType", 2, false,
            [](const QVariant &v) { return UnitMasterService::typeDisplay(v.toString()); }},
        {"Description", "description", 3},
        {"Conversion", "conversionFactor", 2, true,
            [](const QVariant &v) {
                bool ok = false;
                const double factor = v.toDouble(&ok);
                return ok ? UnitConversion::shortestText(factor) : v.toString();
            }},
        {"Base Unit", "baseUnit", 1},
    };
    config.columns << InventoryListParts::originAndStatusColumns(
        "unitToggle", [this](const Row &r, bool on) { toggleUnitStatus(r, on); });
    config.rows = filteredUnits();
    config.onRowTap = [this](const Row &r) { selectExistingUnit(r); };
    config.emptyWidget = buildEmptyState();
    m_table->setConfig(config);
    m_actionBar->setVisible(m_selected.has_value());
    if (m_selected)
        m_selectedLabel->setText(
            QStringLiteral("Selected: %1 (%2)")
                .arg(m_selected->value("name").toString(), m_selected->value("symbol").toString()));
}

void WindowUnitsManagement::loadAllUnits()
{
    runAsync(
        this, [] { return UnitMasterService::loadEntries(); },
        [this](const AsyncResult<RowList> &result) {
            m_units = result.valueOr({});
            if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Error loading units: %1").arg(result.error()));
            refreshList();
            emit unitsLoaded();
        });
}

void WindowUnitsManagement::selectExistingUnit(const Row &entry)
{
    m_selected = entry;
    refreshList();
}

void WindowUnitsManagement::toggleUnitStatus(const Row &entry, bool enabled)
{
    const QString id = entry.value("id").toString();
    runAsync(
        this, [id, enabled] { UnitMasterService::setEnabled(id, enabled); },
        [this, entry, enabled](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error updating unit status: %1").arg(result.error()));
                refreshList(); // the switch goes back to what is stored
                emit actionFinished();
                return;
            }
            Row copy = entry;
            copy["isEnabled"] = enabled;
            copy["updatedAt"] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
            const QString name = entry.value("name").toString();
            for (Row &listed : m_units)
                if (listed.value("name").toString() == name) {
                    listed = copy;
                    if (m_selected && m_selected->value("name").toString() == name)
                        m_selected = copy;
                    MessageComponent::success(this,
                        QString(enabled ? "%1 enabled successfully!" : "%1 disabled successfully!")
                            .arg(name));
                    break;
                }
            refreshList();
            emit actionFinished();
        });
}

void WindowUnitsManagement::deleteSelectedUnit()
{
    if (!m_selected)
        return;
    const Row unit = *m_selected;
    ConfirmationSheet::showDelete(this, "Delete Unit",
        QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.")
            .arg(unit.value("name").toString()),
        [this, unit] { performDeletion(unit); });
}

void WindowUnitsManagement::performDeletion(const Row &unit)
{
    const QString name = unit.value("name").toString();
    const QString id = unit.value("id").toString();
    const Row organization = m_organization;
    runAsync(
        this,
        [id, name, organization] {
            return MasterRows::removeUnlessInUse(
                name, [name] { return UnitMasterService::isInUse(name); },
                [id, name, organization] {
                    UnitMasterService::deleteUnit(id, name, organization);
                });
        },
        [this, name](const AsyncResult<bool> &result) {
            if (!result.ok()) {
                Console::failure(QStringLiteral("Unit deletion failed: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Error deleting unit: %1").arg(result.error()));
            } else if (!result.value()) {
                MessageComponent::error(this,
                    QStringLiteral(
                        "Cannot delete \"%1\" - it is currently used in products or inventory.")
                        .arg(name));
            } else {
                m_selected.reset();
                loadAllUnits();
                MessageComponent::success(
                    this, QStringLiteral("Unit \"%1\" deleted successfully").arg(name));
            }
            emit actionFinished();
        });
}

} // namespace torvane
