/*
 * Sets up the bill sundry screen on top of MasterListFormScreen: it hands the base a description
 * made of fields, phrases and service calls, and builds the parts that are special to this screen.
 * Two pieces of state are kept here. m_isPositive is the sign chosen in the form and travels to
 * the service as the value "positive"; m_originFilter narrows the list together with the search
 * text. A change to either is followed by refreshForm() or refreshList(), which bring the widgets
 * back in line with the state.
 */
#include "ui/masters/window_billsundry_management.h"

#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "services/masters/bill_sundry_master_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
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

// The keys "name" and "description" tie three places together: this list, field() in arrangeForm()
// and the row read by the add and update calls. Rename one and the others must follow.
QList<MasterFormField> sundryFields()
{
    CentralizedTextField::Options name;
    name.label = QStringLiteral("Bill Sundry Name *");
    name.hint = QStringLiteral("Enter bill sundry name (e.g., Discount, Tax)");
    name.objectName = QStringLiteral("billSundryNameField");
    // A name of spaces alone counts as missing. An empty result means that the text is accepted.
    name.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Enter bill sundry name") : QString();
    };
    CentralizedTextField::Options description;
    description.label = QStringLiteral("Description *");
    description.hint
        = QStringLiteral("Enter description (e.g., Percentage discount on total bill)");
    description.maxLines = 3;
    description.objectName = QStringLiteral("billSundryDescriptionField");
    description.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Enter description") : QString();
    };
    return {{"name", name}, {"description", description}};
}

QList<TableColumnConfig> sundryColumns()
{
    TableColumnConfig type
        = MasterWidgets::column(QStringLiteral("Type"), QStringLiteral("type"), 2);
    // The chip goes by isPositive, whereas the form takes its sign from the row's "type", so a row
    // needs both, and in agreement. Without isPositive it shows as negative.
    type.rowChip = [](const Row &row) {
        const bool positive = row.value(QStringLiteral("isPositive")).toBool();
        return MasterWidgets::chip(
            positive ? QStringLiteral("Positive (+)") : QStringLiteral("Negative (-)"),
            positive ? AppTheme::Role::SuccessFill : AppTheme::Role::NegativeFill);
    };
    TableColumnConfig group
        = MasterWidgets::column(QStringLiteral("Group Account"), QStringLiteral("groupAccount"), 2);
    group.rowChip = [](const Row &row) {
        return MasterWidgets::chip(
            row.value(QStringLiteral("groupAccount")).toString(), AppTheme::Role::BrandText);
    };
    TableColumnConfig kind
        = MasterWidgets::column(QStringLiteral("Account Type"), QStringLiteral("accountType"), 2);
    kind.rowChip = [](const Row &row) {
        return MasterWidgets::chip(
            row.value(QStringLiteral("accountType")).toString(), AppTheme::Role::Accent);
    };
    return {MasterWidgets::column(QStringLiteral("Name"), QStringLiteral("name"), 3), type,
        MasterWidgets::column(QStringLiteral("Description"), QStringLiteral("description"), 4),
        group, kind};
}

} // namespace

WindowBillsundryManagement::WindowBillsundryManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Passes the base's signal on under this screen's own name. Connected before open(), so that a
    // load started there is not missed.
    connect(
        this, &MasterListFormScreen::loaded, this, &WindowBillsundryManagement::billSundriesLoaded);
    // Called here and not in the base constructor, because virtual calls reach this class's
    // overrides only once the base has been constructed.
    open(description());
}

