#pragma once

#include "core/row.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace torvane {

class TallyXmlWalker;
struct TallyXmlNode;

// The company open in Tally as a reply tells it: the current company's name, its contact
// details, its own GSTIN (numbers of customers, suppliers and placeholders passed over) with
// the state the GSTIN was issued in, and its first financial year.
class TallyCompanyReader
{
public:
    void attach(TallyXmlWalker &walker);

    // Only what the reply holds, under "name", "gst", "state", "mobile", "email", "address",
    // "financialYear" and "booksFrom" (the native parser's "company" member).
    Row members() const;
    // The company map of those members, with what is missing filled in; the year only where
    // the members have one.
    static Row companyMap(const Row &members);

    static bool isDummyGst(const QString &gstin);
    // The element, or one of its four nearest ancestors, is a customer's or supplier's ledger.
    static bool isCustomerVendorGst(const TallyXmlNode *element);

private:
    struct Company
    {
        QString name;
        QString address;
        QString phone;
        QString email;
        QString startingFrom;
        QString booksFrom;
    };

    void takeCompany(const TallyXmlNode &node);
    void takeGstin(std::size_t tag, const TallyXmlNode &node);
    void takeVoucher(const TallyXmlNode &node);
    std::optional<QString> gstin() const;

    static const std::array<const char *, 12> kGstinTags;

    std::optional<QString> m_name;
    std::vector<Company> m_companies;
    std::array<std::optional<QString>, 12> m_gstins;
    bool m_voucherSeen = false;
    std::optional<QString> m_voucherGstin;
};

} // namespace torvane
