#include "ui/housekeeping/software_info_snack_bar.h"

#include "core/clock.h"
#include "ui/foundation/navigator.h"
#include "ui/housekeeping/software_info_style.h"

#include <QEvent>

namespace torvane {

SoftwareInfoSnackBar::SoftwareInfoSnackBar(QWidget *page)
    : QLabel(page)
{
    setObjectName(QStringLiteral("softwareInfoSnackBar"));
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    page->installEventFilter(this);
}

void SoftwareInfoSnackBar::post(const QString &text, bool dark)
{
    m_posted << text;
    m_waiting << text;
    m_waitingDark << dark;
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
    const SoftwareInfoStyle style(m_waitingDark.takeFirst());
    setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 12px;"
                                 " padding: 14px 18px; font-size: %3px;")
                      .arg(style.css(AppTheme::Role::StrongFill), style.onFill())
                      .arg(TypeScale::pixels(TypeScale::Size::Body)));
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
