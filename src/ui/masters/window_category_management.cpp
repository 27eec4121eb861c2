#include "ui/masters/window_category_management.h"

#include "core/console.h"
#include "services/masters/category_master_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/pickers/confirmation_sheet.h"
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

enum class SaveOutcome { Saved, Duplicate };

// Pages of the list area, by what the latest load gave.
enum ListPage { Loading = 0, NoCategories = 1, NoMatch = 2, Table = 3 };

QLabel *centered(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

WindowCategoryManagement::WindowCategoryManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowCategoryManagement");
    QWidget *form = buildAddNewCategoryTab();
    QWidget *list = buildExistingCategoriesTab();
    m_frame = new MasterFrame(organization,
        {.headerTitle = "Dud - Category Management", .shortTitle = "Manage Category"},
        {"Add New Category", style()->standardIcon(QStyle::SP_FileDialogNewFolder), form},
        {"Existing Categories", style()->standardIcon(QStyle::SP_FileDialogListView), list}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    refreshForm();

    using L = MasterScreenLifecycle;
    const auto table = [this] { return m_table; };
    // The table shows display rows; the actions work on the category a row stands for.
    const auto onCategory = [this](void (WindowCategoryManagement::*act)(const CategoryModel &)) {
        return [this, act](const Row &row) {
            for (const CategoryModel &category : std::as_const(m_categories))
                if (category.id == row.value("id").toString())
                    return (this->*act)(category);
        };
    };
    MasterScreenLifecycle::attach(this,
        {.onOpen = {[this] { loadCategories(); }},
            .onAdd = L::openForm(m_frame->tabPages(), [this] { cancelEdit(); }),
            .onSave = [this] { addCategory(); },
            .onEdit
            = L::onHighlightedRow(table, onCategory(&WindowCategoryManagement::editCategory)),
            .onDelete
            = L::onHighlightedRow(table, onCategory(&WindowCategoryManagement::deleteCategory)),
            .onRefresh = [this] { refresh(); },
            .onSearch = L::openSearch(m_frame->tabPages(), [this] { return m_search; }),
            .claimsBack = true});
}

QString WindowCategoryManagement::createdDate(const std::optional<QString> &createdAt)
{
    if (!createdAt || createdAt->isEmpty())
        return QStringLiteral("N/A");
    QDateTime time = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(*createdAt, Qt::ISODate);
    if (!time.isValid())
        return createdAt->left(10);
    if (time.timeSpec() == Qt::OffsetFromUTC || time.timeSpec() == Qt::UTC)
        time = time.toUTC();
    return time.date().toString(Qt::ISODate);
}

QWidget *WindowCategoryManagement::buildAddNewCategoryTab()
{
    auto *page = new QWidget;
    page->setObjectName("categoryFormTab");
    auto *column = new QVBoxLayout(page);
    column->setSpacing(16);

    auto *heading = new QHBoxLayout;
    m_cancelEdit = new QPushButton("Cancel Edit", page);
    m_cancelEdit->setObjectName("cancelEditButton");
    m_cancelEdit->setFlat(true);
    m_cancelEdit->setStyleSheet("color: #DC2626;");
    connect(m_cancelEdit, &QPushButton::clicked, this, &WindowCategoryManagement::cancelEdit);
    auto *titles = new QVBoxLayout;
    m_formTitle = new QLabel(page);
    m_formTitle->setObjectName("categoryFormTitle");
    m_formTitle->setStyleSheet("font-size: 18px; font-weight: 700;");
    m_formSubtitle = new QLabel(page);
    m_formSubtitle->setObjectName("categoryFormSubtitle");
    titles->addWidget(m_formTitle);
    titles->addWidget(m_formSubtitle);
    heading->addLayout(titles, 1);
    heading->addWidget(m_cancelEdit);
    column->addLayout(heading);

    m_name = new CentralizedTextField({.label = "Category Name",
        .hint = "Enter category name",
        .validator =
            [](const QString &text) {
                return text.trimmed().isEmpty() ? QStringLiteral("Enter category name") : QString();
            },
        .objectName = "categoryName"});
    m_description = new CentralizedTextField({.label = "Category Description",
        .hint = "Enter category description (optional)",
        .objectName = "categoryDescription"});
    column->addWidget(new SectionBodyContainer(
        "Category Information", QIcon(), {m_name, m_description}, nullptr, page));

    auto *buttons = new QHBoxLayout;
    auto *clear = new QPushButton("Clear", page);
    clear->setObjectName("clearCategoryButton");
    connect(clear, &QPushButton::clicked, this, [this] {
        m_name->setText(QString());
        m_description->setText(QString());
    });
    m_save = new QPushButton(page);
    m_save->setObjectName("saveCategoryButton");
    connect(m_save, &QPushButton::clicked, this, &WindowCategoryManagement::addCategory);
    buttons->addWidget(clear);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);
    column->addStretch();
    return page;
}

