// The "All Centers" tab of WindowMaterialCenterManagement: list, filters, switch and deletion.
#include "ui/masters/window_material_center_management.h"

#include "core/console.h"
#include "services/masters/master_rows.h"
#include "services/masters/material_center_capacity.h"
#include "ui/foundation/centralized_text_field.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString orNotAvailable(const QVariant &value)
{
    return value.toString().isEmpty() ? QStringLiteral("N/A") : value.toString();
}

} // namespace

QWidget *WindowMaterialCenterManagement::buildAllCentersTab()
{
    auto *page = new QWidget;
    page->setObjectName("centersListTab");
    auto *column = new QVBoxLayout(page);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel("All Material Centers", page);
    title->setStyleSheet("font-size: 16px; font-weight: 700;");
    auto *refreshButton = new QToolButton(page);
    refreshButton->setObjectName("refreshCenters");
    refreshButton->setText("⟳");
    refreshButton->setToolTip("Refresh material centers list");
    connect(refreshButton, &QToolButton::clicked, this, &WindowMaterialCenterManagement::refresh);
    m_countBadge = new QLabel(page);
    m_countBadge->setObjectName("centerCount");
    header->addWidget(title);
    header->addStretch();
    header->addWidget(refreshButton);
    header->addWidget(m_countBadge);
    column->addLayout(header);

    auto *filters = new QHBoxLayout;
    m_accountFilter = new QComboBox(page);
    m_accountFilter->setObjectName("centerAccountFilter");
    for (const char *item : {"All", "User", "System"})
        m_accountFilter->addItem(item);
    connect(m_accountFilter, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        m_accountType = text;
        refreshList();
    });
    m_search = new QLineEdit(page);
    m_search->setObjectName("centerSearch");
    m_search->setPlaceholderText("Search by name, location, manager...");
    m_clearSearch = new QToolButton(page);
    m_clearSearch->setObjectName("clearCenterSearch");
    m_clearSearch->setText("✕");
    connect(m_clearSearch, &QToolButton::clicked, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        refreshList();
    });
    filters->addWidget(m_accountFilter);
    filters->addWidget(m_search, 1);
    filters->addWidget(m_clearSearch);
    column->addLayout(filters);

    m_table = new CentralizedDataTable(page);
    m_table->setObjectName("centersTable");
    column->addWidget(m_table, 1);

    m_actionBar = InventoryListParts::selectionBar(
        page, "Center", &m_selectedLabel, [this] { editSelectedMaterialCenter(); },
        [this] { deleteSelectedMaterialCenter(); });
    column->addWidget(m_actionBar);
    return page;
}

QWidget *WindowMaterialCenterManagement::buildEmptyState()
{
    const bool searching = !m_searchText.isEmpty();
    return InventoryListParts::emptyState(
        {"centersEmptyState",
            searching ? "No material centers match your search" : "No material centers found",
            searching ? "Try adjusting your search terms"
                      : "Add your first material center using the \"Add New Center\" tab",
            searching ? "" : "Add New Material Center", "addNewCenterButton"},
        [this] { m_frame->setCurrentIndex(0); });
}

RowList WindowMaterialCenterManagement::filteredMaterialCenters() const
{
    return MaterialCenterMasterService::filterRecords(m_centers, m_searchText, m_accountType);
}

void WindowMaterialCenterManagement::refreshList()
{
    const RowList shown = filteredMaterialCenters();
    m_countBadge->setText(QString::number(shown.size()));
    m_clearSearch->setVisible(!m_searchText.isEmpty());
    CentralizedDataTable::Config config;
    config.columns = {
        {"Name", "center_name", 3},
        {"Description", "description", 3},
        {"Location", "location", 2, false, orNotAvailable},
        {"Manager", "manager_name", 2, false, orNotAvailable},
        {"Contact", "contact_number", 2, false, orNotAvailable},
    };
    config.columns << InventoryListParts::originAndStatusColumns(
        "centerToggle", [this](const Row &r, bool on) {
            Console::print(
                QStringLiteral("Toggle status: %1 from %2 to %3")
                    .arg(r.value("name").toString(),
                        r.value("isEnabled").toBool() ? "true" : "false", on ? "true" : "false"));
            toggleMaterialCenterStatus(r, on);
        });
    config.rows = shown;
    config.onRowTap = [this](const Row &r) { selectMaterialCenter(r); };
    config.emptyWidget = buildEmptyState();
    m_table->setConfig(config);
    m_actionBar->setVisible(m_selected.has_value());
    if (m_selected)
        m_selectedLabel->setText(QStringLiteral("Selected: %1")
                                     .arg(MaterialCenterMasterService::storedName(*m_selected)));
}

void WindowMaterialCenterManagement::loadAllMaterialCenters()
{
    runAsync(
        this, [] { return MaterialCenterMasterService::loadRecords(); },
        [this](const AsyncResult<RowList> &result) {
            m_centers = result.valueOr({});
            if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Error loading material centers: %1").arg(result.error()));
            refreshList();
            emit centersLoaded();
        });
}

void WindowMaterialCenterManagement::refresh()
{
    m_frame->setRefreshing(true);
    // The hold starts once the list has arrived.
    connect(
        this, &WindowMaterialCenterManagement::centersLoaded, m_frame,
        [this] { m_frame->endRefreshingLater(); }, Qt::SingleShotConnection);
    loadAllMaterialCenters();
}

void WindowMaterialCenterManagement::selectMaterialCenter(const Row &record)
{
    m_selected = record;
    refreshList();
}

