/*
 * Lists an organization's keys with counters, a search, a filter and row actions. load() fetches
 * the rows into m_keys, and refresh() derives the counters and the table from m_keys, the search
 * text and the filter choice, so a change to one of these needs a refresh() to be seen. Each row
 * passes through entry(), which makes the display texts, and then shows(), which judges those
 * texts. Row actions receive the entry rather than the key row, and rotating or deleting reports
 * its outcome through changed().
 */
#include "access_keys_tab.h"

#include "core/row_values.h"
#include "services/organization/role_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/foundation/text_look.h"
#include "ui/foundation/type_scale.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/organization/access_key_sheet.h"
#include "ui/organization/team_member_list.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Cuts a timestamp down to its day: in text that starts yyyy-MM-dd the day part is 4+1+2+1+2 = 10
// characters, and the time after it is dropped. Only a null value gives the fallback; text shorter
// than ten characters comes back whole.
QString dayOf(const QVariant &value, const QString &fallback)
{
    return value.isNull() ? fallback : value.toString().left(10);
}

// Picks the chip colour for a key type. The comparison is exact and case-sensitive, so "api" is
// not "API" and falls through to the muted colour, as does an empty type.
AppTheme::Role keyTypeRole(const QString &type)
{
    if (type == QLatin1String("ZEXP") || type == QLatin1String("Encryption"))
        return AppTheme::Role::BrandText;
    if (type == QLatin1String("ROLE_ACCESS") || type == QLatin1String("Service"))
        return AppTheme::Role::Warning;
    if (type == QLatin1String("API"))
        return AppTheme::Role::Link;
    if (type == QLatin1String("Access"))
        return AppTheme::Role::Positive;
    return AppTheme::Role::MutedText;
}

} // namespace

