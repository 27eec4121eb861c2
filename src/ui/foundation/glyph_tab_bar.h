#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QTabBar>

namespace torvane {

// A tab bar that keeps each tab's size until something it depends on changes. A QTabBar measures
// every tab's text again at each layout of its tabs (showing, resizing, turning to a tab), and a
// text holding an emoji decodes the emoji's picture at every measure: a screen's tabs were
// measured a dozen times as it opened. Asks the sizes a QTabBar asks.
class GlyphTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit GlyphTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Everything QTabBar's size of the tab depends on, or an empty key when the size is not kept.
    QString sizeKey(int index, bool minimum) const;
    QString sheetState() const;

    mutable QHash<QString, QSize> m_sizes;
};

} // namespace torvane
