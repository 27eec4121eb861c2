/*
 * Paints a timed opening by hand and decides when the page may give way to the next one. A 2500 ms
 * linear animation is the master timeline: interval() cuts windows out of its progress for the
 * stars, logo, texts and controls, while two further animations drive the name's shine and the
 * logo's pulse. A self-renewing frame timer repaints the page. The end of the opening and the end
 * of the launch check may come in either order, so both call maybeHandOver(), and the later one
 * starts the delayed handOver(). On a first launch the button calls handOver() directly.
 */
#include "torvane_splash_screen.h"

#include "star_field.h"

#include "core/console.h"
#include "core/preferences_helper.h"
#include "core/theme_state.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/app_logo.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/type_scale.h"
#include "ui/signin/select_organization_screen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <exception>

namespace torvane {

namespace {

// The small ring that turns beside "Launching Torvane...", one turn a second.
class SpinnerRing : public QWidget
{
public:
    SpinnerRing(Clock *clock, QWidget *parent)
        : QWidget(parent)
        , m_clock(clock)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(
            AppTheme::color(AppTheme::Role::SplashBlue, this), 2, Qt::SolidLine, Qt::RoundCap));
        // The arc has no angle of its own to advance: it is worked out from the clock's
        // milliseconds at each paint. Qt counts arc angles in sixteenths of a degree,
        // anticlockwise, so the minus sign turns the ring clockwise. At 250 ms this gives 90
        // degrees, a start of -1440.
        const int start = -(m_clock->now().time().msec() * 360 / 1000) * 16;
        painter.drawArc(QRectF(2, 2, 12, 12), start, 270 * 16);
    }

private:
    Clock *m_clock;
};

} // namespace

