/*
 * Runs the note form, in which the text is plain and its look is kept apart as a list of ranges. A
 * toolbar control changes m_style, applySelectedFormatting passes it on with the selection, render
 * draws the resulting ranges, and updateFormattingControls reads the style back for the toolbar.
 * Drawing alters the document and so raises its signals; m_rendering is set meanwhile to stop the
 * handlers from starting over. Alignment is not part of the ranges and applies to the whole note.
 */
#include "ui/desk/note_editor.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The inks a note keeps with its text: the same in either look.
QColor noteInk(AppTheme::Role role)
{
    return AppTheme::color(role, false);
}

// Has to stand before kColors, which copies it: constants in one file are initialised in the order
// they are written.
const QColor kInk = noteInk(AppTheme::Role::NoteInk);

struct NamedColor
{
    const char *name;
    QColor color;
};
// The first entry is the same ink as the default of NoteTextStyle, so showStyle finds an entry for
// text that has no format.
const NamedColor kColors[] = {{"Black", kInk}, {"Blue", noteInk(AppTheme::Role::Accent)},
    {"Red", noteInk(AppTheme::Role::NegativeFill)}, {"Green", noteInk(AppTheme::Role::SuccessFill)},
    {"Purple", noteInk(AppTheme::Role::AnalysisPurple)}};
// Includes 16, the default size of NoteTextStyle. A style size missing from this list would leave
// the size box with nothing chosen.
const int kSizes[] = {12, 14, 16, 18, 20, 24};

QComboBox *choice(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    return box;
}

QWidget *labelled(const QString &label, QWidget *control)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlyphLabel(label));
    row->addWidget(control);
    return box;
}

} // namespace

NoteEditor::NoteEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("noteEditor"));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("noteTitleField"));
    m_title->setPlaceholderText(QStringLiteral("Note title (optional)"));
    m_content = new QTextEdit;
    m_content->setObjectName(QStringLiteral("noteContentField"));
    // Pasted text arrives without its own formatting, so the look of the content comes from
    // render().
    m_content->setAcceptRichText(false);
    m_content->setPlaceholderText(QStringLiteral("Write your note here..."));
    // The field's height runs from 6 to 12 lines of the default note font, plus 12 pixels: with a
    // line spacing of 20 that is 132 to 252.
    const int line = QFontMetrics(NoteTextStyle().charFormat().font()).lineSpacing();
    m_content->setMinimumHeight(line * 6 + 12);
    m_content->setMaximumHeight(line * 12 + 12);
    m_counter = new GlyphLabel(counterText({}));
    m_counter->setObjectName(QStringLiteral("noteCounter"));
    m_cancel = new QPushButton(QStringLiteral("Cancel Edit"));
    m_cancel->setObjectName(QStringLiteral("noteCancelEdit"));
    m_cancel->hide();
    m_save = new QPushButton(QStringLiteral("Save Note"));
    m_save->setObjectName(QStringLiteral("noteSaveButton"));
    connect(m_cancel, &QPushButton::clicked, this, &NoteEditor::cancelRequested);
    connect(m_save, &QPushButton::clicked, this, &NoteEditor::saveRequested);
    connect(m_content, &QTextEdit::textChanged, this, [this] {
        // Setting formats in render() and showStyle() raises textChanged as well; without this
        // check render() would call itself again through the signal.
        if (m_rendering)
            return;
        m_counter->setText(counterText(m_content->toPlainText()));
        render();
    });
    connect(
        m_content, &QTextEdit::cursorPositionChanged, this, &NoteEditor::updateFormattingControls);
    connect(m_content, &QTextEdit::selectionChanged, this, &NoteEditor::updateFormattingControls);

    auto *column = new QVBoxLayout(this);
    column->addWidget(buildToolbar());
    column->addWidget(new GlyphLabel(QStringLiteral("Title")));
    column->addWidget(m_title);
    column->addWidget(new GlyphLabel(QStringLiteral("Content")));
    column->addWidget(m_content);
    column->addWidget(m_counter, 0, Qt::AlignRight);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    column->addStretch(1);
    // Comes last because it writes to the toolbar boxes, the title and the content, which must
    // exist by now.
    showStyle();
}

// The flag must point into m_style, since the click handler writes through it long after this
// call. Replacing m_style by assignment is fine, as the member keeps its address. Buttons join
// m_toggles in the order of the calls, which showStyle relies on.
QToolButton *NoteEditor::toggle(
    const QString &glyph, const QString &tip, const QString &name, bool *flag)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setAccessibleName(tip);
    button->setProperty("look", "noteToggle");
    // clicked comes from the user and not from setChecked, so showStyle can set the buttons
    // without coming back here.
    connect(button, &QToolButton::clicked, this, [this, flag] {
        *flag = !*flag;
        applySelectedFormatting();
    });
    m_toggles.append(button);
    return button;
}

