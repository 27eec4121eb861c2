// The "All Units" tab of WindowUnitsManagement: list, filters and status switch.
#include "ui/masters/window_units_management.h"

#include "services/masters/unit_conversion.h"
#include "services/masters/unit_master_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/inventory_list_parts.h"
#include "ui/masters/master_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

// Lays out the filters, the table and the selection bar, all without data: fillList() writes the
// rows and the selection later. The table, the bar and the selected label are kept in members
// because fillList() needs them again.
MasterListFormScreen::ListPage WindowUnitsManagement::buildList()
{
    auto *page = new QWidget;
    page->setObjectName("unitsListTab");
    auto *column = new QVBoxLayout(page);

    auto *filters = new QWidget(page);
    auto *filterColumn = new QVBoxLayout(filters);
    auto *filterTitle = new GlyphLabel("Filter Units", filters);
    filterTitle->setProperty("bold", true);
    filterColumn->addWidget(filterTitle);
    auto *row = new QHBoxLayout;
    auto *search = new QLineEdit(filters);
    search->setObjectName("unitSearch");
    search->setPlaceholderText("Search by name, symbol, or type");
    connect(
        search, &QLineEdit::textChanged, this, [this](const QString &text) { setSearch(text); });
    m_accountFilter = new QComboBox(filters);
    m_accountFilter->setObjectName("accountTypeFilter");
    m_accountFilter->setToolTip("Account Type");
    m_accountFilter->addItem("All Types");
    m_accountFilter->addItem("User Created", "User");
    m_accountFilter->addItem("System Default", "System");
    // Connected after the items are added, because adding the first one already changes the
    // current index from -1 to 0 and would refresh the list while the page is still being built.
    connect(m_accountFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString value = m_accountFilter->itemData(index).toString();
        // All Types carries no item data, so its value is empty and the filter is lifted; the
        // other two pass User or System.
        m_typeFilter = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        refreshList();
    });
    auto *refresh = new QPushButton("Refresh", filters);
    refresh->setObjectName("refreshUnits");
    connect(refresh, &QPushButton::clicked, this, [this] { load(); });
    row->addWidget(search, 2);
    row->addWidget(m_accountFilter, 1);
    row->addWidget(refresh);
    filterColumn->addLayout(row);
    column->addWidget(filters);

    m_table = new CentralizedDataTable(page);
    m_table->setObjectName("unitsTable");
    column->addWidget(m_table, 1);

    m_actionBar = InventoryListParts::selectionBar(
        page, "Unit", &m_selectedLabel, [this] { editSelected(); }, [this] { deleteSelected(); });
    column->addWidget(m_actionBar);
    return {page, [this] { return m_table; }, search, true};
}

QWidget *WindowUnitsManagement::buildEmptyState()
{
    // A type filter alone changes the wording but leaves the button text in place; only a search
    // text blanks it.
    const bool narrowed = !searchText().isEmpty() || m_typeFilter.has_value();
    return InventoryListParts::emptyState(
        {"unitsEmptyState", narrowed ? "No units match your filters" : "No units found",
            narrowed ? "Try adjusting your search terms or filters"
                     : "Add your first custom unit using the \"Add New\" tab",
            searchText().isEmpty() ? "Add New Unit" : "", "addNewUnitButton"},
        [this] { frame()->setCurrentIndex(0); });
}

// Hands the table a whole new configuration on each call, made from the current filter, search and
// selection, so callers change that state first and refresh afterwards.
void WindowUnitsManagement::fillList()
{
    CentralizedDataTable::Config config;
    config.columns = {
        {"Name", "name", 3},
        {"Symbol", "symbol", 1, false, {},
            [](const Row &r) {
                return InventoryListParts::tag(r.value("symbol").toString(), "brand");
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
    config.rows = filteredRows();
    config.onRowTap = [this](const Row &r) { select(r); };
    // Made anew each time, since its wording depends on the search and type filter of the moment.
    config.emptyWidget = buildEmptyState();
    m_table->setConfig(config);
    // Without a selection only the bar is hidden; the label's old text stays in it until the next
    // selection.
    m_actionBar->setVisible(selected().has_value());
    if (selected())
        m_selectedLabel->setText(
            QStringLiteral("Selected: %1 (%2)")
                .arg(selected()->value("name").toString(), selected()->value("symbol").toString()));
}

void WindowUnitsManagement::toggleUnitStatus(const Row &entry, bool enabled)
{
    const QString id = entry.value("id").toString();
    // The work gets copies of the id and the flag and doesn't touch the screen; the second
    // function updates it with the result.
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
            // The list is patched in place instead of loaded again. The copy starts from the row
            // as it was when the switch was used, with the new flag and the local clock's time.
            Row copy = entry;
            copy["isEnabled"] = enabled;
            copy["updatedAt"] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
            const QString name = entry.value("name").toString();
            // A reference, so that the assignment changes the listed row itself. Rows are matched
            // by name, and the loop ends at the first match; without a match nothing is replaced
            // and no success message appears.
            for (Row &listed : listedRows())
                if (listed.value("name").toString() == name) {
                    listed = copy;
                    // The selection is renewed from the copy as well; otherwise it would keep the
                    // old isEnabled.
                    if (selected() && selected()->value("name").toString() == name)
                        select(copy);
                    MessageComponent::success(this,
                        QString(enabled ? "%1 enabled successfully!" : "%1 disabled successfully!")
                            .arg(name));
                    break;
                }
            refreshList();
            // Sent on success and failure alike, so a listener can wait for either outcome.
            emit actionFinished();
        });
}

} // namespace torvane