// Builds the page from top to bottom: banner, counters, table section, feature notes. The table
// area is filled only by the closing refresh().
AccessKeysTab::AccessKeysTab(QString kbzId, QString organizationName, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(std::move(kbzId))
    , m_organizationName(std::move(organizationName))
{
    setObjectName(QStringLiteral("accessKeysTab"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *banner = new GlyphLabel(QStringLiteral("<b>Centralized Key Management Center</b><br>Keys "
                                                 "are made when a team member is added in Role & "
                                                 "Permissions, and shown only then."),
        content);
    banner->setWordWrap(true);
    auto *create = new QPushButton(QStringLiteral("Create New Key"), content);
    create->setObjectName(QStringLiteral("createNewKeyButton"));
    connect(create, &QPushButton::clicked, this, &AccessKeysTab::createKeyRequested);
    auto *bannerRow = new QHBoxLayout;
    bannerRow->addWidget(banner, 1);
    bannerRow->addWidget(create, 0, Qt::AlignTop);
    column->addLayout(bannerRow);
    column->addWidget(counters());
    // The table gets a box of its own so that refresh() can empty m_tableArea without touching the
    // search bar, which keeps its text and focus while the user types.
    auto *tableBox = new QWidget;
    m_tableArea = new QVBoxLayout(tableBox);
    m_tableArea->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("All Organization Keys"), {}, {searchBar(), tableBox}));
    auto *features = new GlyphLabel(
        QStringLiteral("<b>Keys are kept only as one-way digests</b>: a key cannot be read back, "
                       "only replaced.<br>Automatic key rotation and access monitoring are not "
                       "available."),
        content);
    features->setObjectName(QStringLiteral("keyFeatures"));
    features->setWordWrap(true);
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Security & Compliance Features"), {}, {features}));
    column->addStretch(1);
    setScrolledContent(this, content);
    // Must stay last. refresh() looks the counter cards up as descendants of this tab, so they
    // have to be attached first, and it also uses m_search, m_filter and m_tableArea, which are
    // set further up. With m_keys still empty it shows zero counters and the empty notice until
    // load() delivers.
    refresh();
}

// The result is for display, except for "id", which is passed on untouched because rotate() reads
// it from the entry. "status" holds the display word from statusText(), not the stored one, and
// the later checks against "Active" rely on that. "keyValue" is a fixed run of dots that says
// nothing about the length of a key.
Row AccessKeysTab::entry(const Row &key)
{
    return Row {{"id", key.value("id")},
        {"name", RowValues::text(key.value("key_name"), QStringLiteral("Access Key"))},
        {"keyValue", QStringLiteral("••••••••••••••••••••")},
        {"type", key.value("key_type").toString()},
        {"status", TeamMemberList::statusText(key.value("status").toString())},
        {"created", dayOf(key.value("created_at"), QStringLiteral("N/A"))},
        {"expires", dayOf(key.value("expire_date"), QStringLiteral("Never"))},
        {"usedBy",
            RowValues::text(key.value("assigned_to"), QStringLiteral("Organization Admin"))}};
}

// Expects a row made by entry(), since it compares display words such as "Active". The filter and
// the search must both let the row through. "expired" takes every status other than "Active", and
// a filter value not listed here, "all" included, keeps every row. The search is trimmed and
// ignores case: " PAY " finds "Payroll" in the name or the user. The type is not searched.
bool AccessKeysTab::shows(const Row &entry, const QString &search, const QString &filter)
{
    const QString status = entry.value("status").toString();
    const QString type = entry.value("type").toString();
    const bool kept = filter == QLatin1String("active") ? status == QLatin1String("Active")
        : filter == QLatin1String("expired")            ? status != QLatin1String("Active")
        : filter == QLatin1String("api")                ? type == QLatin1String("API")
        : filter == QLatin1String("access")             ? type == QLatin1String("Access")
                                                        : true;
    const QString text = search.trimmed();
    return kept
        && (text.isEmpty() || entry.value("name").toString().contains(text, Qt::CaseInsensitive)
            || entry.value("usedBy").toString().contains(text, Qt::CaseInsensitive));
}

QWidget *AccessKeysTab::searchBar()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("keySearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search keys..."));
    m_filter = new QComboBox(bar);
    m_filter->setObjectName(QStringLiteral("keyFilterMenu"));
    // The first text is what the user sees, and the second is the item data that refresh() passes
    // to shows(). A new filter needs its value handled there too, or it would act like "all".
    for (const auto &[label, value] : {std::pair {"All Keys", "all"},
             std::pair {"Active Only", "active"}, std::pair {"Expired Only", "expired"},
             std::pair {"API Keys", "api"}, std::pair {"Access Keys", "access"}})
        m_filter->addItem(QString::fromLatin1(label), QString::fromLatin1(value));
    // Connected after the items are added: the first addItem() moves the current index from -1 to
    // 0, and a refresh() at that moment would run before the counter cards are under the tab.
    connect(m_search, &QLineEdit::textChanged, this, &AccessKeysTab::refresh);
    connect(m_filter, &QComboBox::currentIndexChanged, this, &AccessKeysTab::refresh);
    layout->addWidget(m_search, 1);
    layout->addWidget(m_filter);
    return bar;
}

// The factor 100.0 makes the division a floating-point one; whole numbers would cut the fraction
// off before rounding. One active key of 8 gives 12.5 and so 13, and 2 of 3 give 66.67 and so 67.
// The test for zero keeps an empty list from dividing by zero.
int AccessKeysTab::activePercentage(int active, int total)
{
    return total == 0 ? 0 : static_cast<int>(std::lround(100.0 * active / total));
}

QString AccessKeysTab::organizationLabel(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("Zamko") : name.left(8);
}

// Makes a card with two blank labels that refresh() fills. The labels are named "value" and
// "subtitle" in every card, so they must be searched for inside one card and not from the tab. The
// edge word is used twice, as the card's property and as the look of the value.
QWidget *AccessKeysTab::counterCard(
    const QString &title, const QString &objectName, const char *edge)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", "counterCard");
    card->setProperty("edge", edge);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(TextLook::label(title, TypeScale::Size::Body));
    column->addWidget(
        TextLook::label({}, TypeScale::Size::Headline, edge, true, QStringLiteral("value")));
    column->addWidget(
        TextLook::label({}, TypeScale::Size::Body, "muted", false, QStringLiteral("subtitle")));
    return card;
}

