/*
 * Shows the loaded brokers as a searchable table whose cells open read-only detail sheets. Brokers
 * come in through setBrokers() and the search text through the field's callback; both are kept as
 * members, and redraw() builds the whole table configuration from them again. The widget changes
 * no broker itself: edit, delete and refresh leave as signals for the owner to act on. The row
 * helpers turn a broker into label and value pairs, which chip() ties to a button and
 * showDetails() lays out in a sheet.
 */
#include "ui/masters/window_broker_list.h"

#include "core/row_values.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString orNotSet(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Not Set") : text;
}

} // namespace

WindowBrokerList::WindowBrokerList(QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
    , m_count(new GlyphLabel(this))
    , m_table(new CentralizedDataTable(this))
{
    // The search field, count and table already exist here, because the initialiser list made
    // them, so the callbacks below and redraw() can use them.
    setObjectName("brokerList");
    auto *column = new QVBoxLayout(this);
    column->addLayout(LedgerMasterParts::listStrip(this, QStringLiteral("All Brokers"),
        "refreshBrokersButton", QStringLiteral("Refresh brokers list"), m_count, "brokerCountBadge",
        [this] { emit refreshRequested(); }));
    LedgerMasterParts::setUpSearch(m_search, "brokerSearchField",
        QStringLiteral("Search by broker name, contact, or commission..."),
        [this](const QString &text) {
            // The query must be stored before redraw(), which filters by m_query and not by the
            // field's text.
            m_query = text;
            redraw();
        });
    column->addWidget(m_search);
    m_table->setObjectName("brokersTable");
    column->addWidget(m_table, 1);
    // Gives the table its columns and its empty notice before the first setBrokers().
    redraw();
}

void WindowBrokerList::setBrokers(const RowList &brokers)
{
    // The query stays as it is, so a reloaded list is still filtered by what the user typed. The
    // selected id is dropped, since the new rows need not contain it.
    m_brokers = brokers;
    m_selectedId = 0;
    redraw();
}

// Keeps the order of the input rows. An empty query returns them all, while a single space is a
// real query and matches only rows with a space in one of the three texts.
RowList WindowBrokerList::filter(const RowList &brokers, const QString &query)
{
    if (query.isEmpty())
        return brokers;
    const QString needle = query.toLower();
    RowList shown;
    for (const Row &broker : brokers)
        for (const char *key : {"name", "contact", "email"})
            if (RowValues::text(broker, key).toLower().contains(needle)) {
                shown.append(broker);
                // Leaves only the loop over the keys, so a broker that matches by both name and
                // e-mail is listed once.
                break;
            }
    return shown;
}

WindowBrokerList::DetailRows WindowBrokerList::contactRows(const Row &broker)
{
    return {{"Contact Number", RowValues::text(broker, "contact")},
        {"Email Address", RowValues::text(broker, "email")},
        {"Group Account", RowValues::text(broker, "groupAccount")}};
}

// A rate of "2%" with type "Percentage" reads "2% (Percentage)". The arg() call with two texts
// fills both places in one pass, so percent signs inside the rate are not taken for placeholders.
WindowBrokerList::DetailRows WindowBrokerList::commissionRows(const Row &broker)
{
    const QString rate = RowValues::text(broker, "commissionRate");
    const QString type = RowValues::text(broker, "commissionType");
    return {
        {"Commission Rate",
            rate.isEmpty() ? QStringLiteral("Not Set") : QStringLiteral("%1 (%2)").arg(rate, type)},
        {"Commission Type", type},
        {"Applicable On", RowValues::text(broker, "commissionApplicableOn")},
        {"Default Expense Account", orNotSet(RowValues::text(broker, "defaultExpenseAccount"))}};
}

WindowBrokerList::DetailRows WindowBrokerList::addressRows(const Row &broker)
{
    return {{"Address", RowValues::text(broker, "address")},
        {"City", RowValues::text(broker, "city")},
        {"District", RowValues::text(broker, "district")},
        {"State", RowValues::text(broker, "state")}};
}

// Lays the pairs out one under another in the order given, caption above value. It is static and
// takes the widget to open over, so it needs no list instance.
BottomSheet *WindowBrokerList::showDetails(
    QWidget *context, const QString &title, const DetailRows &rows)
{
    auto *content = new QWidget;
    content->setObjectName("brokerDetailSheet");
    auto *column = new QVBoxLayout(content);
    auto *head = new QHBoxLayout;
    auto *titleLabel = new GlyphLabel(title, content);
    titleLabel->setObjectName("detailTitle");
    TextLook::set(titleLabel, TypeScale::Size::Title, "text", true);
    head->addWidget(titleLabel, 1);
    auto *close = new QToolButton(content);
    close->setObjectName("detailCloseButton");
    close->setText(QStringLiteral("✕"));
    close->setAccessibleName(QStringLiteral("Close"));
    // The sheet is looked up at the click, because it does not exist until open() runs at the end.
    // It finishes with an empty value, as there is nothing to choose here.
    QObject::connect(close, &QToolButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(QVariant());
    });
    head->addWidget(close);
    column->addLayout(head);
    for (const auto &[label, value] : rows) {
        auto *caption = new GlyphLabel(label, content);
        caption->setObjectName("detailLabel");
        TextLook::set(caption, TypeScale::Size::Small, "muted");
        auto *text = new GlyphLabel(value, content);
        text->setObjectName("detailValue");
        TextLook::set(text, TypeScale::Size::Subtitle, "text", true);
        column->addWidget(caption);
        column->addWidget(text);
    }
    column->addStretch(1);
    return BottomSheet::open(context, content);
}

