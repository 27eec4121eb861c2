/*
 * Collects the target of an asset's move and hands it to the asset service. The constructor shows
 * where the asset stands now and builds the inputs; the two drop-downs start with nothing chosen,
 * so the user has to pick both. confirm() checks the drop-downs and the text fields together, and
 * only a complete form becomes an AssetTransferModel passed to submit(). Drop-down problems appear
 * in one shared label, while the text fields report their own. The fixed option lists also serve
 * chooseLocation() and chooseMaterialCenter(), which turn a text into an index.
 */
#include "ui/assets/asset_transfer_dialog.h"

#include "services/masters/asset_service.h"
#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The validator returns the error text, and an empty string means the input is accepted. `message`
// is captured by value because the field keeps the validator after this function returns. Only
// fields of more than one line get the example hint.
CentralizedTextField *mustFill(
    const QString &label, const QString &message, const QString &name, int lines = 1)
{
    return new CentralizedTextField({.label = label,
        .hint = lines > 1 ? QStringLiteral("e.g., Operational requirement, Maintenance, etc.")
                          : QString(),
        .validator = [message](const QString &t) { return t.isEmpty() ? message : QString(); },
        .maxLines = lines,
        .objectName = name});
}

} // namespace

const QStringList &AssetTransferDialog::locations()
{
    // The order matters: chooseLocation() uses a position in this list as the index in the
    // drop-down, which was filled from the same list.
    static const QStringList list {QStringLiteral("Main Office"), QStringLiteral("Branch Office"),
        QStringLiteral("Warehouse A"), QStringLiteral("Warehouse B"),
        QStringLiteral("Factory Floor"), QStringLiteral("Service Center")};
    return list;
}

const QStringList &AssetTransferDialog::materialCenters()
{
    static const QStringList list {QStringLiteral("Main Warehouse"),
        QStringLiteral("Raw Materials Store"), QStringLiteral("Finished Goods Store"),
        QStringLiteral("Quality Control Store"), QStringLiteral("Retail Outlet Store")};
    return list;
}

BottomSheet *AssetTransferDialog::show(QWidget *context, const AssetModel &asset)
{
    return open(context, new AssetTransferDialog(asset));
}

AssetTransferDialog::AssetTransferDialog(const AssetModel &asset, QWidget *parent)
    : AssetDialogFrame(asset, QStringLiteral("Asset Transfer"), QStringLiteral("Transfer Asset"),
        600, QStringLiteral("assetTransferDialog"), parent)
    , m_date(QDateTime::currentDateTime())
    , m_location(AssetTabParts::choice(locations(), {}, "toLocationChoice", "To Location"))
    , m_center(AssetTabParts::choice(
          materialCenters(), {}, "toMaterialCenterChoice", "To Material Center"))
    , m_problem(new GlyphLabel)
    , m_reason(mustFill(QStringLiteral("Transfer Reason"),
          QStringLiteral("Please enter transfer reason"), "transferReasonField", 2))
    , m_by(mustFill(QStringLiteral("Transferred By"), QStringLiteral("Please enter name"),
          "transferredByField"))
    , m_receivedBy(mustFill(
          QStringLiteral("Received By"), QStringLiteral("Please enter name"), "receivedByField"))
{
    addAssetPanel({{QStringLiteral("Asset Code"), asset.assetCode},
        {QStringLiteral("Current Value"), AssetTabParts::rupees(asset.currentValue)},
        {QStringLiteral("Location"), asset.location},
        {QStringLiteral("Material Center"), asset.materialCenter}});
    auto *heading = new GlyphLabel(QStringLiteral("Transfer To"));
    TextLook::set(heading, "text", true);
    body()->addWidget(heading);
    // Both limits come from one reading of the date: on 31 March the range runs from 1 March to 30
    // April. The field gets the address of m_date, the member confirm() copies into the transfer.
    const QDate today = QDate::currentDate();
    body()->addWidget(dateField(
        QStringLiteral("Transfer Date"), &m_date, {today.addDays(-30), today.addDays(30)}));
    body()->addWidget(MasterWidgets::sideBySide(m_location, m_center));
    m_problem->setObjectName("transferProblem");
    m_problem->setProperty("look", "negative");
    // Hidden until confirm() finds a problem; problemText() relies on this state to return an
    // empty text.
    m_problem->hide();
    body()->addWidget(m_problem);
    body()->addWidget(m_reason);
    body()->addWidget(MasterWidgets::sideBySide(m_by, m_receivedBy));
    auto *summary
        = new GlyphLabel(QStringLiteral("Transfer Summary\nAsset will be moved from \"%1\" to "
                                        "the selected location.\nAsset value and depreciation "
                                        "schedule will remain unchanged.")
                             .arg(asset.location));
    summary->setWordWrap(true);
    summary->setProperty("look", "assetNote");
    summary->setProperty("tone", "positive");
    body()->addWidget(summary);
}

void AssetTransferDialog::chooseLocation(const QString &location)
{
    // A text that is not in the list gives -1, which leaves the drop-down without a choice, and
    // confirm() then refuses it.
    m_location->setCurrentIndex(locations().indexOf(location));
}

void AssetTransferDialog::chooseMaterialCenter(const QString &center)
{
    m_center->setCurrentIndex(materialCenters().indexOf(center));
}

QString AssetTransferDialog::problemText() const
{
    // isVisibleTo() asks whether the label would show if the dialog did, so the answer also holds
    // while the dialog itself is not on screen.
    return m_problem->isVisibleTo(this) ? m_problem->text() : QString();
}

void AssetTransferDialog::confirm()
{
    QStringList problems;
    if (m_location->currentIndex() < 0)
        problems << QStringLiteral("Please select location");
    if (m_center->currentIndex() < 0)
        problems << QStringLiteral("Please select material center");
    // Set on every attempt, so a message from an earlier try disappears once both choices are
    // made. With both missing, the label shows two lines.
    m_problem->setText(problems.join(u'\n'));
    m_problem->setVisible(!problems.isEmpty());
    bool valid = problems.isEmpty();
    for (CentralizedTextField *field : {m_reason, m_by, m_receivedBy})
        valid = field->validate() && valid;
    if (!valid)
        return;
    AssetTransferModel move;
    move.assetId = asset().id.value_or(0);
    move.toLocation = m_location->currentText();
    move.toMaterialCenter = m_center->currentText();
    move.transferDate = m_date;
    move.reason = m_reason->text();
    move.transferredBy = m_by->text();
    move.receivedBy = m_receivedBy->text();
    // The lambda holds its own copy of `move`, so it depends neither on this local nor on the
    // dialog's widgets.
    submit([move] { AssetService::transferAsset(move); },
        QStringLiteral("Asset transferred successfully"));
}

} // namespace torvane
