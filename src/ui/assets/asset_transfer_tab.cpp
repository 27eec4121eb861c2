/*
 * Shows a card for each asset that has an id and at least one recorded transfer, with its present
 * place and its latest move. setAssets() rebuilds the whole list from the two lists it is given:
 * it clears the old cards, picks one transfer per asset, then draws in the order of `assets`. The
 * tab stores neither list, so a change in either needs another call with both.
 */
#include "ui/assets/asset_transfer_tab.h"

#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>

namespace torvane {

AssetTransferTab::AssetTransferTab(QWidget *parent)
    : QWidget(parent)
    , m_count(new GlyphLabel)
{
    setObjectName("assetTransferTab");
    m_count->setObjectName("transferCount");
    auto *column = new QVBoxLayout(this);
    column->addWidget(AssetTabParts::header(QStringLiteral("Asset Transfer"), m_count));
    m_cards = AssetTabParts::cardList(column);
    // Shows the empty notice and a count of 0 until data arrives; it needs m_cards, so it comes
    // after cardList().
    setAssets({}, {});
}

void AssetTransferTab::setAssets(
    const QList<AssetModel> &assets, const QList<AssetTransferModel> &transfers)
{
    AssetTabParts::clear(m_cards);
    QHash<qint64, AssetTransferModel> latest;
    // The first transfer met for an asset wins, which is the latest because the list comes newest
    // first. With moves of asset 7 on 5 March and then 1 February, the March one is kept.
    for (const AssetTransferModel &transfer : transfers)
        if (!latest.contains(transfer.assetId))
            latest.insert(transfer.assetId, transfer);
    int shown = 0;
    for (const AssetModel &asset : assets) {
        if (!asset.id || !latest.contains(*asset.id))
            continue;
        ++shown;
        const AssetTransferModel &move = latest.value(*asset.id);
        QWidget *card = AssetTabParts::card("transferCard");
        auto *column = static_cast<QVBoxLayout *>(card->layout());
        column->addWidget(AssetTabParts::cardTitle(asset.assetName,
            asset.assetCode + QStringLiteral(" • Transferred"),
            AssetTabParts::badge(QStringLiteral("TRANSFERRED"), "warning")));
        auto *tiles = new QHBoxLayout;
        tiles->addWidget(AssetTabParts::tile(
            QStringLiteral("Current Location"), asset.location, "locationLabel"));
        tiles->addWidget(
            AssetTabParts::tile(QStringLiteral("Material Center"), asset.materialCenter));
        tiles->addWidget(AssetTabParts::tile(
            QStringLiteral("Current Value"), AssetTabParts::rupees(asset.currentValue)));
        column->addLayout(tiles);
        // All four values go into one arg() call, so a "%1" inside a location or a name is not
        // taken for a placeholder.
        auto *last
            = new GlyphLabel(QStringLiteral("Last moved %1 from %2 by %3, received by %4")
                                 .arg(AssetTabParts::date(move.transferDate), move.fromLocation,
                                     move.transferredBy, move.receivedBy));
        last->setObjectName("lastTransferLabel");
        last->setProperty("look", "muted");
        column->addWidget(last);
        m_cards->addWidget(card);
    }
    // Counts transfers, not cards: one asset moved three times gives one card and a total of 3.
    m_count->setText(QStringLiteral("Total Transfers: %1").arg(transfers.size()));
    // The empty notice centres itself with its own stretches; real cards need a stretch after them
    // to stay at the top.
    if (shown == 0)
        m_cards->addWidget(AssetTabParts::emptyState(QStringLiteral("transferEmpty"),
            QStringLiteral("No asset transfers found"),
            QStringLiteral("Transfer assets from the Asset List tab")));
    else
        m_cards->addStretch(1);
}

} // namespace torvane