// m_clock has to stay declared ahead of the animations, because members are initialised in
// declaration order and each animation is built with the resolved clock.
TorvaneSplashScreen::TorvaneSplashScreen(
    Clock *clock, MultiUserState *users, ThemeState *theme, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
    , m_users(users ? users : AppState::multiUser())
    , m_theme(theme ? theme : AppState::theme())
    , m_main(new ClockAnimation(kOpeningMs, QEasingCurve::Linear, m_clock, this))
    , m_shine(new ClockAnimation(2000, QEasingCurve::Linear, m_clock, this))
    , m_pulse(new ClockAnimation(1000, QEasingCurve::InOutQuad, m_clock, this))
    , m_button(new QPushButton(this))
    , m_launching(new QWidget(this))
{
    setObjectName(QStringLiteral("torvaneSplashScreen"));

    m_button->setObjectName(QStringLiteral("launchButton"));
    m_button->setText(QStringLiteral("Launch Torvane  →"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setProperty("look", "launchButton");
    // layoutChildren() casts the graphics effects of the button and the pill to
    // QGraphicsOpacityEffect without checking. Both must therefore be set before m_main can report
    // a value or the constructor reaches its own layoutChildren() call.
    m_button->setGraphicsEffect(new QGraphicsOpacityEffect(m_button));
    connect(m_button, &QPushButton::clicked, this, [this] { handOver(); });

    m_launching->setObjectName(QStringLiteral("launchingIndicator"));
    m_launching->setAttribute(Qt::WA_StyledBackground);
    m_launching->setProperty("look", "launchingIndicator");
    auto *pill = new QHBoxLayout(m_launching);
    pill->setContentsMargins(16, 8, 16, 8);
    pill->setSpacing(10);
    pill->addWidget(new SpinnerRing(m_clock, m_launching));
    auto *launchingText = new GlyphLabel(QStringLiteral("Launching Torvane..."), m_launching);
    launchingText->setObjectName(QStringLiteral("launchingText"));
    pill->addWidget(launchingText);
    m_launching->setGraphicsEffect(new QGraphicsOpacityEffect(m_launching));
    m_launching->hide();

    m_shine->setLooping(true);
    m_shine->forward();
    connect(m_main, &ClockAnimation::finished, this, [this] {
        m_openingDone = true;
        m_pulse->forward();
        maybeHandOver();
    });
    // The direction is read from where the last run stopped: progress 1 means it ran forward, so
    // the next goes back, and progress 0 sends it forward again.
    connect(m_pulse, &ClockAnimation::finished, this, [this] {
        // Back and forth for as long as the screen lives.
        if (m_pulse->progress() >= 1)
            m_pulse->backward();
        else
            m_pulse->forward();
    });
    // One repaint per frame moves the stars and every animation's look with it.
    connect(m_main, &ClockAnimation::valueChanged, this, [this] { layoutChildren(); });
    m_main->forward();
    m_clock->after(ClockAnimation::kFrameMs, this, [this] { frame(); });
    // The profile load runs after the first frame, as the check does not block the opening.
    m_clock->after(0, this, [this] { firstLaunchCheck(); });
    layoutChildren();
}

// Defined here because the header only forward-declares StarField, and the unique_ptr needs the
// complete type to delete it.
TorvaneSplashScreen::~TorvaneSplashScreen() = default;

void TorvaneSplashScreen::frame()
{
    update();
    m_clock->after(ClockAnimation::kFrameMs, this, [this] { frame(); });
}

// Until this has run, m_firstTime keeps its initial true, so the button rather than the pill is
// the laid-out control, still at zero opacity. m_checkDone must be set before maybeHandOver(),
// which would otherwise return at once.
void TorvaneSplashScreen::firstLaunchCheck()
{
    if (m_users)
        m_users->loadProfiles();
    m_firstTime = !PreferencesHelper::getBool();
    m_checkDone = true;
    layoutChildren();
    maybeHandOver();
}

// Called once from each of the two events it waits for. The earlier call finds the other flag
// still false and returns, so a single timer is started.
void TorvaneSplashScreen::maybeHandOver()
{
    if (!m_checkDone || !m_openingDone || m_firstTime)
        return;
    m_clock->after(kHandOverDelayMs, this, [this] { handOver(); });
}

void TorvaneSplashScreen::handOver()
{
    if (m_handedOver)
        return;
    // A failed write is logged and does not hold the user back; navigation goes on below.
    if (m_firstTime) {
        if (!PreferencesHelper::setBool())
            Console::failure(QStringLiteral("Could not store has_launched_before"));
    }
    Navigator *navigator = Navigator::of(this);
    // A delayed call or a click can arrive when this page is no longer the current one, and
    // replacing then would remove somebody else's page.
    if (!navigator || navigator->currentPage() != this) {
        Console::print(QStringLiteral("Widget not mounted, cannot navigate"));
        return;
    }
    // Set before replace() so that a second call made while it is running returns early. The catch
    // clears it again to let a later call retry.
    m_handedOver = true;
    try {
        navigator->replace(new SelectOrganizationScreen);
    } catch (const std::exception &error) {
        m_handedOver = false;
        Console::failure(QStringLiteral("Navigation failed: ") + error.what());
    }
}

bool TorvaneSplashScreen::isDark() const
{
    return m_theme && m_theme->mode() == ThemeMode::Dark;
}

// Maps a window of the opening to an eased 0..1, holding 0 before it and 1 after it. For
// interval(0.6, 0.8, OutQuad) at progress 0.7, t is 0.5 and the result 0.75. The two bounds must
// differ, as their difference is the divisor.
qreal TorvaneSplashScreen::interval(qreal from, qreal to, QEasingCurve::Type curve) const
{
    const qreal t = qBound<qreal>(0, (m_main->progress() - from) / (to - from), 1);
    return QEasingCurve(curve).valueForProgress(t);
}

void TorvaneSplashScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The stars keep the size they were made for; they are made once, for the first real size.
    if (!m_stars && width() > 0 && height() > 0)
        m_stars = std::make_unique<StarField>(QSizeF(size()), 0x5EED);
    layoutChildren();
}

void TorvaneSplashScreen::layoutChildren()
{
    const int centreY = height() / 2;
    // Follows the painted column: the logo disc ends at centreY, then come a 32 px gap and the 60
    // px name box, and the controls start 120 px below that. A height of 800 gives 400 + 212 =
    // 612. Changes to the offsets in paintEvent() need a matching change here.
    const int belowName = centreY + 80 + 32 + 60 + 80 - 40;
    const int buttonWidth = int(width() * 0.7);
    m_button->setGeometry((width() - buttonWidth) / 2, belowName, buttonWidth, 55);
    const QSize pill = m_launching->sizeHint();
    m_launching->setGeometry(
        (width() - pill.width()) / 2, belowName + 10, pill.width(), pill.height());
    m_button->setVisible(m_firstTime);
    m_launching->setVisible(!m_firstTime);
    const qreal fade = interval(0.9, 1.0, QEasingCurve::InQuad);
    static_cast<QGraphicsOpacityEffect *>(m_button->graphicsEffect())->setOpacity(fade);
    static_cast<QGraphicsOpacityEffect *>(m_launching->graphicsEffect())->setOpacity(fade);
}

void TorvaneSplashScreen::paintEvent(QPaintEvent *)
{
    const bool dark = isDark();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    using SplashRole = AppTheme::Role;
    painter.fillRect(rect(), AppTheme::color(SplashRole::SplashPage, dark));
    const QColor ink = AppTheme::color(SplashRole::Text, dark);
    QColor particle = ink;
    if (dark)
        particle.setAlpha(179);
    if (m_stars)
        m_stars->paint(painter, interval(0.0, 0.6, QEasingCurve::InOutQuad), particle);

    const qreal logoOpacity = interval(0.6, 0.8, QEasingCurve::OutQuad);
    // The texts rise 40 px into place between 1750 and 2250 ms, starting while they are still
    // fading in.
    const qreal slide = 40 * (1 - interval(0.7, 0.9, QEasingCurve::OutCubic));
    const qreal pulse = 1.0 + 0.05 * m_pulse->value();
    const QPointF centre(width() / 2.0, height() / 2.0 - 80);

    // Logo: a 160 px disc with a soft blue glow.
    painter.save();
    painter.setOpacity(logoOpacity);
    painter.translate(centre);
    painter.scale(pulse, pulse);
    // The glow keeps its full tint out to 0.7 × 110 = 77 px, just under the rim of the 80 px disc
    // drawn over it, so only the fading part shows around the logo.
    QRadialGradient glow(QPointF(0, 0), 110);
    QColor blue = AppTheme::color(SplashRole::SplashBlue, dark);
    blue.setAlpha(90);
    glow.setColorAt(0.7, blue);
    blue.setAlpha(0);
    glow.setColorAt(1, blue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), 110, 110);
    painter.setBrush(AppTheme::color(SplashRole::Card, dark));
    painter.drawEllipse(QPointF(0, 0), 80, 80);
    QPainterPath clip;
    clip.addEllipse(QPointF(0, 0), 80, 80);
    // The logo's square reaches about 85 px from the centre at its corners, past the 80 px disc,
    // so it is clipped to the circle.
    painter.setClipPath(clip);
    AppLogo::paint(painter, QRectF(-60, -60, 120, 120));
    painter.restore();

    // Product name with the moving shine.
    painter.save();
    painter.setOpacity(logoOpacity);
    QFont nameFont(QStringLiteral("Montserrat"));
    nameFont.setPixelSize(TypeScale::basePixels(TypeScale::Size::Glyph));
    nameFont.setWeight(QFont::Black);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    painter.setFont(nameFont);
    // The offset uses the pulsing radius, so the name moves down by up to 4 px with the disc and
    // the gap between them stays 32 px.
    const QRectF nameBox(0, centre.y() + 80 * pulse + 32 + slide, width(), 60);
    // Runs from -1 to 2, which lets the band enter and leave beyond the ends of the gradient. At
    // progress 0.5, s is 0.5 and the stops fall at 0.2, 0.5 and 0.8.
    const qreal s = -1 + 3 * m_shine->progress();
    QLinearGradient shine(nameBox.center().x() - 120, 0, nameBox.center().x() + 120, 0);
    const QColor edge = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor middle = dark ? ink.darker(114) : QColor(Qt::white);
    shine.setColorAt(0, edge);
    // Clamped stops can land on the same position, where the later colour replaces the earlier.
    // This order lets the edge colour win once the band is outside: at s = -1 all three fall on 0
    // and the name is drawn in the plain edge colour.
    shine.setColorAt(qBound<qreal>(0, s - 0.3, 1), edge);
    shine.setColorAt(qBound<qreal>(0, s, 1), middle);
    shine.setColorAt(qBound<qreal>(0, s + 0.3, 1), edge);
    shine.setColorAt(1, edge);
    painter.setPen(QPen(QBrush(shine), 1));
    painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Torvane"));
    painter.restore();

    // Maker name near the bottom.
    painter.save();
    painter.setOpacity(logoOpacity);
    QFont makerFont(QStringLiteral("Roboto"));
    makerFont.setPixelSize(TypeScale::basePixels(TypeScale::Size::Title));
    makerFont.setWeight(QFont::Bold);
    makerFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(makerFont);
    painter.setPen(ink);
    painter.drawText(QRectF(0, height() - 80 - 24 + slide, width(), 24), Qt::AlignCenter,
        QStringLiteral("Brelmor Works"));
    painter.restore();
}

} // namespace torvane
