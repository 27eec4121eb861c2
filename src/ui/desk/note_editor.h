#pragma once

#include "ui/desk/rich_text_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace torvane {

// The "Add Notes" tab: the formatting toolbar, the title and the rich-text content with its
// counter, and the save and cancel buttons. The formats live only while the screen is open.
class NoteEditor : public QWidget
{
    Q_OBJECT

public:
    explicit NoteEditor(QWidget *parent = nullptr);

    QString title() const;
    QString content() const;
    void setNote(const QString &title, const QString &content);
    void setEditing(bool editing);
    // Empties both fields and puts the toolbar back; the formats stay.
    void reset();

    const NoteTextStyle &currentStyle() const { return m_style; }
    const RichTextController &formats() const { return m_formats; }
    QTextEdit *contentField() const { return m_content; }

    static QString counterText(const QString &content);

signals:
    void saveRequested();
    void cancelRequested();

private:
    QWidget *buildToolbar();
    QToolButton *toggle(const QString &glyph, const QString &tip, const QString &name, bool *flag);
    void applySelectedFormatting();
    void updateFormattingControls();
    void showStyle();
    void render();
    void styleTitle();

    NoteTextStyle m_style;
    RichTextController m_formats;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_rendering = false;
    QComboBox *m_family = nullptr;
    QComboBox *m_color = nullptr;
    QComboBox *m_size = nullptr;
    QComboBox *m_align = nullptr;
    QList<QToolButton *> m_toggles;
    QLineEdit *m_title = nullptr;
    QTextEdit *m_content = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
