/*
 * Lays out a captioned input box around one inner editor, one-line or multi-line as the options
 * say, with room for an icon on either side and an error message below. The caption and the prefix
 * icon are painted into spacer items rather than held by labels, so their room has to be measured
 * again when the font changes. Typing runs from the editor to onChanged and then to a recheck of
 * an error already showing; Enter runs through submit. With onTap set the field becomes a picker:
 * the editor takes neither mouse nor focus, and clicks and keys on the field call onTap instead.
 */
#include "centralized_text_field.h"

#include "amount_validator.h"
#include "app_style_sheet.h"
#include "app_theme.h"
#include "eliding_line_edit.h"
#include "type_scale.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/glyph_text.h"
#include "ui/foundation/role_icon.h"
#include "widget_visibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kFieldIconSize = 18;

// The alignment a plain label gives `text`.
int captionAlignment(const QString &text)
{
    // The direction comes from the text, not from the widget's layout. visualAlignment turns left
    // into right for right-to-left text and marks the result absolute, so drawing does not mirror
    // it a second time.
    return int(QStyle::visualAlignment(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
               Qt::AlignLeft | Qt::AlignVCenter))
        | Qt::TextExpandTabs;
}

} // namespace

// The order matters: the column and row layouts take over the two spacer items, and the editor has
// to be in the row before the suffix so that the suffix comes last.
CentralizedTextField::CentralizedTextField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_captionPixels(TypeScale::pixels(TypeScale::Size::Small))
    , m_captionPlace(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum))
    , m_box(new QWidget(this))
    , m_prefixPlace(
          new QSpacerItem(kFieldIconSize, kFieldIconSize, QSizePolicy::Fixed, QSizePolicy::Fixed))
{
    if (!m_options.objectName.isEmpty())
        setObjectName(m_options.objectName);
    // The caption is painted, not a label widget, so this is how assistive tools learn the field's
    // name.
    setAccessibleName(m_options.label);
    m_box->setObjectName(QStringLiteral("fieldBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Places take no spacing of their layouts: the gap after one is a place of its own.
    column->addItem(m_captionPlace);
    column->addSpacing(column->spacing());
    column->addWidget(m_box);
    placeCaption();

    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(12, 14, 12, 14);
    row->setSpacing(8);
    // Without an icon the room stays, so that every field's text starts at the same place.
    row->addItem(m_prefixPlace);
    if (!m_options.prefixIcon.isNull()) {
        row->addSpacing(row->spacing());
        m_box->installEventFilter(this);
    }

    QFont textFont = font();
    textFont.setPixelSize(TypeScale::pixels(TypeScale::Size::Body));
    textFont.setWeight(QFont::Medium);
    if (m_options.maxLines > 1) {
        m_lines = new QPlainTextEdit(m_box);
        m_lines->setObjectName(QStringLiteral("fieldEditor"));
        m_lines->setPlaceholderText(m_options.hint);
        m_lines->setReadOnly(m_options.readOnly);
        m_lines->setFont(textFont);
        m_lines->setFrameShape(QFrame::NoFrame);
        // Fixed for maxLines lines plus 8 pixels: with a line spacing of 20 and maxLines 3 that is
        // 68. Longer text scrolls inside instead of making the form grow.
        m_lines->setFixedHeight(QFontMetrics(textFont).lineSpacing() * m_options.maxLines + 8);
        // textChanged also fires for setText, so here onChanged hears of values set by code as
        // well as typed ones.
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this] {
            if (m_options.onChanged)
                m_options.onChanged(text());
            recheck();
        });
        // With a field to go on to, Enter moves there as in a one-line field; Shift+Enter
        // still starts a new line.
        if (m_options.nextFocus)
            m_lines->installEventFilter(this);
        row->addWidget(m_lines, 1);
    } else {
        m_line = new ElidingLineEdit(m_box);
        m_line->setObjectName(QStringLiteral("fieldEditor"));
        m_line->setPlaceholderText(m_options.hint);
        m_line->setReadOnly(m_options.readOnly);
        m_line->setFont(textFont);
        m_line->setFrame(false);
        m_line->setInputMethodHints(m_options.inputHints);
        if (m_options.inputHints & Qt::ImhFormattedNumbersOnly)
            AmountValidator::attach(m_line);
        // textEdited reports only the user's edits, so setText on a one-line field does not call
        // onChanged.
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &value) {
            if (m_options.onChanged)
                m_options.onChanged(value);
            recheck();
        });
        connect(m_line, &QLineEdit::returnPressed, this, &CentralizedTextField::submit);
        row->addWidget(m_line, 1);
    }

    if (!m_options.suffixIcon.isNull())
        setSuffixIcon(m_options.suffixIcon);

    if (m_options.onTap) {
        // A picker field: the box takes the click, the text never gets the cursor. The field
        // itself stands in the Tab order, and Enter or Space on it opens its picker.
        editor()->setAttribute(Qt::WA_TransparentForMouseEvents);
        editor()->setFocusPolicy(Qt::NoFocus);
        setFocusPolicy(Qt::StrongFocus);
        m_box->setCursor(Qt::PointingHandCursor);
        // A field with a prefix icon has installed this filter already. Qt keeps one entry per
        // filter object, so the box's events still arrive here once.
        m_box->installEventFilter(this);
    }
    applyLook();
}

QString CentralizedTextField::text() const
{
    // Just one of the two editors exists, chosen in the constructor: m_lines for maxLines above 1,
    // otherwise m_line.
    return m_line ? m_line->text() : m_lines->toPlainText();
}

void CentralizedTextField::setText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_lines->setPlainText(text);
    // Needed for the one-line editor, whose textEdited stays silent when code sets the text.
    recheck();
}

