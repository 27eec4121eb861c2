/*
 * Shows transports as a searchable table and passes the user's wishes on as signals, without
 * changing a record itself. The rows handed in and the search text are kept apart, and a change to
 * either runs redraw(), which filters afresh, updates the count and gives the table a whole new
 * configuration. A tap on a row only changes the remembered id, while edit, delete and refresh are
 * left to whoever listens.
 */
#include "ui/masters/window_transport_list.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString plain(const QVariant &value)
{
    return value.toString();
}

} // namespace

// The closing redraw() gives the table its columns and empty notice before any rows have been
// handed in.
WindowTransportList::WindowTransportList(QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
    , m_count(new GlyphLabel(this))
    , m_table(new CentralizedDataTable(this))
{
    setObjectName("transportList");
    auto *column = new QVBoxLayout(this);
    column->addLayout(LedgerMasterParts::listStrip(this, QStringLiteral("All Transports"),
        "refreshTransportsButton", QStringLiteral("Refresh all transports list"), m_count,
        "transportCountBadge", [this] { emit refreshRequested(); }));
    LedgerMasterParts::setUpSearch(m_search, "transportSearchField",
        QStringLiteral("Search by transport name, owner, contact, or address..."),
        [this](const QString &text) {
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
    // The query outlives a reload, so the new rows are narrowed by the text already in force.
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
                // One matching field is enough; without this, a row matching by both name and
                // address would be listed twice.
                break;
            }
        }
    }
    return shown;
}

// An address of exactly 30 characters stays whole, while one of 31 becomes its first 30 plus three
// dots.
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
        {.label = "Transport Name",
            .key = "name",
            .formatter = plain,
            .textRole = AppTheme::Role::BrandText},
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
    // A second tap on the same row clears the id again, so tapping "7" twice leaves nothing
    // selected.
    config.onRowTap = [this](const Row &row) {
        const QString id = row.value("id").toString();
        m_selectedId = m_selectedId == id ? QString() : id;
    };
    config.actions
        = LedgerMasterParts::editDeleteActions([this](const Row &row) { emit editRequested(row); },
            [this](const Row &row) { emit deleteRequested(row); }, QStringLiteral("Edit"),
            QStringLiteral("Delete"));
    // The hint is chosen anew on each redraw, since an empty table means either no transports at
    // all or none that match the query.
    config.emptyWidget
        = LedgerMasterParts::emptyNotice("transportsEmpty", QStringLiteral("No transports found"),
            m_query.isEmpty() ? QStringLiteral("No transports available")
                              : QStringLiteral("Try adjusting your search terms"));
    m_table->setConfig(config);
}

} // namespace torvane
