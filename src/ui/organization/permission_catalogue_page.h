#pragma once

#include <QWidget>

namespace torvane {

// The permission names by category, for reading: the boxes stay unticked and change nothing.
class PermissionCataloguePage : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionCataloguePage(QWidget *parent = nullptr);
};

} // namespace torvane
