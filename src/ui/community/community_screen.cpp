/*
 * Runs the community chat page: it reads a channel's messages and the member list, shows them in a
 * layout chosen by width, polls for new messages, and sends and deletes them. The state lives in
 * members such as the channel, the partner, the shown messages and the draft, and rebuild() throws
 * the body away and makes it again from them, so whatever must survive a rebuild has to be in a
 * member. loadData replaces the shown list, while refreshMessages only adds to it. Replies arrive
 * later through runAsync, so the load, poll and send callbacks first check that their channel is
 * still open.
 */
#include "community_screen.h"

#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"
#include "services/community/community_directory.h"
#include "services/community/firebase_community_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/community/community_chat_rules.h"
#include "ui/community/community_message_area.h"
#include "ui/community/community_profile_screen.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/type_scale.h"
#include "ui/navigation/destination_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr QLatin1String kPersonal = FirebaseCommunityService::personalChannel;

// A box that tells its builder whenever it crosses 600 wide, for bars with a compact form.
class WidthSwitch : public QWidget
{
public:
    explicit WidthSwitch(std::function<void(bool compact)> apply)
        : m_apply(std::move(apply))
    {
        m_apply(false);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int compact = width() < 600 ? 1 : 0;
        if (compact != m_compact)
            m_apply(compact == 1);
        m_compact = compact;
    }

private:
    std::function<void(bool)> m_apply;
    // Neither 0 nor 1, so the first resize applies a form whatever the width. After that only a
    // crossing counts: going from 640 to 620 calls nothing, going on to 590 calls the builder with
    // true.
    int m_compact = -1;
};

// The fallback covers only a missing name. sendMessage passes the result to the store call, so a
// message sent without an organization name goes out with this text.
QString organizationName()
{
    return AppState::organization()->organizationName().value_or(
        QStringLiteral("Unknown Organization"));
}

QString ownerName()
{
    return AppState::organization()->ownerName().value_or(QStringLiteral("Unknown Owner"));
}

} // namespace

struct CommunityScreen::Fetched
{
    RowList messages;
    std::optional<RowList> users; // nothing when the organizations could not be read
    QString ownId;
};

const QString CommunityScreen::notSetUpText = QStringLiteral(
    "Community chat is not set up on this installation: it needs the document store settings "
    "(document_store_url, document_store_project and document_store_key). Until they are set, "
    "no message can be read or sent.");

// The first layout is worked out from the navigator's opening width, as the widget has not been
// laid out yet; resizeEvent changes it later if the real width falls in another range.
CommunityScreen::CommunityScreen(Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
    , m_layout(layoutFor(Navigator::openingWidth(this)))
{
    setObjectName(QStringLiteral("CommunityScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "communityScreen");
    // Read once and before the first rebuild, because messageInput enables the field and the send
    // button from it.
    m_chatAvailable = FirebaseCommunityService::isConfigured();
    // rebuild() adds the body to this layout, so the layout has to exist first.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    ShortcutActionManager::registerPageHandler(ShortcutIntent::Back, this, [this] { goBack(); });
    rebuild();
    loadData();
    scheduleRefresh();
}

void CommunityScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        "CommunityScreen", [](const DestinationArgs &) { return new CommunityScreen; });
}

// 767 is Narrow, 768 to 1199 is Medium, and 1200 upwards is Wide. Narrow puts everything into
// tabs, Medium leaves out the left sidebar and Wide shows both.
CommunityScreen::Layout CommunityScreen::layoutFor(int width)
{
    return width < 768 ? Layout::Narrow : width < 1200 ? Layout::Medium : Layout::Wide;
}

void CommunityScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Layout wanted = layoutFor(width());
    // Within one layout the existing widgets just stretch; only crossing a limit remakes the body.
    if (wanted == m_layout)
        return;
    // Coming from a wider layout opens on the Chat tab, while rebuilds inside Narrow keep the tab
    // the user chose.
    if (wanted == Layout::Narrow)
        m_narrowTab = 0;
    m_layout = wanted;
    rebuild();
}

