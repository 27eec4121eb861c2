/*
 * Shows random text that changes on a chain of one-shot timers. Showing the label starts the
 * chain, tick() sets new text and books the next step, and hiding cancels it. A non-zero m_timer
 * marks a pending step, which keeps one chain running at a time.
 */
#include "animated_number_shimmer.h"

#include "app_theme.h"
#include "clock_animation.h"
#include "core/number_text.h"
#include "look_watch.h"
#include "type_scale.h"

#include <QPalette>

namespace torvane {

AnimatedNumberShimmer::AnimatedNumberShimmer(
    bool isNumeric, std::optional<AppTheme::Role> ink, Clock *clock, QWidget *parent)
    : QLabel(parent)
    , m_isNumeric(isNumeric)
    , m_ink(ink.value_or(AppTheme::Role::Outline))
    , m_clock(Clock::orSystem(clock))
    , m_random(std::random_device {}())
{
    setObjectName(QStringLiteral("animatedNumberShimmer"));
    QFont shimmerFont = font();
    shimmerFont.setPixelSize(TypeScale::pixels(TypeScale::Size::Body));
    shimmerFont.setWeight(QFont::DemiBold);
    setFont(shimmerFont);
    setTextFormat(Qt::PlainText);
    paintInk();
    // Paints the ink again when the look changes, since the colour was resolved for the old one.
    LookWatch::follow(this, [this] { paintInk(); });
}

void AnimatedNumberShimmer::paintInk()
{
    QColor color = AppTheme::color(m_ink, this);
    color.setAlphaF(0.7);
    QPalette faint = palette();
    faint.setColor(QPalette::WindowText, color);
    setPalette(faint);
}

QString AnimatedNumberShimmer::placeholder(bool isNumeric, std::mt19937 &random)
{
    if (isNumeric) {
        std::uniform_real_distribution<double> figure(0.0, 10000.0);
        return NumberText::twoDecimals(figure(random));
    }
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    // The draw of 0 to 9 plus 5 gives 5 to 14 letters.
    const int n = length(random) + 5;
    QString text;
    text.reserve(n);
    for (int i = 0; i < n; ++i)
        text.append(QChar(u'A' + letter(random)));
    return text;
}

void AnimatedNumberShimmer::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // A repeated show must not start a second chain.
    if (!m_timer)
        m_timer = m_clock->after(ClockAnimation::kFrameMs, this, [this] { tick(); });
}

void AnimatedNumberShimmer::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    if (m_timer)
        m_clock->cancel(m_timer);
    m_timer = 0;
}

void AnimatedNumberShimmer::tick()
{
    setText(placeholder(m_isNumeric, m_random));
    // Replaces the spent id, so hideEvent() cancels the step that is pending.
    m_timer = m_clock->after(ClockAnimation::kFrameMs, this, [this] { tick(); });
}

} // namespace torvane
