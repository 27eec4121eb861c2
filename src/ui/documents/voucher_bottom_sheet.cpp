/*
 * Builds the voucher sheet and runs its load, edit and delete. The header and a loading page go up
 * first; load then asks the service for the stored voucher, and showBody replaces the loading page
 * with the simple or the detailed view. What showBody draws follows from m_loading, m_detailed and
 * shownData(), so a handler changes those first and calls it after. Edit and delete read
 * shownData() afresh and close the sheet through BottomSheet::finish, which gets true only after a
 * deletion.
 */
#include "ui/documents/voucher_bottom_sheet.h"

#include "core/console.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/activity_screens.h"
#include "services/ledger/transaction_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/documents/voucher_sheet_data.h"
#include "ui/documents/voucher_sheet_views.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/confirmation_sheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace torvane {

namespace {

// The tip doubles as the accessible name because the button shows an icon and no text.
QPushButton *tileButton(const char *name, LineIcon::Kind icon, AppTheme::Role color,
    const char *wash, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(LineIcon::icon(icon, color));
    button->setFixedSize(36, 36);
    button->setProperty("look", "voucherTool");
    button->setProperty("wash", wash);
    return button;
}

QWidget *loadingPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    auto *spinner = new QProgressBar(page);
    // A minimum and maximum of 0 put a QProgressBar in its busy state, which suits a load of
    // unknown length.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(120);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto *text = new GlyphLabel(QStringLiteral("Loading voucher details..."), page);
    text->setObjectName("voucherLoadingText");
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace

// The order matters: buildHeader creates the labels and buttons that showBody writes to, and load
// comes last because it can call showBody at once, which by then needs m_body with its loading
// page at index 0.
VoucherBottomSheet::VoucherBottomSheet(const Row &voucher, const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_voucher(voucher)
    , m_organization(organization)
{
    setObjectName("voucherBottomSheet");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    addSheetHandle(column);
    buildHeader(column);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("look", "rule");
    column->addWidget(divider);
    m_body = new QStackedWidget(this);
    m_body->addWidget(loadingPage());
    column->addWidget(m_body, 1);
    load();
}

void VoucherBottomSheet::buildHeader(QVBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    m_mark = new GlyphLabel(this);
    m_mark->setObjectName("voucherTypeMark");
    m_mark->setFixedSize(40, 40);
    m_mark->setAlignment(Qt::AlignCenter);
    row->addWidget(m_mark);
    auto *titles = new QVBoxLayout;
    m_title = new GlyphLabel(this);
    m_title->setObjectName("voucherSheetTitle");
    TextLook::set(m_title, TypeScale::Size::Title);
    m_title->setProperty("textWeight", "600");
    m_number = new GlyphLabel(this);
    m_number->setObjectName("voucherSheetNumber");
    TextLook::set(m_number, TypeScale::Size::Body, "muted");
    titles->addWidget(m_title);
    titles->addWidget(m_number);
    row->addLayout(titles, 1);

    auto *edit = tileButton("voucherEdit", LineIcon::Kind::Pencil, AppTheme::Role::Link, "link",
        QStringLiteral("Edit"), this);
    connect(edit, &QPushButton::clicked, this, &VoucherBottomSheet::editVoucher);
    row->addWidget(edit);
    m_delete = tileButton("voucherDelete", LineIcon::Kind::Trash, AppTheme::Role::Negative,
        "negative", QStringLiteral("Delete"), this);
    connect(m_delete, &QPushButton::clicked, this, &VoucherBottomSheet::deleteVoucher);
    row->addWidget(m_delete);
    row->addWidget(new GlyphLabel(QStringLiteral("Detail"), this));
    m_detailSwitch = new QCheckBox(this);
    m_detailSwitch->setObjectName("voucherDetailSwitch");
    m_detailSwitch->setAccessibleName(QStringLiteral("Detail"));
    connect(m_detailSwitch, &QCheckBox::toggled, this, &VoucherBottomSheet::setDetailed);
    row->addWidget(m_detailSwitch);
    auto *close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName("voucherClose");
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(close->toolTip());
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    row->addWidget(close);
    column->addLayout(row);
    // Fills the header from the caller's map. m_body does not exist yet; this works because
    // m_loading is still true and showBody returns before it touches the body.
    showBody();
}

void VoucherBottomSheet::load()
{
    const QString number = m_voucher.value("voucherNo").toString();
    const QString type = m_voucher.value("voucherType").toString();
    // The lookup needs both number and type. Without them the sheet goes straight to the caller's
    // map, and loaded() is not emitted.
    if (number.isEmpty() || type.isEmpty()) {
        m_loading = false;
        showBody();
        return;
    }
    runAsync(
        this, [number, type] { return TransactionService::findVoucherWithEntries(number, type); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok())
                Console::print(
                    QStringLiteral("Error fetching complete voucher data: ") + result.error());
            // A failed lookup and one that finds nothing both leave m_loaded empty, so shownData()
            // goes on giving the caller's map and a view still appears. m_loading must be cleared
            // before showBody, or the loading page would stay.
            if (result.ok() && result.value())
                m_loaded = *result.value();
            m_loading = false;
            showBody();
            emit loaded();
        });
}

// Refreshes the header on every call, but the body only once loading has ended. A Detail switch
// flipped during the load is therefore kept in m_detailed and takes effect when the load's
// callback calls this again.
void VoucherBottomSheet::showBody()
{
    const Row shown = shownData();
    const QString type = VoucherSheetData::typeOf(shown);
    const QString number = VoucherSheetData::numberOf(shown);
    const VoucherSheetData::Mark mark = VoucherSheetData::markOf(type);
    m_title->setText(
        type.isEmpty() ? QStringLiteral("Voucher Details") : type + QStringLiteral(" Details"));
    m_number->setText(number.isEmpty() ? QStringLiteral("N/A") : number);
    RoleIcon::show(m_mark, LineIcon::icon(mark.icon, mark.color), 22);
    m_mark->setProperty("look", "voucherTile");
    AppStyleSheet::setState(m_mark, "wash", mark.tone);
    // Nothing is removed without the stored id.
    m_delete->setEnabled(!VoucherSheetData::transactionIdOf(shown).isEmpty());
    m_detailSwitch->setProperty("look", "voucherSwitch");
    AppStyleSheet::setState(m_detailSwitch, "tone", mark.tone);
    if (m_loading)
        return;
    // Index 0 is the loading page and stays; what follows it is the view from an earlier call.
    // removeWidget takes a page out of the stack without deleting it, so without deleteLater the
    // old views would pile up with each switch.
    while (m_body->count() > 1) {
        QWidget *old = m_body->widget(1);
        m_body->removeWidget(old);
        old->deleteLater();
    }
    auto *scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_detailed ? VoucherSheetViews::detailed(m_voucher, shown)
                                 : VoucherSheetViews::simple(m_voucher, shown));
    m_body->addWidget(scroll);
    m_body->setCurrentWidget(scroll);
}

