#include "ui/assistant/tirel_mini_backdrop.h"

#include "ui/foundation/app_theme.h"

#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace torvane {

namespace {

QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(float(std::clamp<qreal>(opacity, 0, 1)));
    return color;
}

void glowAround(QPainter &painter, const QRectF &box, qreal opacity, const QColor &indigo)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(indigo, 0.35 * opacity));
    painter.drawRoundedRect(box.adjusted(-8, -8, 8, 8), 24, 24);
}

// Dot i of the burst: its diameter, and its centre once it has run `burst` of its way out of
// the capsule's centre along its angle.
qreal dotDiameter(int i)
{
    return 4 + 2 * (i % 3);
}

QPointF dotCentre(const QRectF &capsule, int i, qreal burst)
{
    const qreal angle = 0.314 * i;
    return capsule.center() + QPointF(std::cos(angle), std::sin(angle)) * (150 * burst);
}

} // namespace

TirelMiniBackdrop::TirelMiniBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tirelMiniBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TirelMiniBackdrop::setLook(const Look &look)
{
    const Look before = m_look;
    m_look = look;
    // The burst runs for as long as the assistant is open: its steps repaint only the dots, not
    // the whole page beneath the veil.
    const bool burstOnly = before.veil == look.veil && before.capsule == look.capsule
        && before.glow == look.glow && before.v1Plus == look.v1Plus && before.topBar == look.topBar
        && before.sidebar == look.sidebar;
    if (burstOnly)
        update(burstArea(look.capsule, before.burst, look.burst));
    else
        update();
}

QRegion TirelMiniBackdrop::burstArea(const QRect &capsule, qreal from, qreal to)
{
    if (capsule.isEmpty())
        return {};
    // A dot moves a pixel or two a step: one rectangle holds both its places, except when the
    // burst starts again.
    QList<QRegion> parts;
    for (int i = 0; i < kParticles; ++i) {
        const QRect was = dotArea(capsule, i, from);
        const QRect is = dotArea(capsule, i, to);
        if (was.intersects(is))
            parts.append(was.united(is));
        else {
            parts.append(QRegion(was));
            parts.append(QRegion(is));
        }
    }
    // United in pairs, then pairs of pairs: a region grown one rectangle at a time costs what
    // it already holds at every step, which took most of the processor time of each frame.
    while (parts.size() > 1) {
        QList<QRegion> united;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            united.append(parts.at(i).united(parts.at(i + 1)));
        if (parts.size() % 2 != 0)
            united.append(parts.last());
        parts.swap(united);
    }
    return parts.first();
}

qreal TirelMiniBackdrop::dotReach(int i)
{
    return dotDiameter(i) + 1; // the glow's radius, and a pixel of smoothing
}

QRect TirelMiniBackdrop::dotArea(const QRect &capsule, int i, qreal burst)
{
    const qreal reach = dotReach(i);
    const QPointF at = dotCentre(capsule, i, burst);
    return QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

void TirelMiniBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor indigo = AppTheme::color(AppTheme::Role::AnalysisIndigo, this);
    const QColor purple = AppTheme::color(AppTheme::Role::Brand, this);
    painter.fillRect(rect(), faded(Qt::black, 0.5 * m_look.veil));
    if (m_look.v1Plus) {
        if (!m_look.topBar.isEmpty())
            glowAround(painter, m_look.topBar, 1, indigo);
        if (!m_look.sidebar.isEmpty())
            glowAround(painter, m_look.sidebar, 1, indigo);
    }
    if (m_look.capsule.isEmpty())
        return;
    const QRectF capsule = m_look.capsule;
    if (m_look.glow > 0) {
        const QRectF halo(capsule.center().x() - (capsule.width() + 20) / 2,
            capsule.center().y() - 38, capsule.width() + 20, 76);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(indigo, 0.3 * m_look.glow));
        painter.drawRoundedRect(halo, 38, 38);
    }
    // The burst: each dot leaves the capsule's centre, fading as it goes.
    const qreal t = m_look.burst;
    if (t >= 1)
        return;
    const QColor colors[] {indigo, purple};
    if (m_dotColors != std::pair(indigo, purple) || m_dotRatio != devicePixelRatioF()) {
        m_dots.clear();
        m_dotColors = {indigo, purple};
        m_dotRatio = devicePixelRatioF();
    }
    painter.setOpacity(1 - t);
    for (int i = 0; i < kParticles; ++i) {
        // Drawn at a whole pixel, from a picture made for the quarter pixel the dot stands at.
        const QPointF corner = dotCentre(capsule, i, t) - QPointF(dotReach(i), dotReach(i));
        const QPoint quarters(qRound(corner.x() * kQuarters), qRound(corner.y() * kQuarters));
        const QPoint whole(
            qFloor(quarters.x() / qreal(kQuarters)), qFloor(quarters.y() / qreal(kQuarters)));
        const QPoint part = quarters - whole * kQuarters;
        for (bool core : {false, true})
            painter.drawPixmap(whole, dot(i, core, colors[i % 2], part));
    }
}

const QPixmap &TirelMiniBackdrop::dot(int i, bool core, const QColor &color, QPoint quarter)
{
    // Dots six apart share their size and colour.
    const int key = ((i % 6 * 2 + int(core)) * kQuarters + quarter.x()) * kQuarters + quarter.y();
    auto kept = m_dots.constFind(key);
    if (kept != m_dots.constEnd())
        return *kept;
    // At full strength: the burst's fading is the painter's opacity, which scales the
    // gradient's alpha as the fading colours did.
    const qreal diameter = dotDiameter(i);
    const qreal radius = core ? diameter / 2 : diameter;
    const int side = 2 * int(dotReach(i)) + 1;
    QPixmap out(QSize(side, side) * m_dotRatio);
    out.setDevicePixelRatio(m_dotRatio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QPointF(dotReach(i), dotReach(i)) + QPointF(quarter) / qreal(kQuarters);
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, faded(color, core ? 0.8 : 0.6));
    gradient.setColorAt(1, faded(color, 0));
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    return *m_dots.insert(key, out);
}

} // namespace torvane
