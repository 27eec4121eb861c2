#pragma once

#include "ui/foundation/app_theme.h"

#include <QTableWidgetItem>

#include <optional>

namespace torvane {

// A table cell whose text colour (its ink) and ground are colour roles, taken in the table's
// look each time the cell is drawn, so a switch between light and dark reaches it.
class RoleTableItem : public QTableWidgetItem
{
public:
    explicit RoleTableItem(const QString &text = {});

    void setInk(AppTheme::Role role);
    void setGround(AppTheme::Role role);

    QVariant data(int role) const override;
    QTableWidgetItem *clone() const override;

private:
    std::optional<AppTheme::Role> m_ink;
    std::optional<AppTheme::Role> m_ground;
};

} // namespace torvane