QWidget *WindowBrokerList::chip(
    const QString &text, const char *tone, const QString &title, const DetailRows &rows)
{
    auto *button = new QPushButton(text);
    button->setObjectName("brokerChip");
    button->setProperty("look", "brokerChip");
    button->setProperty("ink", tone);
    // The button is made without a parent and handed to the table, so its lifetime is not tied to
    // this list here. The guarded pointer turns to null when the list is destroyed, and a later
    // click then does nothing.
    QPointer<WindowBrokerList> self(this);
    // Title and rows are captured by value, so the sheet shows the broker as it was when the table
    // was last built.
    connect(button, &QPushButton::clicked, button, [self, title, rows] {
        if (self)
            showDetails(self, title, rows);
    });
    return button;
}

void WindowBrokerList::redraw()
{
    // Counts all loaded brokers, not the matches: with 12 loaded and 3 matching the badge still
    // says 12.
    m_count->setText(QString::number(m_brokers.size()));
    CentralizedDataTable::Config config;
    config.columns = {
        {"Name", "name", 3},
        {"Contact Details", "contact", 2, false, {},
            [this](const Row &broker) {
                return chip(QStringLiteral("3 Details"), "brand", QStringLiteral("Contact Details"),
                    contactRows(broker));
            }},
        {"Commission Config", "commissionRate", 2, false, {},
            [this](const Row &broker) {
                return chip(QStringLiteral("Commission"), "positive",
                    QStringLiteral("Commission Configuration"), commissionRows(broker));
            }},
        {"Address Info", "address", 2, false, {},
            [this](const Row &broker) {
                return chip(QStringLiteral("Address"), "warning",
                    QStringLiteral("Address Information"), addressRows(broker));
            }},
        {"Broker Type", "brokerType", 2},
    };
    config.rows = filter(m_brokers, m_query);
    config.onRowTap = [this](const Row &broker) {
        const qint64 id = broker.value("id").toLongLong();
        // A second tap on the same row clears the selection: tapping id 7 sets 7, tapping it again
        // sets 0, and tapping 9 in between moves it to 9. Zero stands for no selection.
        m_selectedId = m_selectedId == id ? 0 : id;
    };
    config.actions = LedgerMasterParts::editDeleteActions(
        [this](const Row &broker) { emit editRequested(broker); },
        [this](const Row &broker) { emit deleteRequested(broker); }, QStringLiteral("Edit Broker"),
        QStringLiteral("Delete Broker"));
    // With brokers loaded but none matching, the table keeps its header and shows no rows.
    if (m_brokers.isEmpty())
        config.emptyWidget = LedgerMasterParts::emptyNotice("brokersEmpty",
            m_query.isEmpty() ? QStringLiteral("No brokers available")
                              : QStringLiteral("No brokers found"),
            m_query.isEmpty() ? QString() : QStringLiteral("Try adjusting your search terms"));
    m_table->setConfig(config);
}

} // namespace torvane
