#include "ui/masters/window_transport_list.h"

#include "ui/masters/master_glyph_icon.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString plain(const QVariant &value)
{
    return value.toString();
}

} // namespace

WindowTransportList::WindowTransportList(QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
    , m_count(new QLabel(this))
    , m_table(new CentralizedDataTable(this))
{
    setObjectName("transportList");
    auto *column = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("All Transports"), this);
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:600;"));
    strip->addWidget(title);
    auto *refresh = new QToolButton(this);
    refresh->setObjectName("refreshTransportsButton");
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Refresh all transports list"));
    connect(refresh, &QToolButton::clicked, this, &WindowTransportList::refreshRequested);
    strip->addWidget(refresh);
    strip->addStretch(1);
    m_count->setObjectName("transportCountBadge");
    m_count->setStyleSheet(
        QStringLiteral("background:#7C3AED;color:white;border-radius:10px;padding:2px 10px;"));
    strip->addWidget(m_count);
    column->addLayout(strip);

    m_search->setObjectName("transportSearchField");
    m_search->setPlaceholderText(
        QStringLiteral("Search by transport name, owner, contact, or address..."));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        redraw();
    });
    column->addWidget(m_search);
    m_table->setObjectName("transportsTable");
    column->addWidget(m_table, 1);
    redraw();
}

void WindowTransportList::setTransports(const RowList &transports)
{
    m_transports = transports;
    // New rows arrive as new records, so no row stays highlighted after a reload.
    m_selectedId.clear();
    redraw();
}

RowList WindowTransportList::filter(const RowList &transports, const QString &query)
{
    if (query.isEmpty())
        return transports;
    const QString needle = query.toLower();
    RowList shown;
    for (const Row &row : transports) {
        for (const char *key : {"name", "ownerName", "contact", "address"}) {
            if (row.value(key).toString().toLower().contains(needle)) {
                shown.append(row);
                break;
            }
        }
    }
    return shown;
}

QString WindowTransportList::shortAddress(const QString &address)
{
    return address.size() > 30 ? address.left(30) + QStringLiteral("...") : address;
}

void WindowTransportList::redraw()
{
    const RowList shown = filteredTransports();
    m_count->setText(QString::number(shown.size()));

    CentralizedDataTable::Config config;
    config.columns = {
        {"Transport Name", "name", 1, false, plain, {}, QColor(0x7C, 0x3A, 0xED)},
        {"Owner", "ownerName"},
        {"Contact", "contact"},
        {"Email", "email"},
        {"GST Number", "gstNumber"},
        {"Type", "transportType"},
        {"Group", "groupAccount"},
        {"Address", "address", 1, false,
            [](const QVariant &value) { return shortAddress(value.toString()); }},
        {"Bank Details", "bankDetailsEnabled", 1, false,
            [](const QVariant &value) {
                return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
            }},
    };
    config.rows = shown;
    config.onRowTap = [this](const Row &row) {
        const QString id = row.value("id").toString();
        m_selectedId = m_selectedId == id ? QString() : id;
    };
    config.actions = {
        {masterGlyphIcon("✎", Qt::white), QColor(0x19, 0x76, 0xD2),
            [this](const Row &row) { emit editRequested(row); }, QStringLiteral("Edit")},
        {masterGlyphIcon("🗑", Qt::white), QColor(0xD3, 0x2F, 0x2F),
            [this](const Row &row) { emit deleteRequested(row); }, QStringLiteral("Delete")},
    };
    auto *empty = new QWidget;
    empty->setObjectName("transportsEmpty");
    auto *lines = new QVBoxLayout(empty);
    lines->addStretch(1);
    auto *emptyTitle = new QLabel(QStringLiteral("No transports found"), empty);
    emptyTitle->setObjectName("emptyTitle");
    emptyTitle->setAlignment(Qt::AlignCenter);
    lines->addWidget(emptyTitle);
    auto *emptyLine
        = new QLabel(m_query.isEmpty() ? QStringLiteral("No transports available")
                                       : QStringLiteral("Try adjusting your search terms"),
            empty);
    emptyLine->setObjectName("emptySubtitle");
    emptyLine->setAlignment(Qt::AlignCenter);
    lines->addWidget(emptyLine);
    lines->addStretch(1);
    config.emptyWidget = empty;
    m_table->setConfig(config);
}

} // namespace torvane