// Gathers what the base needs to run the screen. Many of the entries are lambdas that run later
// and read the members at that time, so the filter and the sign are current at each call.
MasterScreenDescription WindowBillsundryManagement::description()
{
    MasterScreenPhrases say;
    say.submit = QStringLiteral("Add Bill Sundry");
    say.submitEditing = QStringLiteral("Update Bill Sundry");
    say.formTitle = QStringLiteral("Create New Bill Sundry");
    say.editTitle = QStringLiteral("Edit Bill Sundry");
    say.formSubtitle = QStringLiteral("Add a new bill sundry with complete details");
    say.editSubtitle = QStringLiteral("Update bill sundry details and save changes");
    // An edited row selects the wording: with one, " Discount " gives Bill Sundry "Discount"
    // updated successfully!, and without one the text says added.
    say.saved = [](const std::optional<Row> &edited, const QString &name) {
        return QString(edited ? "Bill Sundry \"%1\" updated successfully!"
                              : "Bill Sundry \"%1\" added successfully!")
            .arg(name.trimmed());
    };
    // Ignores whether it was an edit; both cases share one text.
    say.saveFailed = [](bool, const QString &error) { return QStringLiteral("Error: ") + error; };
    say.deleteTitle = QStringLiteral("Delete Bill Sundry");
    // The %1 is left in place here and in the deleted text, to be filled in once the entry's name
    // is known.
    say.deleteQuestion = QStringLiteral("Are you sure you want to delete \"%1\"?");
    say.deleted = QStringLiteral("Bill Sundry \"%1\" deleted successfully");
    say.deleteFailed = QStringLiteral("Error deleting bill sundry: ");
    say.loadFailed = QStringLiteral("Error loading bill sundries: ");
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new entry cannot be put just anywhere.
    return {.objectName = QStringLiteral("windowBillsundryManagement"),
        .layout = {.headerTitle = kTitle,
            .shortTitle = QStringLiteral("Bill Sundry Management"),
            .collapsibleSidebar = true},
        .formTab = {QStringLiteral("Add New"), {}, nullptr, QStringLiteral("➕"),
            QStringLiteral("billSundryTabAddNew")},
        .listTab = {QStringLiteral("All Bill Sundries"), {}, nullptr, QStringLiteral("🧾"),
            QStringLiteral("billSundryTabAll")},
        .formObjectName = QStringLiteral("billSundryForm"),
        .formTitleObjectName = QStringLiteral("billSundryFormTitle"),
        .filter
        = [this](const RowList &rows,
              const QString &search) { return Service::filtered(rows, m_originFilter, search); },
        .nameKey = QStringLiteral("name"),
        .fields = sundryFields(),
        .values = {{"positive", [this] { return m_isPositive; },
            [this](const std::optional<Row> &row) {
                // No row means a new entry, which starts as positive. For an edit only the type
                // "addition" is positive; any other type, or none, turns the switch to negative.
                m_isPositive = !row
                    || row->value(QStringLiteral("type")).toString() == QLatin1String("addition");
            }}},
        .submitObjectName = QStringLiteral("billSundrySubmitButton"),
        .load = [] { return Service::load(); },
        .add = [](const Row &v) -> MasterSaveAnswer {
            // The row holds the two typed fields and the "positive" value registered above. The
            // texts are trimmed here because the validators trim only for their own test and leave
            // the text as it was.
            Service::add(RowValues::text(v, "name").trimmed(),
                RowValues::text(v, "description").trimmed(), v.value("positive").toBool());
            return {};
        },
        .update = [](const Row &editing, const Row &v) -> MasterSaveAnswer {
            // Unlike add, update also gets the row being edited, and it returns what the service
            // stored in the answer.
            return {.stored = Service::update(editing, RowValues::text(v, "name").trimmed(),
                        RowValues::text(v, "description").trimmed(), v.value("positive").toBool())};
        },
        .remove = [](const Row &row) -> MasterRefusal {
            // The error goes on as a std::runtime_error, so whoever catches it can rely on the
            // message but not on the original type. remove() takes out each occurrence:
            // "Exception: Exception: in use" becomes "in use".
            try {
                Service::remove(row.value(QStringLiteral("id")).toString());
            } catch (const std::exception &error) {
                // The message names what failed without the exception's own prefix.
                throw std::runtime_error(QString::fromUtf8(error.what())
                                             .remove(QStringLiteral("Exception: "))
                                             .toStdString());
            }
            return {};
        },
        .check = [](const Row &) -> MasterRefusal {
            // A text is the reason for refusing; the empty answer lets the action go ahead.
            if (!SupabaseService::isAuthenticated())
                return QStringLiteral("Error: User not authenticated");
            return {};
        },
        .phrases = say};
}

// Lays out the form around the fields and the submit button it is given. The chip, the switch and
// the hint get no state here: refreshForm() fills them in, so it must not run before these widgets
// exist.
void WindowBillsundryManagement::arrangeForm(QVBoxLayout *column, QPushButton *submit)
{
    m_editingChip = new GlyphLabel;
    m_editingChip->setObjectName("billSundryEditingChip");
    m_editingChip->setProperty("look", "editingChip");
    column->addWidget(m_editingChip, 0, Qt::AlignLeft);

    auto *typeBox = new QWidget;
    auto *typeColumn = new QVBoxLayout(typeBox);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->addWidget(new GlyphLabel(QStringLiteral("Type")));
    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(new GlyphLabel(QStringLiteral("Negative (-)")));
    // A checkable button drawn as a switch. Its knob, look and state are set in refreshForm().
    m_positive = new QPushButton;
    m_positive->setObjectName("billSundrySignSwitch");
    m_positive->setAccessibleName(QStringLiteral("Positive (+)"));
    m_positive->setCheckable(true);
    m_positive->setFixedSize(52, 28);
    // clicked passes the state after the toggle, which becomes the new sign. The setChecked() call
    // in refreshForm() does not emit clicked, so the two do not call each other in a loop.
    connect(m_positive, &QPushButton::clicked, this, [this](bool on) { setPositive(on); });
    switchRow->addWidget(m_positive);
    switchRow->addWidget(new GlyphLabel(QStringLiteral("Positive (+)")));
    switchRow->addStretch(1);
    typeColumn->addLayout(switchRow);
    m_signHint = new GlyphLabel;
    m_signHint->setObjectName("billSundrySignHint");
    m_signHint->setProperty("look", "muted");
    typeColumn->addWidget(m_signHint);

    // The sign stands beside the name in the first row, and the description has the second to
    // itself.
    QWidget *first = MasterWidgets::sideBySide(field("name"), typeBox);
    QWidget *second = MasterWidgets::sideBySide(field("description"));
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Bill Sundry Details"), {}, {first, second}));
    column->addWidget(submit);
}

