#pragma once

#include "core/models/category_model.h"
#include "ui/masters/master_list_form_screen.h"

#include <QList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;

// The category master: a form that creates a category or edits the chosen one, and the list of
// existing categories with search, edit and delete. Also opened by the group picker's add
// button, with only the organization's name to go on.
class WindowCategoryManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    explicit WindowCategoryManagement(const Row &organization, QWidget *parent = nullptr);

    // "2026-12-15" from a stored creation time (a zoned time gives its UTC date); "N/A" if none.
    static QString createdDate(const std::optional<QString> &createdAt);

    QList<CategoryModel> categories() const;
    QList<CategoryModel> filteredCategories() const;

    void addCategory() { submit(); }
    void editCategory(const CategoryModel &category);
    void deleteCategory(const CategoryModel &category);
    void loadCategories() { load(); }
    void refresh();

signals:
    void categoriesLoaded();

protected:
    QWidget *buildForm() override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override;

private:
    MasterScreenDescription description();
    void showDuplicateDialog(const QString &name);

    QLabel *m_formTitle = nullptr;
    QLabel *m_formSubtitle = nullptr;
    QPushButton *m_cancelEdit = nullptr;
    QPushButton *m_save = nullptr;

    QStackedWidget *m_listState = nullptr;
    QLabel *m_noMatch = nullptr;
    QLabel *m_showing = nullptr;
    CentralizedDataTable *m_table = nullptr;
};

} // namespace torvane
