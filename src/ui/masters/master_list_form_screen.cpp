/*
 * Drives a two-tab master screen from one MasterScreenDescription: open() builds the text fields,
 * the form, the frame, the keys and the unsaved-work check in that order, since later steps use
 * earlier ones. The list page is built on first need and filled from m_rows through the current
 * search. load() replaces m_rows in the background; submit() and remove() send work to the
 * description's service functions and, when the answers come back, change the list in place or
 * load it again. m_editing decides between add and update, and m_saving blocks a second save.
 */
#include "ui/masters/master_list_form_screen.h"

#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/unsaved_work_guard.h"
#include "ui/tables/centralized_existing_tab.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

MasterListFormScreen::MasterListFormScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{ }

// Runs from a subclass's constructor so that buildForm() and arrangeForm() reach that subclass's
// overrides; a call from this class's own constructor would not.
void MasterListFormScreen::open(MasterScreenDescription description)
{
    m_description = std::move(description);
    const MasterScreenDescription &d = m_description;
    setObjectName(d.objectName);
    // Made last to first, so that a field's next one is there to hand Enter on to.
    m_fields.resize(d.fields.size());
    for (qsizetype i = d.fields.size() - 1; i >= 0; --i) {
        const MasterFormField &f = d.fields.at(i);
        CentralizedTextField::Options options = f.options;
        if (f.picker) {
            // The field is looked up by key at tap time because it is created only after these
            // options are complete.
            options.onTap = [this, key = f.key, picker = f.picker] {
                CentralizedTextField *target = field(key);
                picker(target->text(), [target](const QString &text) { target->setText(text); });
            };
        }
        // field() gives null for a field not made yet, so nextKey must name a later one. With a
        // name field at 0 pointing to a phone field at 1, phone is made at i = 1 and found at i =
        // 0.
        if (!f.nextKey.isEmpty())
            options.nextFocus = field(f.nextKey)->editor();
        m_fields[i] = new CentralizedTextField(options);
    }
    MasterFrame::Tab formTab = d.formTab;
    formTab.page = buildForm();
    MasterFrame::Tab listTab = d.listTab;
    listTab.build = [this] { return listPage(); };
    m_frame = new MasterFrame(m_organization, d.layout, formTab, listTab, this);
    m_tabs = m_frame->tabPages();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    refreshForm();

    MasterScreenHooks hooks;
    const std::function<void()> firstLoad = [this] { load(); };
    if (d.loadsAfterFirstFrame)
        hooks.afterFirstFrame = {firstLoad};
    else
        hooks.onOpen = {firstLoad};
    if (d.claimsKeys) {
        using L = MasterScreenLifecycle;
        hooks.onAdd = L::openForm(m_tabs, [this] { clearEditMode(); });
        hooks.onSave = [this] { submit(); };
        if (d.editsRows) {
            // Given as a function, since calling builtList() here would build the list as the
            // screen opens.
            const auto table = [this] { return builtList().table(); };
            hooks.onEdit = L::onHighlightedRow(table, [this](const Row &row) {
                if (!builtList().selects)
                    return edit(row);
                select(row);
                editSelected();
            });
            hooks.onDelete = L::onHighlightedRow(table, [this](const Row &row) {
                if (!builtList().selects)
                    return remove(row);
                select(row);
                deleteSelected();
            });
        }
        hooks.onRefresh = [this] { reload(); };
        if (d.listSearches)
            hooks.onSearch = L::openSearch(m_tabs, [this] { return builtList().search; });
        hooks.claimsBack = true;
    }
    MasterScreenLifecycle::attach(this, hooks);
    // Sets the starting point for the guard. m_savedTexts begins as an empty list, which differs
    // from the {"", "", ""} of three empty fields, so an untouched form would count as unsaved
    // without this call.
    markSaved();
    new UnsavedWorkGuard(this, [this] { return fieldTexts() != m_savedTexts; });
}

// Covers the text fields only: a value kept through MasterFormValue does not count as unsaved
// work. The order is that of m_fields, so two snapshots compare position by position.
QStringList MasterListFormScreen::fieldTexts() const
{
    QStringList texts;
    for (const CentralizedTextField *f : m_fields)
        texts << f->text();
    return texts;
}

