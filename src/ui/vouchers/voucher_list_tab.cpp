/*
 * Shows the saved vouchers of one kind as a paged table and carries out the actions on its rows.
 * load() and loadMore() read pages through runAsync() into m_vouchers, and redraw() turns the
 * current state into a new table configuration whose callbacks lead back into this class. Both
 * reads take a number from m_loadSerial, and an answer that no longer has the latest number is
 * dropped. Deleting goes from the row to m_selected, then through a confirmation and the removal
 * to a reload. m_newest ignores the search, so the next voucher number can be worked out from it.
 */
#include "ui/vouchers/voucher_list_tab.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/activity/voucher_activity_trail.h"
#include "services/ledger/cash_voucher_posting.h"
#include "services/ledger/voucher_list_rules.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/vouchers/validation_error_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

AppTheme::Role listPurple()
{
    return AppTheme::Role::Brand;
}

QString pageGlyph(CashVoucherKind kind)
{
    switch (kind) {
    case CashVoucherKind::Receipt:
        return QStringLiteral("🧾");
    case CashVoucherKind::Payment:
        return QStringLiteral("💳");
    case CashVoucherKind::Journal:
        return QStringLiteral("📘");
    case CashVoucherKind::Contra:
        break;
    }
    return QStringLiteral("⇄");
}

// Both account columns read the same "entries" value and differ by the side they pick from it. The
// formatters hold the traits by reference, so the traits must outlive the table configuration.
QList<TableColumnConfig> columnsOf(const CashVoucherTraits &traits)
{
    const bool payment = traits.kind == CashVoucherKind::Payment;
    const int accountFlex = payment ? 3 : 2;
    TableColumnConfig number {QStringLiteral("Voucher No."), QStringLiteral("voucher_no"), 2};
    number.formatter = [](const QVariant &v) { return v.toString(); };
    number.fontWeight = QFont::DemiBold;
    if (payment)
        number.textRole = listPurple();
    TableColumnConfig date {QStringLiteral("Date"), QStringLiteral("transaction_date"), 2};
    date.formatter = [&traits](const QVariant &v) { return VoucherListRules::dateCell(traits, v); };
    auto account = [&traits, accountFlex](const QString &label, DCOption side) {
        TableColumnConfig column {label, QStringLiteral("entries"), accountFlex};
        column.formatter = [&traits, side](const QVariant &v) {
            return VoucherListRules::accountCell(traits, v, side);
        };
        return column;
    };
    auto amount = [](const QString &label, const QString &key, AppTheme::Role color) {
        TableColumnConfig column {label, key, 2, true};
        column.formatter = [](const QVariant &v) { return NumberText::indianRupees(v.toDouble()); };
        column.textRole = color;
        column.fontWeight = QFont::DemiBold;
        return column;
    };
    TableColumnConfig narration {QStringLiteral("Narration"), QStringLiteral("long_narration"), 2};
    narration.formatter = [](const QVariant &v) { return v.toString(); };
    return {number, date, account(QStringLiteral("Debit Account"), DCOption::Debit),
        account(QStringLiteral("Credit Account"), DCOption::Credit),
        amount(QStringLiteral("Debit"), QStringLiteral("total_debit"), AppTheme::Role::Positive),
        amount(QStringLiteral("Credit"), QStringLiteral("total_credit"), AppTheme::Role::Negative),
        narration};
}

} // namespace

// Payment starts without the total row and is the kind whose filter sheet can switch it on.
VoucherListTab::VoucherListTab(const CashVoucherTraits &traits, QWidget *parent)
    : QWidget(parent)
    , m_traits(traits)
    , m_showTotals(traits.kind != CashVoucherKind::Payment)
{
    setObjectName("voucherListTab");
    m_page = new CentralizedExistingTab({});
    m_page->setObjectName("voucherListPage");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_page);
}

RowList VoucherListTab::shownVouchers() const
{
    // The store has kept the rows the search finds; only the kind's order is left to apply.
    return VoucherListRules::filtered(m_traits, m_vouchers, {});
}

void VoucherListTab::setShowTotalRow(bool shown)
{
    m_showTotals = shown;
    redraw();
}

// Before the first draw the opener is only stored, since the first load() draws with it; later the
// table has to be redrawn to gain or lose the view action.
void VoucherListTab::setViewOpener(std::function<void(const Row &)> open)
{
    m_openView = std::move(open);
    if (m_drawn)
        redraw();
}