QWidget *NoteEditor::buildToolbar()
{
    m_family = choice(QStringLiteral("noteFontFamily"));
    for (const char *family : {"Roboto", "Open Sans", "Lato", "Montserrat"}) {
        m_family->addItem(QString::fromLatin1(family));
        // Shows the family's name in its own font within the list.
        m_family->setItemData(
            m_family->count() - 1, QFont(QString::fromLatin1(family)), Qt::FontRole);
    }
    m_color = choice(QStringLiteral("noteTextColor"));
    for (const NamedColor &c : kColors) {
        QPixmap swatch(12, 12);
        swatch.fill(c.color);
        // The colour itself goes in as item data; the handler below and showStyle work with that
        // and not with the name.
        m_color->addItem(QIcon(swatch), QString::fromLatin1(c.name), c.color);
    }
    m_size = choice(QStringLiteral("noteFontSize"));
    for (const int size : kSizes)
        m_size->addItem(QString::number(size), size);
    m_align = choice(QStringLiteral("noteAlignment"));
    m_align->addItem(QStringLiteral("Left"), int(Qt::AlignLeft));
    m_align->addItem(QStringLiteral("Center"), int(Qt::AlignHCenter));
    m_align->addItem(QStringLiteral("Right"), int(Qt::AlignRight));
    // activated reports a choice by the user, even of the entry already shown, so the same family
    // can be applied again to another selection.
    connect(m_family, &QComboBox::activated, this, [this] {
        m_style.family = m_family->currentText();
        applySelectedFormatting();
    });
    connect(m_color, &QComboBox::activated, this, [this] {
        m_style.color = m_color->currentData().value<QColor>();
        applySelectedFormatting();
    });
    connect(m_size, &QComboBox::activated, this, [this] {
        m_style.fontSize = m_size->currentData().toInt();
        applySelectedFormatting();
    });
    connect(m_align, &QComboBox::activated, this, [this] {
        // Alignment belongs to the whole note, so it bypasses the ranges and showStyle() applies
        // it to the title and the paragraphs.
        m_alignment = Qt::Alignment(m_align->currentData().toInt());
        showStyle();
    });
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("noteToolbar"));
    auto *row = new QHBoxLayout(bar);
    row->addStretch(1);
    row->addWidget(labelled(QStringLiteral("Font Style"), m_family));
    row->addWidget(labelled(QStringLiteral("Text Color"), m_color));
    row->addWidget(labelled(QStringLiteral("Font Size"), m_size));
    // The four toggles must be made in the order of the flags array in showStyle: bold, italic,
    // underline, strikethrough.
    row->addWidget(toggle(
        QStringLiteral("B"), QStringLiteral("Bold"), QStringLiteral("noteBold"), &m_style.bold));
    row->addWidget(toggle(QStringLiteral("I"), QStringLiteral("Italic"),
        QStringLiteral("noteItalic"), &m_style.italic));
    row->addWidget(toggle(QStringLiteral("U"), QStringLiteral("Underline"),
        QStringLiteral("noteUnderline"), &m_style.underline));
    row->addWidget(toggle(QStringLiteral("S"), QStringLiteral("Strikethrough"),
        QStringLiteral("noteStrikethrough"), &m_style.strikethrough));
    row->addWidget(labelled(QStringLiteral("Alignment"), m_align));
    row->addStretch(1);
    return bar;
}

QString NoteEditor::title() const
{
    return m_title->text();
}

QString NoteEditor::content() const
{
    return m_content->toPlainText();
}

void NoteEditor::setNote(const QString &title, const QString &content)
{
    m_title->setText(title);
    // This raises textChanged, whose handler updates the counter and draws the formats, so neither
    // is called here.
    m_content->setPlainText(content);
}

void NoteEditor::setEditing(bool editing)
{
    m_cancel->setVisible(editing);
    m_save->setText(editing ? QStringLiteral("Update Note") : QStringLiteral("Save Note"));
}

void NoteEditor::reset()
{
    m_title->clear();
    m_content->clear();
    // The style is put back after the fields are cleared, and showStyle() then copies it and the
    // alignment to the controls.
    m_style = NoteTextStyle();
    m_alignment = Qt::AlignLeft;
    showStyle();
}

