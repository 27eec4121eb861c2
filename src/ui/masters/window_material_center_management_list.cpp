// The "All Centers" tab of WindowMaterialCenterManagement: list, filters and status switch.
#include "ui/masters/window_material_center_management.h"

#include "core/console.h"
#include "services/masters/material_center_master_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/inventory_list_parts.h"
#include "ui/masters/master_frame.h"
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

// Formatter for the location, manager and contact columns. A null or empty value reads "N/A" and
// any other text passes unchanged, so "Depot 2" stays "Depot 2", and a text of blanks alone is
// kept as it is.
QString orNotAvailable(const QVariant &value)
{
    return value.toString().isEmpty() ? QStringLiteral("N/A") : value.toString();
}

} // namespace

// Builds the widgets without rows. fillList brings the data later and works through the member
// pointers set here: count badge, clear button, table, action bar and its label. Any further
// widget that fillList is to touch has to be stored in a member before this returns.
MasterListFormScreen::ListPage WindowMaterialCenterManagement::buildList()
{
    auto *page = new QWidget;
    page->setObjectName("centersListTab");
    auto *column = new QVBoxLayout(page);

    auto *header = new QHBoxLayout;
    auto *title = new GlyphLabel("All Material Centers", page);
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    auto *refreshButton = new QToolButton(page);
    refreshButton->setObjectName("refreshCenters");
    refreshButton->setText("⟳");
    refreshButton->setToolTip("Refresh material centers list");
    // Goes through refresh() rather than load(), so the frame shows its refreshing state while the
    // list is fetched.
    connect(refreshButton, &QToolButton::clicked, this, &WindowMaterialCenterManagement::refresh);
    m_countBadge = new GlyphLabel(page);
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
    // Connected after the items are in: the first addItem on an empty combo box changes the
    // current text, and an earlier connection would call refreshList while m_table is not yet
    // created. m_accountType already starts as "All", so that first change needs no handling.
    connect(m_accountFilter, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        m_accountType = text;
        refreshList();
    });
    auto *search = new QLineEdit(page);
    search->setObjectName("centerSearch");
    search->setPlaceholderText("Search by name, location, manager...");
    m_clearSearch = new QToolButton(page);
    m_clearSearch->setObjectName("clearCenterSearch");
    m_clearSearch->setText("✕");
    // Clearing the field emits textChanged, so the button reaches setSearch through the connection
    // below and needs no call of its own.
    connect(m_clearSearch, &QToolButton::clicked, search, &QLineEdit::clear);
    connect(
        search, &QLineEdit::textChanged, this, [this](const QString &text) { setSearch(text); });
    filters->addWidget(m_accountFilter);
    filters->addWidget(search, 1);
    filters->addWidget(m_clearSearch);
    column->addLayout(filters);

    m_table = new CentralizedDataTable(page);
    m_table->setObjectName("centersTable");
    column->addWidget(m_table, 1);

    // The address of m_selectedLabel is passed so that the bar can hand back the label fillList
    // writes to. Both buttons act on the current selection, which is why the bar is hidden while
    // there is none.
    m_actionBar = InventoryListParts::selectionBar(
        page, "Center", &m_selectedLabel, [this] { editSelected(); },
        [this] { deleteSelectedMaterialCenter(); });
    column->addWidget(m_actionBar);
    return {page, [this] { return m_table; }, search, true};
}

// The search text decides the wording. With a search running, the hint is to change the terms and
// the button text is empty; without one, the button is labelled "Add New Material Center" and its
// action switches the frame to tab 0.
QWidget *WindowMaterialCenterManagement::buildEmptyState()
{
    const bool searching = !searchText().isEmpty();
    return InventoryListParts::emptyState(
        {"centersEmptyState",
            searching ? "No material centers match your search" : "No material centers found",
            searching ? "Try adjusting your search terms"
                      : "Add your first material center using the \"Add New Center\" tab",
            searching ? "" : "Add New Material Center", "addNewCenterButton"},
        [this] { frame()->setCurrentIndex(0); });
}

void WindowMaterialCenterManagement::fillList()
{
    const RowList shown = filteredRows();
    // Counts the rows left after filtering, not all that are loaded: with 12 centers and 3 matches
    // the badge reads 3.
    m_countBadge->setText(QString::number(shown.size()));
    m_clearSearch->setVisible(!searchText().isEmpty());
    CentralizedDataTable::Config config;
    config.columns = {
        {"Name", "center_name", 3},
        {"Description", "description", 3},
        {"Location", "location", 2, false, orNotAvailable},
        {"Manager", "manager_name", 2, false, orNotAvailable},
        {"Contact", "contact_number", 2, false, orNotAvailable},
    };
    // The row still carries the stored flag when the switch moves, so r holds the old state and
    // "on" the requested one. The log line needs both, while the change itself is left to
    // toggleMaterialCenterStatus.
    config.columns << InventoryListParts::originAndStatusColumns(
        "centerToggle", [this](const Row &r, bool on) {
            Console::print(
                QStringLiteral("Toggle status: %1 from %2 to %3")
                    .arg(r.value("name").toString(),
                        r.value("isEnabled").toBool() ? "true" : "false", on ? "true" : "false"));
            toggleMaterialCenterStatus(r, on);
        });
    config.rows = shown;
    config.onRowTap = [this](const Row &r) { select(r); };
    // Built anew on each fill because its texts are fixed at creation and must match the search
    // text of this moment.
    config.emptyWidget = buildEmptyState();
    m_table->setConfig(config);
    m_actionBar->setVisible(selected().has_value());
    if (selected())
        m_selectedLabel->setText(QStringLiteral("Selected: %1")
                                     .arg(MaterialCenterMasterService::storedName(*selected())));
}

// Connects before calling load(), so the centersLoaded signal cannot be missed. The single-shot
// connection is dropped after its first signal; a later load() that did not come from here
// therefore does not end a refreshing state again.
void WindowMaterialCenterManagement::refresh()
{
    frame()->setRefreshing(true);
    // The hold starts once the list has arrived.
    connect(
        this, &WindowMaterialCenterManagement::centersLoaded, frame(),
        [this] { frame()->endRefreshingLater(); }, Qt::SingleShotConnection);
    load();
}

// Writes to the service first and touches the loaded rows only after that succeeded. The work step
// captures copies and not the widget; everything that changes the screen sits in the result step.
// Both outcomes end with refreshList and actionFinished, so a listener gets one signal per call.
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
            // A reference to the screen's own list, as is the row taken from it below. With a copy
            // of either, the new flag would be lost before refreshList draws the table.
            RowList &centers = listedRows();
            for (qsizetype i = 0; i < centers.size() && !found; ++i) {
                Row &listed = centers[i];
                if (listed.value("center_name").toString() == name) {
                    found = true;
                    Console::print(
                        QStringLiteral("🔄 Windows Updating local state at index %1").arg(i));
                    listed["isEnabled"] = enabled;
                    // The selection is a Row of its own, so changing the listed row does not reach
                    // it. Without this step, later actions on the selected center would start from
                    // the old isEnabled value.
                    if (selected() && selected()->value("id") == record.value("id")) {
                        Row chosen = *selected();
                        chosen["isEnabled"] = enabled;
                        select(chosen);
                    }
                    // The message prefers the "name" value and falls back to "center_name" when
                    // that is empty.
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

} // namespace torvane
