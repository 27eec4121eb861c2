/*
 * Shows sample transactions in a pending and a completed table behind two tab buttons, and plays
 * out accepting or rejecting a pending one. The completed table is built once, while showPending
 * rebuilds the pending one from m_pending after each change to that list. A click on a row's
 * button goes to handleTransaction, which marks the row, redraws, and after kHandlingMs removes
 * it, redraws again and emits rowHandled. The figures on the tab buttons come from setCounts alone
 * and do not follow the list by themselves.
 */
#include "ui/housekeeping/sync_transaction_tables.h"

#include "core/clock.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/navigator.h"
#include "ui/housekeeping/sync_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace torvane {

namespace {

// One fixed row of the completed table. The amounts hold a rupee sign, so these literals are UTF-8
// and have to be read with fromUtf8.
struct CompletedSample
{
    const char *type;
    const char *amount;
    const char *org;
    const char *date;
};

const CompletedSample kCompletedSamples[] = {{"Sale", "₹25,000", "Global Inc", "1 day ago"},
    {"Receipt", "₹18,000", "Smart Tech", "2 days ago"},
    {"Purchase", "₹9,500", "Supply Co", "3 days ago"}};

// `wash` names the row's background: a property of the style sheet ("wash" strong, "stripe"
// faint) and its tone; a header row's cells are bold.
QWidget *tableRow(const QStringList &cells, const QList<int> &stretches, const char *wash,
    const char *tone, const QString &objectName, bool header = false)
{
    auto *row = new QFrame;
    row->setObjectName(objectName);
    // A null tone leaves the property unset, which gives the plain rows between the tinted ones.
    if (tone)
        row->setProperty(wash, tone);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 6, 12, 6);
    // A column without a stretch of its own gets 1. Header and data rows are separate layouts, so
    // both must be given the same stretches for their columns to line up.
    for (int i = 0; i < cells.size(); ++i)
        line->addWidget(SyncWidgets::text(cells[i], TypeScale::Size::Small, "text", header),
            stretches.value(i, 1));
    return row;
}

} // namespace

// Builds the buttons and the stack first and fills them last: showPending needs m_pendingColumn,
// selectSyncTab needs both buttons and the stack, and setCounts writes the button texts. The
// captions start at zero, whatever m_pending holds, until the owner calls setCounts.
SyncTransactionTables::SyncTransactionTables(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncTransactionTables"));
    // The first value is the key that identifies a row, since positions shift when a row is
    // removed. An empty status means the row still waits for a choice.
    m_pending = {{0, QStringLiteral("Sale"), QStringLiteral("₹15,000"), QStringLiteral("ABC Corp"),
                     QStringLiteral("2 hours ago"), {}},
        {1, QStringLiteral("Purchase"), QStringLiteral("₹8,500"), QStringLiteral("XYZ Ltd"),
            QStringLiteral("4 hours ago"), {}},
        {2, QStringLiteral("Payment"), QStringLiteral("₹12,000"), QStringLiteral("PQR Traders"),
            QStringLiteral("6 hours ago"), {}}};
    QWidget *section = this;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(SyncWidgets::heading(QStringLiteral("Transactions")));
    heading->addWidget(SyncWidgets::sampleMark(QStringLiteral("syncRowsSample")));
    heading->addStretch(1);
    column->addLayout(heading);
    auto *buttons = new QHBoxLayout;
    m_pendingTab = new QPushButton(section);
    m_pendingTab->setObjectName(QStringLiteral("syncPendingTab"));
    m_completeTab = new QPushButton(section);
    m_completeTab->setObjectName(QStringLiteral("syncCompleteTab"));
    for (QPushButton *button : {m_pendingTab, m_completeTab}) {
        button->setMinimumHeight(44);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button, 1);
    }
    connect(m_pendingTab, &QPushButton::clicked, this,
        [this] { selectSyncTab(QStringLiteral("pending")); });
    connect(m_completeTab, &QPushButton::clicked, this,
        [this] { selectSyncTab(QStringLiteral("complete")); });
    column->addLayout(buttons);
    m_syncTables = new QStackedWidget(section);
    m_syncTables->setFixedHeight(200);
    m_pendingTable = new QWidget(m_syncTables);
    m_pendingTable->setObjectName(QStringLiteral("syncPendingTable"));
    m_pendingColumn = new QVBoxLayout(m_pendingTable);
    m_pendingColumn->setContentsMargins(0, 0, 0, 0);
    m_pendingColumn->setSpacing(0);
    // The order of these two additions fixes the indexes used by selectSyncTab: 0 for pending, 1
    // for completed.
    m_syncTables->addWidget(m_pendingTable);
    m_syncTables->addWidget(buildCompletedTable());
    column->addWidget(m_syncTables);
    showPending();
    selectSyncTab(m_selectedSyncTab);
    setCounts(0, 0);
}

void SyncTransactionTables::setCounts(int pending, int synced)
{
    m_pendingTab->setText(QStringLiteral("⏳ Pending (%1)").arg(pending));
    m_completeTab->setText(QStringLiteral("✔ Complete (%1)").arg(synced));
}

// A value other than "pending" leads to the completed table. The two fills are swapped together,
// so only the button of the shown table is coloured.
void SyncTransactionTables::selectSyncTab(const QString &tab)
{
    m_selectedSyncTab = tab;
    const bool pending = tab == QStringLiteral("pending");
    m_pendingTab->setProperty("look", "syncTab");
    m_completeTab->setProperty("look", "syncTab");
    AppStyleSheet::setState(m_pendingTab, "fill", pending ? "warning" : "");
    AppStyleSheet::setState(m_completeTab, "fill", pending ? "" : "positive");
    m_syncTables->setCurrentIndex(pending ? 0 : 1);
}

