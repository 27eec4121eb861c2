/*
 * Provides the common shell of the asset dialogs: header, scrolling body, and a button row whose
 * action button calls the subclass's confirm. A subclass fills body() in its constructor, then in
 * confirm checks its input and hands the write to submit. submit runs the work asynchronously,
 * blocks a second run through m_busy, and on success closes the sheet with true, while cancelling
 * closes it with an empty value.
 */
#include "ui/assets/asset_dialog_frame.h"

#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

// The returned sheet is what a caller watches for the outcome: true after a successful write, an
// invalid QVariant after "Cancel".
BottomSheet *AssetDialogFrame::open(QWidget *context, AssetDialogFrame *dialog)
{
    return BottomSheet::open(context, dialog, {.placement = BottomSheet::Placement::Center});
}

AssetDialogFrame::AssetDialogFrame(const AssetModel &asset, const QString &title,
    const QString &actionText, int width, const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_asset(asset)
    , m_action(new QPushButton(actionText))
{
    setObjectName(objectName);
    setFixedWidth(width);
    auto *column = new QVBoxLayout(this);
    column->addLayout(makeSheetHeader(this, title, QStringLiteral("closeAssetDialogButton")));
    auto *content = new QWidget;
    // The body's layout is installed before the content goes into the scroll area, as QScrollArea
    // requires. Widgets that subclasses add later still appear, because the area is set to resize
    // its content.
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setMinimumHeight(360);
    // The stretch factor gives spare height to the scrolling part, so the header and the buttons
    // keep their size.
    column->addWidget(scroll, 1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("cancelAssetDialogButton");
    m_action->setObjectName("assetDialogActionButton");
    m_action->setProperty("look", "assetAction");
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The dialog may also exist outside a sheet, in which case there is nothing to close.
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    // The lambda calls the virtual confirm at click time, when the subclass is fully built.
    connect(m_action, &QPushButton::clicked, this, [this] { confirm(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_action);
    column->addLayout(buttons);
}

void AssetDialogFrame::addAssetPanel(const QList<QPair<QString, QString>> &values)
{
    auto *panel = new QWidget;
    panel->setObjectName("assetPanel");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "assetPanel");
    auto *column = new QVBoxLayout(panel);
    auto *name = new GlyphLabel(m_asset.assetName);
    TextLook::set(name, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(name);
    auto *grid = new QGridLayout;
    // Fills the grid row by row. Five values take three rows: index 3 lands in row 1, column 1,
    // and index 4 stands alone in row 2, column 0.
    for (int i = 0; i < values.size(); ++i)
        grid->addWidget(AssetTabParts::tile(values[i].first, values[i].second,
                            QStringLiteral("panel_") + values[i].first),
            i / 2, i % 2);
    column->addLayout(grid);
    m_body->addWidget(panel);
}

// The field keeps the raw `date` pointer and reads it on each tap, so the picker opens on the
// latest choice. The target must therefore outlive the field; a member of the dialog does.
CentralizedTextField *AssetDialogFrame::dateField(
    const QString &label, QDateTime *date, const DatePickerBottomSheet::Bounds &bounds)
{
    // The tap handler has to be passed in before the field exists, so it shares this holder, which
    // is filled right after construction. QPointer does not own the field and turns null if the
    // field is destroyed.
    auto shown = std::make_shared<QPointer<CentralizedTextField>>();
    auto *field = new CentralizedTextField({.label = label,
        .prefixIcon = masterGlyphIcon(QStringLiteral("📅"), AssetTabParts::purple()),
        .readOnly = true,
        .onTap =
            [this, shown, label, date, bounds] {
                BottomSheet *sheet = DatePickerBottomSheet::show(this, *date, label, bounds);
                if (!sheet)
                    return;
                // An invalid value means the picker was closed without a choice and leaves the
                // date alone. A chosen date is stored as the start of that day, so any time of day
                // held before is dropped.
                connect(sheet, &BottomSheet::finished, this, [shown, date](const QVariant &v) {
                    if (!v.isValid())
                        return;
                    *date = v.toDateTime().date().startOfDay();
                    if (*shown)
                        (*shown)->setText(AssetTabParts::date(*date));
                });
            },
        .objectName = QStringLiteral("assetDialogDateField")});
    *shown = field;
    field->setText(AssetTabParts::date(*date));
    return field;
}

CentralizedTextField *AssetDialogFrame::specifyReasonField(int lines)
{
    // The validator returns the message to show, and an empty string means the input is accepted.
    return new CentralizedTextField({.label = "Specify Reason",
        .validator =
            [](const QString &t) {
                return t.isEmpty() ? QStringLiteral("Please specify the reason") : QString();
            },
        .maxLines = lines,
        .objectName = "specifyReasonField"});
}

void AssetDialogFrame::showGainOrLoss(
    QLabel *label, Money gain, const QString &gainText, const QString &lossText)
{
    // Zero counts as a gain. The wording and the tone carry the sign, so the amount is shown
    // without one: -250 reads as a loss of 250.
    const bool up = !gain.isNegative();
    label->setText((up ? QStringLiteral("📈 ") + gainText : QStringLiteral("📉 ") + lossText)
        + QStringLiteral("  ₹") + gain.abs().toString());
    label->setProperty("look", "assetGainLoss");
    AppStyleSheet::setState(label, "tone", up ? "positive" : "negative");
}

// `work` should capture copies of what it needs and not touch widgets, because it runs away from
// the GUI thread. It reports failure by throwing or otherwise through the result's error, not
// through a return value.
void AssetDialogFrame::submit(std::function<void()> work, const QString &done)
{
    // Guards against a second write when confirm is reached again before the first has finished.
    if (m_busy)
        return;
    m_busy = true;
    m_action->setEnabled(false);
    runAsync(this, std::move(work), [this, done](const AsyncResult<void> &result) {
        // The busy state is cleared before either branch, so after a failure the user can correct
        // the input and try again.
        m_busy = false;
        m_action->setEnabled(true);
        if (!result.ok()) {
            MessageComponent::error(this, QStringLiteral("Error: ") + result.error(), 4000);
            emit submitted(false);
            return;
        }
        MessageComponent::success(this, done, 4000);
        // Emitted before the sheet is finished, so listeners are told while the dialog is still in
        // place.
        emit submitted(true);
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(true);
    });
}

} // namespace torvane
