/*
 * Fetches the organization's connections and draws them as cards that open to show a pair of
 * accounts. The fetched rows and the set of opened keys are the only state behind the cards:
 * load() and toggle() change them, and redraw() then throws all cards away and builds them again.
 * Opened cards are remembered by key and not by widget or position, so they stay open across a
 * reload. The partner names are also gathered into a set that other code can query.
 */
#include "ui/organization/link_connections_tab.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/organization/connection_request_service.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/organization/link_partner_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Makes a small outlined label. The tone becomes the "ink" property, which setProperty() stores as
// its own string, so the pointer need not outlive the call.
QLabel *connectionTag(const QString &text, const char *tone, const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", "outlineTag");
    label->setProperty("ink", tone);
    return label;
}

} // namespace

LinkConnectionsTab::LinkConnectionsTab(
    const QString &kbzId, const QString &ownName, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(kbzId)
    , m_ownName(ownName.isEmpty() ? QStringLiteral("Your Company") : ownName)
    , m_list(new QWidget)
{
    setObjectName(QStringLiteral("linkConnectionsTab"));
    auto *column = new QVBoxLayout(this);
    auto *heading = new GlyphLabel(QStringLiteral("🔗 All Connections"));
    TextLook::set(heading, TypeScale::Size::Title, "link", true);
    column->addWidget(heading);
    column->addWidget(
        new GlyphLabel(QStringLiteral("View and manage all your organization connections")));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_list);
    // The layout attaches itself to m_list through its parent argument. redraw() casts
    // m_list->layout() without checking it, so this must come before the first redraw() below.
    new QVBoxLayout(m_list);
    column->addWidget(scroll, 1);
    // Draws the empty state at once, so the tab is not blank before load() is called.
    redraw();
}

// Fetches the connections in the background and redraws when they arrive. The loaded signal
// follows success and failure alike, so it means the attempt is over and not that rows exist.
void LinkConnectionsTab::load()
{
    const QString id = m_kbzId;
    runAsync(
        this, [id] { return ConnectionRequestService::getConnections(id); },
        [this](const AsyncResult<RowList> &result) {
            if (!result.ok()) {
                Console::print(QStringLiteral("Error loading connections: ") + result.error());
                m_connections.clear();
            } else {
                m_connections = result.value();
                // The set is rebuilt from the new rows, so a partner that is no longer connected
                // drops out of it. Names that occur twice are held once.
                m_connectedNames.clear();
                for (const Row &entry : m_connections)
                    m_connectedNames.insert(entry.value(QStringLiteral("organization"))
                                                .toMap()
                                                .value(QStringLiteral("company_name"))
                                                .toString());
            }
            // m_expanded is left as it was, so a card whose key comes back in the new rows is
            // drawn open again.
            redraw();
            emit loaded();
        });
}

// Gives the key under which a card is remembered as open: the connection's own id, or the
// partner's kbz_id when that is empty. A row with connection_id "12" gives "12"; without one, a
// partner kbz_id of "K7" gives "K7".
QString LinkConnectionsTab::keyOf(const Row &entry)
{
    const QString id = entry.value(QStringLiteral("connection_id")).toString();
    return id.isEmpty() ? entry.value(QStringLiteral("organization"))
                              .toMap()
                              .value(QStringLiteral("kbz_id"))
                              .toString()
                        : id;
}

void LinkConnectionsTab::toggle(const QString &key)
{
    // remove() returns true only if the key was in the set, so an open card closes here and a
    // closed one falls through to the insert.
    if (!m_expanded.remove(key))
        m_expanded.insert(key);
    redraw();
}

QString LinkConnectionsTab::balanceText(const QVariant &balance)
{
    const double value = balance.toDouble();
    return NumberText::rupees(qAbs(value))
        + (value < 0 ? QStringLiteral(" (Credit)") : QStringLiteral(" (Debit)"));
}

// Rebuilds the whole list from m_connections and m_expanded. Pointers to earlier cards must not be
// kept across a call.
void LinkConnectionsTab::redraw()
{
    auto *column = static_cast<QVBoxLayout *>(m_list->layout());
    clearLayout(column);
    if (m_connections.isEmpty()) {
        auto *empty = new GlyphLabel(QStringLiteral("No connections yet"));
        empty->setObjectName(QStringLiteral("connectionsEmpty"));
        TextLook::set(empty, TypeScale::Size::Subtitle, "muted");
        column->addWidget(empty, 0, Qt::AlignCenter);
    }
    for (const Row &entry : m_connections)
        column->addWidget(card(entry));
    // The stretch takes up the spare height, so a few cards stay at the top instead of spreading
    // over the area.
    column->addStretch(1);
}