// Does the reads for a load or a poll. It works from a copied channel key and touches no member,
// as the screen may move on in the meantime. An exception from the first two reads leaves this
// function, whereas a failed member read is caught, so the messages still come back without it.
CommunityScreen::Fetched CommunityScreen::fetch(const QString &channel)
{
    Fetched out;
    out.messages = FirebaseCommunityService::getMessages(channel);
    out.ownId = SupabaseService::getCurrentUserId().value_or(QString());
    try {
        out.users = CommunityDirectory::communityUsers();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Community members not read: ") + error.what());
    }
    return out;
}

// Picks the messages that belong in the current view and orders them by time. Outside the personal
// channel all pass. Inside it, with own id A and partner P, messages from A to P and from P to A
// pass, and one from P to Q does not; with no partner chosen, all pass. It reads m_ownId, which
// must therefore be set first.
RowList CommunityScreen::visible(const RowList &messages) const
{
    const QString partner = m_partner.value("user_id").toString();
    RowList out;
    for (const Row &message : messages) {
        const QString author = message.value("user_id").toString();
        const QString recipient = message.value("recipient_id").toString();
        const bool between = (author == m_ownId && recipient == partner)
            || (author == partner && recipient == m_ownId);
        if (m_channel != kPersonal || partner.isEmpty() || between)
            out << message;
    }
    return CommunityChatRules::sortedByTime(out, m_clock->now());
}

void CommunityScreen::loadData()
{
    // Set before showConversation, which reads it to choose the progress note. The number taken
    // next marks this load as the newest and makes the replies of earlier loads and polls void.
    m_loading = true;
    const int generation = ++m_loadGeneration;
    showConversation();
    const QString channel = m_channel;
    runAsync(
        this, [channel] { return fetch(channel); },
        [this, generation, channel](const AsyncResult<Fetched> &result) {
            // Only the newest load decides what is shown, so a slow reply of a channel left
            // behind never replaces the current one's.
            if (generation != m_loadGeneration || channel != m_channel)
                return emit loaded();
            m_loading = false;
            if (result.ok()) {
                // The own id comes first: visible() on the messages below and the message area's
                // look both depend on it.
                m_ownId = result.value().ownId;
                m_users = result.value().users.value_or(RowList());
                m_shown = visible(result.value().messages);
                Console::print(QStringLiteral("Loaded %1 messages").arg(m_shown.size()));
                Console::print(
                    QStringLiteral("Community Users from Supabase: %1").arg(m_users.size()));
            }
            // Set only here, so the online count holds still between full loads although polls
            // replace m_users.
            m_userCount = m_users.size();
            rebuild();
            scrollSoon(100);
            // The early return above emits this too, so a reply gives its signal whether or not it
            // changed the screen.
            emit loaded();
        });
}

// Arms the next poll without waiting for the reply of this one. Two polls under way at once do not
// add a message twice, since each reply compares ids with the list as it stands when it arrives.
void CommunityScreen::scheduleRefresh()
{
    m_clock->after(kPollMs, this, [this] {
        refreshMessages();
        scheduleRefresh();
    });
}

