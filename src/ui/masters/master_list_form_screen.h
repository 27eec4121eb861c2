#pragma once

#include "core/row.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_frame.h"
#include "ui/tables/table_column_config.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class CentralizedDataTable;
class CentralizedExistingTab;
class MasterTabPages;

// One text field of a master form. `key` is the row's key the field shows when a row is edited
// and the key its text goes under in the form's values.
struct MasterFormField
{
    QString key;
    CentralizedTextField::Options options;
    // For a read-only field: opens the choice over the screen; `pick` writes the chosen text.
    std::function<void(const QString &current, std::function<void(const QString &)> pick)> picker
        = {};
    // The text shown for an edited row, where it is not the row's value under `key` as text.
    std::function<QString(const Row &row)> shown = {};
    // The field, later in the list, that Enter in this one moves to.
    QString nextKey = {};
};

// A value of the form the screen keeps itself (a switch, say) rather than in a text field: read
// when the form is saved, written from the row put into the form, or with none when it clears.
struct MasterFormValue
{
    QString key;
    std::function<QVariant()> read;
    std::function<void(const std::optional<Row> &row)> write;
};

// Why a form, a save or a deletion was refused: nothing when it was not, else the text shown (an
// empty one shows nothing).
using MasterRefusal = std::optional<QString>;

// A service's answer to a save: the refusal, if any, and the stored row where the service hands
// it back, which the list then takes in place of a reload unless `reloads`.
struct MasterSaveAnswer
{
    MasterRefusal refusal = {};
    std::optional<Row> stored = {};
    bool reloads = false;
};

// What a master screen says. `name` is the name of the row acted on (on a save, the form's).
struct MasterScreenPhrases
{
    QString submit;
    QString submitEditing = {}; // the save button while a row is edited; empty: `submit`
    // The form's heading, when it has one, while adding and while editing.
    QString formTitle = {};
    QString editTitle = {};
    QString formSubtitle = {};
    QString editSubtitle = {};
    // Without it a save shows nothing.
    std::function<QString(const std::optional<Row> &edited, const QString &name)> saved = {};
    std::function<QString(bool updating, const QString &error)> saveFailed;
    std::optional<int> saveMessageMs = {}; // without it, each message's own duration
    // Shown once a row is in the form; without it nothing is shown.
    std::function<QString(const QString &name)> loadedForEditing = {};
    bool loadedForEditingIsInfo = false; // else shown as a success
    QString deleteTitle;
    QString deleteQuestion; // %1: the name
    QString deleted; // %1: the name; empty: a deletion shows nothing
    QString deleteFailed; // followed by the error
    std::optional<int> deleteRefusalMs = {};
    QString loadFailed = {}; // followed by the error; empty: a failed load shows an empty list
};

// Everything that makes one list-plus-form master screen what it is.
struct MasterScreenDescription
{
    QString objectName;
    MasterFrame::Layout layout;
    // The pages are the controller's: the form the screen arranges, the list it fills.
    MasterFrame::Tab formTab;
    MasterFrame::Tab listTab;
    QString formObjectName = {};
    QString formTitleObjectName = {};
    // The shared list tab's name, texts and columns.
    QString listObjectName;
    QString listTitle;
    QString listSubtitle;
    QString searchHint;
    QList<TableColumnConfig> columns;
    // The rows the list shows for a search: without `filter`, those holding it under a key.
    QStringList searchKeys = {};
    std::function<RowList(const RowList &rows, const QString &search)> filter = {};
    std::function<void(const Row &row)> onRowTap = {};
    std::function<void()> onFilter = {};
    bool showsLoading = true; // the list's placeholder rows while a load runs
    // The row's key that names it in the phrases; a field of the form has the same key.
    QString nameKey;
    QList<MasterFormField> fields;
    QList<MasterFormValue> values = {};
    QString submitObjectName;
    // The service, run off the UI thread. `values` holds each field's text as typed and each
    // kept value, under its key.
    std::function<RowList()> load;
    // What F5 and the list's refresh do; without it, a load.
    std::function<void()> refresh = {};
    bool loadsAfterFirstFrame = false; // else at once, as the screen opens
    bool newestLoadDecides = false; // a load ending after a later one started changes nothing
    // A kept save or deletion is told, and ends, once the list it reloads has come back.
    bool tellsAfterReload = false;
    std::function<MasterSaveAnswer(const Row &values)> add;
    std::function<MasterSaveAnswer(const Row &editing, const Row &values)> update;
    std::function<MasterRefusal(const Row &row)> remove;
    // Asked on the UI thread once a save is kept, with the form's values, before the list reloads.
    std::function<void(const Row &values)> onSaved = {};
    // Shows a save's refusal; without it, as an error message.
    std::function<void(const QString &refusal)> showRefusal = {};
    // Asked on the UI thread: a refusal of the form once its fields are valid, before the save.
    std::function<MasterRefusal(const Row &values)> check = {};
    // Whether a row may go into the form or be deleted; a screen saying no shows why itself.
    std::function<bool(const Row &row, bool deleting)> mayChange = {};
    MasterScreenPhrases phrases;
    // Claims F1-F7 and Escape while the screen shows; F7 only with a search field.
    bool claimsKeys = true;
    // The list's rows may be edited and deleted (its actions, F3 and F4); else rows are only added.
    bool editsRows = true;
    // The list has a search field, which F7 turns to.
    bool listSearches = true;
};