QWidget *WindowCategoryManagement::buildExistingCategoriesTab()
{
    auto *page = new QWidget;
    page->setObjectName("categoriesListTab");
    auto *column = new QVBoxLayout(page);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel("Existing Categories", page);
    title->setStyleSheet("font-size: 16px; font-weight: 700;");
    auto *refreshButton = new QPushButton("⟳", page);
    refreshButton->setObjectName("refreshCategories");
    refreshButton->setToolTip("Refresh categories list");
    connect(refreshButton, &QPushButton::clicked, this, &WindowCategoryManagement::refresh);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(refreshButton);
    column->addLayout(header);

    auto *searchRow = new QHBoxLayout;
    m_search = new QLineEdit(page);
    m_search->setObjectName("categorySearch");
    m_search->setPlaceholderText("Search categories by name or description...");
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        refreshList();
    });
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    m_listState = new QStackedWidget(page);
    m_listState->setObjectName("categoryListState");
    auto *ring = new QProgressBar;
    ring->setObjectName("categoriesLoading");
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    auto *ringBox = new QWidget;
    auto *ringLayout = new QVBoxLayout(ringBox);
    ringLayout->addWidget(ring, 0, Qt::AlignCenter);
    m_listState->addWidget(ringBox);
    m_listState->addWidget(centered("No categories available", "noCategories", nullptr));
    m_noMatch = centered(QString(), "noCategoryMatch", nullptr);
    m_listState->addWidget(m_noMatch);
    auto *tableBox = new QWidget;
    auto *tableColumn = new QVBoxLayout(tableBox);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    m_showing = new QLabel(tableBox);
    m_showing->setObjectName("categoriesShowing");
    m_table = new CentralizedDataTable(tableBox);
    m_table->setObjectName("categoriesTable");
    tableColumn->addWidget(m_showing);
    tableColumn->addWidget(m_table, 1);
    m_listState->addWidget(tableBox);
    column->addWidget(m_listState, 1);
    return page;
}

void WindowCategoryManagement::refreshForm()
{
    const bool editing = m_editingId.has_value();
    m_formTitle->setText(editing ? "Edit Category" : "Create New Category");
    m_formSubtitle->setText(editing ? "Update category details and save changes"
                                    : "Add a new category with name and description");
    m_cancelEdit->setVisible(editing);
    m_save->setText(m_saving ? "..." : editing ? "Update Category" : "Save Category");
    m_save->setEnabled(!m_saving);
}

QList<CategoryModel> WindowCategoryManagement::filteredCategories() const
{
    return CategoryMasterService::filter(m_categories, m_searchText);
}

void WindowCategoryManagement::refreshList()
{
    const QList<CategoryModel> shown = filteredCategories();
    if (m_loading) {
        m_listState->setCurrentIndex(Loading);
        return;
    }
    if (m_categories.isEmpty()) {
        m_listState->setCurrentIndex(NoCategories);
        return;
    }
    if (shown.isEmpty()) {
        m_noMatch->setText(QStringLiteral("No categories found for \"%1\"").arg(m_searchText));
        m_listState->setCurrentIndex(NoMatch);
        return;
    }
    m_showing->setVisible(!m_searchText.isEmpty());
    m_showing->setText(
        QStringLiteral("Showing %1 of %2 categories").arg(shown.size()).arg(m_categories.size()));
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
    QHash<QString, CategoryModel> byId;
    for (const CategoryModel &category : shown) {
        byId.insert(category.id, category);
        config.rows << Row {{"id", category.id}, {"name", category.name},
            {"description", category.description.value_or(QString())},
            {"createdAt", category.createdAt ? QVariant(*category.createdAt) : QVariant()}};
    }
    config.actions = {
        {style()->standardIcon(QStyle::SP_FileDialogDetailedView), QColor("#2563EB"),
            [this, byId](const Row &r) { editCategory(byId.value(r.value("id").toString())); },
            "Edit"},
        {style()->standardIcon(QStyle::SP_TrashIcon), QColor("#DC2626"),
            [this, byId](const Row &r) { deleteCategory(byId.value(r.value("id").toString())); },
            "Delete"},
    };
    m_table->setConfig(config);
    m_listState->setCurrentIndex(Table);
}

