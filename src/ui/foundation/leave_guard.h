#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace torvane {

// Something within a page that the page must not be thrown away past: the navigator asks every
// guard inside a page before it pops or replaces that page, and goes on only when each lets it.
// A guard that says "not yet" asks the user itself and later calls `leave` (go on) or `stay`
// (leave everything as it is), exactly one of them.
class LeaveGuard : public QObject
{
    Q_OBJECT
public:
    // Guards the page `within` lies in, from the moment it is made until it is destroyed.
    explicit LeaveGuard(QWidget *within);

    // True: the page may go now. False: the guard has taken over and answers through the two.
    virtual bool mayLeave(std::function<void()> leave, std::function<void()> stay) = 0;
};

} // namespace torvane