void VoucherBottomSheet::setDetailed(bool detailed)
{
    if (detailed == m_detailed)
        return;
    m_detailed = detailed;
    showBody();
}

// The comparison ignores case, so "Journal" and "journal" lead to the same screen. An empty result
// tells editVoucher to warn instead of navigating; sales and purchase vouchers end there.
QString VoucherBottomSheet::editScreenFor(const QString &type)
{
    const QString lower = type.toLower();
    if (lower == QLatin1String("journal"))
        return QStringLiteral("WindowJournalManagement");
    if (lower == QLatin1String("payment"))
        return QStringLiteral("WindowPaymentManagement");
    if (lower == QLatin1String("receipt"))
        return QStringLiteral("WindowReceiptManagement");
    return {};
}

void VoucherBottomSheet::editVoucher()
{
    const Row shown = shownData();
    const QString type = VoucherSheetData::typeOf(shown).toLower();
    const QString screen = editScreenFor(type);
    if (screen.isEmpty()) {
        MessageComponent::warning(
            this, QStringLiteral("Edit for %1 vouchers not implemented yet").arg(type));
        return;
    }
    // Looked up while the sheet is still open, since the search starts from this widget. Without a
    // navigator the sheet stays as it is.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    DestinationArgs args;
    args.organization = m_organization;
    args.editMode = true;
    args.voucherData = shown;
    // Drops the first 6 characters and sets the last word apart: "WindowJournalManagement" becomes
    // "JournalManagement", then "Journal Management".
    const QString title = screen.mid(QStringLiteral("Window").size())
                              .replace(QStringLiteral("Management"), QStringLiteral(" Management"));
    // Sheets lie above every page, so this one makes way for the edit screen.
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish({});
    navigator->push(DestinationRegistry::build(screen, title, args));
}

void VoucherBottomSheet::deleteVoucher()
{
    const Row shown = shownData();
    const QString id = VoucherSheetData::transactionIdOf(shown);
    if (id.isEmpty())
        return;
    const QString number
        = shown.value("voucher_no", shown.value("voucherNo", QStringLiteral("N/A"))).toString();
    // The question may be answered after this sheet has gone, so the callback holds a QPointer and
    // does nothing once it is null. The id is copied now, so a later change of shownData() cannot
    // switch the deletion to another voucher.
    QPointer<VoucherBottomSheet> self(this);
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Voucher"),
        QStringLiteral("Are you sure you want to delete voucher \"%1\"?").arg(number), [self, id] {
            if (self)
                self->performDelete(id);
        });
}

void VoucherBottomSheet::performDelete(const QString &transactionId)
{
    const Row shown = shownData();
    QString number = shown.value("voucher_no").toString();
    // An empty value, like a missing key, moves on to the next spelling, so the activity entry
    // gets either a number or the word "Unknown".
    if (number.isEmpty())
        number = shown.value("voucherNo").toString();
    if (number.isEmpty())
        number = QStringLiteral("Unknown");
    // The trail still gets its row when the open organization lacks a name or an owner.
    const OrganizationState *state = AppState::organization();
    const QString organization = state->organizationName().value_or(QStringLiteral("Unknown"));
    const QString owner = state->ownerName().value_or(QStringLiteral("Unknown"));
    runAsync(
        this,
        [transactionId, number, organization, owner] {
            // The deletion comes first and a false result throws, which skips the activity entry:
            // the trail does not record a deletion that found no voucher.
            if (!TransactionService::deleteVoucherById(transactionId))
                throw std::runtime_error("The voucher was not found; nothing was deleted");
            SupabaseRecentActivitiesService::addRecentActivity(
                QStringLiteral("Journal Transaction"), QStringLiteral("DELETE"), number,
                organization, owner, QString::fromLatin1(ActivityScreens::kVoucherView));
        },
        [this](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to delete voucher: ") + result.error());
                return;
            }
            // Taken before finish, while this widget still sits in its sheet. The message goes to
            // the navigator because this widget is closing, and the QPointer turns null should the
            // navigator be destroyed in between.
            QPointer<Navigator> navigator = Navigator::of(this);
            if (BottomSheet *sheet = BottomSheet::of(this))
                sheet->finish(true);
            MessageComponent::success(navigator, QStringLiteral("Voucher deleted successfully!"));
        });
}

} // namespace torvane
