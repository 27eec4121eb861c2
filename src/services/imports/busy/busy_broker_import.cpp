/*
 * Reads the brokers of a Busy export into rows, leaving out those without a name and saving
 * nothing. Contact details come from the nested Address block, the rest from the broker record
 * itself.
 */
#include "busy_broker_import.h"

#include "busy_text.h"

namespace torvane {

RowList BusyBrokerImport::parseBrokersFromXml(QStringView text)
{
    RowList out;
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("Broker"))) {
        // Takes the text to search as an argument, since the same lookup serves the record and its
        // address. A missing tag gives the fallback, which is empty unless the caller passes one,
        // as PrintName does with the name.
        const auto value = [](QStringView in, const QString &tag, const QString &fallback = {}) {
            const auto raw = BusyText::field(in, tag);
            return raw ? BusyText::decode(*raw) : fallback;
        };
        const QString name = value(record, QStringLiteral("Name"));
        if (name.isEmpty())
            continue;
        // A broker without an address is kept; its contact fields are then looked up in an empty
        // view.
        const QStringView address
            = BusyText::firstBlock(record, QStringLiteral("Address")).value_or(QStringView());
        out.append(Row {
            {QStringLiteral("name"), name},
            {QStringLiteral("printName"), value(record, QStringLiteral("PrintName"), name)},
            {QStringLiteral("tmpCode"), value(record, QStringLiteral("tmpCode"))},
            {QStringLiteral("creditAccount"),
                BusyText::accountName(
                    BusyText::fieldOr(record, QStringLiteral("BrokerCreditAccName"), {}))},
            {QStringLiteral("address"), value(address, QStringLiteral("Address1"))},
            {QStringLiteral("mobile"), value(address, QStringLiteral("MobileNo"))},
            {QStringLiteral("whatsapp"), value(address, QStringLiteral("WhatsAppNo"))},
            {QStringLiteral("telephone"), value(address, QStringLiteral("TelNo"))},
        });
    }
    return out;
}

} // namespace torvane
