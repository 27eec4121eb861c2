/*
 * Shows short coloured messages over the navigator's pages. The call for each message type ends in
 * show(), which finds the navigator for the context, builds a MessageView as its child and starts
 * it. The view is then placed and laid over the pages, and its entrance runs alongside a timer on
 * the same clock. The timer, the cross and an action button all take it away through dismiss().
 * Views share no state, so one closing leaves the others where they are.
 */
#include "message_component.h"

#include "app_theme.h"
#include "bottom_sheet.h"
#include "clock_animation.h"
#include "line_icon.h"
#include "navigator.h"
#include "type_scale.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_icon.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace torvane {

namespace {

// A value outside the four cases also leaves the switch and gets the Info icon.
LineIcon::Kind iconFor(MessageType type)
{
    switch (type) {
    case MessageType::Success:
        return LineIcon::Kind::Check;
    case MessageType::Error:
        return LineIcon::Kind::Error;
    case MessageType::Warning:
        return LineIcon::Kind::Warning;
    case MessageType::Info:
        break;
    }
    return LineIcon::Kind::Info;
}

// One message: a rounded box in the type's colour that slides up into place and fades in.
class MessageView : public QWidget
{
public:
    // The animation runs linearly so that place() and paintEvent() can each bend its raw progress
    // with a curve of their own. The navigator is parent and clock source at once, so the view
    // goes when it goes.
    MessageView(Navigator *navigator, const QString &text, MessageType type)
        : QWidget(navigator)
        , m_navigator(navigator)
        , m_color(MessageComponent::color(type))
        , m_enter(new ClockAnimation(300, QEasingCurve::Linear, navigator->clock(), this))
    {
        setObjectName(QStringLiteral("messageComponent"));
        setProperty("messageType", int(type));
        setAttribute(Qt::WA_TranslucentBackground);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 12, 12);
        row->setSpacing(12);
        auto *icon = new GlyphLabel(this);
        RoleIcon::show(icon, LineIcon::icon(iconFor(type), AppTheme::Role::OnFill), 22);
        auto *label = new GlyphLabel(text, this);
        label->setObjectName(QStringLiteral("messageText"));
        // Messages quote names from the books ("Chat started with …"): text, never markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setPixelSize(TypeScale::pixels(TypeScale::Size::Body));
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
        label->setProperty("look", "onFill");
        auto *close = new QToolButton(this);
        close->setObjectName(QStringLiteral("messageClose"));
        close->setIcon(LineIcon::icon(LineIcon::Kind::Close, AppTheme::Role::OnFill));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setProperty("look", "bare");
        connect(close, &QToolButton::clicked, this, [this] { dismiss(); });
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        row->addWidget(close, 0, Qt::AlignTop);

        auto *shadow = new QGraphicsDropShadowEffect(this);
        QColor glow = m_color;
        glow.setAlphaF(0.3);
        shadow->setColor(glow);
        shadow->setBlurRadius(16);
        shadow->setOffset(0, 4);
        setGraphicsEffect(shadow);

        // The navigator's size decides the position, so its resizes are watched. Qt drops the
        // filter when the view is destroyed.
        navigator->installEventFilter(this);
        connect(m_enter, &ClockAnimation::valueChanged, this, [this] { place(); });
    }

    void start(int durationMs)
    {
        // Placed before it is shown, so the view first appears at the start of its slide.
        place();
        m_navigator->addOverlay(this);
        m_enter->forward();
        // The timer is tied to this view: a message closed early never hears from it.
        m_navigator->clock()->after(durationMs, this, [this] { dismiss(); });
    }

    // Hides at once but leaves the deletion to the event loop, because the call can come from a
    // click on one of the view's own buttons, which must outlive its signal. A second call before
    // then changes nothing.
    void dismiss()
    {
        hide();
        deleteLater();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // OutCubic makes the box nearly solid early on: half way through, the opacity is 1 - 0.125
        // = 0.875.
        painter.setOpacity(
            QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_enter->progress()));
        painter.setBrush(m_color);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(rect(), 12, 12);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_navigator && event->type() == QEvent::Resize)
            place();
        // The event is only observed: the navigator still handles its own resize.
        return false;
    }

