#include "ui/masters/window_material_center_management.h"

#include "services/masters/material_center_capacity.h"
#include "services/organization/indian_state.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/inventory_form_page.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/onboarding/state_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Capacity = MaterialCenterCapacity;

QString required(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("This field is required") : QString();
}

QString statusColor(Capacity::Status status)
{
    switch (status) {
    case Capacity::Status::Critical:
        return QStringLiteral("#DC2626");
    case Capacity::Status::Warning:
        return QStringLiteral("#EA580C");
    case Capacity::Status::Normal:
        break;
    }
    return QStringLiteral("#16A34A");
}

} // namespace

WindowMaterialCenterManagement::WindowMaterialCenterManagement(
    const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_unit(Capacity::kDefaultUnit)
    , m_warning(Capacity::kWarningThreshold)
    , m_critical(Capacity::kCriticalThreshold)
{
    const QString id = organization.value("organizationId").toString();
    setObjectName(QStringLiteral("material_center_scaffold_%1").arg(id.isEmpty() ? "default" : id));
    QWidget *form = buildAddNewTab();
    QWidget *list = buildAllCentersTab();
    m_frame = new MasterFrame(organization,
        {.headerTitle = "Material Centers", .shortTitle = "Material Centers"},
        {"Add New", style()->standardIcon(QStyle::SP_FileDialogNewFolder), form},
        {"All Centers", style()->standardIcon(QStyle::SP_FileDialogListView), list}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    refreshHeading();
    refreshCapacity();
    refreshList();
    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_table; };
    MasterScreenLifecycle::attach(this,
        {.afterFirstFrame = {[this] { loadAllMaterialCenters(); }},
            .onAdd = L::openForm(m_frame->tabPages(), [this] { clearEditMode(); }),
            .onSave = [this] { submit(); },
            .onEdit = L::onHighlightedRow(table,
                [this](const Row &row) {
                    selectMaterialCenter(row);
                    editSelectedMaterialCenter();
                }),
            .onDelete = L::onHighlightedRow(table,
                [this](const Row &row) {
                    selectMaterialCenter(row);
                    deleteSelectedMaterialCenter();
                }),
            .onRefresh = [this] { refresh(); },
            .onSearch = L::openSearch(m_frame->tabPages(), [this] { return m_search; }),
            .claimsBack = true});
}

QWidget *WindowMaterialCenterManagement::buildAddNewTab()
{
    m_page = new InventoryFormPage("Material Center", "center");
    m_page->setObjectName("centersFormTab");
    QWidget *content = m_page->content();
    QVBoxLayout *column = m_page->column();

    const auto field = [](const char *label, const char *hint, const char *name,
                           bool isRequired = true) {
        return new CentralizedTextField({.label = label,
            .hint = hint,
            .validator = isRequired ? std::function<QString(const QString &)>(required) : nullptr,
            .objectName = name});
    };
    m_name = field("Material Center Name *", "Enter material center name", "centerName");
    m_description
        = field("Description", "Enter description (optional)", "centerDescription", false);
    m_location = field("Location *", "Enter location/address", "centerLocation");
    m_city = field("City *", "Enter city", "centerCity");
    m_state = new CentralizedTextField({.label = "State *",
        .hint = "Select state",
        .readOnly = true,
        .suffixIcon = style()->standardIcon(QStyle::SP_ArrowDown),
        .onTap = [this] { showStateSelection(); },
        .validator = required,
        .objectName = "centerState"});
    m_manager = field("Primary Manager *", "Enter primary manager name", "centerManager");
    m_contact = field("Contact Number *", "Enter contact number", "centerContact");

    auto *details = new QWidget;
    auto *grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_name, 0, 0, 1, 4);
    grid->addWidget(m_description, 1, 0, 1, 4);
    grid->addWidget(m_location, 2, 0, 1, 2);
    grid->addWidget(m_city, 2, 2);
    grid->addWidget(m_state, 2, 3);
    grid->addWidget(m_manager, 3, 0, 1, 2);
    grid->addWidget(m_contact, 3, 2, 1, 2);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    column->addWidget(
        new SectionBodyContainer("Material Center Details", QIcon(), {details}, nullptr, content));

    const auto capacityChanged = [this](const QString &) { refreshCapacity(); };
    m_total = new CentralizedTextField({.label = "Total Capacity *",
        .hint = "Enter total storage capacity",
        .onChanged = capacityChanged,
        .validator = required,
        .objectName = "totalCapacity"});
    m_utilization = new CentralizedTextField({.label = "Current Utilization",
        .hint = "Enter current utilization",
        .onChanged = capacityChanged,
        .objectName = "currentUtilization"});
    m_unitChoice = new QComboBox;
    m_unitChoice->setObjectName("capacityUnit");
    m_unitChoice->setToolTip("Capacity Unit *");
    for (const Capacity::Unit &unit : Capacity::units())
        m_unitChoice->addItem(unit.label, unit.key);
    connect(m_unitChoice, &QComboBox::activated, this, [this](int index) {
        const QString key = m_unitChoice->itemData(index).toString();
        m_unit = key.isEmpty() ? Capacity::kDefaultUnit : key;
        refreshCapacity();
    });

    m_statusBadge = new QLabel;
    m_statusBadge->setObjectName("capacityStatus");
    m_utilizationBox = new QWidget;
    m_utilizationBox->setObjectName("utilizationBox");
    auto *box = new QVBoxLayout(m_utilizationBox);
    auto *boxRow = new QHBoxLayout;
    m_percentLabel = new QLabel(m_utilizationBox);
    m_percentLabel->setObjectName("utilizationPercent");
    m_figuresLabel = new QLabel(m_utilizationBox);
    m_figuresLabel->setObjectName("utilizationFigures");
    boxRow->addWidget(m_percentLabel);
    boxRow->addStretch();
    boxRow->addWidget(m_figuresLabel);
    box->addLayout(boxRow);
    m_bar = new QProgressBar(m_utilizationBox);
    m_bar->setObjectName("utilizationBar");
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    box->addWidget(m_bar);
    m_legend = new QLabel(m_utilizationBox);
    m_legend->setObjectName("thresholdLegend");
    box->addWidget(m_legend);

    auto *capacityRow = new QWidget;
    auto *capacityLayout = new QHBoxLayout(capacityRow);
    capacityLayout->setContentsMargins(0, 0, 0, 0);
    capacityLayout->addWidget(m_total, 2);
    capacityLayout->addWidget(m_unitChoice, 1);
    column->addWidget(new SectionBodyContainer("Storage Capacity Management", QIcon(),
        {capacityRow, m_utilization, m_utilizationBox}, m_statusBadge, content));

    m_save = m_page->addSaveButton("saveCenterButton");
    connect(m_save, &QPushButton::clicked, this, &WindowMaterialCenterManagement::submit);
    return m_page;
}

