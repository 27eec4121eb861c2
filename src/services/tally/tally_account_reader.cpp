/*
 * Collects ledger and group rows while a walker goes through a Tally reply. The attach methods
 * register handlers that turn each named element into a row and append it to the reader's own
 * lists; once the walk is done, the take methods hand the lists over and leave them empty.
 */
#include "tally_account_reader.h"

#include "tally_number.h"
#include "tally_xml_walker.h"

namespace torvane {

namespace {

// Covers both an absent element and one present but empty.
QString nonEmptyOr(const std::optional<QString> &text, const QString &fallback)
{
    return text && !text->isEmpty() ? *text : fallback;
}

} // namespace

void TallyAccountReader::attachLedgers(TallyXmlWalker &walker)
{
    // The handler holds a pointer to this reader, which must therefore stay alive and in place
    // until the walk is over.
    walker.on(QStringLiteral("LEDGER"), [this](const TallyXmlNode &node) {
        if (!node.attributeOr(QStringLiteral("NAME")).isEmpty())
            m_ledgers.append(ledger(node));
    });
}

void TallyAccountReader::attachGroups(TallyXmlWalker &walker)
{
    walker.on(QStringLiteral("GROUP"), [this](const TallyXmlNode &node) {
        if (!node.attributeOr(QStringLiteral("NAME")).isEmpty())
            m_groups.append(group(node));
    });
}

Row TallyAccountReader::ledger(const TallyXmlNode &node)
{
    QString balance
        = node.childText(QStringLiteral("OPENINGBALANCE")).value_or(QStringLiteral("0"));
    // Commas would stop the number from being read: "1,25,000.50" becomes "125000.50". What still
    // cannot be read counts as 0.
    balance.remove(u',').remove(u'?');
    const auto address = node.firstChildText({QStringLiteral("ADDRESS"),
        QStringLiteral("MAILINGNAME"), QStringLiteral("LEDGERADDRESS")});
    // A registration type ("Regular") is no GSTIN, so only the number itself is taken.
    const auto gstin = node.childText(QStringLiteral("PARTYGSTIN"));
    return {{QStringLiteral("accountName"), node.attributeOr(QStringLiteral("NAME"))},
        {QStringLiteral("groupAccount"), node.parentName().value_or(QStringLiteral("Primary"))},
        {QStringLiteral("balance"), TallyNumber::decimalOr(balance, 0)},
        {QStringLiteral("address"), nonEmptyOr(address, QStringLiteral("N/A"))},
        {QStringLiteral("gstNumber"), nonEmptyOr(gstin, QStringLiteral("N/A"))},
        {QStringLiteral("createdBy"), QStringLiteral("tally_http_sync")},
        {QStringLiteral("editable"), true}, {QStringLiteral("isEnabled"), true}};
}

Row TallyAccountReader::group(const TallyXmlNode &node)
{
    // A group without a parent is placed under "Primary", just as a ledger is.
    return {{QStringLiteral("groupName"), node.attributeOr(QStringLiteral("NAME"))},
        {QStringLiteral("parentGroup"), node.parentName().value_or(QStringLiteral("Primary"))},
        {QStringLiteral("accountType"), QStringLiteral("User")}};
}

} // namespace torvane