// The object names given here are the ones refresh() and counterText() search by, so a rename has
// to be made in all these places.
QWidget *AccessKeysTab::counters()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(counterCard(QStringLiteral("Total Keys"), "totalKeysCard", "link"));
    layout->addWidget(counterCard(QStringLiteral("Active Keys"), "activeKeysCard", "positive"));
    layout->addWidget(counterCard(QStringLiteral("Expired Keys"), "expiredKeysCard", "warning"));
    layout->addWidget(counterCard(QStringLiteral("Organization"), "organizationCard", "brand"));
    return row;
}

// Joins a card's value and subtitle with a space, for example "2 67% active rate" for the active
// card with 2 of 3 keys active. An unknown card name gives an empty string.
QString AccessKeysTab::counterText(const QString &objectName) const
{
    const auto *card = findChild<QFrame *>(objectName);
    return card ? card->findChild<QLabel *>(QStringLiteral("value"))->text() + QLatin1Char(' ')
            + card->findChild<QLabel *>(QStringLiteral("subtitle"))->text()
                : QString();
}

void AccessKeysTab::load()
{
    // The id is copied to a local so that the background work captures no pointer to the tab.
    const QString kbzId = m_kbzId;
    runAsync(
        this, [kbzId] { return RoleService::getOrganizationKeys(kbzId); },
        [this](const AsyncResult<RowList> &result) {
            // A failed read keeps the keys from the last good one. refresh() and loaded() follow
            // in both cases, so loaded() means that the attempt has ended, not that it succeeded.
            if (result.ok())
                m_keys = result.value();
            refresh();
            emit loaded();
        });
}