void WindowMaterialCenterManagement::toggleMaterialCenterStatus(const Row &record, bool enabled)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    Console::print(QStringLiteral("🔄 Windows Toggle called: %1 - Current: %2 - New: %3")
                       .arg(record.value("name").toString(),
                           flag(record.value("isEnabled").toBool()), flag(enabled)));
    runAsync(
        this,
        [record, enabled, flag] {
            Console::print(QStringLiteral("📤 Windows Updating Supabase: %1 with is_enabled: %2")
                               .arg(record.value("id").toString(), flag(enabled)));
            MaterialCenterMasterService::setEnabled(record, enabled);
            Console::print("✅ Windows AWS update successful");
        },
        [this, record, enabled](const AsyncResult<void> &result) {
            if (!result.ok()) {
                Console::print(QStringLiteral("❌ Windows Toggle error: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Error updating center status: %1").arg(result.error()));
                refreshList(); // the switch goes back to what is stored
                emit actionFinished();
                return;
            }
            const QString name = record.value("center_name").toString();
            bool found = false;
            for (qsizetype i = 0; i < m_centers.size() && !found; ++i) {
                Row &listed = m_centers[i];
                if (listed.value("center_name").toString() == name) {
                    found = true;
                    Console::print(
                        QStringLiteral("🔄 Windows Updating local state at index %1").arg(i));
                    listed["isEnabled"] = enabled;
                    if (m_selected && m_selected->value("id") == record.value("id"))
                        (*m_selected)["isEnabled"] = enabled;
                    QString shown = record.value("name").toString();
                    if (shown.isEmpty())
                        shown = name;
                    MessageComponent::success(this,
                        QString(enabled ? "%1 enabled successfully!" : "%1 disabled successfully!")
                            .arg(shown));
                    Console::print("✅ Windows Local state updated");
                }
            }
            if (!found)
                Console::print("❌ Windows Center not found in list for update");
            refreshList();
            emit actionFinished();
        });
}

void WindowMaterialCenterManagement::editSelectedMaterialCenter()
{
    if (!m_selected)
        return;
    const Row record = *m_selected;
    m_editing = record;
    const auto number = [&record](const char *key) {
        const QVariant v = record.value(key);
        return v.isValid() && !v.isNull() ? QString::number(v.toDouble()) : QStringLiteral("0");
    };
    m_name->setText(MaterialCenterMasterService::storedName(record));
    m_description->setText(record.value("description").toString());
    m_location->setText(record.value("location").toString());
    m_city->setText(record.value("city").toString());
    m_state->setText(record.value("state").toString());
    m_manager->setText(record.value("manager_name").toString());
    m_contact->setText(record.value("contact_number").toString());
    m_total->setText(number("storageCapacity"));
    m_utilization->setText(number("currentUtilization"));
    const QString unit = record.value("capacityUnit").toString();
    m_unit = unit.isEmpty() ? MaterialCenterCapacity::kDefaultUnit : unit;
    m_warning
        = record.value("warningThreshold", MaterialCenterCapacity::kWarningThreshold).toDouble();
    m_critical
        = record.value("criticalThreshold", MaterialCenterCapacity::kCriticalThreshold).toDouble();
    refreshHeading();
    refreshCapacity();
    m_frame->setCurrentIndex(0);
    m_selected.reset();
    refreshList();
    MessageComponent::success(
        this, QStringLiteral("Material center loaded for editing: %1").arg(m_name->text()));
}

void WindowMaterialCenterManagement::deleteSelectedMaterialCenter()
{
    Console::print("🗑️ Delete function called");
    if (!m_selected) {
        Console::failure("No material center selected for deletion");
        return;
    }
    const Row center = *m_selected;
    const QString name = MaterialCenterMasterService::storedName(center);
    Console::print(
        QStringLiteral("📋 Selected center: %1 (ID: %2)").arg(name, center.value("id").toString()));
    Console::print("🔔 Showing confirmation dialog");
    ConfirmationSheet::showDelete(this, "Delete Material Center",
        QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.")
            .arg(name),
        [this, center] {
            Console::print("✅ Windows User confirmed deletion - proceeding with deletion");
            performDeletion(center);
        });
}

void WindowMaterialCenterManagement::performDeletion(const Row &center)
{
    const QString name = MaterialCenterMasterService::storedName(center);
    const QString id = center.value("id").toString();
    Console::print("✅ User confirmed deletion - proceeding with deletion");
    runAsync(
        this,
        [id, name] {
            return MasterRows::removeUnlessInUse(
                name, [name] { return MaterialCenterMasterService::isInUse(name); },
                [id, name] {
                    Console::print(
                        QStringLiteral("🔍 Material center details: Name=\"%1\", ID=\"%2\"")
                            .arg(name, id));
                    Console::print("🌐 Starting Supabase deletion process");
                    try {
                        MaterialCenterMasterService::deleteCenter(id);
                    } catch (const std::exception &error) {
                        Console::print(
                            QStringLiteral("❌ AWS deletion error: %1").arg(error.what()));
                        throw;
                    }
                });
        },
        [this, name](const AsyncResult<bool> &result) {
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Material center deletion failed: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Error deleting material center: %1").arg(result.error()));
            } else if (!result.value()) {
                MessageComponent::error(this,
                    QStringLiteral("Cannot delete \"%1\" - it has active inventory or pending "
                                   "transfers.")
                        .arg(name));
            } else {
                m_selected.reset();
                Console::print("🔄 Refreshing material centers list");
                loadAllMaterialCenters();
                MessageComponent::success(
                    this, QStringLiteral("Material center \"%1\" deleted successfully").arg(name));
            }
            emit actionFinished();
        });
}

} // namespace torvane
