#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// The small sheet a master screen shows when it will not do what was asked: an icon, a title,
// a sentence and a "Got it!" button that only closes it.
class MasterNoticeSheet
{
public:
    static BottomSheet *show(QWidget *context, const QString &icon, const QColor &color,
        const QString &title, const QString &text);
};

} // namespace torvane
