#pragma once

#include <QList>
#include <QString>

namespace torvane {

// One owner as typed in the creation form. The password is the owner's 8 digits; it lives only
// until the creation has hashed it.
struct OwnerDraft
{
    QString name;
    QString phone;
    QString id; // version-4 UUID text
    QString password;
};

// Everything the creation form collects about a new organization (texts untrimmed, as typed).
struct OrganizationDraft
{
    QString organizationName;
    QString printName;
    QString address;
    QString city;
    QString pincode;
    QString telNo;
    QString email;
    QString website;
    QString panNumber;
    QString gstinNumber;
    QString establishmentDate;
    QString financialYearStartDate; // dd-MM-yyyy
    QString financialYearMonth = QStringLiteral("01-04"); // "01-04" or "01-01"
    QString currencySymbol = QStringLiteral("₹");
    QString country = QStringLiteral("India");
    QString state = QStringLiteral("Delhi");
    QString industryType = QStringLiteral("Manufacturing");
    bool enableGst = false;
    QString gstCategory = QStringLiteral("Regular");
    QString gstRegistrationType = QStringLiteral("Normal");
    bool isCompositionDealer = false;
    QString compositionPercentage;
    bool isEcommerceOperator = false;
    QString ecommerceGstin;
    QString fssaiLicenseNumber;
    QString caRegistrationNumber;
    QString caCertificateNumber;
    QString practiceCertificateNumber;
    QString icaiMembershipType = QStringLiteral("Associate (ACA)");
    QString zcaKey;
    QList<OwnerDraft> owners;
};

} // namespace torvane