void WindowCategoryManagement::loadCategories()
{
    m_loading = true;
    const int generation = ++m_loadGeneration;
    refreshList();
    runAsync(
        this, [] { return CategoryMasterService::loadCategories(); },
        [this, generation](const AsyncResult<QList<CategoryModel>> &result) {
            // The newest reload decides the list.
            if (generation != m_loadGeneration)
                return;
            m_loading = false;
            m_categories = result.valueOr({});
            refreshList();
            emit categoriesLoaded();
        });
}

void WindowCategoryManagement::refresh()
{
    m_frame->setRefreshing(true);
    loadCategories();
    m_frame->endRefreshingLater();
}

void WindowCategoryManagement::setSaving(bool saving)
{
    m_saving = saving;
    refreshForm();
}

void WindowCategoryManagement::addCategory()
{
    if (!m_name->validate() || m_saving)
        return;
    setSaving(true);
    const QString name = m_name->text().trimmed();
    const QString description = m_description->text();
    const std::optional<QString> editingId = m_editingId;
    const Row organization = m_organization;
    runAsync(
        this,
        [name, description, editingId, organization] {
            // Tested against the stored categories, so one added since the last load counts.
            if (CategoryMasterService::isDuplicate(
                    CategoryMasterService::loadCategories(), name, editingId))
                return SaveOutcome::Duplicate;
            if (editingId)
                CategoryMasterService::updateCategory(*editingId, name, description, organization);
            else
                CategoryMasterService::createCategory(name, description, organization);
            return SaveOutcome::Saved;
        },
        [this, name](const AsyncResult<SaveOutcome> &result) {
            setSaving(false);
            if (!result.ok()) {
                Console::print(QStringLiteral("Error saving category: %1").arg(result.error()));
                MessageComponent::error(this,
                    QStringLiteral("Failed to save category: %1")
                        .arg(result.error().contains("ValidationException")
                                ? QStringLiteral("Invalid data")
                                : result.error()));
            } else if (result.value() == SaveOutcome::Duplicate) {
                showDuplicateDialog(name);
            } else {
                m_name->setText(QString());
                m_description->setText(QString());
                m_editingId.reset();
                refreshForm();
                loadCategories();
                m_frame->setCurrentIndex(1);
            }
            emit actionFinished();
        });
}

void WindowCategoryManagement::showDuplicateDialog(const QString &name)
{
    auto *content = new QWidget;
    content->setObjectName("duplicateCategoryDialog");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    auto *title = new QLabel("Category Already Exists!", content);
    title->setStyleSheet("font-size: 18px; font-weight: 700;");
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("\"%1\"").arg(name), content));
    column->addWidget(new QLabel(
        "A category with this name already exists. Please choose a different name.", content));
    auto *ok = new QPushButton("Got It!", content);
    ok->setObjectName("gotItButton");
    connect(ok, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    column->addWidget(ok, 0, Qt::AlignRight);
    BottomSheet::open(this, content, {.placement = BottomSheet::Placement::Center});
}

void WindowCategoryManagement::editCategory(const CategoryModel &category)
{
    m_name->setText(category.name);
    m_description->setText(category.description.value_or(QString()));
    m_editingId = category.id;
    refreshForm();
    m_frame->setCurrentIndex(0);
}

void WindowCategoryManagement::cancelEdit()
{
    m_editingId.reset();
    m_name->setText(QString());
    m_description->setText(QString());
    refreshForm();
}

void WindowCategoryManagement::deleteCategory(const CategoryModel &category)
{
    const Row organization = m_organization;
    ConfirmationSheet::showDelete(this, "Delete Category",
        QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.")
            .arg(category.name),
        [this, category, organization] {
            runAsync(
                this,
                [category, organization] {
                    CategoryMasterService::deleteCategory(category.id, category.name, organization);
                },
                [this](const AsyncResult<void> &result) {
                    if (result.ok()) {
                        loadCategories();
                    } else {
                        Console::print(
                            QStringLiteral("Error deleting category: %1").arg(result.error()));
                        MessageComponent::error(this,
                            QStringLiteral("Failed to delete category: %1").arg(result.error()));
                    }
                    emit actionFinished();
                });
        });
}

} // namespace torvane