void CommunityScreen::refreshMessages()
{
    // A poll during a load would be wasted, as the load brings the whole list. The timer goes on
    // regardless, so the next try comes one interval later.
    if (m_loading || !m_chatAvailable)
        return;
    const QString channel = m_channel;
    const int generation = m_loadGeneration;
    runAsync(
        this, [channel] { return fetch(channel); },
        [this, channel, generation](const AsyncResult<Fetched> &result) {
            // Leaving a channel and coming back makes the key equal again but raises the
            // generation, so both are compared. A reply without the member list is dropped as a
            // whole, messages included.
            if (!result.ok() || !result.value().users || channel != m_channel || m_loading
                || generation != m_loadGeneration)
                return emit loaded();
            // Read by the panels at their next rebuild: a poll remakes nothing on screen.
            m_users = *result.value().users;
            // New messages are those whose id is not shown yet; counting would let one
            // deletion hide one arrival.
            QSet<QString> shownIds;
            for (const Row &message : m_shown)
                shownIds.insert(message.value("id").toString());
            RowList added;
            // Going through visible() gives a poll the same partner filter as a load. New messages
            // are in time order among themselves and go after the shown ones, which are not sorted
            // again: with a and b shown, a reply of a, c, b, d leaves a, b, c, d.
            for (const Row &message : visible(result.value().messages)) {
                const QString id = message.value("id").toString();
                // A message without an id cannot be told from one already shown and would be added
                // again at each poll.
                if (id.isEmpty() || shownIds.contains(id))
                    continue;
                m_shown << message;
                added << message;
                // Also stops an id that occurs twice in the same reply.
                shownIds.insert(id);
            }
            if (added.isEmpty() || !m_messageArea)
                return emit loaded();
            // Only a reader already at the end follows the conversation down.
            const bool following = m_messageArea->isAtBottom();
            // Has to follow the isAtBottom reading: the new rows lengthen the conversation, and a
            // reader who was at the end no longer is.
            m_messageArea->appendMessages(added, m_clock->now());
            if (following)
                scrollSoon(300);
            emit loaded();
        });
}

// Copies the draft, channel, recipient and names into locals first, so the message goes out as it
// stood when the user sent it and the work function needs no member. The recipient stays empty
// outside the personal channel.
void CommunityScreen::sendMessage()
{
    const QString text = m_messageText;
    // Only the test trims; the text itself is sent with its spaces as typed.
    if (text.trimmed().isEmpty() || !m_chatAvailable)
        return;
    const QString channel = m_channel;
    const QString recipient
        = channel == kPersonal ? m_partner.value("user_id").toString() : QString();
    const QString organization = organizationName();
    const QString owner = ownerName();
    Clock *clock = m_clock;
    runAsync(
        this,
        [=] {
            return FirebaseCommunityService::sendMessage(
                text, channel, organization, owner, recipient, clock);
        },
        [this, channel, text](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok() || !result.value() || channel != m_channel)
                return emit loaded();
            // Text typed while the message was on its way is kept; only an unchanged draft is
            // cleared. This comes before rebuild(), which makes the new field from m_messageText.
            if (m_messageText == text)
                m_messageText.clear();
            // The copy carries the id the store took, so the next poll knows it is shown.
            m_shown << *result.value();
            rebuild();
            scrollSoon(300);
            emit loaded();
        });
}

// The message leaves the screen only after the store call has reported success. Its id is copied
// at once, so the row passed in may be gone by the time of the reply.
void CommunityScreen::deleteMessage(const Row &message)
{
    const QString id = message.value("id").toString();
    runAsync(
        this, [id] { return FirebaseCommunityService::deleteMessage(id); },
        [this, id](const AsyncResult<bool> &result) {
            if (!result.ok() || !result.value())
                return emit loaded();
            // Searches by id because the list may have changed since the request; if the id is no
            // longer there, nothing is removed. The break ends the loop before the index is used
            // on the shortened list.
            for (qsizetype i = 0; i < m_shown.size(); ++i)
                if (m_shown.at(i).value("id").toString() == id) {
                    m_shown.removeAt(i);
                    break;
                }
            rebuild();
            emit loaded();
        });
}

// The key is changed before both calls because both read it: rebuild() for the title, tabs and
// sidebar, loadData() for what to fetch. The new load also makes a poll still under way for the
// old channel void.
void CommunityScreen::setChannel(const QString &channel)
{
    m_channel = channel;
    rebuild();
    loadData();
}

// The partner has to be set before setChannel, whose load filters by it. It is kept while other
// channels are open, so coming back to the personal channel continues with the same person.
void CommunityScreen::startChat(const Row &user)
{
    m_partner = user;
    QString name = user.value("name").toString();
    // personalCard can hand over an entry with an empty name, so the note tries user_name next and
    // then the plain word "user".
    if (name.isEmpty())
        name = user.value("user_name").toString();
    if (name.isEmpty())
        name = QStringLiteral("user");
    MessageComponent::success(this, QStringLiteral("Chat started with ") + name, 2000);
    setChannel(kPersonal);
}

