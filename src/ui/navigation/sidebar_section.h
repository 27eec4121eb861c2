#pragma once

#include <QList>
#include <QString>

namespace torvane {

// The sidebar's sections in declaration order; stored by their value name.
enum class SidebarSection {
    company,
    configuration,
    transaction,
    balanceSheet,
    features,
    analytics,
    gstTaxes,
    banking,
    admin,
    settings,
    hidden,
};

class SidebarSections
{
public:
    static const QList<SidebarSection> &declarationOrder();
    // The order a new sidebar starts with: hidden before settings.
    static const QList<SidebarSection> &defaultOrder();
    static QString name(SidebarSection section);
    // "SidebarSection.<name>", also the key of the section's list entry.
    static QString textForm(SidebarSection section);
    static QString title(SidebarSection section);
    // The first section whose name matches; company when none does.
    static SidebarSection fromName(const QString &name);
};

} // namespace torvane
