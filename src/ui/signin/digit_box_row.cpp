/*
 * Spreads a digit code over single-character boxes and keeps the focus moving as they fill. The
 * event filter catches digits and pastes before the line edits see them and hands them to put,
 * which sets the text; the textChanged handler then calls moveOn, which shifts the focus and emits
 * digitEntered. A paste therefore emits one signal per digit written, just as typing does.
 */
#include "digit_box_row.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace torvane {

DigitBoxRow::DigitBoxRow(int count, const QString &objectPrefix, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    for (int i = 0; i < count; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(objectPrefix + QString::number(i));
        box->setMaxLength(1);
        box->setEchoMode(QLineEdit::Password);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedSize(40, 44);
        box->setProperty("look", "digitBox");
        // The question mark makes an empty box acceptable too; QLineEdit emits returnPressed only
        // for acceptable input, so Enter would otherwise do nothing in an empty box.
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), box));
        // Its paste would keep one digit of many; a pasted row goes through the keys instead.
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (!text.isEmpty())
                moveOn(i);
        });
        // Enter only moves the focus; it doesn't emit digitEntered.
        connect(box, &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < m_boxes.size())
                m_boxes[i + 1]->setFocus();
        });
        layout->addWidget(box);
        m_boxes.append(box);
    }
    layout->addStretch(1);
}

// Gaps close up: boxes holding 1, 2, nothing and 4 give "124", so a length below the box count
// means that some box is empty.
QString DigitBoxRow::text() const
{
    QString digits;
    for (const QLineEdit *box : m_boxes)
        digits += box->text();
    return digits;
}

void DigitBoxRow::clear()
{
    for (QLineEdit *box : std::as_const(m_boxes)) {
        // The blocker lives for one pass of the loop, so each box gets its signals back right
        // after it is emptied.
        const QSignalBlocker block(box);
        box->clear();
    }
}

void DigitBoxRow::focusFirst()
{
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

void DigitBoxRow::moveOn(int index)
{
    // The focus moves before the signal goes out, so a receiver that puts it elsewhere has the
    // last word.
    if (index + 1 < m_boxes.size())
        m_boxes[index + 1]->setFocus();
    emit digitEntered(index);
}

void DigitBoxRow::put(int index, const QString &digits)
{
    // Stops at whichever ends first, digits or boxes: in a row of 8, "123" put at index 6 fills
    // boxes 6 and 7 and drops the 3.
    for (int i = 0; i < digits.size() && index + i < m_boxes.size(); ++i) {
        QLineEdit *box = m_boxes[index + i];
        const QString digit(digits[i]);
        // The same digit again changes no text, yet the row moves on as for any other.
        if (box->text() == digit)
            moveOn(index + i);
        else
            box->setText(digit);
    }
}

bool DigitBoxRow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Anything that isn't a box of this row, or isn't in the list yet, gives -1 and passes through
    // untouched.
    const int index = m_boxes.indexOf(box);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Backspace in a filled box is left to the line edit, which deletes the digit; only the
        // next press steps back.
        if (key->key() == Qt::Key_Backspace && box->text().isEmpty() && index > 0) {
            m_boxes[index - 1]->setFocus();
            return true;
        }
        // A digit replaces what the box holds, so none is lost to a full box.
        const QString typed = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // isDigit also accepts digits of other scripts; the limit of 128 leaves just 0 to 9.
        if (plain && typed.size() == 1 && typed[0].isDigit() && typed[0].unicode() < 128) {
            put(index, typed);
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            // Separators are skipped, so "12-34 56" is entered as 123456. A clipboard without
            // digits changes nothing, but the key is still consumed.
            QString digits;
            for (const QChar c : QGuiApplication::clipboard()->text())
                if (c >= u'0' && c <= u'9')
                    digits += c;
            put(index, digits);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // After the press has placed the cursor, so the selection is not undone by it.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvane
