#pragma once

#include "core/models/category_model.h"
#include "core/row.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;
class CentralizedTextField;
class MasterFrame;

// The category master: a form that creates a category or edits the chosen one, and the list of
// existing categories with search, edit and delete. Also opened by the group picker's add
// button, with only the organization's name to go on.
class WindowCategoryManagement : public QWidget
{
    Q_OBJECT

public:
    explicit WindowCategoryManagement(const Row &organization, QWidget *parent = nullptr);

    // "2026-12-15" from a stored creation time (a zoned time gives its UTC date); "N/A" if none.
    static QString createdDate(const std::optional<QString> &createdAt);

    MasterFrame *frame() const { return m_frame; }
    const Row &organization() const { return m_organization; }
    const QList<CategoryModel> &categories() const { return m_categories; }
    QList<CategoryModel> filteredCategories() const;
    bool isEditMode() const { return m_editingId.has_value(); }
    bool isLoading() const { return m_loading; }

    void addCategory();
    void editCategory(const CategoryModel &category);
    void deleteCategory(const CategoryModel &category);
    void loadCategories();
    void refresh();

signals:
    void categoriesLoaded();
    // A save or deletion has ended, whichever way.
    void actionFinished();

private:
    QWidget *buildAddNewCategoryTab();
    QWidget *buildExistingCategoriesTab();
    void refreshForm();
    void refreshList();
    void setSaving(bool saving);
    void cancelEdit();
    void showDuplicateDialog(const QString &name);

    Row m_organization;
    MasterFrame *m_frame;

    QLabel *m_formTitle;
    QLabel *m_formSubtitle;
    QPushButton *m_cancelEdit;
    CentralizedTextField *m_name;
    CentralizedTextField *m_description;
    QPushButton *m_save;

    QLineEdit *m_search;
    QStackedWidget *m_listState;
    QLabel *m_noMatch;
    QLabel *m_showing;
    CentralizedDataTable *m_table;

    QList<CategoryModel> m_categories;
    QString m_searchText;
    std::optional<QString> m_editingId;
    bool m_saving = false;
    bool m_loading = false;
    int m_loadGeneration = 0;
};

} // namespace torvane
