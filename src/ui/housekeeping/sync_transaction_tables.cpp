#include "ui/housekeeping/sync_transaction_tables.h"

#include "core/clock.h"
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

const QColor kTableOrange(0xFF, 0x98, 0x00);
const QColor kTableGreen(0x4C, 0xAF, 0x50);
const QColor kTableRed(0xF4, 0x43, 0x36);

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

QWidget *tableRow(const QStringList &cells, const QList<int> &stretches, const QString &style,
    const QString &objectName)
{
    auto *row = new QFrame;
    row->setObjectName(objectName);
    row->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(objectName, style));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 6, 12, 6);
    for (int i = 0; i < cells.size(); ++i)
        line->addWidget(SyncWidgets::label(cells[i], QStringLiteral("font-size: 13px;")),
            stretches.value(i, 1));
    return row;
}

} // namespace

SyncTransactionTables::SyncTransactionTables(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncTransactionTables"));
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
    heading->addWidget(
        SyncWidgets::label(QStringLiteral("Transactions"), SyncWidgets::titleStyle()));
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

void SyncTransactionTables::selectSyncTab(const QString &tab)
{
    m_selectedSyncTab = tab;
    const bool pending = tab == QStringLiteral("pending");
    const auto look = [](bool on, const QColor &colour) {
        return on
            ? QStringLiteral("background: %1; color: white; border: none; border-radius: 10px;"
                             " font-weight: 600;")
                  .arg(colour.name())
            : QStringLiteral("background: #E5E7EB; color: #4B5563; border: none;"
                             " border-radius: 10px;");
    };
    m_pendingTab->setStyleSheet(look(pending, kTableOrange));
    m_completeTab->setStyleSheet(look(!pending, kTableGreen));
    m_syncTables->setCurrentIndex(pending ? 0 : 1);
}

void SyncTransactionTables::showPending()
{
    clearLayout(m_pendingColumn);
    const QList<int> stretches = {1, 1, 1, 1, 1};
    m_pendingColumn->addWidget(
        tableRow({QStringLiteral("Type"), QStringLiteral("Amount"), QStringLiteral("Organization"),
                     QStringLiteral("Time"), QStringLiteral("Actions")},
            stretches, QStringLiteral("background: rgba(255, 152, 0, 40); font-weight: bold;"),
            QStringLiteral("syncPendingHeader")));
    for (int i = 0; i < m_pending.size(); ++i) {
        const SampleRow &sample = m_pending[i];
        const bool handling = !sample.status.isEmpty();
        const bool accepted = sample.status == QStringLiteral("accepted");
        const QString tint = handling ? SyncWidgets::rgba(accepted ? kTableGreen : kTableRed, 102)
            : i % 2 == 0              ? SyncWidgets::rgba(kTableOrange, 13)
                                      : QStringLiteral("transparent");
        QWidget *row = tableRow(
            {QStringLiteral("⏳ ") + sample.type, sample.amount, sample.org, sample.date}, stretches,
            QStringLiteral("background: %1; border-bottom: 1px solid rgba(255, 152, 0, 60);")
                .arg(tint),
            QStringLiteral("syncPendingRow%1").arg(sample.key));
        auto *actions = new QHBoxLayout;
        if (handling) {
            actions->addWidget(
                SyncWidgets::label(accepted ? QStringLiteral("✔") : QStringLiteral("✖"),
                    QStringLiteral("color: %1;").arg((accepted ? kTableGreen : kTableRed).name())));
        } else {
            for (const auto &[glyph, status, colour] : {std::tuple {"✓", "accepted", kTableGreen},
                     std::tuple {"✕", "rejected", kTableRed}}) {
                auto *button = new QToolButton(row);
                button->setObjectName(
                    QStringLiteral("sync%1%2")
                        .arg(QString::fromLatin1(status) == QStringLiteral("accepted")
                                ? QStringLiteral("Accept")
                                : QStringLiteral("Reject"))
                        .arg(sample.key));
                button->setText(QString::fromUtf8(glyph));
                button->setFixedSize(24, 24);
                button->setStyleSheet(
                    QStringLiteral("color: %1; border: none;").arg(colour.name()));
                connect(button, &QToolButton::clicked, this,
                    [this, key = sample.key, status = QString::fromLatin1(status)] {
                        handleTransaction(key, status);
                    });
                actions->addWidget(button);
            }
        }
        actions->addStretch(1);
        static_cast<QHBoxLayout *>(row->layout())->addLayout(actions, 1);
        m_pendingColumn->addWidget(row);
    }
    m_pendingColumn->addStretch(1);
}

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
        stretches, QStringLiteral("background: rgba(76, 175, 80, 40); font-weight: bold;"),
        QStringLiteral("syncCompletedHeader")));
    int index = 0;
    for (const CompletedSample &sample : kCompletedSamples) {
        column->addWidget(
            tableRow({QStringLiteral("✔ ") + QString::fromUtf8(sample.type),
                         QString::fromUtf8(sample.amount), QString::fromUtf8(sample.org),
                         QString::fromUtf8(sample.date)},
                stretches,
                QStringLiteral("background: %1;")
                    .arg(index % 2 == 0 ? SyncWidgets::rgba(kTableGreen, 13)
                                        : QStringLiteral("transparent")),
                QStringLiteral("syncCompletedRow%1").arg(index)));
        ++index;
    }
    column->addStretch(1);
    return table;
}

void SyncTransactionTables::handleTransaction(int key, const QString &status)
{
    for (SampleRow &row : m_pending)
        if (row.key == key)
            row.status = status;
    showPending();
    const Navigator *navigator = Navigator::of(this);
    Clock::orSystem(navigator ? navigator->clock() : nullptr)
        ->after(kHandlingMs, this, [this, key, status] {
            m_pending.removeIf([key](const SampleRow &row) { return row.key == key; });
            showPending();
            emit rowHandled(status == QStringLiteral("accepted")
                    ? QStringLiteral("Sample transaction: nothing was accepted")
                    : QStringLiteral("Sample transaction: nothing was rejected"),
                int(m_pending.size()));
        });
}

} // namespace torvane
