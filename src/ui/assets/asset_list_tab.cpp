/*
 * Shows the assets as cards and reports what the user wants done with them through signals; it
 * changes no asset itself. setAssets and setLoading store their state and call rebuild, which
 * replaces the whole card area with a busy bar, an empty state or one card per asset. Clicks on a
 * card arrive through eventFilter, which finds the asset by the index stored on the card, while
 * the edit button and the menu items carry their own copy of it.
 */
#include "ui/assets/asset_list_tab.h"

#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/glyph_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace torvane {

AssetListTab::AssetListTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("assetListTab");
    auto *column = new QVBoxLayout(this);
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    auto *hint = new GlyphLabel(QStringLiteral("👆 Tap to Edit"));
    hint->setProperty("look", "assetHint");
    auto *refresh = new QPushButton(QStringLiteral("⟳  Refresh"));
    refresh->setObjectName("refreshAssetsButton");
    auto *verify = new QToolButton;
    verify->setObjectName("verifyDatabaseButton");
    verify->setText(QStringLiteral("✔ Verify"));
    verify->setToolTip(QStringLiteral("Verify Database"));
    connect(refresh, &QPushButton::clicked, this, &AssetListTab::refreshRequested);
    connect(verify, &QToolButton::clicked, this, &AssetListTab::verifyRequested);
    row->addWidget(hint);
    row->addStretch(1);
    row->addWidget(refresh);
    row->addWidget(verify);
    column->addWidget(AssetTabParts::header(QStringLiteral("Asset List"), actions));
    m_cards = AssetTabParts::cardList(column);
    // Needs m_cards from the line above; with no assets yet it draws the empty state.
    rebuild();
}

// Maps a status to the tone name of its badge. Statuses are matched exactly, and an unknown one
// falls back to "muted" instead of failing.
const char *AssetListTab::statusTone(const QString &status)
{
    if (status == QLatin1String("ACTIVE"))
        return "positive";
    if (status == QLatin1String("DISPOSED"))
        return "negative";
    if (status == QLatin1String("TRANSFERRED"))
        return "warning";
    if (status == QLatin1String("UNDER_MAINTENANCE"))
        return "link";
    return "muted";
}

// Picks the symbol for a category without regard to case: "Computers" is lowered to "computers"
// and matches, while "Computer" matches nothing and gets the box symbol.
QString AssetListTab::categoryGlyph(const QString &category)
{
    // The names must be written in lower case here, since they are compared with the lowered
    // category.
    static const QList<std::pair<QString, QString>> glyphs = {
        {QStringLiteral("building"), QStringLiteral("🏢")},
        {QStringLiteral("plant & machinery"), QStringLiteral("🏭")},
        {QStringLiteral("furniture & fixture"), QStringLiteral("🪑")},
        {QStringLiteral("office equipment"), QStringLiteral("🖥")},
        {QStringLiteral("computers"), QStringLiteral("💻")},
        {QStringLiteral("vehicles"), QStringLiteral("🚗")},
        {QStringLiteral("land"), QStringLiteral("🏞")},
    };
    for (const auto &[name, glyph] : glyphs)
        if (category.toLower() == name)
            return glyph;
    return QStringLiteral("📦");
}

void AssetListTab::setAssets(const QList<AssetModel> &assets)
{
    m_assets = assets;
    rebuild();
}

// The assets are kept while loading, so switching it off brings the cards back without another
// setAssets call.
void AssetListTab::setLoading(bool loading)
{
    m_loading = loading;
    rebuild();
}

