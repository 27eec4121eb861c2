/*
 * Shows queued texts one after another in a single label laid over its parent page. post() starts
 * showNext() only when nothing is up; from then on showNext() calls itself through the clock until
 * m_waiting is empty, which clears m_busy and hides the bar. m_busy thus stands for a pending
 * callback and prevents a second chain.
 */
#include "ui/housekeeping/software_info_snack_bar.h"

#include "core/clock.h"
#include "ui/foundation/navigator.h"

#include <QEvent>
#include <QStyle>

namespace torvane {

SoftwareInfoSnackBar::SoftwareInfoSnackBar(QWidget *page)
    : QLabel(page)
{
    setObjectName(QStringLiteral("softwareInfoSnackBar"));
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("look", "infoSnack");
    hide();
    page->installEventFilter(this);
}

void SoftwareInfoSnackBar::post(const QString &text)
{
    m_posted << text;
    m_waiting << text;
    if (!m_busy)
        showNext();
}

void SoftwareInfoSnackBar::showNext()
{
    if (m_waiting.isEmpty()) {
        m_busy = false;
        hide();
        return;
    }
    m_busy = true;
    setText(m_waiting.takeFirst());
    // The page's look may have changed since the bar was last drawn.
    style()->unpolish(this);
    style()->polish(this);
    place();
    show();
    raise();
    Navigator *navigator = Navigator::of(parentWidget());
    Clock::orSystem(navigator ? navigator->clock() : nullptr)->after(kShowMs, this, [this] {
        showNext();
    });
}

void SoftwareInfoSnackBar::place()
{
    const QWidget *page = parentWidget();
    const int width = std::max(0, page->width() - 40);
    setFixedWidth(width);
    // The width has to be fixed first, since the height of wrapped text depends on it, and move()
    // then needs that height.
    adjustSize();
    move(20, page->height() - height() - 20);
}

bool SoftwareInfoSnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && !isHidden())
        place();
    return QLabel::eventFilter(watched, event);
}

} // namespace torvane
