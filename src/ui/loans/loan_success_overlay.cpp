/*
 * Covers the parent with a dimmed backdrop and a growing success card, then hides itself and calls
 * back. The growth and the closing timer both run on the Clock given to show(), and paintEvent()
 * takes the backdrop's strength from the same animation.
 */
#include "ui/loans/loan_success_overlay.h"

#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

// m_message takes m_card as its parent, so m_card must be declared first in the class.
LoanSuccessOverlay::LoanSuccessOverlay(QWidget *parent)
    : QWidget(parent)
    , m_card(new QWidget(this))
    , m_message(new GlyphLabel(m_card))
{
    setObjectName("loanSuccessOverlay");
    m_card->setObjectName("successCard");
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setProperty("look", "loanSuccessCard");
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(32, 32, 32, 32);
    auto *check = new GlyphLabel(QStringLiteral("✔"), m_card);
    check->setAlignment(Qt::AlignCenter);
    check->setFixedSize(100, 100);
    check->setProperty("look", "loanSuccessCheck");
    auto *title = new GlyphLabel(QStringLiteral("Success!"), m_card);
    title->setObjectName("successTitle");
    title->setAlignment(Qt::AlignCenter);
    TextLook::set(title, TypeScale::Size::Display, "positive", true);
    m_message->setObjectName("successMessage");
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    column->addWidget(check, 0, Qt::AlignHCenter);
    column->addWidget(title);
    column->addWidget(m_message);
    // Otherwise the overlay would appear together with its parent.
    hide();
}

QString LoanSuccessOverlay::message() const
{
    return m_message->text();
}

void LoanSuccessOverlay::show(const QString &message, Clock *clock, std::function<void()> onDone)
{
    m_message->setText(message);
    // A parent is required here.
    setGeometry(parentWidget()->rect());
    raise();
    QWidget::show();
    // Drops the animation of an earlier showing; on the first it is null.
    delete m_grow;
    m_grow = new ClockAnimation(kShownMs * 9 / 20, QEasingCurve::OutBack, clock, this);
    connect(m_grow, &ClockAnimation::valueChanged, this, [this] {
        const QSize full(360, 300);
        // Grows from 216 by 180 at value 0 to 360 by 300 at 1.
        const QSize now = full * (0.6 + 0.4 * m_grow->value());
        m_card->setGeometry(
            QRect(rect().center() - QPoint(now.width() / 2, now.height() / 2), now));
        update();
    });
    m_grow->forward();
    // Hides first, so onDone runs with the overlay gone.
    clock->after(kShownMs, this, [this, onDone = std::move(onDone)] {
        hide();
        if (onDone)
            onDone();
    });
}

void LoanSuccessOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal shown = m_grow ? m_grow->progress() : 1.0;
    // Full strength comes after a fifth of the animation: progress 0.1 gives alpha 89, and 0.2 or
    // more gives 178.
    painter.fillRect(
        rect(), QColor(0, 0, 0, static_cast<int>(255 * 0.7 * std::min(1.0, shown * 5))));
}

} // namespace torvane