void CommunityScreen::goBack()
{
    if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
        navigator->pop();
}

void CommunityScreen::openCommunityProfile()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new CommunityProfileScreen);
}

// Looks up the message area when the timer fires, not when this is called: a rebuild in between
// replaces the area, and a captured pointer would still mean the old one.
void CommunityScreen::scrollSoon(int delayMs)
{
    m_clock->after(delayMs, this, [this] {
        if (m_messageArea)
            m_messageArea->scrollToBottom();
    });
}

// Copies the lists and names as they are now, so panels show later changes only after another
// rebuild. The callbacks capture this; they are held by panels inside the body, which is itself a
// child of the screen.
CommunityPanels::View CommunityScreen::view()
{
    CommunityPanels::View out;
    out.channel = m_channel;
    out.users = m_users;
    out.userCount = m_userCount;
    out.messagesToday = CommunityChatRules::countOn(m_shown, m_clock->now());
    out.organizationName = organizationName();
    out.ownerName = ownerName();
    out.joinChannel = [this](const QString &channel) { setChannel(channel); };
    out.startChat = [this](const Row &user) { startChat(user); };
    out.openProfile = [this] { openCommunityProfile(); };
    out.goBack = [this] { goBack(); };
    return out;
}

// The order of the tests is the rule: the notice about missing settings wins over the progress
// note, and that wins over the messages. loadData runs without the settings too, so the notice has
// to come first. The look is set before the rows are made, as it says which messages are own ones.
void CommunityScreen::showConversation()
{
    if (!m_messageArea)
        return;
    m_messageArea->setLook({m_ownId, ownerName(), m_channel});
    if (!m_chatAvailable)
        m_messageArea->showNotice(notSetUpText);
    else if (m_loading)
        m_messageArea->showLoading();
    else
        m_messageArea->showMessages(m_shown, m_clock->now());
}

// Replaces the whole body. The draft returns through m_messageText, but the cursor and the focus
// live only in the old field, so they are read before it is given up and put back at the end.
void CommunityScreen::rebuild()
{
    const bool typing = m_field && m_field->hasFocus();
    const int cursor = m_field ? m_field->cursorPosition() : -1;
    if (m_body) {
        // Deleted later: the click that led here may come from it.
        m_body->hide();
        m_body->deleteLater();
    }
    // The builders below set both again. Clearing them first keeps anything from reaching into the
    // body that is waiting to be deleted.
    m_messageArea = nullptr;
    m_field = nullptr;
    AppStyleSheet::setState(this, "communityMode", m_dark ? "dark" : "light");
    if (m_layout == Layout::Narrow) {
        m_body = mobileLayout();
    } else {
        m_body = new QWidget;
        auto *row = new QHBoxLayout(m_body);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        if (m_layout == Layout::Wide)
            row->addWidget(CommunityPanels::leftSidebar(view()));
        row->addWidget(mainContent(), 1);
        row->addWidget(CommunityPanels::rightSidebar(view(), m_layout == Layout::Wide));
    }
    m_body->setObjectName(QStringLiteral("communityBody"));
    layout()->addWidget(m_body);
    m_body->show();
    // The new message area has no content until this call fills it from the current state.
    showConversation();
    if (m_field && cursor >= 0)
        m_field->setCursorPosition(cursor);
    if (typing && m_field)
        m_field->setFocus();
}

// The conversation card of the Medium and Wide layouts. It sets m_messageArea here and m_field
// through messageInput; mobileLayout does both for Narrow.
QWidget *CommunityScreen::mainContent()
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("communityMainContent"));
    card->setProperty("look", "communityCard");
    auto *column = new QVBoxLayout(card);
    column->addWidget(topBar());
    m_messageArea = new CommunityMessageArea;
    m_messageArea->onDelete = [this](const Row &message) { deleteMessage(message); };
    column->addWidget(m_messageArea, 1);
    column->addWidget(messageInput());
    return card;
}

