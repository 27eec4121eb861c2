/*
 * Feeds a ledger statement to a table view in portions. setRows() takes a complete list and
 * reveals it a page at a time; setPagedRows() takes the first rows and a reader that gets further
 * ones in the background. `m_rows` holds what has been loaded and `m_shown` how much of it the
 * view knows about, and both ways go through canFetchMore() and fetchMore(). Each new set of rows
 * raises `m_serial`, by which a page still being read for the earlier set is recognized and
 * dropped.
 */
#include "ui/ledgers/ledger_statement_model.h"

#include "core/console.h"
#include "core/date_format.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "ui/foundation/run_async.h"
#include "ui/ledgers/ledger_style.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

namespace torvane {

namespace {

// The order has to match headers(), and data() relies on Debit, Credit and Balance being next to
// each other.
enum Column { Date, Number, Type, Particulars, Debit, Credit, Balance, Narration };

} // namespace

const QStringList &LedgerStatementModel::headers()
{
    static const QStringList names {
        "Date", "Voucher No.", "Type", "Particulars", "Debit", "Credit", "Balance", "Narration"};
    return names;
}

// The two columns of free text get 3 parts of the width where the others get 2.
int LedgerStatementModel::flexOf(int column)
{
    return column == Particulars || column == Narration ? 3 : 2;
}

void LedgerStatementModel::setRows(const RowList &rows, int highlighted)
{
    beginResetModel();
    ++m_serial;
    m_reading = false;
    // Without a reader, canFetchMore() stops at the end of the list, whatever `m_total` still
    // holds from before.
    m_readPage = {};
    m_rows = rows;
    // Shows one page, or more if the highlighted row lies further down, but no more than there are
    // rows. With no highlight, -1 + 1 = 0 and the page size wins.
    m_shown = int(std::min<qsizetype>(m_rows.size(), std::max(kPage, highlighted + 1)));
    m_highlighted = highlighted;
    endResetModel();
}

void LedgerStatementModel::setPagedRows(const RowList &rows, int total, PageReader readPage)
{
    beginResetModel();
    ++m_serial;
    m_reading = false;
    m_readPage = std::move(readPage);
    m_total = total;
    m_rows = rows;
    // Loaded rows are shown at once in this mode, so fetchMore() goes straight to the reader.
    m_shown = int(m_rows.size());
    m_highlighted = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
}

// Reveals loaded rows up to the end of the page that holds `row`; if a page were 100 rows, row 250
// would give (250 / 100 + 1) * 100 = 300. It does not read further pages.
void LedgerStatementModel::setHighlighted(int row)
{
    if (row >= m_shown)
        showUpTo(int(std::min<qsizetype>(m_rows.size(), (row / kPage + 1) * kPage)));
    const int before = m_highlighted;
    m_highlighted = row;
    // Both the old and the new row need a repaint. The range check leaves out -1 and rows the view
    // has not been given.
    for (const int changed : {before, row}) {
        if (changed >= 0 && changed < m_shown)
            emit dataChanged(index(changed, 0), index(changed, columnCount() - 1));
    }
}

int LedgerStatementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

// True while loaded rows are still hidden, or while the reader has more to give. `m_reading`
// blocks a second request for the same offset while one is under way.
bool LedgerStatementModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid()
        && (m_shown < m_rows.size() || (m_readPage && !m_reading && m_rows.size() < m_total));
}

void LedgerStatementModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    if (m_shown < m_rows.size())
        showUpTo(int(std::min<qsizetype>(m_rows.size(), m_shown + kPage)));
    else
        readNextPage();
}

