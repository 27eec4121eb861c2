#include "ui/housekeeping/software_info_style.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace torvane {

namespace {

class TapFilter : public QObject
{
public:
    TapFilter(QWidget *widget, std::function<void()> tap)
        : QObject(widget)
        , m_tap(std::move(tap))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_tap();
        return false;
    }

private:
    std::function<void()> m_tap;
};

} // namespace

void SoftwareInfoStyle::onTap(QWidget *widget, std::function<void()> tap)
{
    new TapFilter(widget, std::move(tap));
}

QPushButton *SoftwareInfoStyle::cardButton(
    const QString &objectName, int radius, const QString &border) const
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: %2px;"
                                         " border: 1px solid %3; text-align: left; }")
                              .arg(surface())
                              .arg(radius)
                              .arg(border));
    return button;
}

QLabel *SoftwareInfoStyle::tableHeader(const QString &text) const
{
    return label(text, TypeScale::Size::Body, 600);
}

QLabel *SoftwareInfoStyle::tableCell(
    const QString &text, const QString &color, const QString &objectName) const
{
    QLabel *cell = label(text, TypeScale::Size::Body, 500, color, objectName);
    cell->setWordWrap(false);
    return cell;
}

QString SoftwareInfoStyle::tint(AppTheme::Role role, int alpha) const
{
    const QColor color = AppTheme::color(role, m_dark);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(alpha);
}

QString SoftwareInfoStyle::gradient(AppTheme::Role from, AppTheme::Role to, int alpha) const
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2)")
        .arg(tint(from, alpha), tint(to, alpha));
}

QFrame *SoftwareInfoStyle::card(
    const QString &objectName, int radius, const QString &background) const
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px;"
                                       " border: 1px solid %4; }")
                            .arg(objectName, background.isEmpty() ? surface() : background)
                            .arg(radius)
                            .arg(border()));
    return card;
}

QLabel *SoftwareInfoStyle::label(const QString &text, TypeScale::Size size, int weight,
    const QString &color, const QString &objectName) const
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: %2; color: %3; background: transparent;"
                       " border: none;")
            .arg(TypeScale::pixels(size))
            .arg(weight)
            .arg(color.isEmpty() ? this->text() : color));
    return label;
}

QLabel *SoftwareInfoStyle::heading(const QString &text, TypeScale::Size size) const
{
    return label(text, size, 700);
}

QLabel *SoftwareInfoStyle::tile(const QString &glyph, AppTheme::Role role, int size) const
{
    // The glyph about half the tile's side.
    const TypeScale::Size glyphSize = size >= 56 ? TypeScale::Size::Display
        : size >= 40                             ? TypeScale::Size::Headline
                                                 : TypeScale::Size::Title;
    auto *tile = new QLabel(glyph);
    tile->setAlignment(Qt::AlignCenter);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    tile->setFixedSize(size, size);
    tile->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;"
                                       " font-size: %4px; border: none;")
                            .arg(tint(role, 40), css(role))
                            .arg(size / 4)
                            .arg(TypeScale::pixels(glyphSize)));
    return tile;
}

QPushButton *SoftwareInfoStyle::button(
    const QString &text, const QString &objectName, AppTheme::Role fill) const
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                         " border-radius: 8px; padding: 8px 16px;"
                                         " font-weight: 600; }")
                              .arg(css(fill), onFill()));
    return button;
}

} // namespace torvane
