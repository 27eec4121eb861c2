#pragma once

#include <QScrollArea>

namespace torvane {

// The scrolling frame of an add tab around the screen's form, on the page background.
class CentralizedAddTab : public QScrollArea
{
    Q_OBJECT
public:
    explicit CentralizedAddTab(QWidget *form, QWidget *parent = nullptr);
};

} // namespace torvane