QWidget *MasterListFormScreen::buildForm()
{
    auto *page = new QWidget;
    page->setObjectName(m_description.formObjectName);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    if (!m_description.phrases.formTitle.isEmpty()) {
        m_formTitle = MasterWidgets::formTitle(m_description.formTitleObjectName, page);
        m_formSubtitle = MasterWidgets::formSubtitle({}, page);
        column->addWidget(m_formTitle);
        column->addWidget(m_formSubtitle);
    }
    useSubmitButton(MasterWidgets::submitButton(m_description.submitObjectName));
    arrangeForm(column, m_submit);
    column->addStretch(1);
    return page;
}

void MasterListFormScreen::arrangeForm(QVBoxLayout *, QPushButton *) { }

// refreshForm() writes to m_submit, and open() calls it once the frame is made, so a buildForm()
// override has to hand over its button before it returns.
void MasterListFormScreen::useSubmitButton(QPushButton *button)
{
    m_submit = button;
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
}

// m_list is made only here, and the default fillList() writes to it, so a screen that overrides
// buildList() has to override fillList() as well.
MasterListFormScreen::ListPage MasterListFormScreen::buildList()
{
    m_list = new CentralizedExistingTab({});
    m_list->setObjectName(m_description.listObjectName);
    return {m_list, [this] { return m_list->table(); }, m_list->searchField()};
}

QWidget *MasterListFormScreen::listPage()
{
    return builtList().page;
}

const MasterListFormScreen::ListPage &MasterListFormScreen::builtList()
{
    // m_listPage is set before fillList() runs, so code reached from there that asks for the list
    // gets this page instead of building a second one.
    if (!m_listPage) {
        m_listPage = buildList();
        // Filled before it joins its tab, so what it shows is styled once, with the tab.
        fillList();
        m_tabs->keepBuilt(1, m_listPage->page);
    }
    return *m_listPage;
}

CentralizedTextField *MasterListFormScreen::field(const QString &key) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_description.fields.at(i).key == key)
            return m_fields.at(i);
    return nullptr;
}

RowList MasterListFormScreen::filteredRows() const
{
    if (m_description.filter)
        return m_description.filter(m_rows, m_search);
    return MasterWidgets::rowsHolding(m_rows, m_search, m_description.searchKeys);
}

void MasterListFormScreen::setSearch(const QString &text)
{
    m_search = text;
    refreshList();
}

void MasterListFormScreen::load()
{
    m_loading = true;
    // Numbers the load so that its answer can be compared with later events. If a stored row is
    // put into the list while load 3 runs, m_changedInPlaceAt becomes 3; answer 3 is dropped
    // because 3 <= 3, and load 4, being above the mark, is accepted.
    const int generation = ++m_loadGeneration;
    refreshList();
    runAsync(this, m_description.load, [this, generation](const AsyncResult<RowList> &result) {
        // Without newestLoadDecides, the last of two overlapping loads to finish wins. With it,
        // load 4 returning after load 5 began is dropped and leaves the rows and m_loading as they
        // are.
        if (m_description.newestLoadDecides && generation != m_loadGeneration)
            return;
        // A read begun before a row changed in place may not hold the change: it is read again.
        if (generation <= m_changedInPlaceAt)
            return load();
        // A failed load empties the list, and loaded() is still emitted, so a save or deletion
        // waiting on it ends either way.
        m_rows = result.valueOr({});
        if (!result.ok() && !m_description.phrases.loadFailed.isEmpty())
            MessageComponent::error(this, m_description.phrases.loadFailed + result.error());
        m_loading = false;
        refreshList();
        emit loaded();
    });
}

// Serves the refresh key and the list's own refresh; the reload after a save or deletion calls
// load() directly and bypasses the refresh hook.
void MasterListFormScreen::reload()
{
    if (m_description.refresh)
        m_description.refresh();
    else
        load();
}

void MasterListFormScreen::refreshList()
{
    if (m_listPage)
        fillList();
}

