#pragma once

#include "core/row.h"
#include "services/desk/note.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace torvane {

class CentralizedTabBarView;
class NoteEditor;
class WorkingScreenFrame;

// The open organization's notes in the working-screen frame: an editor tab for a new or chosen
// note and a list tab with search. A save or delete that fails says so and keeps the editor.
class NotesManagementScreen : public QWidget
{
    Q_OBJECT

public:
    explicit NotesManagementScreen(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    // "Just now", "<n>m ago", "<n>h ago", "<n>d ago", or "Unknown" for a time it cannot read.
    static QString formatDate(const QString &time, const QDateTime &now);

    const QList<Note> &notes() const { return m_notes; }
    QList<Note> filteredNotes() const;
    bool isLoading() const { return m_loading; }
    NoteEditor *editor() const { return m_editor; }
    CentralizedTabBarView *tabs() const { return m_tabs; }

    void editNote(const Note &note);
    void deleteNote(const Note &note);

signals:
    // A load, save or delete ended, whatever its outcome.
    void loaded();

private:
    QWidget *buildListTab();
    QWidget *noteCard(const Note &note);
    void loadNotes();
    void saveNote();
    void resetEditor();
    void showList();

    Row m_organization;
    QList<Note> m_notes;
    std::optional<Note> m_editing;
    bool m_loading = false;
    QString m_search;
    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    NoteEditor *m_editor = nullptr;
    QWidget *m_listTab = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace torvane
