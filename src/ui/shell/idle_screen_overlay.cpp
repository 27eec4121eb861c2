/*
 * Stacks a picture layer over the content and fades it in and out as an ActivityDetector reports
 * idleness and activity. showIdleScreen() remembers the focus, takes it and runs the fade forward;
 * hideIdleScreen() gives input and focus back at once and runs it backward. m_visible stays true
 * until the backward fade has finished, so it covers the fade-out as well. The fade's value is
 * shared by the painting and idleOpacity().
 */
#include "idle_screen_overlay.h"

#include "activity_detector.h"

#include "ui/foundation/app_logo.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clock_animation.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace torvane {

namespace {

// The idle picture stretched over the whole area (proportions not kept).
class IdleScreen : public QWidget
{
public:
    IdleScreen(ClockAnimation *fade, IdleScreenOverlay *owner)
        : QWidget(owner)
        , m_fade(fade)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("idleScreen"));
        // The layer must accept focus, or showIdleScreen() could not direct the keyboard to it.
        setFocusPolicy(Qt::StrongFocus);
        // Without the resource m_picture stays null, and paintEvent() draws a gradient with logo
        // and name instead.
        if (QFile::exists(QStringLiteral(":/assets/Zamkobusiness.png")))
            m_picture.load(QStringLiteral(":/assets/Zamkobusiness.png"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Set before any drawing, so the picture and the drawn substitute fade alike.
        painter.setOpacity(m_fade->value());
        if (!m_picture.isNull()) {
            painter.drawPixmap(rect(), m_picture);
            return;
        }
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, AppTheme::color(AppTheme::Role::IdleStart, this));
        gradient.setColorAt(1, AppTheme::color(AppTheme::Role::IdleEnd, this));
        painter.fillRect(rect(), gradient);
        // The logo above the name, both centred.
        const int side = qMax(64, height() / 4);
        const int textHeight = qMax(24, height() / 12);
        // The logo and a text box of two text heights are centred as one block. At a height of
        // 720, side is 180 and textHeight 60, so top is (720 − 180 − 120) / 2 = 210 and the block
        // ends at 510.
        const int top = (height() - side - textHeight * 2) / 2;
        AppLogo::paint(painter, QRectF((width() - side) / 2.0, top, side, side));
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(textHeight);
        font.setWeight(QFont::Black);
        painter.setFont(font);
        painter.drawText(QRect(0, top + side, width(), textHeight * 2), Qt::AlignCenter,
            QStringLiteral("Zamko Business"));
    }

    // The detector's filter sees the press first and may already have started the fade-out, in
    // which case this second call returns early. It is still needed when the picture was shown by
    // a direct call and the detector is not idle.
    void mousePressEvent(QMouseEvent *) override { m_owner->hideIdleScreen(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Once the picture is gone, keys go on to the window's own bindings.
        if (!m_owner->isIdleScreenVisible()) {
            event->ignore();
            return;
        }
        m_owner->hideIdleScreen();
    }

private:
    ClockAnimation *m_fade;
    IdleScreenOverlay *m_owner;
    QPixmap m_picture;
};

} // namespace

IdleScreenOverlay::IdleScreenOverlay(QWidget *content, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_fade(new ClockAnimation(kFadeMs, QEasingCurve::OutCubic, clock, this))
{
    setObjectName(QStringLiteral("idleScreenOverlay"));
    // The content becomes a child but is in no layout; resizeEvent() gives it its geometry.
    content->setParent(this);
    m_screen = new IdleScreen(m_fade, this);
    m_screen->hide();
    connect(m_fade, &ClockAnimation::valueChanged, m_screen, qOverload<>(&QWidget::update));
    connect(m_fade, &ClockAnimation::finished, this, [this] {
        // The signal comes at the end of either direction. Only progress 0 means faded out; after
        // fading in the layer has to stay.
        if (m_fade->progress() <= 0) {
            m_visible = false;
            m_screen->hide();
        }
    });
    m_detector = new ActivityDetector(
        this, ActivityDetector::kIdleMs, clock, [this] { showIdleScreen(); },
        [this] { hideIdleScreen(); }, this);
}

bool IdleScreenOverlay::isIdleScreenVisible() const
{
    return m_visible;
}

qreal IdleScreenOverlay::idleOpacity() const
{
    return m_visible ? m_fade->value() : 0;
}

void IdleScreenOverlay::showIdleScreen()
{
    if (m_visible)
        return;
    m_visible = true;
    QWidget *focused = QApplication::focusWidget();
    // Only a focus widget of this same window is remembered, and never the layer itself. The
    // QPointer turns null if that widget is deleted while the picture is up.
    m_focusBefore
        = focused && focused != m_screen && focused->window() == window() ? focused : nullptr;
    // Back to 0 before show(), so the first painted frame is fully transparent whatever the last
    // fade left behind.
    m_fade->setValue(0);
    // Undoes what the previous hideIdleScreen() set; otherwise clicks would pass through the
    // picture.
    m_screen->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_screen->setGeometry(rect());
    m_screen->show();
    m_screen->raise();
    m_screen->setFocus();
    m_fade->forward();
}

void IdleScreenOverlay::setIdleScreen(bool enabled, int timeoutSeconds)
{
    // Seconds become milliseconds, 30 giving 30 000. Setting the length first means a detector
    // switched on by the next line starts with the new value.
    m_detector->setIdleMs(timeoutSeconds * 1000);
    m_detector->setEnabled(enabled);
    // Switching the detector off does not call its active callback, so a picture already up has to
    // be taken down here.
    if (!enabled)
        hideIdleScreen();
}

void IdleScreenOverlay::hideIdleScreen()
{
    // A negative direction means the fade-out is already running; a repeated call must not restore
    // the focus a second time.
    if (!m_visible || m_fade->direction() < 0)
        return;
    // While the picture fades out the page is already the user's: clicks and keys go to it.
    m_screen->setAttribute(Qt::WA_TransparentForMouseEvents);
    restoreFocus();
    m_fade->backward();
}

void IdleScreenOverlay::restoreFocus()
{
    QWidget *target = m_focusBefore.data();
    m_focusBefore = nullptr;
    // A widget hidden or disabled in the meantime is passed over, as it could not use the focus.
    if (target && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing to go back to: with no focus widget, keys reach the window itself.
    if (m_screen->hasFocus())
        m_screen->clearFocus();
}

void IdleScreenOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
    m_screen->setGeometry(rect());
}

} // namespace torvane