// Empties the rows and draws the loading state at once, then fills in the answer. A load overtaken
// by a newer read changes nothing when it answers and does not run its `done`.
void VoucherListTab::load(std::function<void()> done)
{
    // If a search starts load 5 while load 4 is still out, the answer to 4 no longer matches
    // m_loadSerial and is ignored, whichever comes first.
    const int serial = ++m_loadSerial;
    m_vouchers.clear();
    m_more = false;
    m_loading = true;
    redraw();
    const CashVoucherKind kind = m_traits.kind;
    runAsync(
        this,
        [kind, search = VoucherSearch {m_search}] {
            // Without a search the found page is the newest page as well, so one read serves both
            // lists.
            const RowList found = CashVoucherPosting::page(kind, 0, search);
            // The next number follows the newest vouchers, not those the search keeps.
            const RowList newest
                = search.text.isEmpty() ? found : CashVoucherPosting::page(kind, 0, {});
            return std::pair {found, newest};
        },
        [this, serial, done](const AsyncResult<std::pair<RowList, RowList>> &result) {
            if (serial != m_loadSerial)
                return;
            m_vouchers = result.ok() ? result.value().first : RowList();
            m_newest = result.ok() ? result.value().second : RowList();
            // A full page means there may be more. When the rows end exactly on a page boundary,
            // one further read returns none and clears the flag.
            m_more = m_vouchers.size() == TransactionService::kPageSize;
            m_loading = false;
            redraw();
            // Journal and Contra report a failed load; for other kinds the list is just drawn
            // empty.
            const bool says = m_traits.kind == CashVoucherKind::Journal
                || m_traits.kind == CashVoucherKind::Contra;
            if (!result.ok() && says) {
                MessageComponent::error(this,
                    QStringLiteral("Error loading %1s: %2").arg(m_traits.lower(), result.error()));
            }
            emit loaded();
            if (done)
                done();
        });
}

void VoucherListTab::loadMore()
{
    if (m_loading || !m_more)
        return;
    // Sharing the counter with load() means a refresh or search begun now discards this page,
    // rather than having it appended to other rows.
    const int serial = ++m_loadSerial;
    // The rows shown stay while the next page comes; only its button goes.
    m_more = false;
    // With m_more false, a second call returns at the guard above until this read answers.
    redraw();
    const CashVoucherKind kind = m_traits.kind;
    // The offset is the number of rows held: after two full pages it is twice kPageSize. forget()
    // lowers it by one for a voucher the store has lost too.
    runAsync(
        this,
        [kind, offset = int(m_vouchers.size()), search = VoucherSearch {m_search}] {
            return CashVoucherPosting::page(kind, offset, search);
        },
        [this, serial](const AsyncResult<RowList> &result) {
            if (serial != m_loadSerial)
                return;
            if (!result.ok()) {
                // What is shown stays; the button comes back for another try.
                m_more = true;
                redraw();
                MessageComponent::error(this,
                    QStringLiteral("Error loading %1s: %2").arg(m_traits.lower(), result.error()));
                emit loaded();
                return;
            }
            m_vouchers += result.value();
            m_more = result.value().size() == TransactionService::kPageSize;
            redraw();
            emit loaded();
        });
}

// Works on the rows in memory without a read, matching by id. The selection goes too if it is the
// same voucher.
void VoucherListTab::forget(const QString &voucherId)
{
    const auto gone = [&voucherId](const Row &voucher) {
        return voucher.value(QStringLiteral("id")).toString() == voucherId;
    };
    m_vouchers.removeIf(gone);
    m_newest.removeIf(gone);
    if (m_selected && gone(*m_selected))
        m_selected.reset();
    redraw();
}

void VoucherListTab::setSearch(const QString &query)
{
    if (query == m_search)
        return;
    m_search = query;
    load();
}

void VoucherListTab::select(const Row &voucher)
{
    m_selected = voucher;
}

// Where the traits ask for it, viewing the selected voucher again deselects it, matched by number.
// The view opens in either case.
void VoucherListTab::viewVoucher(const Row &voucher)
{
    const QString number = voucher.value(QStringLiteral("voucher_no")).toString();
    if (m_traits.viewTogglesSelection && m_selected
        && m_selected->value(QStringLiteral("voucher_no")).toString() == number)
        m_selected.reset();
    else
        select(voucher);
    if (m_openView)
        m_openView(VoucherListRules::viewRecord(m_traits, voucher));
}

void VoucherListTab::editVoucher(const Row &voucher)
{
    select(voucher);
    emit editRequested(voucher);
}

// The confirmation callback carries no row and removeSelected() reads m_selected, so the selection
// has to be set before the sheet opens.
void VoucherListTab::deleteVoucher(const Row &voucher)
{
    select(voucher);
    const QString number = voucher.value(QStringLiteral("voucher_no")).toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete ") + m_traits.word,
        QStringLiteral("Are you sure you want to delete voucher \"%1\"?").arg(number),
        [this] { removeSelected(); });
}

// Copies the id and number out of the selection first, because another row may be selected while
// the removal runs.
void VoucherListTab::removeSelected()
{
    if (!m_selected)
        return;
    const QString id = m_selected->value(QStringLiteral("id")).toString();
    const QString number = m_selected->value(QStringLiteral("voucher_no")).toString();
    // The work uses this reference instead of the tab, so the traits have to live until it ends.
    const CashVoucherTraits &traits = m_traits;
    const VoucherActivityTrail trail = VoucherActivityTrail::current();
    runAsync(
        this,
        [&traits, id, number, trail] {
            // The removal goes first: if it throws, no DELETE entry is recorded.
            CashVoucherPosting::remove(traits.kind, id);
            trail.record(traits, QStringLiteral("DELETE"), number);
        },
        [this, id](const AsyncResult<void> &result) {
            if (!result.ok()) {
                Console::failure(result.error());
                if (m_traits.deleteFailureSheet.isEmpty())
                    MessageComponent::error(this, result.error());
                else
                    ValidationErrorSheet::show(this, m_traits.deleteFailureSheet);
                emit deleteFinished();
                return;
            }
            // Sent before the reload so that the screen can leave edit mode first; its number
            // proposal on loaded() is skipped while it still edits.
            emit deleted(id);
            // Clearing the selection, the success message and deleteFinished wait until the fresh
            // rows are drawn.
            load([this] {
                m_selected.reset();
                if (!m_traits.deletedMessage.isEmpty())
                    MessageComponent::success(this, m_traits.deletedMessage);
                emit deleteFinished();
            });
        });
}

