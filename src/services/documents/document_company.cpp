/*
 * Turns an organization map into the firm's particulars as documents print them. from() reads and
 * trims each value once, with fallbacks for the e-mail and the owner, and postalAddress() later
 * builds one line from the stored parts without going back to the map.
 */
#include "services/documents/document_company.h"

#include "core/organization_map.h"
#include "services/documents/document_parts.h"

namespace torvane {

namespace {

// The signed-in owner's name: a name the caller put in, else the owner the map marks, else the
// first it lists.
QString ownerOf(const Row &organization)
{
    const QString given
        = DocumentParts::textOf(organization, {"selectedOwnerName", "owner_name", "ownerName"});
    if (!given.isEmpty())
        return given;
    const QVariantList owners = organization.value(QStringLiteral("owners")).toList();
    // An ownerId that matches no entry falls through to the first owner, while a match ends the
    // search even if its name is empty.
    const QString chosen = organization.value(QStringLiteral("ownerId")).toString();
    for (const QVariant &owner : owners) {
        const Row entry = owner.toMap();
        if (!chosen.isEmpty() && entry.value(QStringLiteral("ownerId")).toString() == chosen)
            return entry.value(QStringLiteral("owner_name")).toString();
    }
    return owners.isEmpty() ? QString()
                            : owners.first().toMap().value(QStringLiteral("owner_name")).toString();
}

// `part` unless `address` names it already.
QString unlessNamed(const QString &address, const QString &part)
{
    // A plain substring test without regard to case, so a city that is part of a longer word in
    // the address also counts as named.
    return address.contains(part, Qt::CaseInsensitive) ? QString() : part;
}

} // namespace

QString DocumentCompany::postalAddress() const
{
    // State and PIN are joined first to get their own separator. With "12 Mill Road, Surat" as
    // address, the city is dropped and "Gujarat - 395003" follows after a comma.
    const QString place = DocumentParts::joined(
        {unlessNamed(address, state), unlessNamed(address, pincode)}, QStringLiteral(" - "));
    return DocumentParts::joined(
        {address, unlessNamed(address, city), place}, QStringLiteral(", "));
}

DocumentCompany DocumentCompany::from(const Row &organization)
{
    const auto read
        = [&](const QString &key) { return OrganizationMap::text(organization, key).trimmed(); };
    DocumentCompany company;
    company.name = read(OrganizationMap::kName);
    company.address = read(OrganizationMap::kAddress);
    company.state = read(OrganizationMap::kState);
    company.phone = read(OrganizationMap::kPhone);
    company.gstin = read(OrganizationMap::kGstin);
    company.email = read(OrganizationMap::kEmail);
    // The signed-in account's address, which sign-in puts in for a firm without its own.
    if (company.email.isEmpty())
        company.email = DocumentParts::textOf(organization, {"supabaseEmail"}).trimmed();
    company.city = DocumentParts::textOf(organization, {"city"}).trimmed();
    company.pincode = DocumentParts::textOf(organization, {"pincode", "pin_code"}).trimmed();
    company.owner = ownerOf(organization).trimmed();
    return company;
}

} // namespace torvane
