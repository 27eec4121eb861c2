/*
 * Shows a sheet of four cards that print, share, export or preview one document. The static show
 * functions pack their arguments into a request and open the widget in a bottom sheet. A click on
 * a card goes to run, which opens a progress card and gives the service call to runAsync; its
 * result comes back to finishRun. That closes the progress card and then either reports the error
 * and leaves the sheet open, or closes the sheet and follows up through the navigator.
 */
#include "ui/documents/unified_sharing_widget.h"

#include "services/documents/unified_sharing_service.h"
#include "ui/documents/share_targets_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/progress_card.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Everything that differs between the cards, from their texts and colours to the progress and
// failure messages. The strings are literals, so the static table can hold bare pointers to them.
struct CardLook
{
    const char *name;
    const char *title;
    const char *subtitle;
    LineIcon::Kind icon;
    AppTheme::Role color;
    const char *wash; // the icon tile's
    const char *progress;
    const char *failure;
};

// Indexed by the number of the Action, so the rows must stay in the order of that enum's values,
// and a new action needs a row here. 2, for instance, gives the export card.
CardLook lookOf(int action)
{
    static const CardLook looks[] = {
        {"sharePrintCard", "Print Document", "Print the document directly", LineIcon::Kind::Printer,
            AppTheme::Role::Link, "link", "Preparing for print...", "Print failed: "},
        {"shareAppsCard", "Share to Apps", "Share via WhatsApp, Email, etc.", LineIcon::Kind::Share,
            AppTheme::Role::Positive, "positive", "Preparing to share...", "Share failed: "},
        {"shareExportCard", "Export PDF", "Save as PDF to device", LineIcon::Kind::Download,
            AppTheme::Role::Warning, "warning", "Exporting to PDF...", "Export failed: "},
        {"sharePreviewCard", "Preview", "Preview before sharing", LineIcon::Kind::Eye,
            AppTheme::Role::BrandText, "brand", "Generating preview...", "Preview failed: "},
    };
    return looks[action];
}

} // namespace

// Keeps its own copy of the request, since a card may be clicked long after the caller's has gone.
UnifiedSharingWidget::UnifiedSharingWidget(const DocumentRequest &request, QWidget *parent)
    : QWidget(parent)
    , m_request(request)
{
    setObjectName("unifiedSharingWidget");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(8);
    addSheetHandle(column);
    auto *title = new GlyphLabel(titleFor(request.shareType), this);
    title->setObjectName("sharingTitle");
    title->setAlignment(Qt::AlignCenter);
    TextLook::set(title, TypeScale::Size::Title);
    title->setProperty("textWeight", "600");
    column->addWidget(title);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("look", "rule");
    column->addWidget(divider);
    auto *cards = new QVBoxLayout;
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(12);
    // This list sets the order on screen; the table in lookOf is looked up by value and does not
    // affect it.
    for (Action action : {Action::print, Action::share, Action::exportFile, Action::preview})
        cards->addWidget(card(action));
    column->addLayout(cards);
    // Takes up spare height, such as show's minimum can leave, so that the cards stay together at
    // the top.
    column->addStretch(1);
}

QString UnifiedSharingWidget::titleFor(ShareType type)
{
    switch (type) {
    case ShareType::ledger:
        return QStringLiteral("Share Ledger");
    case ShareType::salesVoucher:
        return QStringLiteral("Share Sales Voucher");
    case ShareType::rentalVoucher:
        return QStringLiteral("Share Rental Receipt");
    case ShareType::salesList:
        return QStringLiteral("Share Sales List");
    // Both purchase types leave the switch for the return below it, which also gives the function
    // a value on every path.
    case ShareType::purchaseVoucher:
    case ShareType::purchaseList:
        break;
    }
    return QStringLiteral("Share Purchase Voucher");
}

// The button has no text of its own; its content is a row of labels laid out inside it, and the
// object name from the table tells the cards apart.
QWidget *UnifiedSharingWidget::card(Action action)
{
    const CardLook look = lookOf(int(action));
    auto *button = new QPushButton(this);
    button->setObjectName(look.name);
    button->setCursor(Qt::PointingHandCursor);
    // QPushButton takes its size from its own text and icon, not from a layout inside it, so
    // without this the labels would be squeezed.
    button->setMinimumHeight(76);
    button->setProperty("look", "sharingCard");
    // With no text on the button, this is what a screen reader has to announce.
    button->setAccessibleName(QString::fromUtf8(look.title));
    auto *shadow = new QGraphicsDropShadowEffect(button);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    // The button takes ownership of the effect and can hold just one, so another effect set later
    // would replace the shadow.
    button->setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    auto *icon = new GlyphLabel(button);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    RoleIcon::show(icon, LineIcon::icon(look.icon, look.color), 20);
    icon->setProperty("look", "iconTile");
    icon->setProperty("wash", look.wash);
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new GlyphLabel(QString::fromUtf8(look.title), button);
    TextLook::set(title, TypeScale::Size::Subtitle);
    title->setProperty("textWeight", "600");
    auto *subtitle = new GlyphLabel(QString::fromUtf8(look.subtitle), button);
    TextLook::set(subtitle, TypeScale::Size::Body, "muted");
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto *arrow = new GlyphLabel(button);
    RoleIcon::show(
        arrow, LineIcon::icon(LineIcon::Kind::ArrowForward, AppTheme::Role::MutedText), 16);
    row->addWidget(arrow);
    // Lets the pointer pass through the labels, so the whole card behaves as one button.
    for (QLabel *label : {icon, title, subtitle, arrow})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
    return button;
}

