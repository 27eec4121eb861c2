#include "ui/gst/tax_management.h"

#include "services/gst/tax_account_service.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

TableColumnConfig taxColumn(const char *label, const char *key, int flex, const QString &absent)
{
    TableColumnConfig c = MasterWidgets::column(label, key, flex);
    c.formatter
        = [absent](const QVariant &v) { return v.toString().isEmpty() ? absent : v.toString(); };
    return c;
}

QList<TableColumnConfig> taxColumns()
{
    TableColumnConfig rate = MasterWidgets::column("Tax Rate", "tax_rate", 2, true);
    rate.fontWeight = QFont::DemiBold;
    rate.formatter = [](const QVariant &v) {
        return (v.toString().isEmpty() ? QStringLiteral("0.0") : v.toString()) + u'%';
    };
    return {taxColumn("Account Name", "account_name", 3, "Unknown"),
        taxColumn("Account Type", "account_type", 2, "N/A"),
        taxColumn("Group", "group_account", 2, "N/A"), rate,
        taxColumn("GST Nature", "gst_nature", 2, "N/A"),
        taxColumn("GST Type", "gst_type", 2, "N/A")};
}

CentralizedTextField *taxField(const QString &label, const QString &hint, const QString &name)
{
    CentralizedTextField::Options o;
    o.label = label;
    o.hint = hint;
    o.objectName = name;
    return new CentralizedTextField(o);
}

} // namespace

TaxManagement::TaxManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("taxManagement");
    m_list = new CentralizedExistingTab({});
    m_list->setObjectName("taxListTab");
    auto *frame = new MasterFrame(organization,
        {.headerTitle = kTitle, .shortTitle = QStringLiteral("Tax Management")},
        {QStringLiteral("Add Tax"), {}, buildForm(), QStringLiteral("➕"),
            QStringLiteral("taxTabAdd")},
        {QStringLiteral("Tax Accounts"), {}, m_list, QStringLiteral("📋"),
            QStringLiteral("taxTabList")},
        this);
    m_tabs = frame->tabPages();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    refreshForm();
    refreshList();
    load();
}

void TaxManagement::registerDestination()
{
    DestinationRegistry::registerDestination("TaxManagement",
        [](const DestinationArgs &args) { return new TaxManagement(args.organization); });
}

QWidget *TaxManagement::buildForm()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_name = taxField("Tax Name", "Tax Name", "taxNameField");
    m_rate = taxField("Tax Rate", "Add Tax Rate", "taxRateField");
    m_description = taxField("Description", "Description", "taxDescriptionField");
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    for (CentralizedTextField *f : {m_name, m_rate, m_description})
        row->addWidget(f, 1);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Invoice Details"), {}, {fields}));

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("taxCancelButton");
    connect(cancel, &QPushButton::clicked, this, [this] { clearEditMode(); });
    m_submit = MasterWidgets::submitButton("taxSaveButton", page);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_submit, 2);
    column->addLayout(buttons);
    column->addStretch(1);
    return page;
}

RowList TaxManagement::filteredTaxAccounts() const
{
    return MasterWidgets::rowsHolding(
        m_taxAccounts, m_searchQuery, {"account_name", "group_account", "gst_nature", "gst_type"});
}

void TaxManagement::setSearch(const QString &text)
{
    m_searchQuery = text;
    refreshList();
}

void TaxManagement::load()
{
    m_isLoading = true;
    refreshList();
    runAsync(
        this, [] { return TaxAccountService::load(); },
        [this](const AsyncResult<RowList> &result) {
            m_taxAccounts = result.valueOr({});
            m_isLoading = false;
            refreshList();
            emit taxAccountsLoaded();
        });
}

void TaxManagement::refreshList()
{
    ExistingTabConfig c;
    c.title = QStringLiteral("Tax Management");
    c.subtitle = QStringLiteral("Manage and track all your tax accounts");
    c.columns = taxColumns();
    c.rows = filteredTaxAccounts();
    c.isLoading = m_isLoading;
    c.actions = MasterWidgets::editDeleteActions(
        [this](const Row &row) { editTax(row); }, [this](const Row &row) { deleteTax(row); });
    c.onRefresh = [this] { load(); };
    c.searchHint = QStringLiteral("Search by account name, group, or GST details...");
    c.onSearch = [this](const QString &text) { setSearch(text); };
    m_list->setConfig(c);
}

void TaxManagement::refreshForm()
{
    m_submit->setEnabled(!m_isSaving);
    m_submit->setText(m_isSaving ? QStringLiteral("Saving...") : QStringLiteral("Save Tax"));
}

void TaxManagement::clearEditMode()
{
    m_editing.reset();
    for (CentralizedTextField *f : {m_name, m_rate, m_description})
        f->setText({});
    refreshForm();
}

void TaxManagement::editTax(const Row &row)
{
    m_editing = row;
    m_name->setText(row.value("account_name").toString());
    m_rate->setText(row.value("tax_rate").toString());
    m_description->setText(row.value("description").toString());
    m_tabs->setCurrentIndex(0);
    MessageComponent::success(this, QStringLiteral("Tax loaded for editing: ") + m_name->text());
}

void TaxManagement::submit()
{
    if (m_isSaving)
        return;
    m_isSaving = true;
    refreshForm();
    const QString name = m_name->text();
    const QString rate = m_rate->text();
    const QString description = m_description->text();
    const std::optional<Row> editing = m_editing;
    runAsync(
        this,
        [editing, name, rate, description] {
            if (editing)
                TaxAccountService::update(*editing, name, rate, description);
            else
                TaxAccountService::add(name, rate, description);
        },
        [this, updating = editing.has_value()](const AsyncResult<void> &result) {
            m_isSaving = false;
            refreshForm();
            if (!result.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Error %1 tax: %2")
                        .arg(updating ? "updating" : "adding", result.error()));
            } else {
                MessageComponent::success(this,
                    updating ? QStringLiteral("Tax updated successfully")
                             : QStringLiteral("Tax added successfully"));
                clearEditMode();
                m_tabs->setCurrentIndex(1);
                load();
            }
            emit actionFinished();
        });
}

void TaxManagement::deleteTax(const Row &row)
{
    const QString name = row.value("account_name").toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Tax"),
        QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.")
            .arg(name),
        [this, name] {
            runAsync(
                this, [name] { TaxAccountService::remove(name); },
                [this, name](const AsyncResult<void> &result) {
                    if (result.ok()) {
                        MessageComponent::success(
                            this, QStringLiteral("Tax \"%1\" deleted successfully").arg(name));
                        load();
                    } else {
                        MessageComponent::error(
                            this, QStringLiteral("Error deleting tax: ") + result.error());
                    }
                    emit actionFinished();
                });
        });
}

} // namespace torvane
