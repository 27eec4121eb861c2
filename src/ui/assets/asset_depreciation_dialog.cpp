/*
 * Shows the depreciation of one asset and records it for a chosen year. The constructor works out
 * the amount, fills the year list and starts loading earlier entries, which showHistory adds once
 * they arrive. The year lives in m_year, kept in step with the list by chooseYear, and confirm
 * passes it to the frame's submit, which handles the busy state, the messages and closing.
 */
#include "ui/assets/asset_depreciation_dialog.h"

#include "services/masters/asset_service.h"
#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *AssetDepreciationDialog::show(QWidget *context, const AssetModel &asset)
{
    return open(context, new AssetDepreciationDialog(asset));
}

// The doubled ampersand in the button text is Qt's escape for a literal one, since a single &
// would mark a keyboard shortcut.
AssetDepreciationDialog::AssetDepreciationDialog(const AssetModel &asset, QWidget *parent)
    : AssetDialogFrame(asset, QStringLiteral("Depreciation Calculation"),
        QStringLiteral("Calculate && Save"), 600, QStringLiteral("assetDepreciationDialog"), parent)
    , m_year(QDate::currentDate().year())
    , m_years(new QComboBox)
    , m_amount(new GlyphLabel)
    , m_historyBox(new QWidget)
{
    addAssetPanel({{QStringLiteral("Asset Code"), asset.assetCode},
        {QStringLiteral("Method"), asset.depreciationMethod},
        {QStringLiteral("Rate"), AssetTabParts::plainNumber(asset.depreciationRate) + u'%'},
        {QStringLiteral("Purchase Value"), AssetTabParts::rupees(asset.purchaseValue)},
        {QStringLiteral("Current Value"), AssetTabParts::rupees(asset.currentValue)}});
    m_years->setObjectName("depreciationYearChoice");
    // Ten years are offered, five back and four ahead. With m_year at 2025 the list runs from 2020
    // to 2029, and the current year sits at index 5, which is why that index is selected below.
    // Changing the lower bound means changing that index too.
    for (int y = m_year - 5; y <= m_year + 4; ++y)
        m_years->addItem(QString::number(y), y);
    m_years->setCurrentIndex(5);
    // activated fires only when the user picks an entry, so the setCurrentIndex call in chooseYear
    // does not lead back here.
    connect(m_years, &QComboBox::activated, this,
        [this](int index) { chooseYear(m_years->itemData(index).toInt()); });
    const Money amount = AssetService::depreciationFor(asset);
    m_amount->setObjectName("depreciationAmountChip");
    m_amount->setText(QStringLiteral("Depreciation: ₹") + amount.toString());
    m_amount->setProperty("look", "assetAmount");
    auto *row = new QHBoxLayout;
    row->addWidget(new GlyphLabel(QStringLiteral("Calculate for Year:")));
    row->addWidget(m_years);
    row->addStretch(1);
    row->addWidget(m_amount);
    body()->addLayout(row);
    // showHistory casts this box's layout to QVBoxLayout, so the type must stay the same. The box
    // stays hidden until there is an entry to show.
    new QVBoxLayout(m_historyBox);
    m_historyBox->hide();
    body()->addWidget(m_historyBox);
    body()->addStretch(1);
    // With a zero amount there is nothing to record, so the action button stays disabled and
    // confirm cannot be reached by clicking it.
    actionButton()->setEnabled(amount > Money());

    const qint64 id = asset.id.value_or(0);
    runAsync(
        this, [id] { return AssetService::getDepreciationHistory(id); },
        [this](const AsyncResult<QList<AssetDepreciationModel>> &result) {
            // A failed load counts as an empty history: the box stays hidden, no message appears,
            // and historyLoaded is still emitted.
            m_history = result.valueOr({});
            showHistory();
            emit historyLoaded();
        });
}

void AssetDepreciationDialog::chooseYear(int year)
{
    m_year = year;
    m_years->setCurrentIndex(m_years->findData(year));
}

// Appends rows without removing earlier ones, so it relies on being called once per dialog, from
// the constructor's load.
void AssetDepreciationDialog::showHistory()
{
    auto *column = static_cast<QVBoxLayout *>(m_historyBox->layout());
    m_historyBox->setVisible(!m_history.isEmpty());
    if (m_history.isEmpty())
        return;
    auto *title = new GlyphLabel(QStringLiteral("Depreciation History"));
    TextLook::set(title, "text", true);
    column->addWidget(title);
    for (const AssetDepreciationModel &entry : m_history) {
        // The first arg fills %1. The second call fills %2 to %5 in one pass, so a percent sign
        // inside one of those texts is not taken for a placeholder.
        auto *line = new GlyphLabel(QStringLiteral("Year %1 • %2 • %3%   %4 → %5")
                                        .arg(entry.year)
                                        .arg(entry.method, AssetTabParts::plainNumber(entry.rate),
                                            AssetTabParts::rupees(entry.depreciationAmount),
                                            AssetTabParts::rupees(entry.closingValue)));
        line->setObjectName("depreciationHistoryEntry");
        column->addWidget(line);
    }
}

void AssetDepreciationDialog::confirm()
{
    // Plain copies go into the work, so it never reads the dialog's members while running.
    const qint64 id = asset().id.value_or(0);
    const int year = m_year;
    submit([id, year] { AssetService::saveDepreciation(id, year); },
        QStringLiteral("Depreciation calculated and saved"));
}

} // namespace torvane
