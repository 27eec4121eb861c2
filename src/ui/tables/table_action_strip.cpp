/*
 * Draws a row's action buttons on one widget, turns clicks into calls of the callback given at
 * construction, and shows each drawn button to assistive technology. buttonRect() is the one
 * source of geometry: painting, hit testing, tool tips and the accessible rectangles go through
 * it, so they stay in step. A left press stores its button in m_down, and a release over that same
 * button calls press(), which the accessible action calls too.
 */
#include "ui/tables/table_action_strip.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace torvane {

namespace {

constexpr int kSideMargin = 4;
constexpr int kRadius = 6;

// One drawn button, as assistive technology sees it: a button named by its tool tip that
// presses.
class StripButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    StripButtonAccessible(TableActionStrip *strip, int action)
        : m_strip(strip)
        , m_action(action)
    { }

    // False once the strip is gone, as the QPointer is then null. Only the upper bound is tested,
    // since child() turns negative indexes away before making one of these.
    bool isValid() const override { return m_strip && m_action < m_strip->count(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_strip);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // toolTipOf() indexes the action list unchecked, so isValid() has to be asked first.
        return t == QAccessible::Name && isValid() ? m_strip->toolTipOf(m_action) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect button = m_strip->buttonRect(m_action);
        return {m_strip->mapToGlobal(button.topLeft()), button.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            m_strip->press(m_action);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TableActionStrip> m_strip;
    int m_action;
};

// The strip, holding one accessible button for each action.
class StripAccessible : public QAccessibleWidget
{
public:
    explicit StripAccessible(TableActionStrip *strip)
        : QAccessibleWidget(strip, QAccessible::Grouping)
    { }

    ~StripAccessible() override
    {
        // Qt's registry holds the button interfaces by id and no QObject stands behind them, so
        // their end has to be asked for here.
        for (const QAccessible::Id id : std::as_const(m_buttons))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made on first request and kept, so asking again for an index gives the same interface.
        if (!m_buttons.contains(index))
            m_buttons.insert(index,
                QAccessible::registerAccessibleInterface(
                    new StripButtonAccessible(strip(), index)));
        return QAccessible::accessibleInterface(m_buttons.value(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Finds just the buttons child() has already made; another interface gives -1.
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }

private:
    TableActionStrip *strip() const { return static_cast<TableActionStrip *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_buttons;
};

QAccessibleInterface *stripAccessible(const QString &className, QObject *object)
{
    // Qt asks with the class names of the object's meta object chain, so the namespace is part of
    // the name; null leaves other classes to other factories.
    if (className == QLatin1String("torvane::TableActionStrip"))
        return new StripAccessible(static_cast<TableActionStrip *>(object));
    return nullptr;
}

} // namespace

TableActionStrip::TableActionStrip(
    QList<TableAction> actions, std::function<void(const TableAction &)> pressed, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_pressed(std::move(pressed))
{
    setObjectName(QStringLiteral("tableActions"));
    // The static's initialiser runs once in the process, so many strips install the factory one
    // time, before the first of them can be asked for its interface.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(stripAccessible);
        return true;
    }();
}

void TableActionStrip::press(int action)
{
    if (m_pressed && action >= 0 && action < count())
        m_pressed(m_actions[action]);
}

QRect TableActionStrip::buttonRect(int action) const
{
    const int top = (height() - kButtonSize) / 2;
    // Places count from the left margin: button 0 starts at 4, button 1 at 4 + 34 = 38, button 2
    // at 72.
    return {kSideMargin + action * (kButtonSize + kSpacing), top, kButtonSize, kButtonSize};
}

int TableActionStrip::buttonAt(const QPoint &point) const
{
    for (int a = 0; a < count(); ++a)
        if (buttonRect(a).contains(point))
            return a;
    return -1;
}

QSize TableActionStrip::sizeHint() const
{
    // One gap fewer than buttons: three need 90 + 8, and 106 with both margins. The max keeps an
    // empty strip from counting a gap of -4.
    const int buttons = count() * kButtonSize + std::max(0, count() - 1) * kSpacing;
    return {2 * kSideMargin + buttons, kButtonSize + 12};
}

bool TableActionStrip::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int a = buttonAt(help->pos());
        if (a >= 0 && !m_actions[a].toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), m_actions[a].toolTip, this, buttonRect(a));
        else
            QToolTip::hideText();
        // Handled over a gap as well, where the old tip is hidden, so QWidget's own tool tip
        // handling does not run.
        return true;
    }
    return QWidget::event(event);
}

void TableActionStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    for (int a = 0; a < count(); ++a) {
        const QRect button = buttonRect(a);
        QPainterPath shape;
        shape.addRoundedRect(button, kRadius, kRadius);
        painter.fillPath(shape, AppTheme::color(m_actions[a].fill, this));
        // By its pixmap, as a button draws it: an icon engine keeps its pixmaps, not its paint.
        QRect icon(0, 0, side, side);
        icon.moveCenter(button.center());
        painter.drawPixmap(icon, m_actions[a].icon.pixmap(icon.size(), devicePixelRatioF()));
    }
}

void TableActionStrip::mousePressEvent(QMouseEvent *event)
{
    // A press of another mouse button sets -1 too, which calls off a left press still held. A
    // press that hits no button goes on to QWidget, which ignores it and so lets the parent have
    // it.
    m_down = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    if (m_down < 0)
        QWidget::mousePressEvent(event);
}

void TableActionStrip::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before the action runs, so nothing here touches the strip after press() returns.
    const int down = std::exchange(m_down, -1);
    if (down >= 0 && event->button() == Qt::LeftButton
        && buttonAt(event->position().toPoint()) == down)
        press(down);
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace torvane
