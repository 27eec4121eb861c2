/*
 * Keeps the debit and credit rows of a voucher as an ordered list of row widgets, with a count
 * badge and running totals. Adding, removing, resetting or replacing rows ends in rowsChanged(),
 * which renumbers the rows, updates the badge and recomputes the totals. The rows report back by
 * signals: a changed side refreshes the totals at once, an edited amount does so after a short
 * delay, and account and narration events are passed on as the card's own signals. Totals are
 * worked out from the rows' drafts and announced with totalsChanged.
 */
#include "ui/vouchers/voucher_entries_card.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/navigator.h"
#include "ui/tables/section_body_container.h"
#include "ui/vouchers/voucher_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A width of 0 leaves the label unfixed, so that the layout's stretch factor sizes it.
QLabel *columnTitle(const QString &text, int width = 0, const char *ink = "muted")
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "strong");
    label->setProperty("ink", ink);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

// The number, D/C and last columns are fixed; the rest share the remaining width 2:1:1:2. With 600
// pixels left over, Account and Narration aim for 200 each, Debit and Credit for 100 each. The
// untitled last label holds its column's 40 pixels open.
QWidget *columnTitles()
{
    auto *titles = new QWidget;
    auto *row = new QHBoxLayout(titles);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(columnTitle(QStringLiteral("#"), 40));
    row->addWidget(columnTitle(QStringLiteral("D/C"), 60));
    row->addWidget(columnTitle(QStringLiteral("Account")), 2);
    row->addWidget(columnTitle(QStringLiteral("Debit"), 0, "positive"), 1);
    row->addWidget(columnTitle(QStringLiteral("Credit"), 0, "negative"), 1);
    row->addWidget(columnTitle(QStringLiteral("Narration")), 2);
    row->addWidget(columnTitle({}, 40));
    return titles;
}

} // namespace

VoucherEntriesCard::VoucherEntriesCard(const CashVoucherTraits &traits, QWidget *parent)
    : QWidget(parent)
    , m_traits(traits)
{
    setObjectName("voucherEntriesCard");
    auto *heading = new QWidget;
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new GlyphLabel(traits.word + QStringLiteral(" Entries"));
    title->setProperty("look", "strong");
    m_count = new GlyphLabel;
    m_count->setObjectName("entryCountBadge");
    m_count->setProperty("look", "voucherCount");
    headingRow->addWidget(title);
    headingRow->addStretch(1);
    headingRow->addWidget(m_count);

    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);

    m_add = new QPushButton(QStringLiteral("+  Add Entry"));
    m_add->setObjectName("addEntryButton");
    // A click leaves the keyboard focus in the box where it was, and Tab passes the button by.
    m_add->setFocusPolicy(Qt::NoFocus);
    connect(m_add, &QPushButton::clicked, this, [this] { addEntryRow(); });

    auto *section = new SectionBodyContainer(QStringLiteral("Transaction Entries"),
        LineIcon::icon(LineIcon::Kind::Wallet, AppTheme::Role::BrandText),
        {heading, columnTitles(), rows, m_add});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(section);
    // Comes last because it needs the row layout and the badge. Its totalsChanged is emitted
    // before a creator can connect to the card, so the opening totals have to be read rather than
    // waited for.
    resetRows();
}

QList<VoucherRowDraft> VoucherEntriesCard::drafts() const
{
    QList<VoucherRowDraft> out;
    for (const VoucherEntry *entry : m_entries)
        out.append(entry->draft());
    return out;
}

// Adds and wires one row but leaves numbering and the badge to the caller, which must call
// rowsChanged() once its rows are in.
VoucherEntry *VoucherEntriesCard::appendRow(std::optional<DCOption> side)
{
    auto *entry = new VoucherEntry(side);
    m_entries.append(entry);
    m_rows->addWidget(entry);
    connect(entry, &VoucherEntry::sideChanged, this, [this] { refreshTotals(); });
    connect(entry, &VoucherEntry::amountEdited, this, [this] { scheduleTotals(); });
    connect(
        entry, &VoucherEntry::accountTapped, this, [this, entry] { emit accountRequested(entry); });
    connect(entry, &VoucherEntry::narrationEntered, this,
        [this, entry] { emit narrationEntered(entry); });
    // The position is looked up at the click because removals shift it: after the first of three
    // rows goes, the third sits at 1, not 2.
    connect(entry, &VoucherEntry::removeTapped, this,
        [this, entry] { removeEntryRow(static_cast<int>(m_entries.indexOf(entry))); });
    return entry;
}

VoucherEntry *VoucherEntriesCard::addEntryRow()
{
    VoucherEntry *entry = appendRow(m_traits.addedRowSide);
    rowsChanged();
    return entry;
}

// Positions outside the list are ignored, including the -1 that indexOf gives for a row already
// taken out. The last remaining row is kept, and removeRefused is emitted instead.
void VoucherEntriesCard::removeEntryRow(int position)
{
    if (position < 0 || position >= m_entries.size())
        return;
    if (m_entries.size() == 1) {
        emit removeRefused();
        return;
    }
    // The request may come from the row's own signal, so deleting it on the spot would destroy the
    // sender while it is still emitting. It is hidden at once because the deletion waits for the
    // event loop.
    VoucherEntry *entry = m_entries.takeAt(position);
    entry->hide();
    entry->deleteLater();
    rowsChanged();
}

// Leaves the badge and totals stale, so both callers go on to add their rows and call
// rowsChanged().
void VoucherEntriesCard::clearRows()
{
    for (VoucherEntry *entry : std::as_const(m_entries)) {
        entry->hide();
        entry->deleteLater();
    }
    m_entries.clear();
}

void VoucherEntriesCard::resetRows()
{
    clearRows();
    appendRow(DCOption::Debit);
    appendRow(DCOption::Credit);
    rowsChanged();
}

// Each row is created with the draft's side and then filled from the same draft. An empty list
// leaves no rows and a badge of "0 Entries".
void VoucherEntriesCard::replaceRows(const QList<VoucherRowDraft> &rows)
{
    clearRows();
    for (const VoucherRowDraft &draft : rows)
        appendRow(draft.side)->fill(draft);
    rowsChanged();
}

// Positions count from 0 and are given to every row again, since a removal in the middle moves all
// the rows after it.
void VoucherEntriesCard::rowsChanged()
{
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setPosition(i);
    m_count->setText(QStringLiteral("%1 Entries").arg(m_entries.size()));
    refreshTotals();
}

// The navigator's clock is used when the card sits under one, otherwise the system clock.
Clock *VoucherEntriesCard::clock() const
{
    const Navigator *navigator = Navigator::of(this);
    return navigator ? navigator->clock() : Clock::system();
}

// Each edit cancels the refresh still waiting and starts the delay again, so four edits in quick
// succession lead to one refresh after the last.
void VoucherEntriesCard::scheduleTotals()
{
    Clock *c = clock();
    if (m_pendingTotals)
        c->cancel(*m_pendingTotals);
    m_pendingTotals = c->after(kTotalsDelayMs, this, [this] {
        // Forgets the timer that has just fired, so that the next edit does not try to cancel it.
        m_pendingTotals.reset();
        refreshTotals();
    });
}

// Sums all rows anew instead of adjusting the old totals, so a delayed refresh that follows an
// immediate one does no harm. Both members are set before the signal, and listeners read the new
// values.
void VoucherEntriesCard::refreshTotals()
{
    const QList<VoucherRowDraft> rows = drafts();
    m_debit = VoucherFormRules::totalDebit(rows);
    m_credit = VoucherFormRules::totalCredit(rows);
    emit totalsChanged();
}

} // namespace torvane
