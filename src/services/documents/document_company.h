#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The issuing firm as the documents print it, read once from the organization map a caller
// hands over: by the keys of this system and the older spellings OrganizationMap knows, so a
// map with `organizationName`, `telNo` and `gstinNumber` and one with `company_name`, `phone`
// and `gst_number` print the same. Absent particulars are empty.
struct DocumentCompany
{
    QString name;
    QString address;
    QString city;
    QString pincode;
    QString state;
    QString phone;
    QString email;
    QString gstin;
    QString owner;

    static DocumentCompany from(const Row &organization);
    // The address with the city, state and PIN it does not name itself: "12 Mill Road, Surat,
    // Gujarat - 395003".
    QString postalAddress() const;
};

} // namespace torvane
