#pragma once

#include "core/row.h"

#include <QObject>
#include <QString>

#include <optional>

namespace torvane {

// The organization open in this run, its chosen owner and current financial year, and the
// dashboard mode. One instance for the run (AppState::organization()); every change emits
// changed(). The kept map never holds a password.
class OrganizationState : public QObject
{
    Q_OBJECT

public:
    explicit OrganizationState(QObject *parent = nullptr);

    const std::optional<Row> &organization() const { return m_organization; }
    const std::optional<QString> &organizationName() const { return m_organizationName; }
    const std::optional<QString> &ownerName() const { return m_ownerName; }
    const std::optional<QString> &ownerId() const { return m_ownerId; }
    const std::optional<Row> &currentFinancialYear() const { return m_currentFinancialYear; }
    bool isPlanDashboard() const { return m_isPlanDashboard; }

    std::optional<QString> currentOrganizationId() const;
    std::optional<QString> financialYearStart() const;

    // Chooses the owner whose "ownerId" matches, else the first listed; "Unknown Owner" when the
    // map lists none. Throws ModelTypeError (and changes nothing) when "owners" is not a list of
    // maps or a name entry is not a text.
    void setOrganization(const Row &organization, const std::optional<QString> &ownerId);
    void setCurrentFinancialYear(const Row &year);
    // Forgets the year of an organization opened earlier.
    void clearCurrentFinancialYear();

    // Flip and store the dashboard mode under "isPlanDashboard"; a store failure raises
    // std::runtime_error and leaves the mode as it was.
    void toggleDashboardMode();
    void loadDashboardPreference();

signals:
    void changed();

private:
    std::optional<Row> m_organization;
    std::optional<QString> m_organizationName;
    std::optional<QString> m_ownerName;
    std::optional<QString> m_ownerId;
    std::optional<Row> m_currentFinancialYear;
    bool m_isPlanDashboard = false;
};

} // namespace torvane