// Only starts the work; closing the progress card and showing the outcome are left to finishRun.
void UnifiedSharingWidget::run(Action action)
{
    // A QPointer, because the progress card may be deleted before the result arrives; it then
    // reads as null and finishRun skips it.
    QPointer<BottomSheet> progress
        = ProgressCard::open(this, QString::fromUtf8(lookOf(int(action)).progress));
    // The work gets a copy of the request and does not touch the widget's members.
    const DocumentRequest request = m_request;
    runAsync(
        this,
        [request, action]() -> QString {
            // Sharing and exporting give back the path that finishRun uses. Printing and
            // previewing have none, so they return an empty string that is not read.
            switch (action) {
            case Action::print:
                UnifiedSharingService::print(request);
                return {};
            case Action::share:
                return UnifiedSharingService::shareToApps(request);
            case Action::exportFile:
                return UnifiedSharingService::exportToDevice(request);
            case Action::preview:
                UnifiedSharingService::preview(request);
                return {};
            }
            return {};
        },
        [this, action, progress](const AsyncResult<QString> &result) {
            finishRun(action, progress, result.ok() ? QString() : result.error(),
                result.valueOr(QString()));
        });
}

// An empty error means success. The path matters just for export, which shows it, and for share,
// which passes it to the sheet of targets.
void UnifiedSharingWidget::finishRun(
    Action action, BottomSheet *progress, const QString &error, const QString &path)
{
    // Done before the outcome is looked at, so the progress card goes away on failure as well.
    if (progress)
        progress->finish({});
    // Looked up while this widget still sits in its sheet, because the sheet is finished before
    // the follow-up is shown. The QPointer turns null if the navigator is deleted in between.
    QPointer<Navigator> navigator = Navigator::of(this);
    if (!error.isEmpty()) {
        // The sheet stays, for another try.
        MessageComponent::error(this, QString::fromUtf8(lookOf(int(action)).failure) + error);
        return;
    }
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish(true);
    switch (action) {
    case Action::print:
        MessageComponent::success(navigator, QStringLiteral("Opened in the PDF viewer"));
        break;
    case Action::exportFile:
        MessageComponent::success(navigator, QStringLiteral("Exported successfully to: ") + path);
        break;
    case Action::share:
        // The targets sheet opens on the navigator, not on this widget, whose own sheet has just
        // been finished.
        if (navigator)
            ShareTargetsSheet::show(navigator, path);
        break;
    case Action::preview:
        break;
    }
}

BottomSheet *UnifiedSharingWidget::show(QWidget *context, const DocumentRequest &request)
{
    auto *widget = new UnifiedSharingWidget(request);
    // Makes the sheet at least 60% of the navigator's height: 800 gives 480. With no navigator the
    // content's own height decides.
    if (Navigator *navigator = Navigator::of(context))
        widget->setMinimumHeight(int(navigator->height() * 0.6));
    return BottomSheet::open(context, widget, {.cornerRadius = 24});
}

// Fields left out of the request, such as the voucher and the company, keep their defaults.
BottomSheet *UnifiedSharingWidget::showLedger(
    QWidget *context, const QString &accountName, const RowList &entries, const Row &summary)
{
    return show(context,
        {.shareType = ShareType::ledger,
            .accountName = accountName,
            .entries = entries,
            .summary = summary});
}

// The company and the voucher are both Rows, so swapping them still compiles; the order here
// differs from that of the request's fields.
BottomSheet *UnifiedSharingWidget::showSales(
    QWidget *context, const Row &company, const Row &voucher, const RowList &items)
{
    return show(context,
        {.shareType = ShareType::salesVoucher,
            .voucherData = voucher,
            .items = items,
            .companyInfo = company});
}

// Fills the same fields as showSales; the share type alone sets the two apart, and it also picks
// the sheet's title.
BottomSheet *UnifiedSharingWidget::showPurchase(
    QWidget *context, const Row &company, const Row &voucher, const RowList &items)
{
    return show(context,
        {.shareType = ShareType::purchaseVoucher,
            .voucherData = voucher,
            .items = items,
            .companyInfo = company});
}

} // namespace torvane
