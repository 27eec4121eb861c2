#pragma once

#include "organization_draft.h"

#include <QDate>
#include <QString>

#include <optional>

namespace torvane {

// The rules of the organization creation form that need no screen: financial-year dates, the
// CA key, and the checks run before each step, each with the message the user sees.
class OrganizationFormRules
{
public:
    enum class Field { None, OrganizationName, Phone, Fssai, Gstin };
    struct Failure
    {
        QString message;
        Field field = Field::None;
    };

    // Day 1 of April ("01-04") or January ("01-01") of the financial year `today` falls in,
    // as dd-MM-yyyy.
    static QString firstFinancialYearStart(const QDate &today, const QString &month);
    // The same year as `start` (today's year when unreadable), moved to the type's first day.
    static QString startForType(const QString &start, const QString &month, const QDate &today);
    // Only the year of a picked date counts.
    static QString startForPickedDate(const QDate &picked, const QString &month);
    // The day before the same date a year later, dd-MM-yyyy; for an unreadable start, 31-03 of
    // next year (April type) or 31-12 of this year.
    static QString financialYearEnd(const QString &start, const QString &month, const QDate &today);
    // dd-MM-yyyy to yyyy-MM-dd; empty when it does not read.
    static QString isoDate(const QString &dashed);

    // "ZCA/<year>_ZAMKO_<NAME>_<1..999><two letters>" for a CA organization, else empty.
    static QString zcaKey(const QString &industry, const QString &organizationName, int year);

    static std::optional<Failure> checkOrganizationInfo(const OrganizationDraft &draft);
    static std::optional<Failure> checkIndustryDetails(const OrganizationDraft &draft);
    // An empty GSTIN passes; a typed one must be well formed, belong to the chosen state, carry
    // the PAN typed beside it and go with a registered category.
    static std::optional<Failure> checkGst(const OrganizationDraft &draft);
    // A GSTIN under a registration category means the organization charges GST.
    static bool gstEnabled(const OrganizationDraft &draft);
    static std::optional<Failure> checkOwners(const QList<OwnerDraft> &owners);
    // The credentials sheet: e-mail and account password present, 8 organization digits. The
    // problem names the first field that is not so.
    static std::optional<QString> credentialsProblem(
        const QString &email, const QString &accountPassword, const QString &organizationPassword);
    static bool credentialsComplete(
        const QString &email, const QString &accountPassword, const QString &organizationPassword);
};

} // namespace torvane
