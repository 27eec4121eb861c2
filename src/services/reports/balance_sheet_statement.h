#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/reports/balance_sheet_figures.h"

#include <QList>
#include <QMap>
#include <QString>

namespace torvane {

// The two sides of the balance sheet, built from the figures of BalanceSheetService::figures and
// the chart they came from. Every account counts once, on the side of its group's
// primary category; an account whose group reaches no category, and the adjustment account,
// stand on the side their balance falls, and a tax account of "Duties & Taxes" in debit (input
// tax not yet set off) stands by its own name among the current assets. Side values are credit
// positive on the liabilities side and debit positive on the assets side, so the sheet balances
// when the two sums are equal.
class BalanceSheetStatement
{
public:
    struct Line
    {
        QString name;
        QString section; // the group the row is filed under
        Money value;
        bool isGroup = false;
    };

    explicit BalanceSheetStatement(const BalanceSheetFigures &figures);

    const QList<Line> &liabilities() const { return m_liabilities; }
    const QList<Line> &assets() const { return m_assets; }
    Money totalLiabilities() const;
    Money totalAssets() const;
    Money difference() const { return totalLiabilities() - totalAssets(); }
    bool balances() const { return difference().isZero(); }
    // Each section's total on a side, under the section's name ("" for the rows filed under none).
    QMap<QString, Money> liabilitySections() const;
    QMap<QString, Money> assetSections() const;

    // "liabilities" and "assets" (rows with name, section, value, isParent), their totals, each
    // section's total per side ("liabilitySections", "assetSections"), "difference" and
    // "balanced".
    Row toRow() const;

    static constexpr const char *stockInHand = "Stock-in-hand";
    static constexpr const char *openingStock = "Opening Stock";
    static constexpr const char *profitRow = "Profit & Loss A/c";

private:
    void add(QList<Line> &side, const Line &line);

    QList<Line> m_liabilities;
    QList<Line> m_assets;
};

} // namespace torvane
