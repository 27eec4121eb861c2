/*
 * Loads broker rows in the background, narrows them to one organization and lists them with a text
 * search. The constructor starts the load, and its result reaches applyBrokers on success and on
 * failure alike. That stores the full list and runs the search, which fills m_shown, and redraw
 * turns m_shown into rows. Row indexes therefore always refer to m_shown, not to m_brokers.
 */
#include "ui/pickers/broker_selection_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "services/masters/broker_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/run_async.h"

#include <QLineEdit>

namespace torvane {

namespace {

// Pairs of output key and source column. They differ only for the name, which is read from
// "broker_name".
const char *const kBrokerKeys[][2] = {{"name", "broker_name"}, {"contact", "contact"},
    {"email", "email"}, {"commission_rate", "commission_rate"}, {"broker_type", "broker_type"}};

} // namespace

BottomSheet *BrokerSelectionBottomSheet::show(QWidget *context, const QString &title,
    const QString &organizationId, std::function<void(const QString &)> onSelected,
    Loader loadBrokers)
{
    return BottomSheet::open(context,
        new BrokerSelectionBottomSheet(
            title, organizationId, std::move(onSelected), std::move(loadBrokers)));
}

BrokerSelectionBottomSheet::BrokerSelectionBottomSheet(const QString &title,
    const QString &organizationId, std::function<void(const QString &)> onSelected,
    Loader loadBrokers, QWidget *parent)
    : PickerFrame(title, parent)
    , m_organizationId(organizationId)
    , m_onSelected(std::move(onSelected))
{
    setObjectName("brokerSelectionBottomSheet");
    searchField()->setPlaceholderText(QStringLiteral("Search brokers..."));
    setEmptyText(QStringLiteral("No brokers found"));
    connect(this, &PickerFrame::rowClicked, this, [this](int index) {
        // The clicked index is looked up in m_shown, so an index outside the current list is
        // ignored rather than read.
        if (index < 0 || index >= m_shown.size())
            return;
        chooseAndFinish(m_onSelected, m_shown[index].value("name").toString());
    });
    showCount(0);
    // A loader handed in runs without a sign-in; only the default one needs it. The early exit
    // still goes through applyBrokers, so the loading state ends and the empty text can show.
    if (!loadBrokers && !SupabaseService::isAuthenticated()) {
        applyBrokers({});
        return;
    }
    setListLoading(true);
    const Loader load = loadBrokers ? loadBrokers : Loader(&BrokerService::getBrokers);
    // The background step uses only its captured copies and the static brokersOf, never the
    // widget's members. A failed load counts as an empty list.
    runAsync(
        this, [load, organizationId] { return brokersOf(load(), organizationId); },
        [this](const AsyncResult<RowList> &result) { applyBrokers(result.valueOr({})); });
}

RowList BrokerSelectionBottomSheet::brokersOf(const RowList &rows, const QString &organizationId)
{
    RowList out;
    for (const Row &row : rows) {
        // The null test matters when organizationId is empty: a null value also reads as empty
        // text and would otherwise match.
        if (!row.contains("organization_id") || row.value("organization_id").isNull()
            || row.value("organization_id").toString() != organizationId)
            continue;
        Row broker;
        for (const auto &[key, column] : kBrokerKeys)
            broker.insert(key, RowValues::text(row.value(column)));
        out << broker;
    }
    return out;
}

QStringList BrokerSelectionBottomSheet::shownNames() const
{
    QStringList out;
    for (const Row &b : m_shown)
        out << b.value("name").toString();
    return out;
}

void BrokerSelectionBottomSheet::applyBrokers(const RowList &brokers)
{
    // m_loading must be cleared before the search runs, since searchChanged returns at once while
    // it is set. Running the search here also applies any text typed during the load.
    m_brokers = brokers;
    m_loading = false;
    setListLoading(false);
    searchChanged(searchField()->text());
}

void BrokerSelectionBottomSheet::searchChanged(const QString &text)
{
    if (m_loading)
        return;
    // Case is ignored but spaces are not trimmed, so a trailing space is part of what must match.
    // An empty search shows every broker.
    const QString needle = text.toLower();
    m_shown.clear();
    for (const Row &b : m_brokers)
        if (needle.isEmpty() || b.value("name").toString().toLower().contains(needle)
            || b.value("contact").toString().toLower().contains(needle))
            m_shown << b;
    redraw();
}

void BrokerSelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    const QString grey = QStringLiteral("muted");
    // One row per entry of m_shown in the same order, which the click handler relies on. Empty
    // details add no line, so a broker with only a name gets a single-line row.
    for (const Row &b : m_shown) {
        PickerRow row;
        row.title = b.value("name").toString();
        if (const QString type = b.value("broker_type").toString(); !type.isEmpty())
            row.lines << qMakePair(type, grey);
        if (const QString contact = b.value("contact").toString(); !contact.isEmpty())
            row.lines << qMakePair(QStringLiteral("Contact: ") + contact, grey);
        if (const QString rate = b.value("commission_rate").toString(); !rate.isEmpty())
            row.lines << qMakePair(
                QStringLiteral("Commission: ") + rate, QStringLiteral("positive"));
        rows << row;
    }
    setRows(rows);
    showCount(int(m_shown.size()));
}

} // namespace torvane
