#include "ui/masters/window_billsundry_management.h"

#include "cloud/client/supabase_service.h"
#include "services/masters/bill_sundry_master_service.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Service = BillSundryMasterService;

} // namespace

WindowBillsundryManagement::WindowBillsundryManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowBillsundryManagement");
    auto *frame = new MasterFrame(organization,
        {.headerTitle = kTitle,
            .shortTitle = QStringLiteral("Bill Sundry Management"),
            .collapsibleSidebar = true},
        {QStringLiteral("Add New"), {}, buildForm(), QStringLiteral("➕"),
            QStringLiteral("billSundryTabAddNew")},
        {QStringLiteral("All Bill Sundries"), {}, buildList(), QStringLiteral("🧾"),
            QStringLiteral("billSundryTabAll")},
        this);
    m_tabs = frame->tabPages();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    refreshForm();
    refreshList();

    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_table; };
    MasterScreenHooks hooks;
    hooks.onOpen = {[this] { loadAllBillSundries(); }};
    hooks.onAdd = L::openForm(m_tabs, [this] { clearEditMode(); });
    hooks.onSave = [this] { submit(); };
    hooks.onEdit = L::onHighlightedRow(table, [this](const Row &row) {
        selectBillSundry(row);
        editSelectedBillSundry();
    });
    hooks.onDelete = L::onHighlightedRow(table, [this](const Row &row) {
        selectBillSundry(row);
        deleteSelectedBillSundry();
    });
    hooks.onRefresh = [this] { loadAllBillSundries(); };
    hooks.onSearch = L::openSearch(m_tabs, [this] { return m_search; });
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
}

QWidget *WindowBillsundryManagement::buildForm()
{
    auto *page = new QWidget;
    page->setObjectName("billSundryForm");
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_formTitle = MasterWidgets::formTitle("billSundryFormTitle", page);
    m_formSubtitle = MasterWidgets::formSubtitle({}, page);
    m_editingChip = new QLabel(page);
    m_editingChip->setObjectName("billSundryEditingChip");
    m_editingChip->setStyleSheet(QStringLiteral(
        "color:#E65100;background:#FFF3E0;border-radius:8px;padding:4px 10px;font-weight:600;"));
    column->addWidget(m_formTitle);
    column->addWidget(m_formSubtitle);
    column->addWidget(m_editingChip, 0, Qt::AlignLeft);

    CentralizedTextField::Options name;
    name.label = QStringLiteral("Bill Sundry Name *");
    name.hint = QStringLiteral("Enter bill sundry name (e.g., Discount, Tax)");
    name.objectName = QStringLiteral("billSundryNameField");
    name.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Enter bill sundry name") : QString();
    };
    m_name = new CentralizedTextField(name);
    CentralizedTextField::Options description;
    description.label = QStringLiteral("Description *");
    description.hint
        = QStringLiteral("Enter description (e.g., Percentage discount on total bill)");
    description.maxLines = 3;
    description.objectName = QStringLiteral("billSundryDescriptionField");
    description.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Enter description") : QString();
    };
    m_description = new CentralizedTextField(description);

    auto *typeBox = new QWidget;
    auto *typeColumn = new QVBoxLayout(typeBox);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->addWidget(new QLabel(QStringLiteral("Type")));
    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(new QLabel(QStringLiteral("Negative (-)")));
    m_positive = new QPushButton;
    m_positive->setObjectName("billSundrySignSwitch");
    m_positive->setCheckable(true);
    m_positive->setFixedSize(52, 28);
    connect(m_positive, &QPushButton::clicked, this, [this](bool on) { setPositive(on); });
    switchRow->addWidget(m_positive);
    switchRow->addWidget(new QLabel(QStringLiteral("Positive (+)")));
    switchRow->addStretch(1);
    typeColumn->addLayout(switchRow);
    m_signHint = new QLabel;
    m_signHint->setObjectName("billSundrySignHint");
    m_signHint->setStyleSheet(QStringLiteral("color:#757575;"));
    typeColumn->addWidget(m_signHint);

    QWidget *first = MasterWidgets::sideBySide(m_name, typeBox);
    QWidget *second = MasterWidgets::sideBySide(m_description);
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Bill Sundry Details"), {}, {first, second}));

    m_submit = MasterWidgets::submitButton("billSundrySubmitButton", page);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(m_submit);
    column->addStretch(1);
    return page;
}

