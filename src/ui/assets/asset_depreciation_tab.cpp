/*
 * Lists the active assets as cards with their depreciation figures and turns button clicks into
 * signals, leaving the calculation itself to whoever is connected. setAssets and setLoading each
 * store their part of the state and call rebuild, which discards the cards and draws them again
 * from m_active and m_loading. Because the two are stored apart, they may be called in either
 * order.
 */
#include "ui/assets/asset_depreciation_tab.h"

#include "services/masters/asset_service.h"
#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/glyph_label.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace torvane {

AssetDepreciationTab::AssetDepreciationTab(QWidget *parent)
    : QWidget(parent)
    , m_count(new GlyphLabel)
{
    setObjectName("assetDepreciationTab");
    auto *column = new QVBoxLayout(this);
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    m_count->setObjectName("activeAssetsChip");
    m_count->setProperty("look", "assetHint");
    auto *all = new QPushButton(QStringLiteral("Calculate All"));
    all->setObjectName("calculateAllButton");
    // The click is forwarded signal to signal; the tab does no work of its own for the run over
    // all assets.
    connect(all, &QPushButton::clicked, this, &AssetDepreciationTab::calculateAllRequested);
    row->addWidget(m_count);
    row->addWidget(all);
    column->addWidget(AssetTabParts::header(QStringLiteral("Depreciation Management"), actions));
    m_cards = AssetTabParts::cardList(column);
    // rebuild writes to both m_count and m_cards, so it has to come after the card list is
    // created. The first result is the empty state.
    rebuild();
}

// A useful life of zero or less gives "N/A" before the service is asked for a figure.
QString AssetDepreciationTab::annualText(const AssetModel &asset)
{
    if (asset.usefulLife <= 0)
        return QStringLiteral("N/A");
    return QStringLiteral("₹") + AssetService::depreciationFor(asset).toString();
}

// Keeps only assets whose status is exactly "ACTIVE"; the comparison is case-sensitive. The
// filtered copy also supplies the count, so five assets with two disposed show "Active Assets: 3".
void AssetDepreciationTab::setAssets(const QList<AssetModel> &assets)
{
    m_active.clear();
    for (const AssetModel &asset : assets)
        if (asset.status == QLatin1String("ACTIVE"))
            m_active.append(asset);
    rebuild();
}

void AssetDepreciationTab::setLoading(bool loading)
{
    m_loading = loading;
    rebuild();
}

// Builds one card from its own copy of the figures. It is not updated in place; a changed asset
// shows up through the next rebuild.
QWidget *AssetDepreciationTab::card(const AssetModel &asset)
{
    QWidget *card = AssetTabParts::card("depreciationCard");
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *calculate = new QPushButton(QStringLiteral("Calculate"));
    calculate->setObjectName("calculateDepreciationButton");
    // The asset is captured by value because the reference passed in points into m_active, which
    // setAssets clears.
    connect(
        calculate, &QPushButton::clicked, this, [this, asset] { emit calculateRequested(asset); });
    column->addWidget(AssetTabParts::cardTitle(asset.assetName,
        asset.assetCode + QStringLiteral(" • ") + asset.depreciationMethod, calculate));
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(AssetTabParts::tile(
        QStringLiteral("Purchase Value"), AssetTabParts::rupees(asset.purchaseValue)));
    tiles->addWidget(AssetTabParts::tile(
        QStringLiteral("Current Value"), AssetTabParts::rupees(asset.currentValue)));
    tiles->addWidget(AssetTabParts::tile(
        QStringLiteral("Annual Depreciation"), annualText(asset), "annualDepreciationLabel"));
    tiles->addWidget(AssetTabParts::tile(QStringLiteral("Remaining Life"),
        AssetService::remainingLifeText(asset, QDate::currentDate().year())));
    column->addLayout(tiles);
    auto *bar = new QProgressBar;
    bar->setRange(0, 1000);
    // The bar counts in thousandths to move more finely than whole percents. A share of 0.3456
    // gives 345.6, which rounds to 346 of 1000.
    bar->setValue(static_cast<int>(std::lround(AssetService::depreciatedShare(asset) * 1000)));
    bar->setTextVisible(false);
    bar->setMaximumHeight(8);
    column->addWidget(bar);
    column->addWidget(new GlyphLabel(QStringLiteral("Accumulated Depreciation: ")
        + AssetTabParts::rupees(asset.accumulatedDepreciation)));
    return card;
}

// The count is refreshed even while loading, whereas the card area shows just one of three things:
// the progress bar, the empty state or the cards. Loading is tested first, so an empty list is not
// reported as "no assets" before the data is there.
void AssetDepreciationTab::rebuild()
{
    m_count->setText(QStringLiteral("Active Assets: %1").arg(m_active.size()));
    AssetTabParts::clear(m_cards);
    if (m_loading) {
        auto *busy = new QProgressBar;
        // Equal minimum and maximum make Qt draw a moving busy indicator instead of a percentage.
        busy->setRange(0, 0);
        m_cards->addWidget(busy);
    } else if (m_active.isEmpty()) {
        m_cards->addWidget(AssetTabParts::emptyState(QStringLiteral("depreciationEmpty"),
            QStringLiteral("No active assets found for depreciation"),
            QStringLiteral("Register assets first to calculate depreciation")));
        // Leaves before the stretch below, so the empty state has the list area to itself.
        return;
    } else {
        for (const AssetModel &asset : m_active)
            m_cards->addWidget(card(asset));
    }
    // The stretch takes up the spare height, which keeps the cards or the busy bar at the top.
    m_cards->addStretch(1);
}

} // namespace torvane
