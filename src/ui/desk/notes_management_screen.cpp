/*
 * Shows the notes screen: an editor tab and a searchable list tab over one copy of the notes in
 * memory. Saves and deletes go to the database through runAsync, and on success the notes are
 * loaded again instead of changing the copy, so the list follows the table. m_editing decides
 * whether a save updates a note or makes a new one: editNote sets it and resetEditor empties it.
 * The loaded() signal marks the end of a load, and also of a save or delete that failed.
 */
#include "ui/desk/notes_management_screen.h"

#include "core/date_format.h"
#include "services/desk/notes_database.h"
#include "ui/desk/note_editor.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A card that opens its note when clicked anywhere but its menu.
class NoteCard : public QFrame
{
public:
    NoteCard(std::function<void()> open)
        : m_open(std::move(open))
    { }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The menu button takes its own mouse events, so a click on it does not arrive here.
        if (event->button() == Qt::LeftButton)
            m_open();
    }

private:
    std::function<void()> m_open;
};

QLabel *centred(const QString &text, const char *look)
{
    auto *label = new GlyphLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("look", look);
    return label;
}

} // namespace

NotesManagementScreen::NotesManagementScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("notesManagementScreen"));
    m_editor = new NoteEditor;
    connect(m_editor, &NoteEditor::saveRequested, this, &NotesManagementScreen::saveNote);
    connect(m_editor, &NoteEditor::cancelRequested, this, &NotesManagementScreen::resetEditor);
    // Must come before loadNotes() below, which at once writes to the list layout this call
    // creates.
    m_listTab = buildListTab();
    auto *editorScroll = new QScrollArea;
    editorScroll->setWidgetResizable(true);
    editorScroll->setWidget(m_editor);
    // Both functions hand out a widget that already exists and do not build a new one, so the
    // pages have to be kept when the tab changes.
    m_tabs = new CentralizedTabBarView(
        {{QStringLiteral("Add Notes"), {}, [editorScroll] { return editorScroll; }},
            {QStringLiteral("Notes List"), {}, [this] { return m_listTab; }}},
        CentralizedTabBarView::Pages::Kept);
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 16, 0, 0);
    bodyColumn->addWidget(m_tabs);
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Dud - Notes Management"),
            .shortTitle = QStringLiteral("Notes")},
        body, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    loadNotes();
}

void NotesManagementScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("NotesManagementScreen"),
        [](const DestinationArgs &args) { return new NotesManagementScreen(args.organization); });
}

QString NotesManagementScreen::formatDate(const QString &time, const QDateTime &now)
{
    // A missing or unreadable time ends up as "Unknown". The current time is passed in, so the
    // text depends on the arguments alone.
    const QDateTime then = DateFormat::parseIso(time);
    return then.isValid() ? DateFormat::relative(then, now) : QStringLiteral("Unknown");
}

QWidget *NotesManagementScreen::buildListTab()
{
    auto *tab = new QWidget;
    auto *column = new QVBoxLayout(tab);
    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("noteSearchField"));
    search->setPlaceholderText(QStringLiteral("Search by title or content..."));
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Filtering works on the notes in memory, so typing never queries the database.
        m_search = text;
        showList();
    });
    column->addWidget(new GlyphLabel(QStringLiteral("Search Notes")));
    column->addWidget(search);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *listBox = new QWidget;
    listBox->setObjectName(QStringLiteral("noteList"));
    m_list = new QVBoxLayout(listBox);
    scroll->setWidget(listBox);
    column->addWidget(scroll, 1);
    return tab;
}

QList<Note> NotesManagementScreen::filteredNotes() const
{
    if (m_search.isEmpty())
        return m_notes;
    // Matches part of a word in either case: "WOR" finds "Homework". The search text is not
    // trimmed, so a blank typed after a word must match as well.
    const QString wanted = m_search.toLower();
    QList<Note> out;
    for (const Note &note : m_notes)
        if (note.title.toLower().contains(wanted) || note.content.toLower().contains(wanted))
            out.append(note);
    return out;
}

void NotesManagementScreen::showList()
{
    clearLayout(m_list);
    // Checked before the filter, so typing in the search field during a load keeps the loading
    // line and does not show the empty message.
    if (m_loading) {
        m_list->addWidget(centred(QStringLiteral("Loading notes…"), "muted"));
        m_list->addStretch(1);
        return;
    }
    const QList<Note> shown = filteredNotes();
    // Reached both when there are no notes and when the search matches none.
    if (shown.isEmpty()) {
        QLabel *glyph = centred(QStringLiteral("📝"), "text");
        TextLook::set(glyph, TypeScale::Size::Glyph);
        m_list->addWidget(glyph);
        QLabel *empty = centred(QStringLiteral("No notes found"), "text");
        TextLook::set(empty, TypeScale::Size::Title);
        empty->setProperty("textWeight", "600");
        empty->setObjectName(QStringLiteral("noteEmptyTitle"));
        m_list->addWidget(empty);
        m_list->addWidget(
            centred(QStringLiteral("Create your first note to get started"), "muted"));
    }
    for (const Note &note : shown)
        m_list->addWidget(noteCard(note));
    m_list->addStretch(1);
}