QWidget *WindowBillsundryManagement::buildList()
{
    auto *page = new QWidget;
    page->setObjectName("billSundryList");
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    auto *filterCard = new QWidget(page);
    auto *filterColumn = new QVBoxLayout(filterCard);
    auto *filterTitle = new QLabel(QStringLiteral("Filter Bill Sundries"), filterCard);
    filterTitle->setStyleSheet(QStringLiteral("font-weight:700;"));
    filterColumn->addWidget(filterTitle);
    auto *filterRow = new QHBoxLayout;
    m_search = new QLineEdit(filterCard);
    m_search->setObjectName("billSundrySearch");
    m_search->setPlaceholderText(QStringLiteral("Search by name or description"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchQuery = text;
        refreshList();
    });
    m_origin = new QComboBox(filterCard);
    m_origin->setObjectName("billSundryOriginFilter");
    m_origin->addItem(QStringLiteral("All Types"));
    m_origin->addItem(QStringLiteral("User Created"), QStringLiteral("User"));
    m_origin->addItem(QStringLiteral("System Default"), QStringLiteral("System"));
    connect(m_origin, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant value = m_origin->itemData(index);
        m_originFilter = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        refreshList();
    });
    auto *refresh = new QPushButton(QStringLiteral("⟳  Refresh"), filterCard);
    refresh->setObjectName("billSundryRefresh");
    refresh->setStyleSheet(MasterWidgets::purpleButtonStyle());
    connect(refresh, &QPushButton::clicked, this, [this] { loadAllBillSundries(); });
    filterRow->addWidget(m_search, 2);
    filterRow->addWidget(m_origin, 1);
    filterRow->addWidget(refresh);
    filterColumn->addLayout(filterRow);
    column->addWidget(filterCard);

    m_table = new CentralizedDataTable(page);
    m_table->setObjectName("billSundryTable");
    column->addWidget(m_table, 1);

    m_selectionBar = new QWidget(page);
    m_selectionBar->setObjectName("billSundrySelectionBar");
    auto *bar = new QHBoxLayout(m_selectionBar);
    m_selectionLabel = new QLabel(m_selectionBar);
    m_selectionLabel->setObjectName("billSundrySelected");
    auto *edit = new QPushButton(QStringLiteral("✎  Edit"), m_selectionBar);
    edit->setObjectName("billSundryEdit");
    edit->setStyleSheet(QStringLiteral("QPushButton{color:#7C3AED;border:1px solid #7C3AED;"
                                       "border-radius:8px;padding:6px 14px;}"));
    auto *remove = new QPushButton(QStringLiteral("🗑  Delete"), m_selectionBar);
    remove->setObjectName("billSundryDelete");
    remove->setStyleSheet(QStringLiteral("QPushButton{color:#F44336;border:1px solid #F44336;"
                                         "border-radius:8px;padding:6px 14px;}"));
    connect(edit, &QPushButton::clicked, this, [this] { editSelectedBillSundry(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelectedBillSundry(); });
    bar->addWidget(m_selectionLabel, 1);
    bar->addWidget(edit);
    bar->addWidget(remove);
    column->addWidget(m_selectionBar);
    return page;
}

RowList WindowBillsundryManagement::filteredBillSundries() const
{
    return Service::filtered(m_billSundries, m_originFilter, m_searchQuery);
}

void WindowBillsundryManagement::setPositive(bool positive)
{
    m_isPositive = positive;
    refreshForm();
}

void WindowBillsundryManagement::setOriginFilter(const std::optional<QString> &origin)
{
    const int index = !origin ? 0 : *origin == QLatin1String("User") ? 1 : 2;
    m_origin->setCurrentIndex(index);
    m_originFilter = origin;
    refreshList();
}

void WindowBillsundryManagement::selectBillSundry(const Row &row)
{
    m_selected = row;
    refreshList();
}

void WindowBillsundryManagement::loadAllBillSundries()
{
    runAsync(
        this, [] { return Service::load(); },
        [this](const AsyncResult<RowList> &result) {
            m_billSundries = result.valueOr({});
            if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Error loading bill sundries: ") + result.error());
            refreshList();
            emit billSundriesLoaded();
        });
}

