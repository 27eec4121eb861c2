#pragma once

#include <QObject>

namespace torvane {

// The open organization, shared by every screen. It gains its contents with the organization
// screens; for now it only announces changes.
class OrganizationState : public QObject
{
    Q_OBJECT

public:
    explicit OrganizationState(QObject *parent = nullptr)
        : QObject(parent)
    { }

signals:
    void changed();
};

} // namespace torvane