void WindowMaterialCenterManagement::refreshHeading()
{
    std::optional<QString> name;
    if (m_editing) {
        name = m_editing->value("center_name").toString();
        if (name->isEmpty())
            name = m_editing->value("name").toString();
    }
    m_page->showState(name, m_saving);
}

QString WindowMaterialCenterManagement::capacityStatus() const
{
    const double p = Capacity::percent(
        Capacity::figure(m_total->text()), Capacity::figure(m_utilization->text()));
    return Capacity::statusText(Capacity::status(p, m_warning, m_critical));
}

void WindowMaterialCenterManagement::refreshCapacity()
{
    const double total = Capacity::figure(m_total->text());
    const double used = Capacity::figure(m_utilization->text());
    const double p = Capacity::percent(total, used);
    const Capacity::Status status = Capacity::status(p, m_warning, m_critical);
    const QString color = statusColor(status);
    m_statusBadge->setText(Capacity::statusText(status));
    m_statusBadge->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(color));
    m_unitChoice->setCurrentIndex(std::max(0, m_unitChoice->findData(m_unit)));
    m_utilizationBox->setVisible(total > 0);
    m_percentLabel->setText(QStringLiteral("Utilization: %1%").arg(p, 0, 'f', 1));
    m_percentLabel->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    m_figuresLabel->setText(
        QStringLiteral("%1 / %2 %3")
            .arg(QString::number(used, 'f', 1), QString::number(total, 'f', 1), m_unit));
    m_bar->setValue(int(std::clamp(p, 0.0, 100.0)));
    m_bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(color));
    m_legend->setText(
        QStringLiteral("Warning: %1%    Critical: %2%")
            .arg(QString::number(m_warning, 'f', 0), QString::number(m_critical, 'f', 0)));
}

