/*
 * Runs the screen for storage locations: a form that creates or edits a centre, a list that can be
 * searched, and a live gauge of how full the centre is. The constructor passes the base class a
 * description whose callbacks load, save and delete through the service, and buildForm() lays out
 * the fields that description declares. The capacity unit and the two thresholds are not text
 * fields but members, which the description reads on saving and sets again when a record is
 * opened. Typing a figure, choosing a unit or refreshing the form leads to one routine that
 * recomputes the gauge from the field texts.
 */
#include "ui/masters/window_material_center_management.h"

#include "core/console.h"
#include "services/base/indian_state.h"
#include "services/masters/master_rows.h"
#include "services/masters/material_center_capacity.h"
#include "services/masters/material_center_master_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/masters/inventory_form_page.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_widgets.h"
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

// The tone of the application's sheet a level of filling is shown in.
const char *capacityTone(Capacity::Status status)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a level is added. Normal, and any value not listed, falls through to the positive
    // tone.
    switch (status) {
    case Capacity::Status::Critical:
        return "negative";
    case Capacity::Status::Warning:
        return "warning";
    case Capacity::Status::Normal:
        break;
    }
    return "positive";
}

// Turns the form's loose key and value row into the typed form that creating and updating share.
// Only the name is trimmed here; the other texts go on as typed. The two capacity texts pass
// through Capacity::figure(), the same parser the gauge uses, so what is saved matches what was
// shown.
MaterialCenterForm centerForm(const Row &values)
{
    const auto text = [&values](const char *key) { return values.value(key).toString(); };
    MaterialCenterForm form;
    form.name = text("center_name").trimmed();
    form.description = text("description");
    form.location = text("location");
    form.city = text("city");
    form.state = text("state");
    form.managerName = text("manager_name");
    form.contactNumber = text("contact_number");
    form.storageCapacity = Capacity::figure(text("storageCapacity"));
    form.currentUtilization = Capacity::figure(text("currentUtilization"));
    form.capacityUnit = text("capacityUnit");
    // The thresholds arrive as numbers from the description's extra values, not as typed text, so
    // they need no parsing by figure().
    form.warningThreshold = values.value("warningThreshold").toDouble();
    form.criticalThreshold = values.value("criticalThreshold").toDouble();
    return form;
}

// The figure a number field shows for an edited record; "0" for none.
QString figureText(const Row &record, const char *key)
{
    const QVariant v = record.value(key);
    return v.isValid() && !v.isNull() ? QString::number(v.toDouble()) : QStringLiteral("0");
}

} // namespace

