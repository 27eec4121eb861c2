/*
 * Gathers what a Tally reply says about the current company: its name, its GSTIN and its contact
 * and year details. Handlers registered on the walker only collect candidates, since the elements
 * may come in any order; the choice among them is made when the members are asked for, after the
 * walk. The resulting row holds only what was found, and companyMap() then fills most gaps with
 * display texts.
 */
#include "tally_company_reader.h"

#include "tally_xml_walker.h"

#include "services/base/indian_state.h"

#include <QDate>

namespace torvane {

// The order is a ranking: gstin() takes the number of the first tag here that has one. The
// position also indexes m_gstins, so moving an entry changes which number wins.
const std::array<const char *, 12> TallyCompanyReader::kGstinTags {"CMPGSTIN",
    "COMPANYGSTREGISTRATIONNUMBER", "GSTREGISTRATION", "COMPANYGSTIN",
    "MASTERGSTREGISTRATIONNUMBER", "BASICCOMPANYGSTIN", "SVGSTREGISTRATIONNUMBER",
    "GSTREGISTRATIONNUMBER", "GSTIN", "PARTYGSTIN", "GSTNO", "TAXREGISTRATIONNUMBER"};

namespace {

// A number the search may take: fifteen characters, and not a well-known sample number.
bool usable(const QString &gstin)
{
    // Only length and prefix are checked, so the caller must trim the text first.
    return gstin.size() == 15 && !gstin.startsWith(QStringLiteral("29AABCU"));
}

// "20240401" as the screen writes days, "1-4-2024"; nothing for a text that is no Tally date.
std::optional<QDate> tallyDate(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("d-M-yyyy"));
}

} // namespace

void TallyCompanyReader::attach(TallyXmlWalker &walker)
{
    walker.on(QStringLiteral("SVCURRENTCOMPANY"), [this](const TallyXmlNode &node) {
        // The first element decides, even when its text is empty.
        if (!m_name)
            m_name = node.innerText();
    });
    walker.on(QStringLiteral("COMPANY"), [this](const TallyXmlNode &node) { takeCompany(node); });
    // `tag` is captured by value, so each handler keeps the slot of its own tag after the loop has
    // moved on.
    for (std::size_t tag = 0; tag < kGstinTags.size(); ++tag)
        walker.on(QString::fromLatin1(kGstinTags[tag]),
            [this, tag](const TallyXmlNode &node) { takeGstin(tag, node); });
    walker.on(QStringLiteral("VOUCHER"), [this](const TallyXmlNode &node) { takeVoucher(node); });
}

void TallyCompanyReader::takeCompany(const TallyXmlNode &node)
{
    Company company;
    company.name = node.attributeOr(QStringLiteral("NAME"));
    if (company.name.isEmpty())
        return;
    for (const TallyXmlNode *child : node.children) {
        // The first address list with any text wins; empty ones before it are passed over.
        if (child->name == QStringLiteral("ADDRESS.LIST") && company.address.isEmpty())
            company.address = child->innerText();
    }
    company.phone = node.childText(QStringLiteral("PHONE")).value_or(QString());
    company.email = node.childText(QStringLiteral("EMAIL")).value_or(QString());
    company.startingFrom = node.childText(QStringLiteral("STARTINGFROM")).value_or(QString());
    company.booksFrom = node.childText(QStringLiteral("BOOKSFROM")).value_or(QString());
    m_companies.push_back(company);
}

void TallyCompanyReader::takeGstin(std::size_t tag, const TallyXmlNode &node)
{
    // The first accepted number of a tag is kept for good. A rejected one leaves the slot open, so
    // a later element with the same tag can still fill it.
    if (m_gstins[tag])
        return;
    const QString text = node.innerText().trimmed();
    if (text.isEmpty() || text == QStringLiteral("Unregistered") || !usable(text)
        || isCustomerVendorGst(node.parent))
        return;
    m_gstins[tag] = text;
}

void TallyCompanyReader::takeVoucher(const TallyXmlNode &node)
{
    if (m_voucherSeen)
        return;
    // Set before the search, so only the first voucher is ever looked at, even when it holds no
    // usable number.
    m_voucherSeen = true;
    for (const QString &tag : {QStringLiteral("CMPGSTIN"), QStringLiteral("GSTREGISTRATION")}) {
        const QString text = node.childText(tag).value_or(QString()).trimmed();
        if (usable(text)) {
            m_voucherGstin = text;
            return;
        }
    }
}

