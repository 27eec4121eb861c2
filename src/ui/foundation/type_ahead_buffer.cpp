#include "ui/foundation/type_ahead_buffer.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace torvane {

TypeAheadBuffer::TypeAheadBuffer(QObject *parent)
    : QObject(parent)
{ }

TypeAheadBuffer::~TypeAheadBuffer()
{
    drop();
}

void TypeAheadBuffer::holdUntilSheet(Navigator *navigator)
{
    if (!navigator)
        return;
    if (!m_holding) {
        m_holding = true;
        qApp->installEventFilter(this);
    }
    disconnect(m_sheetShown);
    m_sheetShown = connect(navigator, &Navigator::sheetShown, this, &TypeAheadBuffer::sheetUp);
}

void TypeAheadBuffer::sheetUp()
{
    disconnect(m_sheetShown);
    if (m_keys.empty()) {
        drop();
        return;
    }
    // Later: the sheet puts the focus on its first box only after it has been laid over. Keys
    // typed till then still wait, behind the earlier ones.
    QMetaObject::invokeMethod(this, &TypeAheadBuffer::release, Qt::QueuedConnection);
}

void TypeAheadBuffer::release()
{
    std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(m_keys);
    drop();
    for (const std::unique_ptr<QKeyEvent> &key : keys) {
        // Asked again for each key: an Enter held earlier may have moved the focus on.
        if (QWidget *target = QApplication::focusWidget())
            QCoreApplication::sendEvent(target, key.get());
    }
}

void TypeAheadBuffer::drop()
{
    disconnect(m_sheetShown);
    m_keys.clear();
    if (!m_holding)
        return;
    m_holding = false;
    qApp->removeEventFilter(this);
}

bool TypeAheadBuffer::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    const QEvent::Type type = event->type();
    if (!m_holding || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    m_keys.push_back(std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event->clone())));
    return true;
}

} // namespace torvane