// Rebuilds the whole config from the current state on each call, so a caller changes m_rows,
// m_search or m_loading first and calls refreshList() afterwards.
void MasterListFormScreen::fillList()
{
    const MasterScreenDescription &d = m_description;
    ExistingTabConfig c;
    c.title = d.listTitle;
    c.subtitle = d.listSubtitle;
    c.columns = d.columns;
    c.rows = filteredRows();
    c.isLoading = d.showsLoading && m_loading;
    c.onRowTap = d.onRowTap;
    c.onFilter = d.onFilter;
    if (d.editsRows)
        c.actions = MasterWidgets::editDeleteActions(
            [this](const Row &row) { edit(row); }, [this](const Row &row) { remove(row); });
    c.onRefresh = [this] { reload(); };
    c.searchHint = d.searchHint;
    c.onSearch = [this](const QString &text) { setSearch(text); };
    m_list->setConfig(c);
}

void MasterListFormScreen::refreshForm()
{
    const MasterScreenPhrases &say = m_description.phrases;
    const bool editing = m_editing.has_value();
    if (m_formTitle) {
        m_formTitle->setText(editing ? say.editTitle : say.formTitle);
        m_formSubtitle->setText(editing ? say.editSubtitle : say.formSubtitle);
    }
    m_submit->setEnabled(!m_saving);
    m_submit->setText(m_saving                        ? QStringLiteral("Saving...")
            : editing && !say.submitEditing.isEmpty() ? say.submitEditing
                                                      : say.submit);
}

Row MasterListFormScreen::formValues() const
{
    Row values;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        values.insert(m_description.fields.at(i).key, m_fields.at(i)->text());
    for (const MasterFormValue &v : m_description.values)
        values.insert(v.key, v.read());
    return values;
}

void MasterListFormScreen::clearEditMode()
{
    m_editing.reset();
    for (const MasterFormValue &v : m_description.values)
        v.write(std::nullopt);
    for (CentralizedTextField *f : std::as_const(m_fields))
        f->setText({});
    refreshForm();
    markSaved();
}

void MasterListFormScreen::edit(const Row &row)
{
    if (m_description.mayChange && !m_description.mayChange(row, false))
        return;
    m_editing = row;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const MasterFormField &f = m_description.fields.at(i);
        m_fields.at(i)->setText(f.shown ? f.shown(row) : row.value(f.key).toString());
    }
    for (const MasterFormValue &v : m_description.values)
        v.write(row);
    refreshForm();
    // Taken after the fields hold the row, so opening a row for editing does not count as unsaved
    // typing.
    markSaved();
    m_tabs->setCurrentIndex(0);
    if (const auto &said = m_description.phrases.loadedForEditing) {
        // Reads the name back from the form, so the message shows the text that `shown` made of
        // it; nameKey has to be the key of a field, or field() gives null.
        const QString text = said(field(m_description.nameKey)->text());
        if (m_description.phrases.loadedForEditingIsInfo)
            MessageComponent::info(this, text);
        else
            MessageComponent::success(this, text);
    }
}