// Builds the widgets once; the rows, the empty view and the selection bar are filled in by
// fillList(). The search box and the origin filter only narrow the rows already loaded, while the
// refresh button calls load() to fetch them again.
MasterListFormScreen::ListPage WindowBillsundryManagement::buildList()
{
    auto *page = new QWidget;
    page->setObjectName("billSundryList");
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    auto *filterCard = new QWidget(page);
    auto *filterColumn = new QVBoxLayout(filterCard);
    auto *filterTitle = new GlyphLabel(QStringLiteral("Filter Bill Sundries"), filterCard);
    filterTitle->setProperty("bold", true);
    filterColumn->addWidget(filterTitle);
    auto *filterRow = new QHBoxLayout;
    auto *search = new QLineEdit(filterCard);
    search->setObjectName("billSundrySearch");
    search->setPlaceholderText(QStringLiteral("Search by name or description"));
    connect(
        search, &QLineEdit::textChanged, this, [this](const QString &text) { setSearch(text); });
    m_origin = new QComboBox(filterCard);
    m_origin->setObjectName("billSundryOriginFilter");
    // Carries no data, unlike the two entries after it, and that is how the handler below
    // recognises "no filter".
    m_origin->addItem(QStringLiteral("All Types"));
    m_origin->addItem(QStringLiteral("User Created"), QStringLiteral("User"));
    m_origin->addItem(QStringLiteral("System Default"), QStringLiteral("System"));
    // Connected after the entries are added. The first addItem() moves the index from -1 to 0,
    // which would otherwise call refreshList() before the table has been made.
    connect(m_origin, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant value = m_origin->itemData(index);
        // Index 0 gives an invalid value and so no filter; index 1 gives "User" and index 2
        // "System".
        m_originFilter = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        refreshList();
    });
    auto *refresh = new QPushButton(QStringLiteral("⟳  Refresh"), filterCard);
    refresh->setObjectName("billSundryRefresh");
    MasterWidgets::setPurpleLook(refresh);
    connect(refresh, &QPushButton::clicked, this, [this] { load(); });
    filterRow->addWidget(search, 2);
    filterRow->addWidget(m_origin, 1);
    filterRow->addWidget(refresh);
    filterColumn->addLayout(filterRow);
    column->addWidget(filterCard);

    m_table = new CentralizedDataTable(page);
    m_table->setObjectName("billSundryTable");
    column->addWidget(m_table, 1);

    // Shown only while a row is selected; its two buttons act on that row.
    m_selectionBar = new QWidget(page);
    m_selectionBar->setObjectName("billSundrySelectionBar");
    auto *bar = new QHBoxLayout(m_selectionBar);
    m_selectionLabel = new GlyphLabel(m_selectionBar);
    m_selectionLabel->setObjectName("billSundrySelected");
    auto *edit = new QPushButton(QStringLiteral("✎  Edit"), m_selectionBar);
    edit->setObjectName("billSundryEdit");
    edit->setProperty("look", "lineButton");
    edit->setProperty("ink", "brand");
    auto *remove = new QPushButton(QStringLiteral("🗑  Delete"), m_selectionBar);
    remove->setObjectName("billSundryDelete");
    remove->setProperty("look", "lineButton");
    remove->setProperty("ink", "negative");
    connect(edit, &QPushButton::clicked, this, [this] { editSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelected(); });
    bar->addWidget(m_selectionLabel, 1);
    bar->addWidget(edit);
    bar->addWidget(remove);
    column->addWidget(m_selectionBar);
    return {page, [this] { return m_table; }, search, true};
}

