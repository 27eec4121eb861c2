/*
 * Connects the category form and list to the category service by way of the base screen. The
 * constructor passes the result of description() to open(), which gives the base the callbacks for
 * loading, filtering, saving and deleting. The base deals in generic rows and the service in
 * CategoryModel, so data is converted at that border in both directions. buildForm() and
 * buildList() create the widgets; refreshForm() and fillList() later bring them in line with the
 * base's state (editing, saving, loading, search text) and depend on the widgets being there.
 */
#include "ui/masters/window_category_management.h"

#include "core/console.h"
#include "services/masters/category_master_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_frame.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Pages of the list area, by what the latest load gave.
enum ListPage { Loading = 0, NoCategories = 1, NoMatch = 2, Table = 3 };

// Makes the text pages of the list area. Callers may pass a null parent, because a QStackedWidget
// takes ownership of each page added to it.
QLabel *centered(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The list's row of a category; its description is null where the category has none.
Row categoryRow(const CategoryModel &category)
{
    return {{"id", category.id}, {"name", category.name},
        {"description", category.description ? QVariant(*category.description) : QVariant()},
        {"createdAt", category.createdAt ? QVariant(*category.createdAt) : QVariant()}};
}

// The reverse of categoryRow(): a null description or creation time becomes nullopt, so a category
// keeps its "none" on the way to a row and back.
CategoryModel categoryOf(const Row &row)
{
    // Captures the row by reference, which is fine as the lambda is used only inside this
    // function.
    const auto text = [&row](const char *key) {
        const QVariant v = row.value(key);
        return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    };
    return {row.value("id").toString(), row.value("name").toString(), text("description"),
        text("createdAt")};
}

// Order is kept, so whatever order the service returns is the order the list receives.
RowList categoryRows(const QList<CategoryModel> &categories)
{
    RowList rows;
    for (const CategoryModel &category : categories)
        rows << categoryRow(category);
    return rows;
}

// Builds fresh models from the rows; changing them does not change the rows they came from.
QList<CategoryModel> categoriesOf(const RowList &rows)
{
    QList<CategoryModel> categories;
    for (const Row &row : rows)
        categories << categoryOf(row);
    return categories;
}

} // namespace

WindowCategoryManagement::WindowCategoryManagement(const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Connected before open(), so a load that ends at any time from then on is passed on as
    // categoriesLoaded. Opening from this constructor also matters: virtual calls made from a base
    // constructor would not reach the overrides of this class.
    connect(this, &MasterListFormScreen::loaded, this, &WindowCategoryManagement::categoriesLoaded);
    open(description());
}