QWidget *NotesManagementScreen::noteCard(const Note &note)
{
    // The card and its menu actions hold their own copies of the note, because m_notes is replaced
    // on each successful load.
    auto *card = new NoteCard([this, note] { editNote(note); });
    card->setObjectName(QStringLiteral("noteCard"));
    card->setProperty("look", "noteCard");
    card->setAccessibleName(note.title.isEmpty() ? QStringLiteral("Untitled Note") : note.title);
    auto *row = new QHBoxLayout(card);
    QLabel *mark = centred(note.pinned ? QStringLiteral("📌") : QStringLiteral("📝"), "noteMark");
    mark->setProperty("pinned", note.pinned);
    row->addWidget(mark);
    auto *texts = new QVBoxLayout;
    auto *title
        = new GlyphLabel(note.title.isEmpty() ? QStringLiteral("Untitled Note") : note.title);
    title->setObjectName(QStringLiteral("noteCardTitle"));
    TextLook::set(title, "text");
    title->setProperty("textWeight", "600");
    // Takes the first two lines: "a\nb\nc" becomes "a\nb". A long line can still wrap, so the
    // height limit below holds the text to about two lines.
    auto *content = new GlyphLabel(note.content.section(QLatin1Char('\n'), 0, 1));
    content->setObjectName(QStringLiteral("noteCardContent"));
    content->setMaximumHeight(content->fontMetrics().lineSpacing() * 2 + 2);
    content->setWordWrap(true);
    auto *when = new GlyphLabel(formatDate(note.updatedAt, QDateTime::currentDateTime()));
    when->setObjectName(QStringLiteral("noteCardTime"));
    TextLook::set(when, TypeScale::Size::Caption, "muted");
    texts->addWidget(title);
    texts->addWidget(content);
    texts->addWidget(when);
    row->addLayout(texts, 1);
    auto *menuButton = new QToolButton;
    menuButton->setObjectName(QStringLiteral("noteCardMenu"));
    menuButton->setText(QStringLiteral("⋮"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(menuButton);
    // With this screen as the context object, the action's connection ends when the screen is
    // destroyed.
    menu->addAction(QStringLiteral("Edit"), this, [this, note] { editNote(note); })
        ->setObjectName(QStringLiteral("noteEditAction"));
    menu->addAction(QStringLiteral("Delete"), this, [this, note] { deleteNote(note); })
        ->setObjectName(QStringLiteral("noteDeleteAction"));
    menuButton->setMenu(menu);
    row->addWidget(menuButton, 0, Qt::AlignTop);
    return card;
}

void NotesManagementScreen::loadNotes()
{
    m_loading = true;
    // Draws the loading line straight away; the list is drawn again when the result comes in.
    showList();
    runAsync(
        this, [] { return NotesDatabase::loadNotes(); },
        [this](const AsyncResult<QList<Note>> &result) {
            m_loading = false;
            // On failure m_notes keeps its earlier content, so clearing m_loading brings the old
            // list back beside the error.
            if (result.ok())
                m_notes = result.value();
            else
                MessageComponent::error(
                    this, QStringLiteral("Could not load the notes: ") + result.error());
            showList();
            emit loaded();
        });
}

void NotesManagementScreen::saveNote()
{
    const QString title = m_editor->title().trimmed(), content = m_editor->content().trimmed();
    // A note needs a title or some content other than blanks; with neither, nothing is saved and
    // no signal is sent.
    if (title.isEmpty() && content.isEmpty())
        return;
    const QString now = DateFormat::isoLocalNow();
    // A new note has no key until the table gives it one.
    Note note {.id = m_editing ? m_editing->id : QString(),
        .title = title,
        .content = content,
        .createdAt = m_editing ? m_editing->createdAt : now,
        .updatedAt = now,
        .pinned = m_editing && m_editing->pinned};
    runAsync(
        this, [note] { NotesDatabase::saveNote(note); },
        [this](const AsyncResult<void> &result) {
            // On failure the editor and m_editing are left as they were, so the text is still
            // there for another try.
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("The note was not saved: ") + result.error());
                emit loaded();
                return;
            }
            resetEditor();
            loadNotes();
        });
}

void NotesManagementScreen::editNote(const Note &note)
{
    m_editor->setNote(note.title, note.content);
    // From here on a save carries this note's id and so counts as an update, until resetEditor()
    // runs.
    m_editing = note;
    m_editor->setEditing(true);
    // Index 0 is the "Add Notes" tab, the first one given to m_tabs in the constructor.
    m_tabs->setCurrentIndex(0);
}

void NotesManagementScreen::deleteNote(const Note &note)
{
    runAsync(
        this, [id = note.id] { NotesDatabase::deleteNote(id); },
        [this, id = note.id](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("The note was not deleted: ") + result.error());
                emit loaded();
                return;
            }
            // If the deleted note is open in the editor, the editor is emptied; otherwise the next
            // save would still carry the id of a deleted note. Another note being edited is left
            // alone.
            if (m_editing && m_editing->id == id)
                resetEditor();
            loadNotes();
        });
}

void NotesManagementScreen::resetEditor()
{
    m_editor->reset();
    // Without this the next save would write over the note edited last instead of making a new
    // one.
    m_editing.reset();
    m_editor->setEditing(false);
}

} // namespace torvane