// Runs after each load and on each change of the search text or filter. It builds a new table
// every time, so a pointer taken earlier from table() must not be used after it.
void AccessKeysTab::refresh()
{
    int active = 0;
    // Counts on the stored status, which is the lower-case "active", unlike the display word in
    // the entries. Any other status counts as expired: with active, active and revoked, the cards
    // show 3 total, 2 active and 1 expired. The counts cover all keys, so searching does not
    // change them.
    for (const Row &key : std::as_const(m_keys))
        active += key.value("status").toString() == QLatin1String("active") ? 1 : 0;
    const int total = static_cast<int>(m_keys.size());
    const int expired = total - active;
    const auto set = [this](const char *name, const QString &value, const QString &subtitle) {
        auto *card = findChild<QFrame *>(QString::fromLatin1(name));
        card->findChild<QLabel *>(QStringLiteral("value"))->setText(value);
        card->findChild<QLabel *>(QStringLiteral("subtitle"))->setText(subtitle);
    };
    set("totalKeysCard", QString::number(total), QStringLiteral("Organization keys"));
    set("activeKeysCard", QString::number(active),
        QStringLiteral("%1% active rate").arg(activePercentage(active, total)));
    set("expiredKeysCard", QString::number(expired),
        expired == 0 ? QStringLiteral("All current") : QStringLiteral("Need attention"));
    set("organizationCard", organizationLabel(m_organizationName), QStringLiteral("Current org"));

    clearLayout(m_tableArea);
    RowList rows;
    const QString filter = m_filter->currentData().toString();
    for (const Row &key : std::as_const(m_keys)) {
        // The entry is made before the test because shows() judges display texts, and it is moved
        // into the list only if kept.
        Row shown = entry(key);
        if (shows(shown, m_search->text(), filter))
            rows.append(std::move(shown));
    }
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    const auto column = [](const char *label, const char *key, int flex = 1) {
        TableColumnConfig c;
        c.label = QString::fromLatin1(label);
        c.key = QString::fromLatin1(key);
        c.flex = flex;
        return c;
    };
    TableColumnConfig type = column("Type", "type");
    type.chip = true;
    type.cellRole
        = [](const Row &row) { return std::optional(keyTypeRole(row.value("type").toString())); };
    TableColumnConfig status = column("Status", "status");
    status.chip = true;
    status.cellRole = [](const Row &row) {
        return std::optional(row.value("status") == QStringLiteral("Active")
                ? AppTheme::Role::Positive
                : AppTheme::Role::Warning);
    };
    config.columns = {column("Key Name", "name", 3), column("Key Value", "keyValue", 3), type,
        status, column("Created", "created"), column("Expires", "expires"),
        column("Used By", "usedBy", 2)};
    config.rows = rows;
    // Makes a row handler that ignores its row and shows a fixed warning. The text is copied into
    // the inner handler, which runs on a click long after refresh() has returned.
    const auto unavailable = [this](const QString &what) {
        return [this, what](const Row &) { MessageComponent::warning(this, what); };
    };
    config.actions = {
        {masterGlyphIcon(QStringLiteral("👁"), AppTheme::Role::OnFill), AppTheme::Role::LinkFill,
            [this](const Row &row) {
                // All four texts go into one arg() call, which fills the places in a single pass.
                // With chained calls, a key name that contains "%2" would itself be filled in.
                MessageComponent::info(this,
                    QStringLiteral("%1 · %2 · created %3 · expires %4. The key itself is never "
                                   "shown again.")
                        .arg(row.value("name").toString(), row.value("status").toString(),
                            row.value("created").toString(), row.value("expires").toString()));
            },
            QStringLiteral("View Details")},
        {masterGlyphIcon(QStringLiteral("⧉"), AppTheme::Role::OnFill), AppTheme::Role::PositiveFill,
            unavailable(QStringLiteral("Keys are shown only when made: nothing was copied")),
            QStringLiteral("Copy Key")},
        {masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::OnFill), AppTheme::Role::WarningFill,
            unavailable(QStringLiteral("Editing a key is not available")),
            QStringLiteral("Edit Key")},
        {masterGlyphIcon(QStringLiteral("⟳"), AppTheme::Role::OnFill), AppTheme::Role::Brand,
            [this](const Row &row) { rotate(row); }, QStringLiteral("Rotate Key")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill),
            AppTheme::Role::NegativeFill, [this](const Row &row) { confirmDelete(row); },
            QStringLiteral("Delete Key")},
    };
    // Tells an organization without keys from a search that matches nothing, hence the test on
    // m_keys and not on the filtered rows.
    auto *empty = new GlyphLabel(m_keys.isEmpty()
            ? QStringLiteral("No Access Keys Found\nGenerate your first Access key to get started")
            : QStringLiteral("No keys match the search or filter"));
    empty->setObjectName(QStringLiteral("noAccessKeys"));
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    m_table = new CentralizedDataTable(config);
    m_table->setObjectName(QStringLiteral("accessKeysTable"));
    m_tableArea->addWidget(m_table);
}

// Takes an entry as made by entry(). The id and name are copied out first, because the result
// arrives later and the row behind the reference may be gone by then.
void AccessKeysTab::rotate(const Row &entry)
{
    const qint64 id = entry.value("id").toLongLong();
    const QString name = entry.value("name").toString();
    runAsync(
        this, [id] { return RoleService::rotateKey(id); },
        [this, name](const AsyncResult<std::optional<QString>> &result) {
            // Folds a failed call and a call that returned no key into one empty result, so both
            // end in the same error message and changed(false).
            const std::optional<QString> key = result.valueOr(std::nullopt);
            if (!key) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to rotate %1: nothing changed").arg(name));
                emit changed(false);
                return;
            }
            // The new key goes straight to the sheet and is not stored in the tab. changed(true)
            // is emitted once the sheet has been opened, without waiting for it to close.
            AccessKeySheet::show(this, name, *key);
            emit changed(true);
        });
}

void AccessKeysTab::confirmDelete(const Row &entry)
{
    // Once the callback is run, the list is read again whether or not the deletion worked, so it
    // shows what is stored. load() only starts that read, so changed(ok) can go out before the new
    // rows are in m_keys; wait for loaded() to use them.
    TeamMemberList::confirmDeletion(this, entry, [this](bool ok) {
        load();
        emit changed(ok);
    });
}

} // namespace torvane