private:
    void place()
    {
        const int windowWidth = window()->width();
        // A window 1000 wide gives an inset of 250 and a box of 500; at 600 or less the inset
        // stays 16, so 400 gives a box of 368.
        const int inset = windowWidth > 600 ? windowWidth / 4 : 16;
        // Insets are taken from the window, the box itself lives in the navigator's coordinates.
        const int left = inset - m_navigator->mapTo(window(), QPoint(0, 0)).x();
        const int boxWidth = qMax(0, windowWidth - 2 * inset);
        // The wrapped text decides the height at this width; without a height-for-width answer the
        // size hint stands in.
        const int boxHeight
            = heightForWidth(boxWidth) > 0 ? heightForWidth(boxWidth) : sizeHint().height();
        // OutBack starts at 0, passes 1 and comes back to it, so the box starts one full height
        // below its place, rises slightly past it and settles.
        const qreal rise
            = QEasingCurve(QEasingCurve::OutBack).valueForProgress(m_enter->progress());
        // Above any open sheet, so its buttons stay in reach while the message shows.
        int bottom = m_navigator->height() - 16;
        for (BottomSheet *sheet : m_navigator->openSheets())
            bottom = qMin(bottom, sheet->y() + sheet->restingPanelTop() - 16);
        // Keeps the resting top at least 16 below the navigator's top edge when a tall sheet
        // leaves no room: a box 48 high gets a bottom of at least 64.
        bottom = qMax(bottom, boxHeight + 16);
        const int top = bottom - boxHeight + int((1 - rise) * boxHeight);
        setGeometry(left, top, boxWidth, boxHeight);
        update();
    }

    Navigator *m_navigator;
    QColor m_color;
    ClockAnimation *m_enter;
};

} // namespace

QWidget *MessageComponent::success(QWidget *context, const QString &message, int durationMs)
{
    return show(context, message, MessageType::Success, durationMs);
}

QWidget *MessageComponent::error(QWidget *context, const QString &message, int durationMs)
{
    return show(context, message, MessageType::Error, durationMs);
}

QWidget *MessageComponent::warning(QWidget *context, const QString &message, int durationMs)
{
    return show(context, message, MessageType::Warning, durationMs);
}

// Takes no duration; an Info message that should stay longer goes through show().
QWidget *MessageComponent::info(QWidget *context, const QString &message)
{
    return show(context, message, MessageType::Info, kInfoMs);
}

QWidget *MessageComponent::nothingDone(QWidget *context, const QString &what)
{
    return info(context, what + QStringLiteral(" is not available; nothing was done."));
}

// The view deletes itself after it is dismissed, so a caller that keeps the returned pointer must
// expect it to go stale.
QWidget *MessageComponent::show(
    QWidget *context, const QString &message, MessageType type, int durationMs)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return nullptr;
    auto *view = new MessageView(navigator, message, type);
    view->start(durationMs);
    return view;
}

void MessageComponent::addAction(
    QWidget *message, const QString &label, std::function<void()> action)
{
    // A widget of another kind is ignored just as null is, but the message must not have been
    // deleted yet.
    auto *view = dynamic_cast<MessageView *>(message);
    if (!view)
        return;
    auto *button = new QToolButton(view);
    button->setObjectName(QStringLiteral("messageAction"));
    button->setText(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "fillAction");
    // dismiss() only schedules the deletion, so the view and this closure, which holds the action,
    // still exist when the action runs.
    QObject::connect(button, &QToolButton::clicked, view, [view, action = std::move(action)] {
        view->dismiss();
        if (action)
            action();
    });
    auto *row = static_cast<QHBoxLayout *>(view->layout());
    // The cross stays last: with icon, text and cross the button goes in at index 2, and a second
    // action at 3, after the first.
    row->insertWidget(row->count() - 1, button, 0, Qt::AlignVCenter);
}

// The light look's fill is used in both looks, so a message keeps its colour when the look
// changes.
QColor MessageComponent::color(MessageType type)
{
    switch (type) {
    case MessageType::Success:
        return AppTheme::color(AppTheme::Role::SuccessFill, false);
    case MessageType::Error:
        return AppTheme::color(AppTheme::Role::NegativeFill, false);
    case MessageType::Warning:
        return AppTheme::color(AppTheme::Role::WarningFill, false);
    case MessageType::Info:
        break;
    }
    return AppTheme::color(AppTheme::Role::InfoFill, false);
}

} // namespace torvane