// The unit and thresholds are set before the description is opened, as its callbacks read them
// through this object and a new centre is saved with these defaults unless they change.
WindowMaterialCenterManagement::WindowMaterialCenterManagement(
    const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
    , m_unit(Capacity::kDefaultUnit)
    , m_warning(Capacity::kWarningThreshold)
    , m_critical(Capacity::kCriticalThreshold)
{
    connect(
        this, &MasterListFormScreen::loaded, this, &WindowMaterialCenterManagement::centersLoaded);
    // Called from this body and not from the base constructor, so that virtual calls made while
    // opening can reach buildForm() and refreshForm() of this class.
    open(description());
}

MasterScreenDescription WindowMaterialCenterManagement::description()
{
    using Service = MaterialCenterMasterService;
    // An organization without an id gives the screen the object name ending in "default", so the
    // name never ends in a bare underscore.
    const QString id = organization().value("organizationId").toString();
    MasterScreenPhrases say;
    // A row in the first argument means an edit, none means a new centre. Adding " North " reports
    // Material Center "North" added successfully!, as the name is trimmed for the message too.
    say.saved = [](const std::optional<Row> &edited, const QString &name) {
        return QString(edited ? "Material Center \"%1\" updated successfully!"
                              : "Material Center \"%1\" added successfully!")
            .arg(name.trimmed());
    };
    say.saveFailed
        = [](bool, const QString &error) { return QStringLiteral("Error: %1").arg(error); };
    say.loadedForEditing = [](const QString &name) {
        return QStringLiteral("Material center loaded for editing: %1").arg(name);
    };
    say.deleteTitle = QStringLiteral("Delete Material Center");
    say.deleteQuestion = QStringLiteral(
        "Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.");
    say.deleted = QStringLiteral("Material center \"%1\" deleted successfully");
    say.deleteFailed = QStringLiteral("Error deleting material center: ");
    say.loadFailed = QStringLiteral("Error loading material centers: ");

    using Options = CentralizedTextField::Options;
    // Makes one text field entry. An optional field gets a null validator, so leaving it blank
    // does not hold up a save.
    const auto text = [](const char *key, const char *label, const char *hint, const char *name,
                          bool isRequired = true) {
        return MasterFormField {key,
            Options {.label = label,
                .hint = hint,
                .validator = isRequired
                    ? std::function<QString(const QString &)>(MasterWidgets::requiredText)
                    : nullptr,
                .objectName = name}};
    };
    // A text field that also drives the gauge: each change recomputes it, and an opened record's
    // value is turned into text by figureText(). The lambdas keep the key as a bare pointer, so it
    // must be a string literal or something else that outlives them.
    const auto figure = [this, text](const char *key, const char *label, const char *hint,
                            const char *name, bool isRequired) {
        MasterFormField f = text(key, label, hint, name, isRequired);
        f.options.onChanged = [this](const QString &) { refreshCapacity(); };
        f.shown = [key](const Row &record) { return figureText(record, key); };
        return f;
    };
    // The keys here are used again by centerForm(), buildForm() and the capacity routines.
    // Renaming one means changing it in all of those places.
    const QList<MasterFormField> fields {
        text("center_name", "Material Center Name *", "Enter material center name", "centerName"),
        text("description", "Description", "Enter description (optional)", "centerDescription",
            false),
        text("location", "Location *", "Enter location/address", "centerLocation"),
        text("city", "City *", "Enter city", "centerCity"),
        {"state",
            Options {.label = "State *",
                .hint = "Select state",
                .readOnly = true,
                .suffixIcon = style()->standardIcon(QStyle::SP_ArrowDown),
                .validator = MasterWidgets::requiredText,
                .objectName = "centerState"},
            [this](const QString &current, auto pick) {
                // An empty field is passed as no selection instead of an empty state name. The
                // field is read-only, so its text comes from this sheet or from a record.
                showStateSelectionBottomSheet(this, IndianState::names(), pick,
                    current.isEmpty() ? std::nullopt : std::optional<QString>(current));
            }},
        text("manager_name", "Primary Manager *", "Enter primary manager name", "centerManager"),
        text("contact_number", "Contact Number *", "Enter contact number", "centerContact"),
        figure("storageCapacity", "Total Capacity *", "Enter total storage capacity",
            "totalCapacity", true),
        figure("currentUtilization", "Current Utilization", "Enter current utilization",
            "currentUtilization", false),
    };
    // Binds a threshold member to the form by its address, which stays valid as long as this
    // window lives. Saving reads the member; opening a record overwrites it, taking the fallback
    // when the record lacks the key.
    const auto threshold = [](const char *key, double *kept, double fallback) {
        return MasterFormValue {key, [kept] { return *kept; },
            [key, kept, fallback](const std::optional<Row> &record) {
                if (record)
                    *kept = record->value(key, fallback).toDouble();
            }};
    };
    return {.objectName = QStringLiteral("material_center_scaffold_%1")
                              .arg(id.isEmpty() ? QStringLiteral("default") : id),
        .layout = {.headerTitle = "Material Centers", .shortTitle = "Material Centers"},
        .formTab = {"Add New", style()->standardIcon(QStyle::SP_FileDialogNewFolder), nullptr},
        .listTab = {"All Centers", style()->standardIcon(QStyle::SP_FileDialogListView), nullptr},
        .filter =
            [this](const RowList &rows, const QString &search) {
                // m_accountType is read at every call, so a later change of it counts the next
                // time the list is filtered.
                return Service::filterRecords(rows, search, m_accountType);
            },
        .nameKey = QStringLiteral("center_name"),
        .fields = fields,
        .values = {{"capacityUnit", [this] { return m_unit; },
                       [this](const std::optional<Row> &record) {
                           // With no record, or one whose unit is blank, the unit goes back to the
                           // default. Clearing the form after editing a centre kept in another
                           // unit therefore resets the unit, unlike the thresholds below.
                           const QString unit
                               = record ? record->value("capacityUnit").toString() : QString();
                           m_unit = unit.isEmpty() ? Capacity::kDefaultUnit : unit;
                       }},
            // A cleared form keeps the thresholds of the centre edited last.
            threshold("warningThreshold", &m_warning, Capacity::kWarningThreshold),
            threshold("criticalThreshold", &m_critical, Capacity::kCriticalThreshold)},
        .load = [] { return Service::loadRecords(); },
        .refresh = [this] { refresh(); },
        .loadsAfterFirstFrame = true,
        .add = [](const Row &values) -> MasterSaveAnswer {
            // The empty answer carries neither a refusal nor a stored row; a failure leaves as an
            // exception from the service.
            Service::createCenter(centerForm(values));
            return {};
        },
        .update = [](const Row &editing, const Row &values) -> MasterSaveAnswer {
            const MaterialCenterForm form = centerForm(values);
            Service::updateCenter(editing, form);
            // Starting from the edited row keeps the keys that the form does not know, such as the
            // id.
            Row record = editing;
            // The name is kept under several keys and readers differ in which one they use:
            // refreshForm() tries center_name and then name. Writing all three keeps them equal,
            // so " North " typed in the form becomes "North" under each. It was already trimmed by
            // centerForm().
            for (const char *key : {"centerName", "center_name", "name"})
                record[key] = form.name;
            record["location"] = form.location.trimmed();
            record["manager_name"] = form.managerName.trimmed();
            record["contact_number"] = form.contactNumber.trimmed();
            // The stored row carries over just the name, location, manager and contact. Asking for
            // a reload brings the remaining edited values, such as the capacity, back from the
            // service.
            return {.stored = record, .reloads = true};
        },
        .remove = [](const Row &center) -> MasterRefusal {
            Console::print("✅ Windows User confirmed deletion - proceeding with deletion");
            const QString name = Service::storedName(center);
            const QString id = center.value("id").toString();
            Console::print("✅ User confirmed deletion - proceeding with deletion");
            bool removed = false;
            try {
                // The use check is by name and the deletion by id. A false result means the centre
                // was in use and becomes the refusal text below; a failure of either step arrives
                // as an exception instead.
                removed = MasterRows::removeUnlessInUse(
                    name, [name] { return Service::isInUse(name); },
                    [id, name] {
                        Console::print(
                            QStringLiteral("🔍 Material center details: Name=\"%1\", ID=\"%2\"")
                                .arg(name, id));
                        Console::print("🌐 Starting Supabase deletion process");
                        try {
                            Service::deleteCenter(id);
                        } catch (const std::exception &error) {
                            Console::print(
                                QStringLiteral("❌ AWS deletion error: %1").arg(error.what()));
                            // Thrown on after printing, so the outer handler records the failure
                            // and the base class still receives the original error.
                            throw;
                        }
                    });
            } catch (const std::exception &error) {
                Console::failure(QStringLiteral("Material center deletion failed: %1")
                                     .arg(QString::fromUtf8(error.what())));
                throw;
            }
            if (!removed)
                return QStringLiteral("Cannot delete \"%1\" - it has active inventory or pending "
                                      "transfers.")
                    .arg(name);
            Console::print("🔄 Refreshing material centers list");
            return {};
        },
        .mayChange =
            [](const Row &center, bool deleting) {
                // Nothing is blocked here, since both edits and deletions get true. Whether a
                // centre may really go is decided later, in the remove callback.
                if (deleting) {
                    Console::print("🗑️ Delete function called");
                    Console::print(
                        QStringLiteral("📋 Selected center: %1 (ID: %2)")
                            .arg(Service::storedName(center), center.value("id").toString()));
                    Console::print("🔔 Showing confirmation dialog");
                }
                return true;
            },
        .phrases = say};
}

// Creates the widgets that refreshCapacity() writes to without null checks, so it has to run
// before the first refresh of the form.
QWidget *WindowMaterialCenterManagement::buildForm()
{
    m_page = new InventoryFormPage("Material Center", "center");
    m_page->setObjectName("centersFormTab");
    QWidget *content = m_page->content();
    QVBoxLayout *column = m_page->column();

    auto *details = new QWidget;
    auto *grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(field("center_name"), 0, 0, 1, 4);
    grid->addWidget(field("description"), 1, 0, 1, 4);
    grid->addWidget(field("location"), 2, 0, 1, 2);
    grid->addWidget(field("city"), 2, 2);
    grid->addWidget(field("state"), 2, 3);
    grid->addWidget(field("manager_name"), 3, 0, 1, 2);
    grid->addWidget(field("contact_number"), 3, 2, 1, 2);
    // Four equal columns make the spans line up: location takes half a row beside city and state,
    // and manager and contact take half each.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    column->addWidget(
        new SectionBodyContainer("Material Center Details", QIcon(), {details}, nullptr, content));

    m_unitChoice = new QComboBox;
    m_unitChoice->setObjectName("capacityUnit");
    m_unitChoice->setToolTip("Capacity Unit *");
    // The label is what the user sees, while the key travels as item data and is what m_unit holds
    // and what gets saved.
    for (const Capacity::Unit &unit : Capacity::units())
        m_unitChoice->addItem(unit.label, unit.key);
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so when
    // refreshCapacity() sets the index it does not call itself again through this connection.
    connect(m_unitChoice, &QComboBox::activated, this, [this](int index) {
        const QString key = m_unitChoice->itemData(index).toString();
        m_unit = key.isEmpty() ? Capacity::kDefaultUnit : key;
        refreshCapacity();
    });

    // The badge is kept outside the utilization box, so hiding the box for a centre without
    // capacity leaves the status in view.
    m_statusBadge = new GlyphLabel;
    m_statusBadge->setObjectName("capacityStatus");
    m_utilizationBox = new QWidget;
    m_utilizationBox->setObjectName("utilizationBox");
    auto *box = new QVBoxLayout(m_utilizationBox);
    auto *boxRow = new QHBoxLayout;
    m_percentLabel = new GlyphLabel(m_utilizationBox);
    m_percentLabel->setObjectName("utilizationPercent");
    m_figuresLabel = new GlyphLabel(m_utilizationBox);
    m_figuresLabel->setObjectName("utilizationFigures");
    boxRow->addWidget(m_percentLabel);
    boxRow->addStretch();
    boxRow->addWidget(m_figuresLabel);
    box->addLayout(boxRow);
    m_bar = new QProgressBar(m_utilizationBox);
    m_bar->setObjectName("utilizationBar");
    // The scale is a whole percentage and goes with the clamp to 0 and 100 in refreshCapacity().
    // Changing one means changing the other.
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    box->addWidget(m_bar);
    m_legend = new GlyphLabel(m_utilizationBox);
    m_legend->setObjectName("thresholdLegend");
    box->addWidget(m_legend);

    auto *capacityRow = new QWidget;
    auto *capacityLayout = new QHBoxLayout(capacityRow);
    capacityLayout->setContentsMargins(0, 0, 0, 0);
    capacityLayout->addWidget(field("storageCapacity"), 2);
    capacityLayout->addWidget(m_unitChoice, 1);
    column->addWidget(new SectionBodyContainer("Storage Capacity Management", QIcon(),
        {capacityRow, field("currentUtilization"), m_utilizationBox}, m_statusBadge, content));

    // The page owns the button, but the base class has to know it to run the save from it.
    useSubmitButton(m_page->addSaveButton("saveCenterButton"));
    return m_page;
}