QString NoteEditor::counterText(const QString &content)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Trimming first keeps blanks at the ends from counting as empty words, and the empty check is
    // needed because splitting an empty string still gives one part. " a  b " gives 6 characters
    // and 2 words: the character count is taken from the untrimmed text, in UTF-16 units, so 📝
    // counts as two.
    const QString trimmed = content.trimmed();
    const qsizetype words = trimmed.isEmpty() ? 0 : trimmed.split(blanks).size();
    return QStringLiteral("%1 characters, %2 words").arg(content.size()).arg(words);
}

void NoteEditor::applySelectedFormatting()
{
    const QTextCursor cursor = m_content->textCursor();
    const int length = int(m_content->toPlainText().size());
    if (cursor.hasSelection())
        m_formats.applyFormatting(m_style, cursor.selectionStart(), cursor.selectionEnd(), length);
    else
        m_formats.applyFormatting(m_style, -1, -1, length);
    render();
    // render() has cleared m_rendering by now, so this call is not skipped. With no selection it
    // sets m_style back to the default, and the toolbar with it.
    updateFormattingControls();
}

void NoteEditor::updateFormattingControls()
{
    if (m_rendering)
        return;
    const QTextCursor cursor = m_content->textCursor();
    // The style is read at the anchor, the end where selecting began: a selection dragged from 4
    // to 9 reads position 4, one dragged from 9 back to 4 reads position 9.
    m_style = cursor.hasSelection()
        ? m_formats.getTextStyleAtPosition(std::max(0, cursor.anchor()), NoteTextStyle())
        : NoteTextStyle();
    showStyle();
}

void NoteEditor::showStyle()
{
    // Here the boxes follow m_style and not the reverse, so their signals stay off until the
    // function returns.
    const QSignalBlocker family(m_family), color(m_color), size(m_size), align(m_align);
    m_family->setCurrentText(m_style.family);
    m_size->setCurrentIndex(m_size->findData(int(m_style.fontSize)));
    // A colour that matches no entry leaves the box on its earlier choice, whereas an unknown size
    // above clears its box with index -1.
    for (int i = 0; i < m_color->count(); ++i)
        if (m_color->itemData(i).value<QColor>() == m_style.color)
            m_color->setCurrentIndex(i);
    m_align->setCurrentIndex(m_align->findData(int(m_alignment)));
    // Paired by index with m_toggles, so a button added in buildToolbar needs its flag added here
    // at the same place.
    const bool flags[] = {m_style.bold, m_style.italic, m_style.underline, m_style.strikethrough};
    for (int i = 0; i < m_toggles.size(); ++i)
        m_toggles[i]->setChecked(flags[i]);
    m_title->setAlignment(m_alignment);
    styleTitle();
    // Alignment is a paragraph property, so every block is set in turn, starting from its own
    // format to keep its other settings. The flag stops the signals this raises from leading back
    // into showStyle().
    m_rendering = true;
    for (QTextBlock block = m_content->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(m_alignment);
        at.setBlockFormat(format);
    }
    m_rendering = false;
}

void NoteEditor::styleTitle()
{
    QFont font(m_style.family);
    font.setPointSizeF(m_style.fontSize);
    font.setBold(m_style.bold);
    font.setItalic(m_style.italic);
    font.setUnderline(m_style.underline);
    // A line edit's font carries the whole title's look; when both flags are set the title shows
    // the underline alone, while charFormat gives the content both.
    font.setStrikeOut(!m_style.underline && m_style.strikethrough);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    // The title takes the theme's text colour and not m_style.color, so a colour choice shows in
    // the content only.
    palette.setColor(QPalette::Text, AppTheme::color(AppTheme::Role::Text, this));
    m_title->setPalette(palette);
}

// Draws the content with its formats; a range past the end of the text is cut at the end.
void NoteEditor::render()
{
    m_rendering = true;
    const int length = int(m_content->toPlainText().size());
    QTextCursor cursor(m_content->document());
    cursor.select(QTextCursor::Document);
    // Starts from the default look over the whole text, so characters that no range covers any
    // more lose their old format. The ranges then go on in list order, and where two overlap the
    // later one replaces the earlier.
    cursor.setCharFormat(NoteTextStyle().charFormat());
    for (const RichTextController::TextFormat &range : m_formats.ranges()) {
        // With 10 characters, a range from 8 to 15 is drawn from 8 to 10, while one from 12 to 15
        // becomes 10 to 10 and is skipped.
        const int start = std::clamp(range.start, 0, length),
                  end = std::clamp(range.end, 0, length);
        if (start >= end)
            continue;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(range.style.charFormat());
    }
    m_rendering = false;
}

} // namespace torvane