// Clears the whole table and builds it again, header included, so a changed status, a removed row
// and the striping need no separate updates.
void SyncTransactionTables::showPending()
{
    clearLayout(m_pendingColumn);
    const QList<int> stretches = {1, 1, 1, 1, 1};
    m_pendingColumn->addWidget(
        tableRow({QStringLiteral("Type"), QStringLiteral("Amount"), QStringLiteral("Organization"),
                     QStringLiteral("Time"), QStringLiteral("Actions")},
            stretches, "wash", "warning", QStringLiteral("syncPendingHeader"), true));
    for (int i = 0; i < m_pending.size(); ++i) {
        const SampleRow &sample = m_pending[i];
        const bool handling = !sample.status.isEmpty();
        const bool accepted = sample.status == QStringLiteral("accepted");
        // Striping goes by position and not by key: once key 0 is removed, key 1 moves to i = 0
        // and becomes tinted. A row being handled takes the tone of its outcome instead.
        const char *tone = handling ? (accepted ? "positive" : "negative")
            : i % 2 == 0            ? "warning"
                                    : nullptr;
        QWidget *row = tableRow(
            {QStringLiteral("⏳ ") + sample.type, sample.amount, sample.org, sample.date}, stretches,
            handling ? "wash" : "stripe", tone, QStringLiteral("syncPendingRow%1").arg(sample.key));
        auto *actions = new QHBoxLayout;
        // A row being handled shows its outcome in place of the buttons, so it cannot be decided a
        // second time before it is removed.
        if (handling) {
            actions->addWidget(
                SyncWidgets::text(accepted ? QStringLiteral("✔") : QStringLiteral("✖"),
                    TypeScale::Size::Body, accepted ? "positive" : "negative"));
        } else {
            // The tone in this binding is the ink of the glyph and hides the row's tone declared
            // above.
            for (const auto &[glyph, status, tone] : {std::tuple {"✓", "accepted", "positive"},
                     std::tuple {"✕", "rejected", "negative"}}) {
                auto *button = new QToolButton(row);
                button->setObjectName(
                    QStringLiteral("sync%1%2")
                        .arg(QString::fromLatin1(status) == QStringLiteral("accepted")
                                ? QStringLiteral("Accept")
                                : QStringLiteral("Reject"))
                        .arg(sample.key));
                button->setText(QString::fromUtf8(glyph));
                button->setFixedSize(24, 24);
                button->setProperty("look", "bare");
                button->setProperty("ink", tone);
                button->setToolTip(QString::fromLatin1(status) == QStringLiteral("accepted")
                        ? QStringLiteral("Accept")
                        : QStringLiteral("Reject"));
                // The button's text is only a glyph, so a screen reader is given the word from the
                // tooltip.
                button->setAccessibleName(button->toolTip());
                // Key and status are captured by value, because `sample` refers into a list that
                // changes after this loop.
                connect(button, &QToolButton::clicked, this,
                    [this, key = sample.key, status = QString::fromLatin1(status)] {
                        handleTransaction(key, status);
                    });
                actions->addWidget(button);
            }
        }
        actions->addStretch(1);
        // The cast holds because tableRow gives its frame a QHBoxLayout. The stretch of 1 matches
        // the fifth header column, "Actions".
        static_cast<QHBoxLayout *>(row->layout())->addLayout(actions, 1);
        m_pendingColumn->addWidget(row);
    }
    // Takes up the space under the last row, so the rows stay at the top of the fixed height as
    // they become fewer.
    m_pendingColumn->addStretch(1);
}

// Fills the table from the constants and is not run again; a pending row that gets accepted is not
// added here.
QWidget *SyncTransactionTables::buildCompletedTable()
{
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("syncCompletedTable"));
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<int> stretches = {2, 2, 3, 2};
    column->addWidget(tableRow({QStringLiteral("Type"), QStringLiteral("Amount"),
                                   QStringLiteral("Organization"), QStringLiteral("Time")},
        stretches, "wash", "positive", QStringLiteral("syncCompletedHeader"), true));
    int index = 0;
    for (const CompletedSample &sample : kCompletedSamples) {
        column->addWidget(
            tableRow({QStringLiteral("✔ ") + QString::fromUtf8(sample.type),
                         QString::fromUtf8(sample.amount), QString::fromUtf8(sample.org),
                         QString::fromUtf8(sample.date)},
                stretches, "stripe", index % 2 == 0 ? "positive" : nullptr,
                QStringLiteral("syncCompletedRow%1").arg(index)));
        ++index;
    }
    column->addStretch(1);
    return table;
}

// Works in two steps: the status is set and drawn at once, and the row leaves the list after the
// delay.
void SyncTransactionTables::handleTransaction(int key, const QString &status)
{
    for (SampleRow &row : m_pending)
        if (row.key == key)
            row.status = status;
    showPending();
    const Navigator *navigator = Navigator::of(this);
    // Each call has its own delayed removal, so two rows decided within 800 ms leave one after the
    // other. The row is found by key again at that time, because positions may have shifted
    // meanwhile.
    Clock::orSystem(navigator ? navigator->clock() : nullptr)
        ->after(kHandlingMs, this, [this, key, status] {
            m_pending.removeIf([key](const SampleRow &row) { return row.key == key; });
            showPending();
            // Sent after the removal, so the count leaves this row out: handling the first of
            // three rows reports 2.
            emit rowHandled(status == QStringLiteral("accepted")
                    ? QStringLiteral("Sample transaction: nothing was accepted")
                    : QStringLiteral("Sample transaction: nothing was rejected"),
                int(m_pending.size()));
        });
}

} // namespace torvane