// Turns a mouse release on a card into an edit request. Only widgets with an "assetIndex" property
// are handled, and the rest go to the base class. Child labels ignore mouse events, so a release
// over them reaches the card, whereas the buttons take their own clicks.
bool AssetListTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("assetIndex").isValid()) {
        const int index = watched->property("assetIndex").toInt();
        // The range check covers a card whose index no longer fits the current list.
        if (index >= 0 && index < m_assets.size())
            emit editRequested(m_assets[index]);
        // The release is consumed here and goes no further up the widget tree.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *AssetListTab::assetCard(int index)
{
    const AssetModel &asset = m_assets[index];
    QWidget *card = AssetTabParts::card("assetCard");
    // The index refers to m_assets as it is now. It stays right because setAssets replaces the
    // list and rebuilds the cards together.
    card->setProperty("assetIndex", index);
    card->setCursor(Qt::PointingHandCursor);
    card->installEventFilter(this);
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *top = new QHBoxLayout;
    auto *glyph = new GlyphLabel(categoryGlyph(asset.category));
    glyph->setProperty("look", "assetGlyph");
    top->addWidget(glyph);
    top->addWidget(AssetTabParts::cardTitle(asset.assetName,
                       asset.assetCode + QStringLiteral(" • ") + asset.category,
                       AssetTabParts::badge(asset.status, statusTone(asset.status))),
        1);
    column->addLayout(top);
    auto *figures = new QHBoxLayout;
    figures->addWidget(AssetTabParts::tile(
        QStringLiteral("Purchase Value"), AssetTabParts::rupees(asset.purchaseValue)));
    figures->addWidget(AssetTabParts::tile(QStringLiteral("Current Value"),
        AssetTabParts::rupees(asset.currentValue), "currentValueLabel"));
    figures->addWidget(AssetTabParts::tile(QStringLiteral("Group Account"), asset.groupAccount));
    figures->addWidget(AssetTabParts::tile(QStringLiteral("Location"), asset.location));
    column->addLayout(figures);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(AssetTabParts::tile(
        QStringLiteral("Purchase Date"), AssetTabParts::date(asset.purchaseDate)));
    bottom->addWidget(
        AssetTabParts::tile(QStringLiteral("Depreciation"), asset.depreciationMethod));
    bottom->addStretch(1);
    auto *edit = new QToolButton;
    edit->setObjectName("editAssetButton");
    edit->setText(QStringLiteral("✎"));
    edit->setToolTip(QStringLiteral("Edit Asset Details"));
    // The asset is captured by value, so the button does not depend on m_assets staying unchanged.
    connect(edit, &QToolButton::clicked, this, [this, asset] { emit editRequested(asset); });
    auto *menuButton = new QToolButton;
    menuButton->setObjectName("assetActionsButton");
    menuButton->setText(QStringLiteral("⋮"));
    // The menu opens as soon as the button is pressed, with no separate click action.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(menuButton);
    // A disposed asset keeps its menu, but all four entries are disabled; editing remains
    // possible.
    const bool disposed = asset.status == QLatin1String("DISPOSED");
    const std::pair<Action, const char *> entries[]
        = {{Action::Depreciate, "Calculate Depreciation"}, {Action::Revalue, "Revalue Asset"},
            {Action::Transfer, "Transfer Asset"}, {Action::Dispose, "Dispose Asset"}};
    for (const auto &[action, text] : entries) {
        QAction *item = menu->addAction(QString::fromUtf8(text));
        item->setEnabled(!disposed);
        // The action is copied into the handler because `entries` is a local array that is gone by
        // the time an item is chosen.
        connect(item, &QAction::triggered, this,
            [this, action = action, asset] { emit actionRequested(action, asset); });
    }
    menuButton->setMenu(menu);
    bottom->addWidget(edit);
    bottom->addWidget(menuButton);
    column->addLayout(bottom);
    return card;
}

// Loading takes precedence over the empty check, so "No assets found" does not appear while data
// is still on its way.
void AssetListTab::rebuild()
{
    AssetTabParts::clear(m_cards);
    if (m_loading) {
        auto *busy = new QProgressBar;
        busy->setObjectName("assetListProgress");
        // A range of 0 to 0 makes the bar a busy indicator without a percentage.
        busy->setRange(0, 0);
        m_cards->addWidget(busy);
        m_cards->addStretch(1);
        return;
    }
    if (m_assets.isEmpty()) {
        QWidget *empty = AssetTabParts::emptyState(QStringLiteral("assetListEmpty"),
            QStringLiteral("No assets found"),
            QStringLiteral("Register your first asset to get started"));
        auto *buttons = new QHBoxLayout;
        auto *add = new QPushButton(QStringLiteral("➕  Register Asset"));
        add->setObjectName("emptyRegisterAssetButton");
        auto *setup = new QPushButton(QStringLiteral("🛠  Setup Database"));
        setup->setObjectName("setupDatabaseButton");
        connect(add, &QPushButton::clicked, this, &AssetListTab::registerRequested);
        connect(setup, &QPushButton::clicked, this, &AssetListTab::setupRequested);
        buttons->addStretch(1);
        buttons->addWidget(add);
        buttons->addWidget(setup);
        buttons->addStretch(1);
        // Position 4 depends on the order of items that emptyState puts in its layout, and the
        // cast on that layout being a QVBoxLayout. Check both here if emptyState changes.
        static_cast<QVBoxLayout *>(empty->layout())->insertLayout(4, buttons);
        m_cards->addWidget(empty);
        return;
    }
    for (int i = 0; i < m_assets.size(); ++i)
        m_cards->addWidget(assetCard(i));
    // The stretch keeps a short list of cards at the top instead of spreading them over the
    // height.
    m_cards->addStretch(1);
}

} // namespace torvane
