/*
 * Holds the user's choice of column for each import field and can guess it from the header texts.
 * Labels pass through slotOf before they reach the slot map, so two labels may share one entry and
 * an unknown label reaches none. Automatic mapping walks the headers from left to right and, for
 * each, the rules from top to bottom; both orders decide the result. Slots store header text
 * rather than a position, so a sample value is looked up again in the headers it is given.
 */
#include "services/imports/spreadsheet_column_mapping.h"

#include <QRegularExpression>

namespace torvane {

namespace {

// The slot a field label addresses: every label is its own slot but "Address Line 1".
QString slotOf(const QString &fieldLabel)
{
    static const QStringList fields {"Account Name", "Phone Number", "Email", "Address",
        "Product Name", "Category", "Sale Price", "Purchase Price", "Party Name", "Voucher Number",
        "Date", "Amount", "ZIP Code", "Group Account", "GSTIN", "Initial Balance", "HSN Code",
        "Unit", "Tax Rate", "Stock Quantity", "Item Name", "Quantity", "Rate", "Discount", "Tax",
        "Total Amount", "City", "State"};
    if (fieldLabel == u"Address Line 1")
        return QStringLiteral("Address");
    return fields.contains(fieldLabel) ? fieldLabel : QString();
}

// Keywords are searched for in a normalised header, so they must be lower-case Latin letters and
// digits without spaces.
struct Rule
{
    const char *slot;
    QStringList keywords;
};

// The order matters, as a header takes the first free slot whose keyword it contains. "Item Name"
// takes Product Name through "item"; a later "Item Rate" finds that slot filled and moves on to
// Sale Price through "rate".
const QList<Rule> &autoMapRules()
{
    static const QList<Rule> rules {
        {"Account Name", {"account", "customer", "party"}},
        {"Phone Number", {"phone", "mobile", "contact"}},
        {"Email", {"email", "mail"}},
        {"Address", {"address"}},
        {"Product Name", {"product", "item", "goods"}},
        {"Category", {"category", "type"}},
        {"Sale Price", {"price", "rate", "cost"}},
        {"Amount", {"amount", "total", "value"}},
        {"Date", {"date"}},
        {"Voucher Number", {"voucher", "invoice", "bill"}},
    };
    return rules;
}

// "E-mail ID" becomes "emailid". A header without Latin letters or digits becomes empty, and
// autoMap skips it.
QString normalised(const QString &header)
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]"));
    return header.toLower().remove(other);
}

} // namespace

const QStringList &SpreadsheetColumnMapping::importTypes()
{
    static const QStringList types {
        "Accounts", "Products", "Sales", "Purchases", "Sales (Enhanced)"};
    return types;
}

// Each label listed here must also be known to slotOf, otherwise update would silently ignore the
// user's choice for it.
QList<SpreadsheetColumnMapping::Section> SpreadsheetColumnMapping::sections(
    const QString &importType)
{
    const QStringList trade {"Party Name", "Voucher Number", "Date", "Item Name", "Quantity",
        "Rate", "Discount", "Tax", "Total Amount"};
    if (importType == u"Accounts")
        return {{"Account Information",
            {"Account Name", "Group Account", "Initial Balance", "Phone Number", "Email",
                "Address Line 1", "City", "State", "ZIP Code", "GSTIN"}}};
    if (importType == u"Products")
        return {{"Product Information",
            {"Product Name", "Category", "HSN Code", "Unit", "Sale Price", "Purchase Price",
                "Tax Rate", "Stock Quantity"}}};
    if (importType == u"Sales")
        return {{"Sales Information", trade}};
    if (importType == u"Purchases")
        return {{"Purchase Information", trade}};
    return {{"Account Data", {"Account Name", "Phone Number", "Email", "Address"}},
        {"Product Data", {"Product Name", "Category", "Sale Price", "Purchase Price"}},
        {"Transaction Data", {"Party Name", "Voucher Number", "Date", "Amount"}}};
}

std::optional<QString> SpreadsheetColumnMapping::column(const QString &fieldLabel) const
{
    const auto it = m_slots.constFind(slotOf(fieldLabel));
    if (it == m_slots.constEnd())
        return std::nullopt;
    return *it;
}

void SpreadsheetColumnMapping::update(
    const QString &fieldLabel, const std::optional<QString> &column)
{
    const QString slot = slotOf(fieldLabel);
    if (slot.isEmpty())
        return;
    if (column)
        m_slots.insert(slot, *column);
    else
        m_slots.remove(slot);
}

bool SpreadsheetColumnMapping::isAlreadyMapped(
    const QString &column, const QString &fieldLabel) const
{
    const QString own = slotOf(fieldLabel);
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it)
        if (it.key() != own && it.value() == column)
            return true;
    return false;
}

void SpreadsheetColumnMapping::autoMap(const QStringList &headers)
{
    // Cleared first because the loop below skips filled slots, and columns of an earlier file
    // would otherwise block the new headers. Slots outside this list, such as City or GSTIN, keep
    // their column.
    for (const char *slot :
        {"Account Name", "Phone Number", "Email", "Address", "Product Name", "Category",
            "Sale Price", "Purchase Price", "Party Name", "Voucher Number", "Date", "Amount"})
        m_slots.remove(QString::fromLatin1(slot));
    for (const QString &header : headers) {
        const QString key = normalised(header);
        if (key.isEmpty())
            continue;
        for (const Rule &rule : autoMapRules()) {
            const QString slot = QString::fromLatin1(rule.slot);
            if (m_slots.contains(slot))
                continue;
            const bool fits = std::any_of(rule.keywords.cbegin(), rule.keywords.cend(),
                [&](const QString &word) { return key.contains(word); });
            if (fits) {
                m_slots.insert(slot, header);
                break;
            }
        }
    }
}

std::optional<QString> SpreadsheetColumnMapping::sampleValue(const QString &fieldLabel,
    const QStringList &headers, const QList<QStringList> &sampleRows) const
{
    const std::optional<QString> mapped = column(fieldLabel);
    if (!mapped)
        return std::nullopt;
    // The stored header may be absent from these headers; that gives an empty text, while no value
    // at all means the field is unmapped. Of two equal headers the first one counts, and a row too
    // short for the column gives an empty text.
    const qsizetype at = headers.indexOf(*mapped);
    if (at < 0 || sampleRows.isEmpty())
        return QString();
    return sampleRows.first().value(at);
}

} // namespace torvane