std::optional<QString> TallyCompanyReader::gstin() const
{
    // The voucher's number is the last resort: any number found under a tag replaces it.
    std::optional<QString> found = m_voucherGstin;
    for (const std::optional<QString> &tagged : m_gstins)
        if (tagged) {
            found = tagged;
            break;
        }
    // Only the chosen number is tested; a dummy gives no GSTIN at all, without a turn to the next
    // candidate.
    if (found && isDummyGst(*found))
        return std::nullopt;
    return found;
}

Row TallyCompanyReader::members() const
{
    Row out;
    if (m_name)
        out.insert(QStringLiteral("name"), *m_name);
    if (const auto gst = gstin()) {
        out.insert(QStringLiteral("gst"), *gst);
        if (const auto state = IndianState::byGstin(*gst))
            out.insert(QStringLiteral("state"), state->name);
    }
    // Only the first word has to occur in a company's name: "Acme Traders" matches "ACME Traders
    // 2024-25". Without a name the word is empty and every company matches; split() still returns
    // one empty part then, so first() has something to return.
    const QString firstWord = m_name.value_or(QString()).toLower().split(u' ').first();
    // Each key keeps the first non-empty value, so with several matching companies the address may
    // come from one and the phone from another.
    const auto setOnce = [&out](const char *key, const QString &value) {
        if (!value.isEmpty() && !out.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), value);
    };
    for (const Company &company : m_companies) {
        if (!company.name.toLower().contains(firstWord))
            continue;
        setOnce("address", company.address);
        setOnce("mobile", company.phone);
        setOnce("email", company.email);
        // The year runs to the day before its anniversary: "20240401" gives "1-4-2024 to
        // 31-3-2025". An unreadable date leaves the key out.
        if (const auto start = tallyDate(company.startingFrom))
            setOnce("financialYear",
                dayText(*start) + QStringLiteral(" to ") + dayText(start->addYears(1).addDays(-1)));
        if (const auto books = tallyDate(company.booksFrom))
            setOnce("booksFrom", dayText(*books));
    }
    return out;
}

Row TallyCompanyReader::companyMap(const Row &members)
{
    const auto text = [&members](const char *key, const QString &fallback) {
        const QVariant value = members.value(QLatin1String(key));
        return value.isNull() ? fallback : value.toString();
    };
    const QString na = QStringLiteral("N/A");
    Row company {{QStringLiteral("name"), text("name", QString())},
        {QStringLiteral("currency"), QStringLiteral("₹")},
        {QStringLiteral("gstNumber"), text("gst", QStringLiteral("Not Registered"))},
        {QStringLiteral("state"), text("state", na)},
        {QStringLiteral("country"), QStringLiteral("India")},
        {QStringLiteral("mobile"), text("mobile", na)},
        {QStringLiteral("email"), text("email", na)},
        {QStringLiteral("address"), text("address", na)}};
    // These two have no fallback text: when unknown, the key is left out of the row.
    for (const char *key : {"financialYear", "booksFrom"})
        if (!members.value(QLatin1String(key)).isNull())
            company.insert(QLatin1String(key), text(key, QString()));
    return company;
}

bool TallyCompanyReader::isDummyGst(const QString &gstin)
{
    if (gstin.isEmpty() || gstin == QStringLiteral("N/A")
        || gstin == QStringLiteral("Unregistered"))
        return true;
    // The patterns count anywhere in the number and in any case, whereas usable() turns away only
    // numbers that begin with the sample prefix.
    const QString upper = gstin.toUpper();
    for (const char *pattern :
        {"29AABCU", "00AABCU", "DUMMY", "SAMPLE", "TEST", "123456789", "000000000"})
        if (upper.contains(QLatin1String(pattern)))
            return true;
    return false;
}

bool TallyCompanyReader::isCustomerVendorGst(const TallyXmlNode *element)
{
    // Looks at the given element and at most four of its ancestors. A GSTIN inside a LEDGER whose
    // PARENT is "Sundry Debtors" belongs to a customer, so takeGstin() must not take it for the
    // company's own. A ledger that matches neither list does not end the climb.
    for (int seen = 0; element && seen < 5; ++seen, element = element->parent) {
        if (!element->name.toUpper().contains(QStringLiteral("LEDGER")))
            continue;
        const QString parent = element->attributeOr(QStringLiteral("PARENT")).toUpper();
        const QString name = element->attributeOr(QStringLiteral("NAME")).toUpper();
        for (const char *group : {"SUNDRY DEBTORS", "SUNDRY CREDITORS", "DEBTORS", "CREDITORS"})
            if (parent.contains(QLatin1String(group)))
                return true;
        for (const char *party : {"CUSTOMER", "VENDOR", "SUPPLIER"})
            if (name.contains(QLatin1String(party)))
                return true;
    }
    return false;
}

} // namespace torvane
