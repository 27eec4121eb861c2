#pragma once

#include "core/row.h"
#include "ui/navigation/sidebar_section.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace torvane {

// The part of the sidebar's state that is saved per organization and owner: section order,
// which sections are open, the sub-option flags, the search-bar switch and edit mode.
class SidebarLayout
{
public:
    SidebarLayout();

    static const QStringList &flagNames();

    QList<SidebarSection> order;
    QMap<SidebarSection, bool> expandedStates;
    QMap<QString, bool> flags;
    bool showSearchbar = true;
    bool isEditMode = false;

    bool isExpanded(SidebarSection section) const;
    void setExpanded(SidebarSection section, bool open);
    bool isAnySectionExpanded() const;

    // Drop position counted before the section is taken out, as a drag-and-drop list reports it.
    void reorder(int oldIndex, int newIndex);

    QVariantMap toRecord() const;
    // Throws std::runtime_error on a member of the wrong type; the caller then calls
    // resetAfterFailedLoad().
    void applyRecord(const QVariantMap &record);
    void resetAfterFailedLoad();

    // {"organizationId", "ownerId"}: the map's own owner, else its first listed owner. Throws
    // std::runtime_error when an id is not a text.
    static QVariantMap extractIds(const Row &organization);
    // The open owner for the dashboard: the owner at `ownerIndex` when the map lists one there,
    // else the owner extractIds() finds.
    static QString dashboardOwnerId(const Row &organization, int ownerIndex);
    // Which of the sheet's twelve edge hues an option's row takes, from a hash of its label.
    static int optionHue(const QString &label);
};

} // namespace torvane
