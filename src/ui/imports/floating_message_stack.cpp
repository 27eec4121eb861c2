/*
 * Shows short-lived message cards over a host widget, without a layout. A new card enters at the
 * front of one list, and its index there fixes its height on the screen, while its "slide"
 * property holds how far it still is to the right of its resting place. Animation ticks and
 * removals both end in the same placing step, so the cards close ranks as soon as one leaves. The
 * list holds guarded pointers because the host owns the cards and may delete them first.
 */
#include "ui/imports/floating_message_stack.h"

#include "core/clock.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace torvane {

namespace {

constexpr int kRightMargin = 24;
constexpr int kLowest = 50;
constexpr int kStep = 80;
// Serves both as the entrance time in milliseconds and as the distance travelled in pixels, so
// changing it alters both.
constexpr int kSlide = 300;

QWidget *messageCard(const QString &text, bool success, QWidget *host)
{
    const char *tone = success ? "positive" : "negative";
    auto *card = new QFrame(host);
    card->setObjectName(QStringLiteral("floatingMessage"));
    card->setMaximumWidth(400);
    card->setProperty("look", "floatingCard");
    card->setProperty("edge", tone);
    auto *row = new QHBoxLayout(card);
    auto *icon = new GlyphLabel(success ? QStringLiteral("✔") : QStringLiteral("⚠"), card);
    TextLook::set(icon, TypeScale::Size::Subtitle, tone);
    row->addWidget(icon);
    auto *label = new GlyphLabel(text, card);
    label->setObjectName(QStringLiteral("floatingMessageText"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    auto *close = new QPushButton(QStringLiteral("✕"), card);
    close->setObjectName(QStringLiteral("floatingMessageClose"));
    close->setFlat(true);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    row->addWidget(close);
    card->adjustSize();
    card->resize(std::min(400, card->sizeHint().width()), card->sizeHint().height());
    return card;
}

} // namespace

FloatingMessageStack::FloatingMessageStack(QWidget *host, Clock *clock)
    : QObject(host)
    , m_host(host)
    , m_clock(clock)
{ }

FloatingMessageStack::~FloatingMessageStack()
{
    clear();
}

Clock *FloatingMessageStack::clock() const
{
    if (m_clock)
        return m_clock;
    const Navigator *navigator = Navigator::of(m_host);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

void FloatingMessageStack::show(const QString &text, bool success)
{
    QWidget *card = messageCard(text, success, m_host);
    // Newest first: index 0 is the lowest card, and last() below is the oldest one, dropped when a
    // sixth arrives.
    m_cards.prepend(card);
    connect(card->findChild<QPushButton *>(QStringLiteral("floatingMessageClose")),
        &QPushButton::clicked, this, [this, card] { remove(card); });
    auto *fade = new QGraphicsOpacityEffect(card);
    fade->setOpacity(0);
    card->setGraphicsEffect(fade);
    auto *entrance = new ClockAnimation(kSlide, QEasingCurve::OutCubic, clock(), card);
    connect(entrance, &ClockAnimation::valueChanged, card, [this, card, fade](qreal value) {
        fade->setOpacity(value);
        // Halfway through, at value 0.5, the card is 150 px short of its place.
        card->setProperty("slide", int((1 - value) * kSlide));
        place();
    });
    connect(entrance, &ClockAnimation::finished, card, [this, card] {
        // The card may be closed during the wait, so the timer holds a guarded pointer, not a bare
        // one.
        QPointer<QWidget> shown(card);
        clock()->after(3000, this, [this, shown] {
            if (shown)
                remove(shown);
        });
    });
    // Must be set before the first place(): a missing property reads as 0 and would put the card
    // at its resting place at once.
    card->setProperty("slide", kSlide);
    card->show();
    card->raise();
    while (m_cards.size() > kMaxMessages)
        remove(m_cards.last());
    place();
    entrance->forward();
}

void FloatingMessageStack::remove(QWidget *card)
{
    // The cross and the timer can both ask for the same card; the second request finds it gone
    // from the list and does nothing.
    if (!card || !m_cards.removeOne(card))
        return;
    card->hide();
    // Deletion is deferred because the call may come from the card's own close button, still
    // handling its click.
    card->deleteLater();
    place();
}

void FloatingMessageStack::place()
{
    for (int i = 0; i < m_cards.size(); ++i) {
        QWidget *card = m_cards[i];
        if (!card)
            continue;
        const int x
            = m_host->width() - kRightMargin - card->width() + card->property("slide").toInt();
        // In a host 800 px high, the newest card's bottom edge is at 750 and the next one's at
        // 670.
        const int bottom = m_host->height() - (kLowest + kStep * i);
        card->move(x, bottom - card->height());
    }
}

QList<QWidget *> FloatingMessageStack::cards() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &card : m_cards)
        if (card)
            out.append(card);
    return out;
}

QStringList FloatingMessageStack::texts() const
{
    QStringList out;
    for (QWidget *card : cards())
        out.append(card->findChild<QLabel *>(QStringLiteral("floatingMessageText"))->text());
    return out;
}

void FloatingMessageStack::clear()
{
    const QList<QPointer<QWidget>> cards = m_cards;
    m_cards.clear();
    for (const QPointer<QWidget> &card : cards)
        if (card)
            card->deleteLater();
}

} // namespace torvane