// The label is made on the first call and reused after that; a null icon hides it. Aligned to the
// top, it stays beside the first line of a multi-line editor.
void CentralizedTextField::setSuffixIcon(const QIcon &icon)
{
    if (!m_suffix) {
        m_suffix = new GlyphLabel(m_box);
        m_suffix->setObjectName(QStringLiteral("fieldSuffix"));
        m_suffix->setFixedSize(kFieldIconSize, kFieldIconSize);
        static_cast<QHBoxLayout *>(m_box->layout())->addWidget(m_suffix, 0, Qt::AlignTop);
    }
    RoleIcon::show(m_suffix, icon, kFieldIconSize);
    WidgetVisibility::set(m_suffix, !icon.isNull());
}

// Focus moves before onSubmitted runs, so a handler that sets the focus itself has the last word.
void CentralizedTextField::submit()
{
    // A next field that is not on show (a switched-off section) is no place to go: Enter then
    // only leaves this one.
    if (m_options.nextFocus && m_options.nextFocus->isVisible())
        m_options.nextFocus->setFocus(Qt::TabFocusReason);
    else
        editor()->clearFocus();
    if (m_options.onSubmitted)
        m_options.onSubmitted(text());
}

// The label is made only once there is a message to show, so a field that never fails has none. An
// empty message hides it.
void CentralizedTextField::setErrorText(const QString &message)
{
    if (!m_error) {
        if (message.isEmpty())
            return;
        m_error = new GlyphLabel(this);
        m_error->setObjectName(QStringLiteral("fieldError"));
        m_error->setProperty("look", "error");
        m_error->hide();
        layout()->addWidget(m_error);
    }
    m_error->setText(message);
    WidgetVisibility::set(m_error, !message.isEmpty());
}

// Without a validator any text passes, and a message put there through setErrorText is cleared
// too.
bool CentralizedTextField::validate()
{
    const QString message = m_options.validator ? m_options.validator(text()) : QString();
    setErrorText(message);
    return message.isEmpty();
}

// It never brings up a first error, so nobody is told off while still typing; that takes validate
// or setErrorText.
void CentralizedTextField::recheck()
{
    // An error once shown follows the text: it goes as soon as the text is right.
    if (m_error && !m_error->isHidden())
        validate();
}

QString CentralizedTextField::errorText() const
{
    // isHidden asks about the label's own state, so an error counts even while the page around it
    // is not on show.
    return m_error && !m_error->isHidden() ? m_error->text() : QString();
}

QWidget *CentralizedTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_lines);
}

QFont CentralizedTextField::captionFont() const
{
    QFont caption = font();
    caption.setPixelSize(m_captionPixels);
    caption.setWeight(QFont::Medium);
    return caption;
}

void CentralizedTextField::placeCaption()
{
    // The room a plain label of the caption would ask for.
    const QSize size
        = QFontMetrics(captionFont())
              .boundingRect(QRect(0, 0, 2000, 2000),
                  captionAlignment(m_options.label) & ~Qt::AlignVCenter, m_options.label)
              .size();
    m_captionPlace->changeSize(
        size.width(), size.height(), QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A spacer cannot tell its layout that its size changed; without this the column would keep
    // the old caption height.
    if (layout())
        layout()->invalidate();
}

void CentralizedTextField::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setFont(captionFont());
    const int flags = captionAlignment(m_options.label)
        | (m_options.label.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    GlyphText::drawItemText(
        &painter, this, m_captionPlace->geometry(), flags, m_options.label, QPalette::WindowText);
}

void CentralizedTextField::paintPrefix()
{
    // Drawn over the box's own background, as an icon label inside it would be.
    QPainter painter(m_box);
    QPixmap picture = m_options.prefixIcon.pixmap(kFieldIconSize, kFieldIconSize);
    QStyleOption option;
    option.initFrom(m_box);
    if (!m_box->isEnabled())
        picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    // The row may stretch the spacer to the height of a multi-line editor. Taking only its top
    // left corner keeps the icon level with the first line.
    const QRect place(m_prefixPlace->geometry().topLeft(), QSize(kFieldIconSize, kFieldIconSize));
    style()->drawItemPixmap(&painter, place, Qt::AlignLeft | Qt::AlignVCenter, picture);
}

bool CentralizedTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has painted the box's styled background before this event arrives, and a plain QWidget
    // draws nothing in its own handler, so the icon stays on top. The event is passed on, not
    // consumed.
    if (watched == m_box && event->type() == QEvent::Paint && !m_options.prefixIcon.isNull())
        paintPrefix();
    if (watched == m_lines && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries KeypadModifier, so that one is masked out; Enter with
        // Shift or Ctrl goes on to the editor.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            submit();
            return true;
        }
    }
    // Acting on the release, and only inside the box, lets the user cancel a click by dragging
    // away.
    if (watched == m_box && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_box->rect().contains(mouse->position().toPoint())
            && m_options.onTap) {
            m_options.onTap();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The keyboard's counterpart to the click in eventFilter; without onTap each key takes QWidget's
// usual path.
void CentralizedTextField::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (m_options.onTap && opens && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        m_options.onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs when the field itself takes the keyboard, as a picker does; focus in the inner editor goes
// to that editor's own handlers.
void CentralizedTextField::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    applyLook();
}

void CentralizedTextField::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    applyLook();
}

void CentralizedTextField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyLook();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeCaption();
}

// Works everything out afresh from the options and hasFocus, so it can be called again at any time
// after construction.
void CentralizedTextField::applyLook()
{
    m_box->setProperty("look", "fieldBox");
    AppStyleSheet::setState(m_box, "readOnly", m_options.readOnly);
    // A picker field holding the keyboard shows it, as a typed field shows its cursor.
    AppStyleSheet::setState(m_box, "focused", hasFocus());
    setProperty("look", "text");
}

} // namespace torvane
