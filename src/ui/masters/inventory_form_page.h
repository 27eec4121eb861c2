#pragma once

#include <QScrollArea>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The scrolling "Add New" page of the units and material-centre masters: the heading ("Create
// New <noun>" or "Edit <noun>" with the orange "Editing: <name>" tag), the sections the screen
// adds to column(), and the save button below them.
class InventoryFormPage : public QScrollArea
{
    Q_OBJECT

public:
    // Object names are `namePrefix` + "FormTitle", "FormSubtitle" and "EditingTag".
    InventoryFormPage(const QString &noun, const QString &namePrefix, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    QVBoxLayout *column() const { return m_column; }
    // Adds the save button after the sections; call once, when every section is in.
    QPushButton *addSaveButton(const QString &objectName);
    // Heading and button for a new record (no name) or for editing `editingName`.
    void showState(const std::optional<QString> &editingName, bool saving);

private:
    QString m_noun;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_editingTag;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