// The list-plus-form master screen: the form that adds a row or edits the chosen one, and the
// list with search, edit and delete. It owns the edit mode, the saving flag, the service calls
// off the UI thread, the delete confirmation and the screen's keys, and asks before the screen
// is left with typed fields unsaved; each screen describes itself once and lays out its form.
//
//   TaxManagement::TaxManagement(const Row &organization, QWidget *parent)
//       : MasterListFormScreen(organization, parent)
//   {
//       open(description());
//   }
class MasterListFormScreen : public QWidget
{
    Q_OBJECT

public:
    const Row &organization() const { return m_organization; }
    MasterFrame *frame() const { return m_frame; }
    MasterTabPages *tabs() const { return m_tabs; }
    // The shared list tab; built now if its tab has not shown yet.
    CentralizedExistingTab *listTab()
    {
        listPage();
        return m_list;
    }
    // The list tab's page, built now (and filled from the rows loaded so far) if its tab has not
    // shown yet: the screen opens on its form and builds the list only when it is needed.
    QWidget *listPage();
    const RowList &rows() const { return m_rows; }
    RowList filteredRows() const;
    bool isEditMode() const { return m_editing.has_value(); }
    const std::optional<Row> &editedRow() const { return m_editing; }
    bool isSaving() const { return m_saving; }
    bool isLoading() const { return m_loading; }
    const QString &searchText() const { return m_search; }
    // The row tapped in a list that acts from a selection bar.
    const std::optional<Row> &selected() const { return m_selected; }
    CentralizedTextField *field(const QString &key) const;

    void setSearch(const QString &text);
    void load();
    void submit();
    void edit(const Row &row);
    // Asks, then deletes the row; a screen that deletes in its own way says so here.
    virtual void remove(const Row &row);
    void clearEditMode();
    void select(const Row &row);
    void editSelected();
    void deleteSelected();

signals:
    void loaded();
    // A save or deletion has ended, whichever way.
    void actionFinished();
    void saveFinished(bool saved);
    void deleteFinished(bool deleted);

protected:
    MasterListFormScreen(const Row &organization, QWidget *parent);

    // Builds the screen and starts its first load; the last call of a screen's constructor.
    void open(MasterScreenDescription description);
    // The form tab's page: by default a padded column with the heading, then the fields and the
    // save button as arrangeForm() lays them out. A screen with a page of its own builds it from
    // field(key) and hands its save button to useSubmitButton().
    virtual QWidget *buildForm();
    virtual void arrangeForm(QVBoxLayout *column, QPushButton *submit);
    void useSubmitButton(QPushButton *button);
    // The listed rows, for a screen that changes one in place. A load begun before is read again.
    RowList &listedRows()
    {
        m_changedInPlaceAt = m_loadGeneration;
        return m_rows;
    }
    // Runs `then` once the next load has come back.
    void afterNextLoad(std::function<void()> then);

    // The list tab's page, and where the keys find its table and its search field.
    struct ListPage
    {
        QWidget *page;
        std::function<CentralizedDataTable *()> table;
        QLineEdit *search;
        // Rows are chosen with a tap and acted on from a selection bar (selected()).
        bool selects = false;
    };
    // Without it the list is the shared list tab (listTab()).
    virtual ListPage buildList();
    // Shows the rows and the state of the list once it is built; a list built later is filled then.
    void refreshList();
    // Shows the rows of filteredRows() and the state of the list on the built page; the shared
    // list tab's by default.
    virtual void fillList();
    // Shows the edit mode and the saving flag in the form; a screen adds what it keeps itself.
    virtual void refreshForm();

private:
    const ListPage &builtList();
    Row formValues() const;
    void reload();
    QStringList fieldTexts() const;
    // What the fields hold now counts as saved (cleared, or a row put into them).
    void markSaved() { m_savedTexts = fieldTexts(); }

    Row m_organization;
    MasterScreenDescription m_description;
    MasterFrame *m_frame = nullptr;
    MasterTabPages *m_tabs = nullptr;
    CentralizedExistingTab *m_list = nullptr;
    std::optional<ListPage> m_listPage;
    QList<CentralizedTextField *> m_fields;
    QPushButton *m_submit = nullptr;
    QLabel *m_formTitle = nullptr;
    QLabel *m_formSubtitle = nullptr;
    QStringList m_savedTexts;

    RowList m_rows;
    QString m_search;
    std::optional<Row> m_editing;
    std::optional<Row> m_selected;
    bool m_loading = true;
    bool m_saving = false;
    int m_loadGeneration = 0;
    // The last load begun before a row was changed in place.
    int m_changedInPlaceAt = 0;
};

} // namespace torvane