// The texts tell an empty list from one that the filters have emptied; either the search or the
// origin counts as filtering.
QWidget *WindowBillsundryManagement::emptyView() const
{
    const bool filtering = !searchText().isEmpty() || m_originFilter.has_value();
    auto *view = new QWidget;
    view->setObjectName("billSundryEmpty");
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    auto *icon = new GlyphLabel(QStringLiteral("🧾"), view);
    icon->setProperty("textSize", "glyph");
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new GlyphLabel(filtering ? QStringLiteral("No bill sundries match your filters")
                                           : QStringLiteral("No bill sundries found"),
        view);
    title->setObjectName("billSundryEmptyTitle");
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *line
        = new GlyphLabel(filtering ? QStringLiteral("Try adjusting your search terms or filters")
                                   : QStringLiteral("Add your first custom bill sundry using "
                                                    "the \"Add New\" tab"),
            view);
    line->setObjectName("billSundryEmptyText");
    column->addWidget(line, 0, Qt::AlignHCenter);
    // Depends on the search alone. With just an origin filter set, the title says that nothing
    // matches and the button is still offered; with a search text it is left out.
    if (searchText().isEmpty()) {
        auto *add = new QPushButton(QStringLiteral("➕  Add New Bill Sundry"), view);
        add->setObjectName("billSundryEmptyAdd");
        MasterWidgets::setPurpleLook(add);
        // Index 0 is the form's tab. The tab widget is the connection's context and is captured as
        // a pointer, so the handler needs nothing from this view.
        connect(add, &QPushButton::clicked, tabs(), [tabs = tabs()] { tabs->setCurrentIndex(0); });
        column->addWidget(add, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return view;
}

// Hands the table a complete new configuration each time, with an empty view made afresh so that
// its wording suits the filters of the moment.
void WindowBillsundryManagement::fillList()
{
    CentralizedDataTable::Config c;
    c.columns = sundryColumns();
    c.rows = filteredRows();
    c.onRowTap = [this](const Row &row) { select(row); };
    c.emptyWidget = emptyView();
    m_table->setConfig(c);
    // Follows the selection on each refill. With nothing selected the old label text may remain,
    // but the hidden bar keeps it out of sight.
    m_selectionBar->setVisible(selected().has_value());
    if (selected())
        m_selectionLabel->setText(
            QStringLiteral("Selected: ") + selected()->value(QStringLiteral("name")).toString());
}

// Sets the sign and redraws the form, so the switch, its knob and the hint change together.
void WindowBillsundryManagement::setPositive(bool positive)
{
    m_isPositive = positive;
    refreshForm();
}

// Sets the filter from code and brings the box in line with it.
void WindowBillsundryManagement::setOriginFilter(const std::optional<QString> &origin)
{
    // The numbers follow the order of the entries added in buildList(). Any origin other than
    // "User" selects the third, "System Default".
    const int index = !origin ? 0 : *origin == QLatin1String("User") ? 1 : 2;
    // Called for its effect and not its result: m_origin is created in buildList(), so the page
    // must have been built before the next line uses it.
    listPage();
    m_origin->setCurrentIndex(index);
    // setCurrentIndex() signals only when the index changes. Setting the member and refreshing
    // here covers a call that leaves the index where it was.
    m_originFilter = origin;
    refreshList();
}

// Brings the form in line with the edited row and m_isPositive. It only reads the sign, so it can
// be called again at no cost to what was chosen.
void WindowBillsundryManagement::refreshForm()
{
    // The base does its share first, and this screen's own widgets follow.
    MasterListFormScreen::refreshForm();
    const std::optional<Row> &editing = editedRow();
    m_editingChip->setVisible(editing.has_value());
    // Without an edited row the chip is hidden and its text left as it is.
    if (editing)
        m_editingChip->setText(
            QStringLiteral("Editing: ") + editing->value(QStringLiteral("name")).toString());
    // Needed when the sign changes without a click, as when an entry is opened for editing; the
    // button would otherwise keep its former state.
    m_positive->setChecked(m_isPositive);
    // The knob sits on the side of the sign in force.
    m_positive->setText(m_isPositive ? QStringLiteral("     ●") : QStringLiteral("●     "));
    m_positive->setProperty("look", "signSwitch");
    // The visible text is only a dot among spaces, so the accessible name is what tells a screen
    // reader which sign is set.
    m_positive->setAccessibleName(
        m_isPositive ? QStringLiteral("Positive sign") : QStringLiteral("Negative sign"));
    AppStyleSheet::setState(m_positive, "on", m_isPositive);
    // Spells out the effect of the sign on the bill's total, which the switch alone does not say.
    m_signHint->setText(m_isPositive ? QStringLiteral("This will add to the total amount")
                                     : QStringLiteral("This will subtract from the total amount"));
}

} // namespace torvane