void WindowMaterialCenterManagement::showStateSelection()
{
    const QString current = m_state->text();
    showStateSelectionBottomSheet(
        this, IndianState::names(), [this](const QString &chosen) { m_state->setText(chosen); },
        current.isEmpty() ? std::nullopt : std::optional<QString>(current));
}

MaterialCenterForm WindowMaterialCenterManagement::formValues() const
{
    MaterialCenterForm form;
    form.name = m_name->text().trimmed();
    form.description = m_description->text();
    form.location = m_location->text();
    form.city = m_city->text();
    form.state = m_state->text();
    form.managerName = m_manager->text();
    form.contactNumber = m_contact->text();
    form.storageCapacity = Capacity::figure(m_total->text());
    form.currentUtilization = Capacity::figure(m_utilization->text());
    form.capacityUnit = m_unit;
    form.warningThreshold = m_warning;
    form.criticalThreshold = m_critical;
    return form;
}

void WindowMaterialCenterManagement::setSaving(bool saving)
{
    m_saving = saving;
    refreshHeading();
}

void WindowMaterialCenterManagement::submit()
{
    if (m_saving)
        return;
    bool valid = true;
    for (CentralizedTextField *f :
        {m_name, m_location, m_city, m_state, m_manager, m_contact, m_total})
        valid = f->validate() && valid;
    if (!valid)
        return;
    setSaving(true);
    const MaterialCenterForm form = formValues();
    const std::optional<Row> editing = m_editing;
    runAsync(
        this,
        [form, editing] {
            if (editing)
                MaterialCenterMasterService::updateCenter(*editing, form);
            else
                MaterialCenterMasterService::createCenter(form);
        },
        [this, form, editing](const AsyncResult<void> &result) {
            setSaving(false);
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: %1").arg(result.error()));
                emit actionFinished();
                return;
            }
            if (editing) {
                const QString oldName = editing->value("center_name").toString();
                for (Row &record : m_centers)
                    if (record.value("center_name").toString() == oldName) {
                        for (const char *key : {"centerName", "center_name", "name"})
                            record[key] = form.name;
                        record["location"] = form.location.trimmed();
                        record["manager_name"] = form.managerName.trimmed();
                        record["contact_number"] = form.contactNumber.trimmed();
                        break;
                    }
                clearEditMode();
            } else {
                clearForm();
            }
            loadAllMaterialCenters();
            m_frame->setCurrentIndex(1);
            MessageComponent::success(this,
                QString(editing ? "Material Center \"%1\" updated successfully!"
                                : "Material Center \"%1\" added successfully!")
                    .arg(form.name));
            emit actionFinished();
        });
}

void WindowMaterialCenterManagement::clearForm()
{
    for (CentralizedTextField *f : {m_name, m_description, m_location, m_city, m_state, m_manager,
             m_contact, m_total, m_utilization})
        f->setText(QString());
    m_unit = Capacity::kDefaultUnit;
    refreshCapacity();
}

void WindowMaterialCenterManagement::clearEditMode()
{
    m_editing.reset();
    clearForm();
    refreshHeading();
}

} // namespace torvane
