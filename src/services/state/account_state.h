#pragma once

#include <QObject>

namespace torvane {

// The account budgets of the open organization, shared by every screen. It gains its contents
// with the budget screens; for now it only announces changes.
class AccountState : public QObject
{
    Q_OBJECT

public:
    explicit AccountState(QObject *parent = nullptr)
        : QObject(parent)
    { }

signals:
    void changed();
};

} // namespace torvane
