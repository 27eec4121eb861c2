/*
 * Shows the disposed assets from a full asset list, one card each, with their total in the header.
 * setAssets does all the work: it clears the old cards, filters and draws in one pass, and keeps
 * no copy of the assets, so any change needs a new call with the whole list.
 */
#include "ui/assets/asset_disposal_tab.h"

#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace torvane {

AssetDisposalTab::AssetDisposalTab(QWidget *parent)
    : QWidget(parent)
    , m_count(new GlyphLabel)
{
    setObjectName("assetDisposalTab");
    m_count->setObjectName("disposedCount");
    auto *column = new QVBoxLayout(this);
    column->addWidget(AssetTabParts::header(QStringLiteral("Asset Disposal"), m_count));
    m_cards = AssetTabParts::cardList(column);
    // Starts with a count of 0 and the empty state; m_cards must already exist.
    setAssets({});
}

void AssetDisposalTab::setAssets(const QList<AssetModel> &assets)
{
    AssetTabParts::clear(m_cards);
    int disposed = 0;
    for (const AssetModel &asset : assets) {
        // Callers may pass assets of any status. Given five assets of which two are "DISPOSED",
        // two cards appear and the header reads "Total Disposed: 2".
        if (asset.status != QLatin1String("DISPOSED"))
            continue;
        ++disposed;
        QWidget *card = AssetTabParts::card("disposalCard");
        auto *column = static_cast<QVBoxLayout *>(card->layout());
        column->addWidget(AssetTabParts::cardTitle(asset.assetName,
            asset.assetCode + QStringLiteral(" • Disposed"),
            AssetTabParts::badge(QStringLiteral("DISPOSED"), "negative")));
        auto *tiles = new QHBoxLayout;
        tiles->addWidget(AssetTabParts::tile(
            QStringLiteral("Purchase Value"), AssetTabParts::rupees(asset.purchaseValue)));
        // A disposal without a recorded value is shown as zero.
        tiles->addWidget(AssetTabParts::tile(QStringLiteral("Disposal Value"),
            AssetTabParts::rupees(asset.disposalValue.value_or(0)), "disposalValueLabel"));
        tiles->addWidget(AssetTabParts::tile(
            QStringLiteral("Disposal Date"), AssetTabParts::date(asset.disposalDate)));
        column->addLayout(tiles);
        const QString reason = asset.disposalReason.value_or(QString());
        // The reason box is left out entirely when the reason is missing or blank text of length
        // zero.
        if (!reason.isEmpty()) {
            auto *box = new GlyphLabel(QStringLiteral("Disposal Reason:\n") + reason);
            box->setProperty("look", "assetNote");
            box->setProperty("tone", "negativeWash");
            column->addWidget(box);
        }
        m_cards->addWidget(card);
    }
    m_count->setText(QStringLiteral("Total Disposed: %1").arg(disposed));
    // The stretch that holds cards at the top is added only when there are cards.
    if (disposed == 0)
        m_cards->addWidget(AssetTabParts::emptyState(
            QStringLiteral("disposalEmpty"), QStringLiteral("No disposed assets found")));
    else
        m_cards->addStretch(1);
}

} // namespace torvane
