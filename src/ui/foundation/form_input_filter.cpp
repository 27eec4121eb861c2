#include "ui/foundation/form_input_filter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace torvane {

namespace {

QWidget *choiceBox(QObject *object)
{
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo;
    return qobject_cast<QAbstractSpinBox *>(object);
}

void prepare(QObject *object)
{
    if (auto *lines = qobject_cast<QPlainTextEdit *>(object))
        lines->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(object))
        rich->setTabChangesFocus(true);
    else if (QWidget *box = choiceBox(object); box && box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus); // a wheel over it would otherwise take the focus
}

} // namespace

FormInputFilter::FormInputFilter(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool FormInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        prepare(watched);
    } else if (event->type() == QEvent::Wheel) {
        if (QWidget *box = choiceBox(watched); box && !box->hasFocus()) {
            // Left unaccepted, the wheel goes on to the box's parents: the page scrolls.
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace torvane