void WindowMaterialCenterManagement::refreshForm()
{
    // The base refreshes first, then the page and gauge follow, so they are drawn from the form's
    // current state.
    MasterListFormScreen::refreshForm();
    std::optional<QString> name;
    if (const std::optional<Row> &editing = editedRow()) {
        // The name stays unset while a new centre is being entered, which tells the page apart
        // from an edit. For an edited row it is center_name, or name when that is blank.
        name = editing->value("center_name").toString();
        if (name->isEmpty())
            name = editing->value("name").toString();
    }
    m_page->showState(name, isSaving());
    refreshCapacity();
}

QString WindowMaterialCenterManagement::capacityStatus() const
{
    // Worked out afresh from the field texts instead of read from the badge, so the answer is
    // right even if the gauge has not been redrawn. It uses the same steps as refreshCapacity(),
    // and the two must stay alike.
    const double p = Capacity::percent(Capacity::figure(field("storageCapacity")->text()),
        Capacity::figure(field("currentUtilization")->text()));
    return Capacity::statusText(Capacity::status(p, m_warning, m_critical));
}

// Reads both figures once and derives the percentage, level and tone from them, so the badge,
// label and bar cannot show different states.
void WindowMaterialCenterManagement::refreshCapacity()
{
    const double total = Capacity::figure(field("storageCapacity")->text());
    const double used = Capacity::figure(field("currentUtilization")->text());
    const double p = Capacity::percent(total, used);
    const Capacity::Status status = Capacity::status(p, m_warning, m_critical);
    const char *tone = capacityTone(status);
    m_statusBadge->setText(Capacity::statusText(status));
    AppStyleSheet::setState(m_statusBadge, "ink", tone);
    m_statusBadge->setProperty("bold", true);
    // findData() gives -1 for a unit that is not in the list, and index -1 would leave the box
    // blank. The lower bound of 0 shows the first entry instead.
    m_unitChoice->setCurrentIndex(std::max(0, m_unitChoice->findData(m_unit)));
    // Without a positive total there is nothing to measure against, so the box is hidden. Its
    // labels are still updated below and are current when it appears again.
    m_utilizationBox->setVisible(total > 0);
    // One decimal is kept, so 72.46 reads "Utilization: 72.5%". The second percent sign in the
    // pattern is plain text.
    m_percentLabel->setText(QStringLiteral("Utilization: %1%").arg(p, 0, 'f', 1));
    AppStyleSheet::setState(m_percentLabel, "ink", tone);
    m_figuresLabel->setText(
        QStringLiteral("%1 / %2 %3")
            .arg(QString::number(used, 'f', 1), QString::number(total, 'f', 1), m_unit));
    // The label may show more than 100, the bar may not: QProgressBar ignores a value outside its
    // range and would keep the old one. So 130 fills the bar, and 79.9 is cut to 79.
    m_bar->setValue(int(std::clamp(p, 0.0, 100.0)));
    m_bar->setProperty("look", "capacityBar");
    AppStyleSheet::setState(m_bar, "tone", tone);
    m_legend->setText(
        QStringLiteral("Warning: %1%    Critical: %2%")
            .arg(QString::number(m_warning, 'f', 0), QString::number(m_critical, 'f', 0)));
}

void WindowMaterialCenterManagement::deleteSelectedMaterialCenter()
{
    // With nothing selected the call ends in the log and changes nothing. Otherwise the base class
    // takes over, with the description's callbacks.
    if (!selected()) {
        Console::print("🗑️ Delete function called");
        Console::failure("No material center selected for deletion");
        return;
    }
    deleteSelected();
}

} // namespace torvane