MasterScreenDescription WindowCategoryManagement::description()
{
    using Service = CategoryMasterService;
    // Copied into the callbacks below, which outlive this function; a reference to this local
    // would dangle.
    const Row org = organization();
    MasterScreenPhrases say;
    // Replaces a long service error by a short one: an error text containing "ValidationException"
    // is shown as "Failed to save category: Invalid data", while other texts are shown as they
    // came.
    say.saveFailed = [](bool, const QString &error) {
        return QStringLiteral("Failed to save category: %1")
            .arg(error.contains("ValidationException") ? QStringLiteral("Invalid data") : error);
    };
    say.deleteTitle = QStringLiteral("Delete Category");
    say.deleteQuestion
        = QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.");
    say.deleteFailed = QStringLiteral("Failed to delete category: ");
    // Saves and deletions are written to the console when they fail.
    const auto noted = [](const char *what, const auto &call) {
        // Works for calls that return an answer and for calls that return nothing, since returning
        // a void expression is allowed here. The exception is thrown on after it is printed;
        // swallowing it would make a failed save or deletion look like a success to the caller.
        try {
            return call();
        } catch (const std::exception &error) {
            Console::print(QString(what).arg(QString::fromUtf8(error.what())));
            throw;
        }
    };
    // Serves both adding and updating. With no row in editing a category is created, otherwise the
    // one with that row's id is updated.
    const auto save = [org, noted](const std::optional<Row> &editing, const Row &values) {
        return noted("Error saving category: %1", [&]() -> MasterSaveAnswer {
            // The name is trimmed before both the duplicate test and the write, so "  Grains " is
            // tested and stored as "Grains". The description is passed on as typed.
            const QString name = values.value("name").toString().trimmed();
            const QString description = values.value("description").toString();
            const std::optional<QString> editingId
                = editing ? std::optional<QString>(editing->value("id").toString()) : std::nullopt;
            // Tested against the stored categories, so one added since the last load counts.
            if (Service::isDuplicate(Service::loadCategories(), name, editingId))
                return {.refusal = name};
            // Reached only when the duplicate test has passed. Either call may throw, and noted()
            // then prints the error and passes it on.
            if (editingId)
                Service::updateCategory(*editingId, name, description, org);
            else
                Service::createCategory(name, description, org);
            // An answer without a refusal means the category was saved. With a refusal nothing has
            // been written, because the test comes before both writes.
            return {};
        });
    };
    using Options = CentralizedTextField::Options;
    // These designated initializers have to follow the order in which the structure declares its
    // members, so a new entry cannot simply be added at the end.
    return {.objectName = QStringLiteral("windowCategoryManagement"),
        .layout = {.headerTitle = "Dud - Category Management", .shortTitle = "Manage Category"},
        .formTab
        = {"Add New Category", style()->standardIcon(QStyle::SP_FileDialogNewFolder), nullptr},
        .listTab
        = {"Existing Categories", style()->standardIcon(QStyle::SP_FileDialogListView), nullptr},
        .filter =
            [](const RowList &rows, const QString &search) {
                // The service filters models, so the rows are converted for the call and the
                // matches converted back.
                return categoryRows(Service::filter(categoriesOf(rows), search));
            },
        .nameKey = QStringLiteral("name"),
        .fields = {{"name",
                       Options {.label = "Category Name",
                           .hint = "Enter category name",
                           .validator =
                               [](const QString &text) {
                                   // A name made only of spaces counts as missing, which matches
                                   // the trimming done on save.
                                   return text.trimmed().isEmpty()
                                       ? QStringLiteral("Enter category name")
                                       : QString();
                               },
                           .objectName = "categoryName"}},
            {"description",
                Options {.label = "Category Description",
                    .hint = "Enter category description (optional)",
                    .objectName = "categoryDescription"}}},
        .load = [] { return categoryRows(Service::loadCategories()); },
        .refresh = [this] { refresh(); },
        .newestLoadDecides = true,
        .add = [save](const Row &values) { return save(std::nullopt, values); },
        .update = [save](const Row &editing, const Row &values) { return save(editing, values); },
        .remove = [org, noted](const Row &row) -> MasterRefusal {
            // The name is sent with the id, both taken from the row being deleted. An error leaves
            // by way of noted(), so the empty answer below is reached only after the service call
            // has returned.
            noted("Error deleting category: %1", [&] {
                Service::deleteCategory(
                    row.value("id").toString(), row.value("name").toString(), org);
            });
            return {};
        },
        // The refusal names the category that already exists.
        .showRefusal = [this](const QString &name) { showDuplicateDialog(name); },
        .phrases = say};
}

// Tries the text as a full ISO time and otherwise falls back to its first ten characters.
// "2026-12-15T02:00:00+05:30" is 20:30 UTC on the day before and so gives "2026-12-14"; the same
// text without an offset gives "2026-12-15".
QString WindowCategoryManagement::createdDate(const std::optional<QString> &createdAt)
{
    if (!createdAt || createdAt->isEmpty())
        return QStringLiteral("N/A");
    QDateTime time = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(*createdAt, Qt::ISODate);
    // Text that cannot be parsed is cut, not rejected, so the cell still shows something of the
    // stored value.
    if (!time.isValid())
        return createdAt->left(10);
    // Only a time that states its zone is converted. One without a zone is read as local time, and
    // converting it could move it to another day.
    if (time.timeSpec() == Qt::OffsetFromUTC || time.timeSpec() == Qt::UTC)
        time = time.toUTC();
    return time.date().toString(Qt::ISODate);
}

