#include "ui/gst/window_gst_account_management.h"

#include "cloud/client/supabase_service.h"
#include "services/gst/centralized_gst_service.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/section_body_container.h"

#include <QVBoxLayout>

namespace torvane {

namespace {

QString orText(const QVariant &value, const QString &fallback)
{
    const QString text = value.toString();
    return text.isEmpty() ? fallback : text;
}

QList<TableColumnConfig> rateColumns()
{
    TableColumnConfig name = MasterWidgets::column("Account Name", "name", 3);
    name.formatter = [](const QVariant &v) { return orText(v, "Unknown"); };
    TableColumnConfig rate = MasterWidgets::column("GST Rate", "rate", 2, true);
    rate.fontWeight = QFont::DemiBold;
    rate.formatter = [](const QVariant &v) { return orText(v, "0") + u'%'; };
    TableColumnConfig type = MasterWidgets::column("GST Type", "gst_type", 2);
    type.formatter = [](const QVariant &v) { return orText(v, "—"); };
    TableColumnConfig account = MasterWidgets::column("Account Type", "account_type", 2);
    account.formatter = [](const QVariant &v) { return orText(v, "User"); };
    return {name, rate, type, account};
}

} // namespace

WindowGstAccountManagement::WindowGstAccountManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowGstAccountManagement");
    m_list = new CentralizedExistingTab({});
    m_list->setObjectName("gstRateListTab");
    auto *frame = new MasterFrame(organization,
        {.headerTitle = kTitle, .shortTitle = QStringLiteral("GST Management")},
        {QStringLiteral("Add GST"), {}, buildForm(), QStringLiteral("➕"),
            QStringLiteral("gstTabAdd")},
        {QStringLiteral("GST List"), {}, m_list, QStringLiteral("📋"), QStringLiteral("gstTabList")},
        this);
    m_tabs = frame->tabPages();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    refreshForm();
    refreshList();
    load();
}

void WindowGstAccountManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        "WindowGstAccountManagement", [](const DestinationArgs &args) {
            return new WindowGstAccountManagement(args.organization);
        });
}

QWidget *WindowGstAccountManagement::buildForm()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    CentralizedTextField::Options name;
    name.label = QStringLiteral("Account Name *");
    name.hint = QStringLiteral("Enter account name");
    name.objectName = QStringLiteral("gstNameField");
    name.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Enter account name") : QString();
    };
    m_name = new CentralizedTextField(name);
    CentralizedTextField::Options rate;
    rate.label = QStringLiteral("GST Rate");
    rate.hint = QStringLiteral("Enter GST rate");
    rate.objectName = QStringLiteral("gstRateField");
    rate.inputHints = Qt::ImhFormattedNumbersOnly;
    rate.validator = [](const QString &text) {
        return CentralizedGSTService::rateError(text).value_or(QString());
    };
    m_rate = new CentralizedTextField(rate);
    CentralizedTextField::Options type;
    type.label = QStringLiteral("GST Type");
    type.hint = QStringLiteral("Select GST type");
    type.readOnly = true;
    type.objectName = QStringLiteral("gstTypeField");
    type.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, QColor(0x75, 0x75, 0x75));
    type.onTap = [this] {
        QVariantList items;
        for (const QString &t : kGstTypes)
            items.append(t);
        GenericSelectionBottomSheet::show(
            this, [](const QVariant &v) { return v.toString(); },
            [](const QVariant &) { return QString(); }, items,
            [this](const QVariant &v) { setGstType(v.toString()); },
            m_gstType ? std::optional<QVariant>(*m_gstType) : std::nullopt,
            QStringLiteral("GST Type"));
    };
    m_type = new CentralizedTextField(type);
    m_submit = MasterWidgets::submitButton("gstSaveButton", page);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(new SectionBodyContainer(QStringLiteral("GST Details"), {},
        {MasterWidgets::sideBySide(m_name, m_rate), MasterWidgets::sideBySide(m_type, m_submit)}));
    column->addStretch(1);
    return page;
}

RowList WindowGstAccountManagement::filteredRates() const
{
    return MasterWidgets::rowsHolding(m_rates, m_searchQuery, {"name", "rate", "gst_type"});
}