void LedgerStatementModel::readNextPage()
{
    m_reading = true;
    const int serial = m_serial;
    const int offset = int(m_rows.size());
    // The reader is copied into the task, so replacing `m_readPage` meanwhile does not affect a
    // read that has started. The offset is the count of rows loaded so far.
    runAsync(
        this, [read = m_readPage, offset] { return read(offset, kPage); },
        [this, serial](const AsyncResult<RowList> &result) {
            // The rows were replaced while this page was being read. The setter has already
            // cleared `m_reading`, and a read for the new rows may be running, so nothing is
            // touched.
            if (serial != m_serial)
                return;
            m_reading = false;
            if (!result.ok() || result.value().isEmpty()) {
                // Nothing more can be read: the view stops asking.
                if (!result.ok())
                    Console::print(QStringLiteral("Error loading ledger rows: ") + result.error());
                // Bringing the total down to what is loaded makes canFetchMore() false, after an
                // error as well as after an empty page.
                m_total = int(m_rows.size());
            } else {
                const RowList &page = result.value();
                // The view must hear of the range before the rows go in, and its last index is
                // inclusive: 100 rows plus a page of 100 announces 100 to 199.
                beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size()) - 1);
                m_rows.append(page);
                m_shown = int(m_rows.size());
                endInsertRows();
            }
            // Sent after a failed or empty read too, so a listener can't take it as proof of new
            // rows.
            emit pageRead();
        });
}

// Grows the shown part and does not shrink it; the early return also keeps an empty range away
// from beginInsertRows().
void LedgerStatementModel::showUpTo(int count)
{
    if (count <= m_shown)
        return;
    beginInsertRows({}, m_shown, count - 1);
    m_shown = count;
    endInsertRows();
}

int LedgerStatementModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers().size());
}

// Text of one cell, taken straight from the row. A date that does not parse shows as the current
// day, and a missing number, type or particulars as "N/A", while a missing narration stays blank.
QString LedgerStatementModel::cellText(const Row &row, int column)
{
    switch (column) {
    case Date: {
        const QDateTime when = DateFormat::parseIso(row.value(QStringLiteral("date")).toString());
        return DateFormat::slashed(when.isValid() ? when.date() : QDate::currentDate());
    }
    case Number:
        return RowValues::text(row, QStringLiteral("voucherNo"), QStringLiteral("N/A"));
    case Type: {
        const QString type = RowValues::text(row, QStringLiteral("voucherType"), QString());
        return type.isEmpty() ? QStringLiteral("N/A") : LedgerStyle::voucherTypeText(type);
    }
    case Particulars:
        return RowValues::text(row, QStringLiteral("particulars"), QStringLiteral("N/A"));
    case Debit:
        return LedgerStyle::grouped(NumberText::numberOf(row.value(QStringLiteral("debit"))));
    case Credit:
        return LedgerStyle::grouped(NumberText::numberOf(row.value(QStringLiteral("credit"))));
    case Balance:
        return LedgerStyle::grouped(NumberText::numberOf(row.value(QStringLiteral("balance"))));
    default:
        return RowValues::text(row, QStringLiteral("narration"), QString());
    }
}

QVariant LedgerStatementModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::TextAlignmentRole:
        return int((column >= Debit && column <= Balance ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        if (index.row() != m_highlighted)
            return {};
        QColor tint = AppTheme::color(AppTheme::Role::Accent);
        // An alpha of 26 out of 255 is about a tenth, so the text stays readable over the
        // highlight.
        tint.setAlpha(26);
        return QBrush(tint);
    }
    case Qt::ForegroundRole: {
        // Read at paint time, so the cells follow a switch between light and dark.
        using Role = AppTheme::Role;
        const auto brush = [](Role role) { return QBrush(AppTheme::color(role)); };
        if (column == Number)
            return brush(Role::PurpleAccent);
        if (column == Type)
            return brush(LedgerStyle::voucherTypeColor(row.value("voucherType").toString()));
        // A debit above zero is Positive and a credit above zero Negative; at zero or below both
        // are muted. The balance differs: zero counts as Positive, and there is no muted case.
        if (column == Debit)
            return brush(NumberText::numberOf(row.value(QStringLiteral("debit"))) > 0
                    ? Role::Positive
                    : Role::MutedText);
        if (column == Credit)
            return brush(NumberText::numberOf(row.value(QStringLiteral("credit"))) > 0
                    ? Role::Negative
                    : Role::MutedText);
        if (column == Balance)
            return brush(NumberText::numberOf(row.value(QStringLiteral("balance"))) < 0
                    ? Role::Negative
                    : Role::Positive);
        return {};
    }
    case Qt::FontRole:
        if (column == Number || column == Type) {
            QFont font;
            font.setWeight(QFont::DemiBold);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant LedgerStatementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers().value(section);
    return {};
}

} // namespace torvane