QWidget *WindowBillsundryManagement::emptyView() const
{
    const bool filtering = !m_searchQuery.isEmpty() || m_originFilter.has_value();
    auto *view = new QWidget;
    view->setObjectName("billSundryEmpty");
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    auto *icon = new QLabel(QStringLiteral("🧾"), view);
    icon->setStyleSheet(QStringLiteral("font-size:48px;"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new QLabel(filtering ? QStringLiteral("No bill sundries match your filters")
                                       : QStringLiteral("No bill sundries found"),
        view);
    title->setObjectName("billSundryEmptyTitle");
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *line = new QLabel(filtering ? QStringLiteral("Try adjusting your search terms or filters")
                                      : QStringLiteral("Add your first custom bill sundry using "
                                                       "the \"Add New\" tab"),
        view);
    line->setObjectName("billSundryEmptyText");
    column->addWidget(line, 0, Qt::AlignHCenter);
    if (m_searchQuery.isEmpty()) {
        auto *add = new QPushButton(QStringLiteral("➕  Add New Bill Sundry"), view);
        add->setObjectName("billSundryEmptyAdd");
        add->setStyleSheet(MasterWidgets::purpleButtonStyle());
        connect(add, &QPushButton::clicked, m_tabs, [tabs = m_tabs] { tabs->setCurrentIndex(0); });
        column->addWidget(add, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return view;
}

void WindowBillsundryManagement::refreshList()
{
    CentralizedDataTable::Config c;
    TableColumnConfig type
        = MasterWidgets::column(QStringLiteral("Type"), QStringLiteral("type"), 2);
    type.cellBuilder = [](const Row &row) {
        const bool positive = row.value(QStringLiteral("isPositive")).toBool();
        return MasterWidgets::chip(
            positive ? QStringLiteral("Positive (+)") : QStringLiteral("Negative (-)"),
            positive ? QColor(0x4C, 0xAF, 0x50) : QColor(0xF4, 0x43, 0x36));
    };
    TableColumnConfig group
        = MasterWidgets::column(QStringLiteral("Group Account"), QStringLiteral("groupAccount"), 2);
    group.cellBuilder = [](const Row &row) {
        return MasterWidgets::chip(
            row.value(QStringLiteral("groupAccount")).toString(), QColor(0x7C, 0x3A, 0xED));
    };
    TableColumnConfig kind
        = MasterWidgets::column(QStringLiteral("Account Type"), QStringLiteral("accountType"), 2);
    kind.cellBuilder = [](const Row &row) {
        return MasterWidgets::chip(
            row.value(QStringLiteral("accountType")).toString(), QColor(0x21, 0x96, 0xF3));
    };
    for (TableColumnConfig *cell : {&type, &group, &kind})
        cell->useTableTextColor = false;
    c.columns = {MasterWidgets::column(QStringLiteral("Name"), QStringLiteral("name"), 3), type,
        MasterWidgets::column(QStringLiteral("Description"), QStringLiteral("description"), 4),
        group, kind};
    c.rows = filteredBillSundries();
    c.onRowTap = [this](const Row &row) { selectBillSundry(row); };
    c.emptyWidget = emptyView();
    m_table->setConfig(c);
    m_selectionBar->setVisible(m_selected.has_value());
    if (m_selected)
        m_selectionLabel->setText(
            QStringLiteral("Selected: ") + m_selected->value(QStringLiteral("name")).toString());
}

void WindowBillsundryManagement::refreshForm()
{
    const bool editing = m_editing.has_value();
    m_formTitle->setText(
        editing ? QStringLiteral("Edit Bill Sundry") : QStringLiteral("Create New Bill Sundry"));
    m_formSubtitle->setText(editing
            ? QStringLiteral("Update bill sundry details and save changes")
            : QStringLiteral("Add a new bill sundry with complete details"));
    m_editingChip->setVisible(editing);
    if (editing)
        m_editingChip->setText(
            QStringLiteral("Editing: ") + m_editing->value(QStringLiteral("name")).toString());
    m_positive->setChecked(m_isPositive);
    // The knob sits on the side of the sign in force.
    m_positive->setText(m_isPositive ? QStringLiteral("     ●") : QStringLiteral("●     "));
    m_positive->setStyleSheet(QStringLiteral("QPushButton{border-radius:14px;border:none;"
                                             "color:white;font-size:16px;background:%1;}")
                                  .arg(m_isPositive ? "#7C3AED" : "#BDBDBD"));
    m_signHint->setText(m_isPositive ? QStringLiteral("This will add to the total amount")
                                     : QStringLiteral("This will subtract from the total amount"));
    m_submit->setEnabled(!m_isSaving);
    m_submit->setText(m_isSaving ? QStringLiteral("Saving...")
            : editing            ? QStringLiteral("Update Bill Sundry")
                                 : QStringLiteral("Add Bill Sundry"));
}

void WindowBillsundryManagement::clearEditMode()
{
    m_editing.reset();
    m_isPositive = true;
    m_name->setText({});
    m_description->setText({});
    refreshForm();
}

void WindowBillsundryManagement::submit()
{
    if (m_isSaving)
        return;
    const bool nameOk = m_name->validate();
    const bool descriptionOk = m_description->validate();
    if (!nameOk || !descriptionOk)
        return;
    if (!SupabaseService::isAuthenticated()) {
        MessageComponent::error(this, QStringLiteral("Error: User not authenticated"));
        return;
    }
    m_isSaving = true;
    refreshForm();
    const QString name = m_name->text().trimmed();
    const QString description = m_description->text().trimmed();
    const bool positive = m_isPositive;
    const std::optional<Row> editing = m_editing;
    runAsync(
        this,
        [=]() -> std::optional<Row> {
            if (editing)
                return Service::update(*editing, name, description, positive);
            Service::add(name, description, positive);
            return std::nullopt;
        },
        [this, name, editing](const AsyncResult<std::optional<Row>> &result) {
            m_isSaving = false;
            if (!result.ok()) {
                refreshForm();
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                emit actionFinished();
                return;
            }
            if (editing) {
                const Row updated = *result.value();
                for (Row &row : m_billSundries) {
                    if (row.value(QStringLiteral("id")) == updated.value(QStringLiteral("id"))) {
                        row = updated;
                        break;
                    }
                }
                clearEditMode();
                refreshList();
                m_tabs->setCurrentIndex(1);
                MessageComponent::success(
                    this, QStringLiteral("Bill Sundry \"%1\" updated successfully!").arg(name));
            } else {
                clearEditMode();
                loadAllBillSundries();
                m_tabs->setCurrentIndex(1);
                MessageComponent::success(
                    this, QStringLiteral("Bill Sundry \"%1\" added successfully!").arg(name));
            }
            emit actionFinished();
        });
}

void WindowBillsundryManagement::editSelectedBillSundry()
{
    if (!m_selected)
        return;
    const Row row = *m_selected;
    m_name->setText(row.value(QStringLiteral("name")).toString());
    m_description->setText(row.value(QStringLiteral("description")).toString());
    m_isPositive = row.value(QStringLiteral("type")).toString() == QLatin1String("addition");
    m_editing = row;
    refreshForm();
    m_tabs->setCurrentIndex(0);
    m_selected.reset();
    refreshList();
}

void WindowBillsundryManagement::deleteSelectedBillSundry()
{
    if (!m_selected)
        return;
    const QString name = m_selected->value(QStringLiteral("name")).toString();
    const QString id = m_selected->value(QStringLiteral("id")).toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Bill Sundry"),
        QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name), [this, name, id] {
            runAsync(
                this, [id] { Service::remove(id); },
                [this, name](const AsyncResult<void> &result) {
                    if (!result.ok()) {
                        MessageComponent::error(this,
                            QStringLiteral("Error deleting bill sundry: ")
                                + QString(result.error()).remove(QStringLiteral("Exception: ")));
                        emit actionFinished();
                        return;
                    }
                    m_selected.reset();
                    loadAllBillSundries();
                    MessageComponent::success(
                        this, QStringLiteral("Bill Sundry \"%1\" deleted successfully").arg(name));
                    emit actionFinished();
                });
        });
}

} // namespace torvane
