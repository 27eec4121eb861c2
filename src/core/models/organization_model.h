#pragma once

#include "core/row.h"
#include "owner_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The organization's profile, built from the organization map (camelCase keys) or an
// `organizations_metadata` row (column names); the camelCase key is tried first. It never holds
// the organization's password: passwords are checked by OrganizationService and kept only hashed.
struct OrganizationModel
{
    QString organizationName;
    QString printName;
    QString address;
    QString pincode;
    QString telNo;
    QString redodivuEmail;
    QString country = QStringLiteral("India");
    QString state;
    bool enableGST = false;
    QString gstinNumber;
    std::optional<QString> organizationId;
    std::optional<QString> profileImagePath;
    std::optional<QDateTime> createdAt;
    QList<OwnerModel> owners;
    QStringList folders;
    std::optional<QString> industryType;
    std::optional<QString> financialYearStart;
    std::optional<QString> financialYearStartMonth;
    QString currencySymbol = QStringLiteral("₹");
    std::optional<QString> gstCategory;
    std::optional<QString> gstRegistrationType;
    bool isCompositionDealer = false;
    std::optional<QString> compositionPercentage;
    bool isECommerceOperator = false;
    std::optional<QString> eCommerceGSTIN;
    std::optional<QString> website;
    std::optional<QString> panNumber;
    std::optional<QString> establishmentDate;
    std::optional<QString> logoPath;
    std::optional<QString> signaturePath;
    std::optional<QString> fssaiLicenseNumber;
    // The city typed on the profile ("city"); the address is never written in its place.
    std::optional<QString> city;

    // Throws ModelTypeError when a key holds a value of the wrong kind.
    static OrganizationModel fromMap(const Row &map);
};

} // namespace torvane