QWidget *CommunityScreen::topBar()
{
    const CommunityChatRules::Channel &channel = CommunityChatRules::channel(m_channel);
    auto *title = new GlyphLabel(QStringLiteral("#  ") + channel.title);
    title->setObjectName(QStringLiteral("communityChannelTitle"));
    title->setProperty("look", "communityInk");
    title->setProperty("bold", true);
    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("communitySearchField"));
    search->setPlaceholderText(QStringLiteral("Search messages..."));
    search->setText(m_searchText);
    connect(
        search, &QLineEdit::textEdited, this, [this](const QString &text) { m_searchText = text; });
    search->setVisible(m_channel != kPersonal);
    auto *dark = new QCheckBox(QStringLiteral("Dark"));
    dark->setObjectName(QStringLiteral("communityDarkMode"));
    // Done before connecting: with m_dark on, toggled would otherwise fire while the bar is being
    // built and call rebuild() from inside rebuild().
    dark->setChecked(m_dark);
    connect(dark, &QCheckBox::toggled, this, [this](bool on) {
        m_dark = on;
        rebuild();
    });
    auto *row = new QHBoxLayout;
    row->addWidget(title, 1);
    row->addWidget(search);
    const struct
    {
        const char *mark;
        const char *name;
    } tools[] {{"🔔", "Notifications"}, {"⋮", "More"}};
    for (const auto &[mark, name] : tools) {
        auto *button = new QToolButton;
        button->setText(QLatin1String(mark));
        button->setAccessibleName(QLatin1String(name));
        button->setAutoRaise(true);
        row->addWidget(button);
    }
    // The row holds the title, the search field and two buttons by now, so its count is 4 and the
    // box goes in at index 3, between the two buttons.
    row->insertWidget(row->count() - 1, dark);
    // Both forms of the tabs are built and the switch shows one of them, so crossing its limit
    // needs no rebuild.
    auto *wideTabs = channelTabs(false);
    auto *compactTabs = channelTabs(true);
    auto *bar = new WidthSwitch([=](bool compact) {
        AppStyleSheet::setState(title, "textSize",
            TypeScale::name(compact ? TypeScale::Size::Title : TypeScale::Size::Headline));
        // setFixedWidth sets the minimum and the maximum together, and the next line takes the
        // minimum back to 0. What remains is an upper limit: 240 in the wide form, none in
        // practice in the compact one.
        search->setFixedWidth(compact ? QWIDGETSIZE_MAX : 240);
        search->setMinimumWidth(0);
        wideTabs->setVisible(!compact);
        compactTabs->setVisible(compact);
    });
    bar->setObjectName(QStringLiteral("communityTopBar"));
    auto *column = new QVBoxLayout(bar);
    column->addLayout(row);
    column->addSpacing(20);
    column->addWidget(wideTabs);
    column->addWidget(compactTabs);
    return bar;
}

QWidget *CommunityScreen::channelTabs(bool compact)
{
    auto *tabs = new QWidget;
    tabs->setObjectName(
        compact ? QStringLiteral("communityCompactTabs") : QStringLiteral("communityWideTabs"));
    auto *rows = new QVBoxLayout(tabs);
    rows->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *row = nullptr;
    int index = 0;
    for (const CommunityChatRules::Channel &channel : CommunityChatRules::channels()) {
        // The first channel opens a row in both forms. The compact form opens a second one at the
        // third channel, so two tabs stand above and the rest below; the wide form keeps them all
        // in one row.
        if (!row || (compact && index == 2)) {
            row = new QHBoxLayout;
            rows->addLayout(row);
        }
        ++index;
        const bool selected = channel.key == m_channel;
        auto *tab
            = new QPushButton(channel.icon + "  " + (compact ? channel.shortLabel : channel.title));
        tab->setObjectName(QStringLiteral("communityTab_") + channel.key);
        tab->setFlat(!selected);
        tab->setProperty("look", "communityTab");
        tab->setProperty("chosen", selected);
        const QString key = channel.key;
        connect(tab, &QPushButton::clicked, this, [this, key] { setChannel(key); });
        row->addWidget(tab, 1);
    }
    return tabs;
}