void WindowGstAccountManagement::setGstType(const std::optional<QString> &type)
{
    m_gstType = type;
    m_type->setText(type.value_or(QString()));
}

void WindowGstAccountManagement::setSearch(const QString &text)
{
    m_searchQuery = text;
    refreshList();
}

void WindowGstAccountManagement::load()
{
    m_isLoading = true;
    refreshList();
    runAsync(
        this, [] { return CentralizedGSTService::getGstRates(); },
        [this](const AsyncResult<RowList> &result) {
            m_rates = result.valueOr({});
            m_isLoading = false;
            refreshList();
            emit ratesLoaded();
        });
}

void WindowGstAccountManagement::refreshList()
{
    ExistingTabConfig c;
    c.title = QStringLiteral("GST Account Management");
    c.subtitle = QStringLiteral("Manage and track all your GST accounts");
    c.columns = rateColumns();
    c.rows = filteredRates();
    c.isLoading = m_isLoading;
    c.actions = MasterWidgets::editDeleteActions(
        [this](const Row &row) { editRate(row); }, [this](const Row &row) { deleteRate(row); });
    c.onRefresh = [this] { load(); };
    c.searchHint = QStringLiteral("Search by account name, rate, or GST type...");
    c.onSearch = [this](const QString &text) { setSearch(text); };
    m_list->setConfig(c);
}

void WindowGstAccountManagement::refreshForm()
{
    m_submit->setEnabled(!m_isSaving);
    m_submit->setText(m_isSaving ? QStringLiteral("Saving...") : QStringLiteral("Save Tax"));
}

void WindowGstAccountManagement::clearEditMode()
{
    m_editing.reset();
    setGstType(std::nullopt);
    m_name->setText({});
    m_rate->setText({});
    refreshForm();
}

void WindowGstAccountManagement::editRate(const Row &row)
{
    m_editing = row;
    m_name->setText(row.value("name").toString());
    m_rate->setText(row.value("rate").toString());
    const QString type = row.value("gst_type").toString();
    setGstType(type.isEmpty() ? std::nullopt : std::optional<QString>(type));
    m_tabs->setCurrentIndex(0);
    MessageComponent::success(
        this, QStringLiteral("GST Account loaded for editing: ") + m_name->text());
}

void WindowGstAccountManagement::submit()
{
    const bool nameOk = m_name->validate();
    if (!m_rate->validate() || !nameOk || m_isSaving)
        return;
    m_isSaving = true;
    refreshForm();
    const Row record {{"rate_name", m_name->text().trimmed()},
        {"rate_percentage", m_rate->text().trimmed().toDouble()}, {"is_default", 0},
        {"account_type", "User"}, {"gst_type", m_gstType.value_or(QString())}};
    const std::optional<QVariant> id
        = m_editing ? std::optional<QVariant>(m_editing->value("id")) : std::nullopt;
    runAsync(
        this,
        [record, id] {
            if (id)
                CentralizedGSTService::updateGstRate(*id, record);
            else
                CentralizedGSTService::addGstRate(record);
        },
        [this, editing = id.has_value()](const AsyncResult<void> &result) {
            m_isSaving = false;
            refreshForm();
            if (!result.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Error %1 GST account: %2")
                        .arg(editing ? "updating" : "adding", result.error()),
                    4000);
            } else {
                MessageComponent::success(this,
                    editing ? QStringLiteral("GST Account updated successfully")
                            : QStringLiteral("GST Account added successfully"),
                    4000);
                clearEditMode();
                m_tabs->setCurrentIndex(1);
                load();
            }
            emit actionFinished();
        });
}

void WindowGstAccountManagement::deleteRate(const Row &row)
{
    const QString name = row.value("name").toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete GST Account"),
        QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.")
            .arg(name),
        [this, name, id = row.value("id")] {
            runAsync(
                this, [id] { CentralizedGSTService::deleteGstRate(id); },
                [this, name](const AsyncResult<void> &result) {
                    if (result.ok()) {
                        MessageComponent::success(this,
                            QStringLiteral("GST Account \"%1\" deleted successfully").arg(name));
                        load();
                    } else {
                        MessageComponent::error(
                            this, QStringLiteral("Error deleting GST account: ") + result.error());
                    }
                    emit actionFinished();
                });
        });
}

} // namespace torvane