// Builds one card from a connection row. The header with badge and arrow is there in both states;
// the accounts box is created only for an open card, so opening one means a redraw and not a
// change of visibility.
QWidget *LinkConnectionsTab::card(const Row &entry)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("connectionCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "toneCard");
    card->setProperty("ink", "positive");
    auto *column = new QVBoxLayout(card);
    const Row partner = entry.value(QStringLiteral("organization")).toMap();
    auto *header = new LinkPartnerHeader(partner, "positive");
    auto *badge = new GlyphLabel(QStringLiteral("✔ CONNECTED"));
    badge->setObjectName(QStringLiteral("connectedBadge"));
    badge->setProperty("look", "pill");
    badge->setProperty("fill", "positive");
    header->addTrailing(badge);
    const QString key = keyOf(entry);
    const bool open = m_expanded.contains(key);
    auto *expand = new QPushButton(open ? QStringLiteral("▲") : QStringLiteral("▼"));
    expand->setObjectName(QStringLiteral("connectionExpandButton"));
    expand->setAccessibleName(
        open ? QStringLiteral("Hide accounts") : QStringLiteral("Show accounts"));
    expand->setFixedSize(32, 32);
    // The key is captured by value, because the row this card was built from may be replaced by a
    // later load.
    connect(expand, &QPushButton::clicked, this, [this, key] { toggle(key); });
    header->addTrailing(expand);
    column->addWidget(header);
    if (!open)
        return card;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("autoCreatedAccounts"));
    auto *accounts = new QVBoxLayout(box);
    accounts->addWidget(new GlyphLabel(QStringLiteral("💼 Auto-Created Accounts")));
    // Each account is named after the other side: the one in the own books carries the partner's
    // name, and the one in the partner's books carries m_ownName.
    const QString partnerName = LinkPartnerHeader::nameOf(partner);
    accounts->addWidget(accountRow(QStringLiteral("Account in Your Organization:"), partnerName,
        true, entry.value(QStringLiteral("account")).toMap()));
    // Read directly and not through nameOf(), so that a missing name gives "Account in Their
    // Organization:" instead of putting "Unknown Company" into the caption.
    const QString theirs = partner.value(QStringLiteral("company_name")).toString();
    accounts->addWidget(accountRow(QStringLiteral("Account in %1 Organization:")
                                       .arg(theirs.isEmpty() ? QStringLiteral("Their") : theirs),
        m_ownName, false, {}));
    column->addWidget(box);
    return card;
}

// Draws one account in one of three forms: a remote account with a fixed note, an own account that
// was not found, or an own account with its group and balance. The account map is read only when
// accessible is true, which is why card() can pass an empty one for the remote side.
QWidget *LinkConnectionsTab::accountRow(
    const QString &label, const QString &name, bool accessible, const Row &account)
{
    auto *row = new QWidget;
    row->setObjectName(
        accessible ? QStringLiteral("ownAccountRow") : QStringLiteral("remoteAccountRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setProperty("look", "accountRow");
    row->setProperty("wash", accessible ? "link" : "warning");
    auto *column = new QVBoxLayout(row);
    auto *top = new QHBoxLayout;
    auto *caption
        = new GlyphLabel((accessible ? QStringLiteral("🏦 ") : QStringLiteral("💼 ")) + label);
    caption->setObjectName(QStringLiteral("accountRowLabel"));
    TextLook::set(caption, TypeScale::Size::Caption, "muted");
    top->addWidget(caption, 1);
    top->addWidget(accessible
            ? connectionTag(QStringLiteral("Accessible"), "positive", "accountAccess")
            : connectionTag(QStringLiteral("Remote"), "muted", "accountAccess"));
    column->addLayout(top);
    auto *title = new GlyphLabel(name);
    title->setObjectName(QStringLiteral("accountRowName"));
    title->setProperty("bold", true);
    column->addWidget(title);
    auto *tags = new QHBoxLayout;
    // The remote case must be tested first; its map is empty as well and would otherwise be
    // reported as missing from the own books.
    if (!accessible) {
        tags->addWidget(
            connectionTag(QStringLiteral("Kept in the partner's books"), "muted", "accountNote"));
    } else if (account.isEmpty()) {
        tags->addWidget(
            connectionTag(QStringLiteral("No account in your books"), "negative", "accountNote"));
    } else {
        tags->addWidget(connectionTag(
            account.value(QStringLiteral("group_account")).toString(), "brand", "accountGroup"));
        tags->addWidget(connectionTag(
            balanceText(account.value(QStringLiteral("balance"))), "negative", "accountBalance"));
    }
    tags->addStretch(1);
    column->addLayout(tags);
    return row;
}

} // namespace torvane
