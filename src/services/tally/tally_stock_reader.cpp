/*
 * Gathers stock items, units and godowns from a reply in steps that must keep their order: an
 * attach method registers handlers on the caller's walker, the caller walks the reply, and the
 * matching take method builds the final list and empties the row buffers. The handlers hold
 * `this`, so the reader must stay alive and in place until the walk is over. The take methods
 * leave the element counts as they are. `unitsOfItems` works on item rows already read and needs
 * no walk.
 */
#include "tally_stock_reader.h"

#include "tally_number.h"
#include "tally_xml_walker.h"

#include "core/console.h"

#include <QRegularExpression>

namespace torvane {

namespace {

const QString kCreatedBy = QStringLiteral("tally_http_sync");

// A stock figure as Tally writes it, "1,200 Nos" or "50.00/Nos": the number before the unit.
double stockFigure(const std::optional<QString> &text)
{
    // Commas go first because the number pattern would stop at one: "1,200 Nos" would give 1 and
    // so gives 1200. A missing text, or one that does not start with a number, gives 0.
    return TallyNumber::leading(text.value_or(QStringLiteral("0")).remove(u',')).value_or(0);
}

// The unit written after a quantity ("1,200 Nos" gives "Nos"); empty when none is written.
QString unitAfter(const QString &quantity)
{
    static const QRegularExpression unit(QStringLiteral(R"(^\s*[+-]?[\d.,]+\s*(\S.*?)\s*$)"));
    return unit.match(quantity).captured(1);
}

// Keeps the rows whose name (under `key`) is not empty and not taken yet.
void appendUnique(RowList &into, const RowList &rows, const QString &key, QSet<QString> &taken)
{
    // `taken` belongs to the caller and carries over between calls, so a name from an earlier list
    // shuts out the same name in a later one.
    for (const Row &row : rows) {
        const QString name = row.value(key).toString();
        if (name.isEmpty() || taken.contains(name))
            continue;
        taken.insert(name);
        into.append(row);
    }
}

} // namespace

// The caller settles the category, since the two ways of reading items treat an empty parent
// differently. "Nos" is used only when the element has no BASEUNITS.
Row TallyStockReader::item(const TallyXmlNode &node, const QString &category)
{
    return {{QStringLiteral("itemName"), node.attributeOr(QStringLiteral("NAME"))},
        {QStringLiteral("category"), category},
        {QStringLiteral("unit"),
            node.childText(QStringLiteral("BASEUNITS")).value_or(QStringLiteral("Nos"))},
        {QStringLiteral("openingStock"),
            stockFigure(node.childText(QStringLiteral("OPENINGBALANCE")))},
        {QStringLiteral("rate"), stockFigure(node.childText(QStringLiteral("OPENINGRATE")))},
        {QStringLiteral("createdBy"), kCreatedBy}};
}

// Listens for two forms of stock list at once, STOCKITEM elements and the rows of a stock summary;
// `takeItems` later picks one of them.
void TallyStockReader::attachItems(TallyXmlWalker &walker)
{
    walker.on(QStringLiteral("STOCKITEM"), [this](const TallyXmlNode &node) {
        // Counted before the name is tested, so even a nameless or repeated STOCKITEM makes
        // `takeItems` prefer the item list over the summary rows.
        ++m_itemElements;
        const QString name = node.attributeOr(QStringLiteral("NAME"));
        if (name.isEmpty() || m_itemNames.contains(name))
            return;
        m_itemNames.insert(name);
        const QString parent = node.parentName().value_or(QString());
        m_items.append(item(node, parent.isEmpty() ? QStringLiteral("General") : parent));
    });
    // In a summary the name and the figures stand in two elements side by side, so the handler
    // needs the one that follows as well.
    walker.onWithNextSibling(QStringLiteral("DSPACCNAME"),
        [this](const TallyXmlNode &node, const TallyXmlNode *next) { takeSummaryRow(node, next); });
}

// A row is kept only when a DSPSTKINFO with a DSPSTKCL block comes straight after the name; `next`
// is null when nothing follows.
void TallyStockReader::takeSummaryRow(const TallyXmlNode &row, const TallyXmlNode *next)
{
    const QString name = row.childText(QStringLiteral("DSPDISPNAME")).value_or(QString());
    if (!next || next->name != QStringLiteral("DSPSTKINFO"))
        return;
    const TallyXmlNode *closing = next->child(QStringLiteral("DSPSTKCL"));
    if (!closing || name.isEmpty())
        return;
    const auto quantity = closing->childText(QStringLiteral("DSPCLQTY"));
    // The closing quantity and rate of the summary fill `openingStock` and `rate`, so these rows
    // have the same keys as those built by `item`.
    m_summaryRows.append({{QStringLiteral("itemName"), name},
        {QStringLiteral("category"), QStringLiteral("Stock Items")},
        {QStringLiteral("unit"), unitAfter(quantity.value_or(QString()))},
        {QStringLiteral("openingStock"), stockFigure(quantity)},
        {QStringLiteral("rate"), stockFigure(closing->childText(QStringLiteral("DSPCLRATE")))},
        {QStringLiteral("createdBy"), kCreatedBy}});
}

// Unlike `attachItems`, this keeps repeated names, leaves an empty parent as an empty category and
// does not listen for summary rows.
void TallyStockReader::attachMasterItems(TallyXmlWalker &walker)
{
    walker.on(QStringLiteral("STOCKITEM"), [this](const TallyXmlNode &node) {
        ++m_itemElements;
        if (node.attributeOr(QStringLiteral("NAME")).isEmpty())
            return;
        m_items.append(item(node, node.parentName().value_or(QStringLiteral("General"))));
    });
}

RowList TallyStockReader::takeItems()
{
    // One form is returned and the other thrown away. Both lists are then cleared, which also
    // gives the moved-from one a definite empty state.
    RowList out = m_itemElements > 0 ? std::move(m_items) : std::move(m_summaryRows);
    m_items.clear();
    m_summaryRows.clear();
    return out;
}

Row TallyStockReader::unit(
    const QString &name, const QString &symbol, int decimalPlaces, bool simple)
{
    return {{QStringLiteral("unitName"), name}, {QStringLiteral("symbol"), symbol},
        {QStringLiteral("decimalPlaces"), decimalPlaces},
        {QStringLiteral("unitType"),
            simple ? QStringLiteral("Simple") : QStringLiteral("Compound")},
        {QStringLiteral("createdBy"), kCreatedBy}};
}

// Units can come from three places, each with its own list, so that `takeUnits` can rank them
// after the walk.
void TallyStockReader::attachUnits(TallyXmlWalker &walker)
{
    walker.on(QStringLiteral("UNIT"), [this](const TallyXmlNode &node) {
        ++m_unitElements;
        const QString name = node.attributeOr(QStringLiteral("NAME"));
        const QString places
            = node.childText(QStringLiteral("DECIMALPLACES")).value_or(QStringLiteral("2"));
        // A missing or unreadable DECIMALPLACES gives 2. Only the exact text "Yes" makes a unit
        // simple; without ISSIMPLEUNIT it is compound.
        m_units.append(unit(name, node.childText(QStringLiteral("SYMBOL")).value_or(name),
            TallyNumber::whole(places).value_or(2),
            node.childText(QStringLiteral("ISSIMPLEUNIT")) == QStringLiteral("Yes")));
    });
    walker.on(QStringLiteral("UOM"), [this](const TallyXmlNode &node) {
        ++m_uomElements;
        const QString name = node.attribute(QStringLiteral("NAME")).value_or(node.innerText());
        m_uoms.append(unit(name, name, 2, true));
    });
    walker.on(QStringLiteral("STOCKITEM"), [this](const TallyXmlNode &node) {
        // This count is separate from `m_itemElements`, so reading units does not sway the choice
        // made in `takeItems`.
        ++m_stockItemElements;
        const QString name = node.childText(QStringLiteral("BASEUNITS")).value_or(QString());
        const QString lower = name.toLower();
        // A base unit comes without decimal places, so they are worked out from its name: "Nos"
        // and "Pcs" get 0, "Kgs" gets 2. An item without BASEUNITS gives an empty name, which
        // `takeUnits` drops.
        const bool counted
            = lower.contains(QStringLiteral("nos")) || lower.contains(QStringLiteral("pcs"));
        m_baseUnits.append(unit(name, name, counted ? 0 : 2, true));
    });
}

RowList TallyStockReader::takeUnits()
{
    RowList out;
    QSet<QString> taken;
    const QString key = QStringLiteral("unitName");
    // The order is the rank: a UNIT "Nos" with its own decimal places wins over the "Nos" derived
    // from a stock item.
    for (const RowList *pass : {&m_units, &m_uoms, &m_baseUnits})
        appendUnique(out, *pass, key, taken);
    m_units.clear();
    m_uoms.clear();
    m_baseUnits.clear();
    return out;
}

// Decimal places are 2 for each unit here, "Nos" included, unlike units taken from STOCKITEM
// elements. An item row without a `unit` key counts as "Nos"; an empty unit is dropped.
RowList TallyStockReader::unitsOfItems(const RowList &items)
{
    RowList named;
    for (const Row &item : items) {
        const QString name = item.value(QStringLiteral("unit"), QStringLiteral("Nos")).toString();
        named.append(unit(name, name, 2, true));
    }
    RowList out;
    QSet<QString> taken;
    appendUnique(out, named, QStringLiteral("unitName"), taken);
    return out;
}

Row TallyStockReader::godown(const QString &name, const QString &parent, const QString &address)
{
    return {{QStringLiteral("godownName"), name}, {QStringLiteral("parentGodown"), parent},
        {QStringLiteral("address"), address},
        {QStringLiteral("godownType"), QStringLiteral("Warehouse")}};
}

// With `masters` false only the names used inside other elements are gathered, and GODOWN elements
// are passed over.
void TallyStockReader::attachGodowns(TallyXmlWalker &walker, bool masters)
{
    if (masters)
        walker.on(QStringLiteral("GODOWN"), [this](const TallyXmlNode &node) {
            ++m_godownElements;
            const QString address = node.childText(QStringLiteral("ADDRESS")).value_or(QString());
            m_godowns.append(godown(node.attributeOr(QStringLiteral("NAME")),
                node.parentName().value_or(QStringLiteral("Primary")),
                address.isEmpty() ? QStringLiteral("N/A") : address));
        });
    // Trimmed because names are compared exactly later; white space around the text would make a
    // second godown of the same name.
    walker.on(QStringLiteral("GODOWNNAME"),
        [this](const TallyXmlNode &node) { m_godownNames.append(node.innerText().trimmed()); });
}

RowList TallyStockReader::takeGodowns()
{
    // The master records go in first, so a godown with a parent and an address wins over the same
    // name found bare, which would carry "Primary" and "N/A".
    RowList named = std::move(m_godowns);
    for (const QString &name : std::as_const(m_godownNames))
        named.append(godown(name, QStringLiteral("Primary"), QStringLiteral("N/A")));
    RowList out;
    QSet<QString> taken;
    appendUnique(out, named, QStringLiteral("godownName"), taken);
    // Printed from the final list, so a godown named in many places is reported once.
    for (const Row &row : std::as_const(out))
        Console::print(QStringLiteral("🏭 Added godown: ")
            + row.value(QStringLiteral("godownName")).toString());
    m_godowns.clear();
    m_godownNames.clear();
    return out;
}

} // namespace torvane