void MasterListFormScreen::submit()
{
    // The disabled button is not enough, as the save key calls submit() directly.
    if (m_saving)
        return;
    bool valid = true;
    // validate() stands left of && so that it runs on every field: with two bad fields both are
    // checked, not just the first.
    for (CentralizedTextField *f : std::as_const(m_fields))
        valid = f->validate() && valid;
    if (!valid)
        return;
    const Row values = formValues();
    if (m_description.check) {
        // Any refusal stops the save, even an empty one, which only leaves out the message. This
        // return and the ones above emit no saveFinished().
        if (const MasterRefusal refusal = m_description.check(values)) {
            if (!refusal->isEmpty())
                MessageComponent::error(this, *refusal);
            return;
        }
    }
    m_saving = true;
    refreshForm();
    // Copied, so that the answer is handled by the mode at the time of the save even if m_editing
    // changes while the service runs. The worker gets copies of add and update too and does not
    // touch the screen.
    const std::optional<Row> editing = m_editing;
    runAsync(
        this,
        [editing, values, add = m_description.add, update = m_description.update] {
            return editing ? update(*editing, values) : add(values);
        },
        [this, editing, values](const AsyncResult<MasterSaveAnswer> &result) {
            const QVariant name = values.value(m_description.nameKey);
            m_saving = false;
            refreshForm();
            const MasterScreenPhrases &say = m_description.phrases;
            // A refused or failed save keeps what was typed, so the user can correct it.
            if (!result.ok()) {
                MessageComponent::error(this, say.saveFailed(editing.has_value(), result.error()),
                    say.saveMessageMs.value_or(MessageComponent::kErrorMs));
            } else if (const MasterRefusal &refusal = result.value().refusal) {
                if (m_description.showRefusal)
                    m_description.showRefusal(*refusal);
                else if (!refusal->isEmpty())
                    MessageComponent::error(this, *refusal);
            } else {
                const std::optional<Row> &stored = result.value().stored;
                const bool reloading = !stored || result.value().reloads;
                const auto tell
                    = [this, said = say.saved ? say.saved(editing, name.toString()) : QString()] {
                          if (!said.isEmpty())
                              MessageComponent::success(this, said,
                                  m_description.phrases.saveMessageMs.value_or(
                                      MessageComponent::kSuccessMs));
                      };
                const bool waits = reloading && m_description.tellsAfterReload;
                if (!waits)
                    tell();
                clearEditMode();
                if (m_description.onSaved)
                    m_description.onSaved(values);
                if (stored) {
                    // The stored row takes the place of the first row with its id. Going through
                    // listedRows() instead of m_rows also makes a load that is still running be
                    // read again.
                    for (Row &row : listedRows())
                        if (row.value("id") == stored->value("id")) {
                            row = *stored;
                            break;
                        }
                    refreshList();
                }
                m_tabs->setCurrentIndex(1);
                const auto finish = [this] {
                    emit saveFinished(true);
                    emit actionFinished();
                };
                // Connected before load() starts, so the signal of this reload cannot be missed.
                // When nothing waits, the finishing signals go out below while a reload may still
                // be running.
                if (waits)
                    afterNextLoad([tell, finish] {
                        tell();
                        finish();
                    });
                if (reloading)
                    load();
                if (!waits)
                    finish();
                return;
            }
            emit saveFinished(false);
            emit actionFinished();
        });
}

void MasterListFormScreen::afterNextLoad(std::function<void()> then)
{
    // A single-shot connection drops itself after one loaded(), so later loads do not repeat the
    // message.
    connect(this, &MasterListFormScreen::loaded, this, std::move(then), Qt::SingleShotConnection);
}

void MasterListFormScreen::remove(const Row &row)
{
    if (m_description.mayChange && !m_description.mayChange(row, true))
        return;
    const MasterScreenPhrases &say = m_description.phrases;
    const QString name = row.value(m_description.nameKey).toString();
    ConfirmationSheet::showDelete(
        this, say.deleteTitle, say.deleteQuestion.arg(name), [this, name, row] {
            runAsync(
                this, [row, remove = m_description.remove] { return remove(row); },
                [this, name](const AsyncResult<MasterRefusal> &result) {
                    const MasterScreenPhrases &say = m_description.phrases;
                    // ok() says the service call itself succeeded; a value inside the result is
                    // then a refusal, and an empty optional means the row was deleted.
                    if (result.ok() && result.value()) {
                        if (!result.value()->isEmpty())
                            MessageComponent::error(this, *result.value(),
                                say.deleteRefusalMs.value_or(MessageComponent::kErrorMs));
                    } else if (result.ok()) {
                        m_selected.reset();
                        const auto tell = [this, name] {
                            const QString &deleted = m_description.phrases.deleted;
                            if (!deleted.isEmpty())
                                MessageComponent::success(this, deleted.arg(name));
                        };
                        const auto finish = [this] {
                            emit deleteFinished(true);
                            emit actionFinished();
                        };
                        const bool waits = m_description.tellsAfterReload;
                        if (waits)
                            afterNextLoad([tell, finish] {
                                tell();
                                finish();
                            });
                        else
                            tell();
                        load();
                        if (!waits)
                            finish();
                        return;
                    } else {
                        MessageComponent::error(this, say.deleteFailed + result.error());
                    }
                    emit deleteFinished(false);
                    emit actionFinished();
                });
        });
}

void MasterListFormScreen::select(const Row &row)
{
    m_selected = row;
    refreshList();
}

void MasterListFormScreen::editSelected()
{
    if (!m_selected)
        return;
    // The selection is dropped afterwards even if mayChange() kept the row out of the form.
    const Row row = *m_selected;
    edit(row);
    m_selected.reset();
    refreshList();
}

// The selection stays until the deletion succeeds, so a refused or failed one leaves the row
// chosen.
void MasterListFormScreen::deleteSelected()
{
    if (m_selected)
        remove(*m_selected);
}

} // namespace torvane
