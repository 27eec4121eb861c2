#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

// The mail page the networking hub opens with the organization map: the mail dashboard.
class WindowGmailAccess : public QWidget
{
    Q_OBJECT

public:
    explicit WindowGmailAccess(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();
};

} // namespace torvane