QWidget *CommunityScreen::messageInput()
{
    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("communityAddButton"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(QStringLiteral("Attach"));
    add->setAccessibleName(add->toolTip());
    connect(add, &QToolButton::clicked, this,
        [this] { MessageComponent::info(this, QStringLiteral("Coming Soon")); });
    // Starts from the saved draft. textEdited fires for the user's typing but not for text set by
    // code, and keeps m_messageText current for the next rebuild.
    m_field = new QLineEdit(m_messageText);
    m_field->setObjectName(QStringLiteral("communityMessageField"));
    connect(m_field, &QLineEdit::textEdited, this,
        [this](const QString &text) { m_messageText = text; });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { sendMessage(); });
    m_field->setEnabled(m_chatAvailable);
    auto *send = new QPushButton;
    send->setObjectName(QStringLiteral("communitySendButton"));
    send->setEnabled(m_chatAvailable);
    send->setProperty("look", "communitySend");
    send->setAccessibleName(QStringLiteral("Send"));
    connect(send, &QPushButton::clicked, this, [this] { sendMessage(); });
    // A lambda cannot capture a member by itself, and capturing this would follow m_field to a
    // later field. The local copy ties the bar to the field it contains.
    QLineEdit *field = m_field;
    auto *bar = new WidthSwitch([add, field, send](bool compact) {
        add->setVisible(!compact);
        field->setPlaceholderText(compact
                ? QStringLiteral("Type a message...")
                : QStringLiteral("Share your thoughts with the community..."));
        send->setText(compact ? QStringLiteral("➤") : QStringLiteral("➤  Send"));
    });
    bar->setObjectName(QStringLiteral("communityInputBar"));
    auto *row = new QHBoxLayout(bar);
    row->addWidget(add);
    row->addWidget(m_field, 1);
    row->addWidget(send);
    return bar;
}

// The Narrow body: a bar with Back over three tabs that take the place of the sidebars. Like
// mainContent, it sets m_messageArea and, through messageInput, m_field, which the rest of
// rebuild() relies on.
QWidget *CommunityScreen::mobileLayout()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("communityMobileBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("look", "communityBar");
    auto *barRow = new QHBoxLayout(bar);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("communityBackButton"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(back->toolTip());
    back->setText(QStringLiteral("←"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { goBack(); });
    barRow->addWidget(back);
    auto *title = new GlyphLabel(QStringLiteral("Zamko Community"));
    title->setProperty("textSize", TypeScale::name(TypeScale::Size::Title));
    title->setProperty("bold", true);
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("communityNarrowTabs"));
    tabs->setDocumentMode(true);
    auto *chat = new QWidget;
    auto *chatColumn = new QVBoxLayout(chat);
    chatColumn->setContentsMargins(0, 0, 0, 0);
    m_messageArea = new CommunityMessageArea;
    m_messageArea->onDelete = [this](const Row &message) { deleteMessage(message); };
    chatColumn->addWidget(m_messageArea, 1);
    QWidget *input = messageInput();
    input->layout()->setContentsMargins(0, 4, 0, 4);
    chatColumn->addWidget(input);
    tabs->addTab(chat, QStringLiteral("💬 Chat"));
    tabs->addTab(CommunityPanels::activeUsersPanel(view()), QStringLiteral("👥 Users"));
    tabs->addTab(CommunityPanels::profilePanel(view()), QStringLiteral("👤 Profile"));
    // Restored before connecting: adding the first tab already emits currentChanged with 0, which
    // would overwrite m_narrowTab before it is read here.
    tabs->setCurrentIndex(m_narrowTab);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { m_narrowTab = index; });
    column->addWidget(tabs, 1);
    return page;
}

} // namespace torvane