void VoucherListTab::showFilterOptions()
{
    auto *content = new QWidget;
    content->setObjectName("voucherFilterSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 12, 24, 24);
    addSheetHandle(column);
    auto *title = new GlyphLabel(QStringLiteral("⚙  Filter Options"));
    title->setProperty("look", "title");
    column->addWidget(title);
    auto *toggle = new QCheckBox(QStringLiteral("Show Total Row"));
    toggle->setObjectName("showTotalRowSwitch");
    toggle->setChecked(m_showTotals);
    column->addWidget(toggle);
    auto *hint = new GlyphLabel(QStringLiteral("Display summary totals at bottom"));
    hint->setProperty("look", "muted");
    column->addWidget(hint);
    connect(toggle, &QCheckBox::toggled, this, [this, content](bool on) {
        setShowTotalRow(on);
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(on);
    });
    BottomSheet::open(this, content);
}

// Makes a new widget on each call and returns it without a parent, so the caller has to take it
// over.
QWidget *VoucherListTab::paymentEmptyState()
{
    auto *view = new QWidget;
    view->setObjectName("paymentEmptyState");
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    auto *icon = new GlyphLabel(QStringLiteral("💳"));
    icon->setProperty("look", "voucherEmptyIcon");
    auto *heading = new GlyphLabel(QStringLiteral("No Payment Records Found"));
    TextLook::set(heading, TypeScale::Size::Subtitle, "text", true);
    auto *line = new GlyphLabel(QStringLiteral("Create your first payment voucher to see it here"));
    auto *create = new QPushButton(QStringLiteral("+  Create Payment"));
    create->setObjectName("createPaymentButton");
    connect(create, &QPushButton::clicked, this, &VoucherListTab::createRequested);
    for (QWidget *w : QList<QWidget *> {icon, heading, line, create})
        column->addWidget(w, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// Rebuilds the whole configuration from the members, so a change of state shows only after a call
// here. m_drawn tells setViewOpener() that there is a table to update.
void VoucherListTab::redraw()
{
    m_drawn = true;
    const bool payment = m_traits.kind == CashVoucherKind::Payment;
    ExistingTabConfig c;
    c.title = m_traits.managementTitle();
    c.subtitle = QStringLiteral("Manage and track all your %1 transactions").arg(m_traits.lower());
    // The glyphs are made once for the tab, in roles that follow a switch of look.
    if (m_pageIcon.isNull())
        m_pageIcon = masterGlyphIcon(pageGlyph(m_traits.kind), listPurple(), 28);
    c.icon = m_pageIcon;
    c.columns = columnsOf(m_traits);
    c.rows = shownVouchers();
    // The order matters: index 0 is view, 1 is edit and 2 is delete in the actions below.
    if (m_actionIcons.isEmpty())
        for (const char *glyph : {"👁", "✎", "🗑"})
            m_actionIcons.append(masterGlyphIcon(QString::fromUtf8(glyph), AppTheme::Role::OnFill));
    if (m_openView)
        c.actions.append({m_actionIcons.at(0), AppTheme::Role::Accent,
            [this](const Row &row) { viewVoucher(row); }, QStringLiteral("View")});
    c.actions.append({m_actionIcons.at(1), AppTheme::Role::WarningFill,
        [this](const Row &row) { editVoucher(row); }, QStringLiteral("Edit")});
    c.actions.append({m_actionIcons.at(2), AppTheme::Role::NegativeFill,
        [this](const Row &row) { deleteVoucher(row); }, QStringLiteral("Delete")});
    c.showTotalRow = m_showTotals;
    // The totals cover the rows loaded so far, so a further page can change them.
    c.totalRowData = VoucherListRules::totalsRecord(m_traits, c.rows);
    c.isLoading = m_loading;
    if (m_more)
        c.onLoadMore = [this] { loadMore(); };
    c.onRefresh = [this] { load(); };
    c.searchHint = m_traits.searchHint;
    c.onSearch = [this](const QString &text) { setSearch(text); };
    // Only Payment gets the filter sheet, its own empty state and a tap on the row that opens the
    // view.
    if (payment) {
        c.onFilter = [this] { showFilterOptions(); };
        c.emptyWidget = [this] { return paymentEmptyState(); };
        if (m_openView)
            c.onRowTap = [this](const Row &row) { viewVoucher(row); };
    }
    m_page->setConfig(c);
}

} // namespace torvane
