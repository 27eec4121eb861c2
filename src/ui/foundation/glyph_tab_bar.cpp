#include "ui/foundation/glyph_tab_bar.h"

#include <QEvent>
#include <QIcon>

namespace torvane {

GlyphTabBar::GlyphTabBar(QWidget *parent)
    : QTabBar(parent)
{ }

QString GlyphTabBar::sizeKey(int index, bool minimum) const
{
    // A bar not yet styled takes other sizes once it is; a hovered tab, or one with buttons of
    // its own, may take another size from the style at any moment: these are measured each time.
    if (!testAttribute(Qt::WA_WState_Polished) || index < 0 || index >= count() || underMouse()
        || tabButton(index, LeftSide) || tabButton(index, RightSide))
        return {};
    const QIcon icon = tabIcon(index);
    const QSize icons = iconSize();
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(index)
               .arg(count())
               .arg(currentIndex())
               .arg(minimum)
               .arg(icon.isNull() ? 0 : icon.cacheKey())
               .arg(icons.width())
               .arg(icons.height())
               .arg(int(shape()))
               .arg(int(elideMode()))
        + QStringLiteral("|%1|%2|%3|%4|%5|%6|")
              .arg(documentMode())
              .arg(isTabEnabled(index))
              .arg(isTabVisible(index))
              .arg(hasFocus())
              .arg(isActiveWindow())
              .arg(int(layoutDirection()))
        + font().key() + QLatin1Char('|') + tabText(index) + sheetState();
}

QString GlyphTabBar::sheetState() const
{
    // The sheet's selectors read the bar's own properties; one set through
    // AppStyleSheet::setState restyles the bar without telling it.
    QString state;
    for (const QByteArray &name : dynamicPropertyNames())
        state += QLatin1Char('|') + QString::fromLatin1(name) + QLatin1Char('=')
            + property(name.constData()).toString();
    return state;
}

QSize GlyphTabBar::tabSizeHint(int index) const
{
    const QString key = sizeKey(index, false);
    if (key.isEmpty())
        return QTabBar::tabSizeHint(index);
    auto found = m_sizes.constFind(key);
    if (found == m_sizes.constEnd())
        found = m_sizes.insert(key, QTabBar::tabSizeHint(index));
    return *found;
}

QSize GlyphTabBar::minimumTabSizeHint(int index) const
{
    const QString key = sizeKey(index, true);
    if (key.isEmpty())
        return QTabBar::minimumTabSizeHint(index);
    auto found = m_sizes.constFind(key);
    if (found == m_sizes.constEnd())
        found = m_sizes.insert(key, QTabBar::minimumTabSizeHint(index));
    return *found;
}

bool GlyphTabBar::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        m_sizes.clear();
    return QTabBar::event(event);
}

void GlyphTabBar::changeEvent(QEvent *event)
{
    // The style, the sheet's rules for the bar and its font decide the sizes too.
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        m_sizes.clear();
        break;
    default:
        break;
    }
    QTabBar::changeEvent(event);
}

} // namespace torvane
