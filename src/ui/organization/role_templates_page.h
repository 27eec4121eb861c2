#pragma once

#include "core/row.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

// One read-only card per role of the role list: name, description and its permission tags.
class RoleTemplatesPage : public QWidget
{
    Q_OBJECT

public:
    explicit RoleTemplatesPage(QWidget *parent = nullptr);

    void setRoles(const RowList &roles);
    // The role's tint by its lower-cased name; grey for any other.
    static QColor roleColor(const QString &role);
    // The parts of a "," joined permissions text, trimmed, empty parts left out.
    static QStringList permissionTags(const QString &permissions);

private:
    QVBoxLayout *m_cards;
};

} // namespace torvane
