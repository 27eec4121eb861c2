#pragma once

#include "core/row.h"

#include <QSet>
#include <QString>

#include <utility>

namespace torvane {

class TallyXmlWalker;
struct TallyXmlNode;

// The stock masters of a Tally reply: stock items, units of measure and godowns. Each kind is
// attached to a walker on its own; after the walk its records are taken once.
class TallyStockReader
{
public:
    // Items of a stock report: the STOCKITEM elements, each name once; a report without any
    // gives its stock summary rows (DSPACCNAME followed by DSPSTKINFO) instead.
    void attachItems(TallyXmlWalker &walker);
    // Items of the master export: every named STOCKITEM, names may repeat.
    void attachMasterItems(TallyXmlWalker &walker);
    // UNIT, then UOM, then the base units of the STOCKITEM elements; each name once.
    void attachUnits(TallyXmlWalker &walker);
    // GODOWN elements (with `masters`), then GODOWNNAME elements; each name once.
    void attachGodowns(TallyXmlWalker &walker, bool masters);

    RowList takeItems();
    RowList takeUnits();
    RowList takeGodowns();

    int unitElements() const { return m_unitElements; }
    int uomElements() const { return m_uomElements; }
    int itemElements() const { return m_itemElements; }
    int stockItemElements() const { return m_stockItemElements; } // seen by attachUnits
    int godownElements() const { return m_godownElements; }
    int godownNameElements() const { return m_godownNames.size(); }

    // One unit for each distinct `unit` of the item records ("Nos" where an item has none).
    static RowList unitsOfItems(const RowList &items);

private:
    static Row item(const TallyXmlNode &node, const QString &category);
    static Row unit(const QString &name, const QString &symbol, int decimalPlaces, bool simple);
    static Row godown(const QString &name, const QString &parent, const QString &address);
    void takeSummaryRow(const TallyXmlNode &row, const TallyXmlNode *next);

    RowList m_items;
    int m_itemElements = 0;
    RowList m_summaryRows;
    QSet<QString> m_itemNames;
    RowList m_units;
    RowList m_uoms;
    RowList m_baseUnits;
    int m_unitElements = 0;
    int m_uomElements = 0;
    int m_stockItemElements = 0;
    RowList m_godowns;
    QStringList m_godownNames;
    int m_godownElements = 0;
};

} // namespace torvane
