#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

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
    // The role's tint by its lower-cased name; muted for any other.
    static AppTheme::Role roleTone(const QString &role);
    // The parts of a "," joined permissions text, trimmed, empty parts left out.
    static QStringList permissionTags(const QString &permissions);

private:
    QVBoxLayout *m_cards;
};

} // namespace torvane