// Leaves the titles and the save button without text; refreshForm() supplies the wording, which
// depends on the mode.
QWidget *WindowCategoryManagement::buildForm()
{
    auto *page = new QWidget;
    page->setObjectName("categoryFormTab");
    auto *column = new QVBoxLayout(page);
    column->setSpacing(16);

    auto *heading = new QHBoxLayout;
    m_cancelEdit = new QPushButton("Cancel Edit", page);
    m_cancelEdit->setObjectName("cancelEditButton");
    m_cancelEdit->setFlat(true);
    m_cancelEdit->setProperty("look", "dangerText");
    // Leaves edit mode through the base, unlike the Clear button below, whose handler touches the
    // two fields alone.
    connect(m_cancelEdit, &QPushButton::clicked, this, [this] { clearEditMode(); });
    auto *titles = new QVBoxLayout;
    m_formTitle = new GlyphLabel(page);
    m_formTitle->setObjectName("categoryFormTitle");
    TextLook::set(m_formTitle, TypeScale::Size::Title, "text", true);
    m_formSubtitle = new GlyphLabel(page);
    m_formSubtitle->setObjectName("categoryFormSubtitle");
    titles->addWidget(m_formTitle);
    titles->addWidget(m_formSubtitle);
    heading->addLayout(titles, 1);
    heading->addWidget(m_cancelEdit);
    column->addLayout(heading);

    column->addWidget(new SectionBodyContainer(
        "Category Information", QIcon(), {field("name"), field("description")}, nullptr, page));

    auto *buttons = new QHBoxLayout;
    auto *clear = new QPushButton("Clear", page);
    clear->setObjectName("clearCategoryButton");
    // Does not end an edit: after Clear, the form is still bound to the category being edited, and
    // saving would update that category.
    connect(clear, &QPushButton::clicked, this, [this] {
        field("name")->setText(QString());
        field("description")->setText(QString());
    });
    m_save = new QPushButton(page);
    m_save->setObjectName("saveCategoryButton");
    // Hands the button to the base as the form's submit button, so no click handler is connected
    // here.
    useSubmitButton(m_save);
    buttons->addWidget(clear);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);
    column->addStretch();
    return page;
}

MasterListFormScreen::ListPage WindowCategoryManagement::buildList()
{
    auto *page = new QWidget;
    page->setObjectName("categoriesListTab");
    auto *column = new QVBoxLayout(page);

    auto *header = new QHBoxLayout;
    auto *title = new GlyphLabel("Existing Categories", page);
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    // The button shows a bare symbol, so the tooltip and the accessible name say what it does.
    auto *refreshButton = new QPushButton("⟳", page);
    refreshButton->setObjectName("refreshCategories");
    refreshButton->setToolTip("Refresh categories list");
    refreshButton->setAccessibleName(QStringLiteral("Refresh categories list"));
    connect(refreshButton, &QPushButton::clicked, this, &WindowCategoryManagement::refresh);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(refreshButton);
    column->addLayout(header);

    auto *searchRow = new QHBoxLayout;
    auto *search = new QLineEdit(page);
    search->setObjectName("categorySearch");
    search->setPlaceholderText("Search categories by name or description...");
    search->setClearButtonEnabled(true);
    // Each change of the text goes to the base's search, so the list is narrowed while typing.
    connect(
        search, &QLineEdit::textChanged, this, [this](const QString &text) { setSearch(text); });
    searchRow->addWidget(search);
    column->addLayout(searchRow);

    // Pages must be added in the order of the enum at the top (loading, no categories, no match,
    // table), because fillList() selects them by those numbers. A page inserted in between would
    // shift the ones after it.
    m_listState = new QStackedWidget(page);
    m_listState->setObjectName("categoryListState");
    auto *ring = new QProgressBar;
    ring->setObjectName("categoriesLoading");
    // Equal minimum and maximum turn a QProgressBar into a busy indicator, as the length of a load
    // is not known.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    auto *ringBox = new QWidget;
    auto *ringLayout = new QVBoxLayout(ringBox);
    ringLayout->addWidget(ring, 0, Qt::AlignCenter);
    m_listState->addWidget(ringBox);
    m_listState->addWidget(centered("No categories available", "noCategories", nullptr));
    // Starts empty; fillList() puts the search text into it when nothing matches.
    m_noMatch = centered(QString(), "noCategoryMatch", nullptr);
    m_listState->addWidget(m_noMatch);
    auto *tableBox = new QWidget;
    auto *tableColumn = new QVBoxLayout(tableBox);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    m_showing = new GlyphLabel(tableBox);
    m_showing->setObjectName("categoriesShowing");
    m_table = new CentralizedDataTable(tableBox);
    m_table->setObjectName("categoriesTable");
    tableColumn->addWidget(m_showing);
    tableColumn->addWidget(m_table, 1);
    m_listState->addWidget(tableBox);
    column->addWidget(m_listState, 1);
    // The table is handed over through a function that reads m_table when called, beside the page
    // and the search field.
    return {page, [this] { return m_table; }, search};
}

// Lets the base update its part first, then sets what depends on the mode.
void WindowCategoryManagement::refreshForm()
{
    MasterListFormScreen::refreshForm();
    const bool editing = isEditMode();
    m_formTitle->setText(editing ? "Edit Category" : "Create New Category");
    m_formSubtitle->setText(editing ? "Update category details and save changes"
                                    : "Add a new category with name and description");
    m_cancelEdit->setVisible(editing);
    // Saving takes precedence over the mode: during a save the button reads "..." and is disabled,
    // whether a category is being added or updated.
    m_save->setText(isSaving() ? "..." : editing ? "Update Category" : "Save Category");
    m_save->setEnabled(!isSaving());
}

QList<CategoryModel> WindowCategoryManagement::categories() const
{
    return categoriesOf(rows());
}

QList<CategoryModel> WindowCategoryManagement::filteredCategories() const
{
    return categoriesOf(filteredRows());
}

// Picks one of the four pages. The order of the tests matters: loading comes first, then an empty
// list, then a search without matches, so that an empty list is not reported as a failed search.
void WindowCategoryManagement::fillList()
{
    const RowList shown = filteredRows();
    if (isLoading()) {
        m_listState->setCurrentIndex(Loading);
        return;
    }
    if (rows().isEmpty()) {
        m_listState->setCurrentIndex(NoCategories);
        return;
    }
    if (shown.isEmpty()) {
        m_noMatch->setText(QStringLiteral("No categories found for \"%1\"").arg(searchText()));
        m_listState->setCurrentIndex(NoMatch);
        return;
    }
    // The count appears only while searching, for example "Showing 3 of 12 categories".
    m_showing->setVisible(!searchText().isEmpty());
    m_showing->setText(
        QStringLiteral("Showing %1 of %2 categories").arg(shown.size()).arg(rows().size()));
    // The column functions change only the displayed text. The rows keep their stored values, and
    // those are what the edit and delete actions receive.
    CentralizedDataTable::Config config;
    config.columns = {
        {"Name", "name", 3},
        {"Description", "description", 4, false,
            [](const QVariant &v) {
                return v.toString().isEmpty() ? QStringLiteral("No description") : v.toString();
            }},
        {"Created At", "createdAt", 2, false,
            [](const QVariant &v) {
                return createdDate(v.isNull() ? std::nullopt : std::optional(v.toString()));
            }},
        {"Category ID", "id", 2},
    };
    config.rows = shown;
    config.actions = {
        {style()->standardIcon(QStyle::SP_FileDialogDetailedView), AppTheme::Role::LinkFill,
            [this](const Row &r) { edit(r); }, "Edit"},
        {style()->standardIcon(QStyle::SP_TrashIcon), AppTheme::Role::NegativeFill,
            [this](const Row &r) { remove(r); }, "Delete"},
    };
    // The table is filled before its page is brought to the front.
    m_table->setConfig(config);
    m_listState->setCurrentIndex(Table);
}

// Used by the screen's refresh callback and by the button above the list. The frame is marked as
// refreshing before the load is requested.
void WindowCategoryManagement::refresh()
{
    frame()->setRefreshing(true);
    load();
    frame()->endRefreshingLater();
}

void WindowCategoryManagement::showDuplicateDialog(const QString &name)
{
    auto *content = new QWidget;
    content->setObjectName("duplicateCategoryDialog");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    auto *title = new GlyphLabel("Category Already Exists!", content);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title);
    column->addWidget(new GlyphLabel(QStringLiteral("\"%1\"").arg(name), content));
    column->addWidget(new GlyphLabel(
        "A category with this name already exists. Please choose a different name.", content));
    auto *ok = new QPushButton("Got It!", content);
    ok->setObjectName("gotItButton");
    // The sheet does not exist yet while the content is being built, so it is looked up from the
    // content at the moment of the click.
    connect(ok, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    column->addWidget(ok, 0, Qt::AlignRight);
    BottomSheet::open(this, content, {.placement = BottomSheet::Placement::Center});
}

// Converts the model to a row and then takes the same path as the list's Edit action.
void WindowCategoryManagement::editCategory(const CategoryModel &category)
{
    edit(categoryRow(category));
}

// Goes through the base's remove(), like the list's Delete action, and does not call the service
// directly.
void WindowCategoryManagement::deleteCategory(const CategoryModel &category)
{
    remove(categoryRow(category));
}

} // namespace torvane
