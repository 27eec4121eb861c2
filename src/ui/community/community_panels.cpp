/*
 * Builds the widget trees that surround the conversation, each from one View snapshot. Small
 * helpers make labels, avatars and cards and tag them with dynamic properties such as look and
 * hue, which the application's style sheet matches; the sidebar and tab builders then stack these
 * pieces in layouts. Clicks leave through the View's callbacks, and the handlers hold copies, so
 * the caller's View may go away after the call. Nothing here updates a finished panel: new data
 * shows only when the caller builds it again. The returned widgets have no parent, so the caller
 * has to place them in a layout.
 */
#include "community_panels.h"

#include "ui/community/community_chat_rules.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/type_scale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using View = CommunityPanels::View;

// A card that runs its action when clicked anywhere on it.
class ClickCard : public QFrame
{
public:
    // An empty action is allowed: the card then ignores clicks.
    explicit ClickCard(std::function<void()> action)
        : m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the rect test lets a user cancel a click by dragging off the card. The last test
        // matters because calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

// `hue` is the card's colour family in the sheet: "green", "red" or "violet".
struct CardKind
{
    const char *objectName;
    const char *hue;
    // Handed to CommunityChatRules::initial beside the name when the avatar's letter is chosen.
    const char *initial;
    // Used only when the row has no name key; a name that is present but empty stays empty.
    const char *fallbackName;
    const char *caption;
    // Plain coloured text on a kActive card, a status badge on the other kinds.
    const char *mark;
    // Picks a red badge over a green one. Not read for kActive, whose mark memberCard sets to
    // green itself.
    bool redMark;
};

const CardKind kTeam {
    "communityTeamMember", "green", "T", "Team Member", "Team Member", "Online", false};
const CardKind kSupport {
    "communitySupportMember", "red", "S", "Support Agent", "Support Agent", "Available", true};
const CardKind kPartner {
    "communityPartner", "violet", "B", "Duroriro Partner", "Duroriro Partner", "Active", false};
const CardKind kActive {"communityActiveUser", "green", "U", "Unknown User", "Online", "●", false};

// `look` is one of the community looks of the application's sheet.
QLabel *label(const QString &value, const char *look, const char *name = nullptr)
{
    auto *out = new GlyphLabel(value);
    // QLabel guesses the format by default; plain text keeps a name or email that contains markup
    // from being drawn as rich text.
    out->setTextFormat(Qt::PlainText);
    out->setProperty("look", look);
    if (name)
        out->setObjectName(QLatin1String(name));
    return out;
}

// Returns the label it was given, so calls can nest around label() inside an addWidget call. The
// bold property is written in both cases: false is stored as false, not left unset.
QLabel *communitySized(QLabel *label, TypeScale::Size size, bool bold = true)
{
    label->setProperty("textSize", TypeScale::name(size));
    label->setProperty("bold", bold);
    return label;
}

// Sets the weight only and leaves textSize unset, unlike communitySized.
QLabel *communityStrong(QLabel *label)
{
    label->setProperty("bold", true);
    return label;
}

QLabel *hued(const QString &value, const char *hue, TypeScale::Size size)
{
    QLabel *out = communitySized(label(value, "communityHue"), size, false);
    out->setProperty("hue", hue);
    return out;
}

// Square avatars round their corners by a quarter of the side.
QLabel *avatar(const QString &letter, const char *hue, int size, bool round)
{
    QLabel *out = label(letter, "communityAvatar", "communityMemberInitial");
    out->setProperty("hue", hue);
    // Integer division: a round avatar of side 36 gets corner 18, half its side and so a circle,
    // while a square one of side 72 also gets 18, a quarter of its side.
    out->setProperty("corner", QString::number(round ? size / 2 : size / 4));
    out->setFixedSize(size, size);
    out->setAlignment(Qt::AlignCenter);
    return out;
}

QLabel *statusBadge(const QString &value, bool red)
{
    QLabel *out = label(value, "communityStatus");
    out->setProperty("hue", red ? "red" : "green");
    return out;
}

// One member as an avatar, a name over a caption, and a mark at the right, all varied by kind. The
// card copies the callback out of the View and the row is read only while building, so neither has
// to outlive this call.
QWidget *memberCard(const View &view, const Row &user, const CardKind &kind)
{
    auto *card = new ClickCard(view.openProfile);
    card->setObjectName(QLatin1String(kind.objectName));
    const QString name = user.value("name", QLatin1String(kind.fallbackName)).toString();
    auto *row = new QHBoxLayout(card);
    row->addWidget(
        avatar(CommunityChatRules::initial(name, QLatin1String(kind.initial)), kind.hue, 36, true));
    auto *names = new QVBoxLayout;
    names->addWidget(communityStrong(label(name, "communityInk", "communityMemberName")));
    names->addWidget(hued(QLatin1String(kind.caption), kind.hue, TypeScale::Size::Caption));
    // The stretch gives the names all the spare width and so pushes the mark to the right edge.
    row->addLayout(names, 1);
    // Compares the two pointers, not the text. It holds for kActive because callers pass that very
    // object by reference; a separate CardKind with an equal name would not be sure to match.
    if (kind.objectName == kActive.objectName) {
        QLabel *mark = label(QLatin1String(kind.mark), "communityHue");
        mark->setProperty("hue", "green");
        row->addWidget(mark);
    } else {
        row->addWidget(statusBadge(QLatin1String(kind.mark), kind.redMark));
    }
    return card;
}

// One person in the personal channel's list. Both click handlers capture the normalised entry by
// value instead of the raw row, so startChat gets the same six keys, each as a string, whatever
// the row held.
QWidget *personalCard(const View &view, const Row &user)
{
    // The record as the personal panel keeps it, with a stand-in for every missing key.
    const QString name = user.value("name", QStringLiteral("Unknown User")).toString();
    // user_name falls back to the name resolved above: a row with neither key gets "Unknown User"
    // for both. The other keys fall back to an empty string.
    Row entry {{"user_id", user.value("user_id").toString()}, {"name", name},
        {"user_name", user.value("user_name", name).toString()},
        {"organization_name", user.value("organization_name").toString()},
        {"email", user.value("email").toString()}, {"phone", user.value("phone").toString()}};
    auto *card = new ClickCard([view, entry] { view.startChat(entry); });
    card->setObjectName(QStringLiteral("communityPersonalUser"));
    auto *row = new QHBoxLayout(card);
    // The default above covers only a missing name key. A row with name "" and user_name "ana"
    // keeps its empty name in the entry but shows "ana" in the avatar and the label.
    const QString shown = name.isEmpty() ? entry.value("user_name").toString() : name;
    row->addWidget(avatar(CommunityChatRules::initial(shown, "U"), "violet", 36, true));
    auto *names = new QVBoxLayout;
    names->addWidget(communityStrong(label(shown, "communityInk", "communityMemberName")));
    // Without an email the line is left out, not added blank, so the hint below moves up under the
    // name.
    if (!entry.value("email").toString().isEmpty())
        names->addWidget(communitySized(label(entry.value("email").toString(), "communityMuted"),
            TypeScale::Size::Caption, false));
    names->addWidget(hued(QStringLiteral("Tap to start chat"), "green", TypeScale::Size::Caption));
    row->addLayout(names, 1);
    auto *chat = new QToolButton;
    chat->setText(QStringLiteral("💬"));
    chat->setAccessibleName(QStringLiteral("Chat with ") + shown);
    chat->setAutoRaise(true);
    // The button takes its own mouse events, so a click on it does not reach the card's release
    // handler. It needs this connection to start the chat, and the chat starts once.
    QObject::connect(chat, &QToolButton::clicked, card, [view, entry] { view.startChat(entry); });
    row->addWidget(chat);
    return card;
}

QWidget *sectionHeader(const QString &title, const QString &icon)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 8, 0, 4);
    row->addWidget(
        communitySized(label(icon + "  " + title, "communityInk", "communitySectionTitle"),
            TypeScale::Size::Body));
    row->addStretch();
    auto *add = new QToolButton;
    add->setText(QStringLiteral("+"));
    add->setToolTip(QStringLiteral("Add"));
    add->setAccessibleName(add->toolTip());
    add->setAutoRaise(true);
    row->addWidget(add);
    return header;
}

// The fixed texts and colours of one channel's panel. The character pointers refer to string
// literals and the card pointer to one of the constants above, so an entry owns nothing and stays
// valid for the whole run.
struct ChannelPanel
{
    // Compared with View::channel and handed to joinChannel, so it has to equal the channel's key
    // exactly.
    const char *channel;
    const char *sectionTitle;
    const char *sectionIcon;
    const char *joinLabel;
    const char *joinHue;
    const char *listTitle;
    // Drawn in the list's header and again in its empty state.
    const char *listIcon;
    const char *emptyText;
    const CardKind *card;
};

// The personal channel has no entry, as addChannelPanel deals with it before searching here. The
// first entry doubles as the default, so its place matters.
const ChannelPanel kPanels[] {
    {"zamko_team", "Team Chat", "👥", "Join Team Chat", "green", "Team Members", "👤",
        "No team members online", &kTeam},
    {"zamko_support", "Support Chat", "🎧", "Get Support", "red", "Support Team", "👥",
        "No support team members online", &kSupport},
    {"zamko_redodivu", "Duroriro Chat", "🏢", "Join Duroriro Chat", "violet", "Duroriro Partners",
        "🤝", "No business partners online", &kPartner},
};

// Fills the scrolling middle of the left sidebar. The personal channel gets a list of people to
// write to and returns early; other channels get a header, a join button and member cards as their
// table entry says. In both branches the empty state is added only when the loop before it had no
// users to show.
void addChannelPanel(QVBoxLayout *column, const View &view)
{
    if (view.channel == QLatin1String("personal_chat")) {
        column->addWidget(sectionHeader(QStringLiteral("Choose User to Chat"), "👤"));
        for (const Row &user : view.users)
            column->addWidget(personalCard(view, user));
        if (view.users.isEmpty())
            column->addWidget(
                CommunityPanels::emptyState(QStringLiteral("No users available"), "👤"));
        return;
    }
    // Starting at the first entry means that a channel key missing from the table still gets a
    // full panel, and that the pointer is never null below.
    const ChannelPanel *panel = &kPanels[0];
    for (const ChannelPanel &one : kPanels)
        if (view.channel == QLatin1String(one.channel))
            panel = &one;
    column->addWidget(sectionHeader(panel->sectionTitle, panel->sectionIcon));
    auto *join = new QPushButton(QStringLiteral("💬  ") + panel->joinLabel);
    join->setObjectName(QStringLiteral("communityJoinButton"));
    join->setProperty("look", "communityJoin");
    join->setProperty("hue", panel->joinHue);
    const QString key = QLatin1String(panel->channel);
    // The handler holds the table's key, not view.channel, so under the default entry it joins
    // zamko_team. CommunityScreen binds joinChannel to setChannel, so a click for the channel
    // already open loads it again.
    QObject::connect(join, &QPushButton::clicked, join, [view, key] { view.joinChannel(key); });
    column->addWidget(join);
    column->addSpacing(12);
    column->addWidget(sectionHeader(panel->listTitle, panel->listIcon));
    for (const Row &user : view.users)
        column->addWidget(memberCard(view, user, *panel->card));
    if (view.users.isEmpty())
        column->addWidget(CommunityPanels::emptyState(panel->emptyText, panel->listIcon));
}

QWidget *card(const char *name, int width = 0)
{
    auto *frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    // Zero means no fixed width: the surrounding layout decides, as it does for the statistics
    // card and the narrow profile card.
    if (width)
        frame->setFixedWidth(width);
    frame->setProperty("look", "communityCard");
    return frame;
}

// Callers give the content its layout before calling this, since a widget whose layout arrives
// after setWidget may stay invisible. The scroll area owns the content from then on.
QScrollArea *scrolling(QWidget *content)
{
    auto *scroll = new QScrollArea;
    // Lets the content follow the viewport's width. With the horizontal bar switched off, content
    // that kept its own width could be cut at the right with no way to reach it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setProperty("look", "clearScroll");
    scroll->setWidget(content);
    return scroll;
}

QWidget *header(const View &view)
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("communityBackButton"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(back->toolTip());
    back->setText(QStringLiteral("←"));
    back->setAutoRaise(true);
    QObject::connect(back, &QToolButton::clicked, bar, [view] { view.goBack(); });
    row->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->addWidget(communitySized(
        label(QStringLiteral("Zamko Community"), "communityInk"), TypeScale::Size::Title));
    // Uses userCount, not the length of users: the caller may replace the list between full loads
    // while this figure holds still.
    QLabel *online = hued(CommunityChatRules::compactCount(view.userCount) + " online", "green",
        TypeScale::Size::Small);
    online->setObjectName(QStringLiteral("communityOnlineCount"));
    titles->addWidget(online);
    row->addLayout(titles, 1);
    return bar;
}

QWidget *ownProfileCard(const View &view)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("communityOwnProfile"));
    auto *row = new QHBoxLayout(box);
    row->addWidget(avatar(CommunityChatRules::initial(view.ownerName, "U"), "green", 40, true));
    auto *names = new QVBoxLayout;
    names->addWidget(communityStrong(label(view.ownerName, "communityInk", "communityOwnerName")));
    names->addWidget(
        communitySized(label(view.organizationName, "communityMuted", "communityOrganizationName"),
            TypeScale::Size::Small, false));
    row->addLayout(names, 1);
    auto *profile = new QToolButton;
    profile->setObjectName(QStringLiteral("communityProfileButton"));
    profile->setText(QStringLiteral("👤"));
    profile->setToolTip(QStringLiteral("Profile"));
    profile->setAccessibleName(profile->toolTip());
    profile->setAutoRaise(true);
    QObject::connect(profile, &QToolButton::clicked, box, [view] { view.openProfile(); });
    row->addWidget(profile);
    auto *settings = new QToolButton;
    settings->setText(QStringLiteral("⚙"));
    settings->setToolTip(QStringLiteral("Settings"));
    settings->setAccessibleName(settings->toolTip());
    settings->setAutoRaise(true);
    row->addWidget(settings);
    return box;
}

// The value's object name is the row's name without its spaces, so "Messages Today" becomes
// communityStat_MessagesToday. Renaming a row therefore also changes the name by which its value
// is found.
QWidget *statRow(const QString &name, const QString &value, bool sample = false)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->addWidget(label(name, "communityMuted"));
    line->addStretch();
    if (sample)
        line->addWidget(CommunityPanels::sampleMark());
    QLabel *shown = communityStrong(label(value, "communityInk"));
    shown->setObjectName(QStringLiteral("communityStat_") + QString(name).remove(u' '));
    line->addWidget(shown);
    return row;
}

} // namespace

// Also used by the profile screen for its own example figures. Each call makes a new label without
// a parent.
QLabel *CommunityPanels::sampleMark()
{
    QLabel *mark = label(QStringLiteral("Sample"), "communitySample", "communitySample");
    mark->setToolTip(QStringLiteral("An example figure, not this community's own"));
    return mark;
}

QWidget *CommunityPanels::emptyState(const QString &message, const QString &icon)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("communityEmptyState"));
    auto *column = new QVBoxLayout(box);
    QLabel *mark = new GlyphLabel(icon);
    mark->setProperty("textSize", TypeScale::name(TypeScale::Size::Display));
    mark->setAlignment(Qt::AlignCenter);
    QLabel *line = label(message, "communityEmpty", "communityEmptyText");
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(mark);
    column->addWidget(line);
    return box;
}

// Only the channel panel scrolls. It takes the stretch, while the header and the own profile card
// keep their heights above and below it, in view however long the member list grows.
QWidget *CommunityPanels::leftSidebar(const View &view)
{
    QWidget *sidebar = card("communityLeftSidebar", 320);
    auto *column = new QVBoxLayout(sidebar);
    column->addWidget(header(view));
    auto *panel = new QWidget;
    auto *panelColumn = new QVBoxLayout(panel);
    addChannelPanel(panelColumn, view);
    // Takes up the height left under a short list, so the cards stay together at the top.
    panelColumn->addStretch();
    column->addWidget(scrolling(panel), 1);
    column->addWidget(ownProfileCard(view));
    return sidebar;
}

// Shared by the right sidebar and the narrow Profile tab; isDesktop changes only the row spacing
// and the title's size.
QWidget *CommunityPanels::communityStats(const View &view, bool isDesktop)
{
    QWidget *stats = card("communityStats");
    auto *column = new QVBoxLayout(stats);
    column->setSpacing(isDesktop ? 8 : 4);
    column->addWidget(communitySized(label(QStringLiteral("📊  Community Stats"), "communityInk"),
        isDesktop ? TypeScale::Size::Subtitle : TypeScale::Size::Body));
    // Counts the list itself, while the header's online figure comes from userCount. After a poll
    // brings a thirteenth member, a rebuild shows 13 here and 12 in the header until the next full
    // load.
    column->addWidget(statRow(QStringLiteral("Total Members"), QString::number(view.users.size())));
    // The community has no projects to count: the figure is an example.
    column->addWidget(
        statRow(QStringLiteral("Active Projects"), QStringLiteral("1"), /*sample=*/true));
    column->addWidget(
        statRow(QStringLiteral("Messages Today"), QString::number(view.messagesToday)));
    return stats;
}

// CommunityScreen passes isDesktop as true only in its Wide layout, which gives 320 instead of 280
// and larger titles. The members, the topics and the statistics scroll as one column inside the
// fixed card.
QWidget *CommunityPanels::rightSidebar(const View &view, bool isDesktop)
{
    QWidget *sidebar = card("communityRightSidebar", isDesktop ? 320 : 280);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const TypeScale::Size size = isDesktop ? TypeScale::Size::Title : TypeScale::Size::Subtitle;
    column->addWidget(
        communitySized(label(QStringLiteral("👥  Active Now (%1)").arg(view.users.size()),
                           "communityInk", "communityActiveNow"),
            size));
    for (const Row &user : view.users)
        column->addWidget(memberCard(view, user, kActive));
    if (view.users.isEmpty())
        column->addWidget(emptyState(QStringLiteral("No active users"), "👥"));
    column->addWidget(communitySized(label(QStringLiteral("📈  Trending"), "communityInk"), size));
    column->addWidget(emptyState(QStringLiteral("No trending topics"), "📈"));
    column->addWidget(communityStats(view, isDesktop));
    column->addStretch();
    auto *outer = new QVBoxLayout(sidebar);
    outer->addWidget(scrolling(content));
    return sidebar;
}

// The narrow layout's counterpart of the "Active Now" list, with the same kActive cards. The
// object name sits on the content, not on the returned scroll area, so a search for
// communityUsersTab finds the inner widget; profilePanel does the same.
QWidget *CommunityPanels::activeUsersPanel(const View &view)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("communityUsersTab"));
    auto *column = new QVBoxLayout(content);
    column->addWidget(
        communitySized(label(QStringLiteral("Active Users (%1)").arg(view.users.size()),
                           "communityInk", "communityActiveUsersTitle"),
            TypeScale::Size::Subtitle));
    for (const Row &user : view.users)
        column->addWidget(memberCard(view, user, kActive));
    if (view.users.isEmpty())
        column->addWidget(emptyState(QStringLiteral("No active users"), "👥"));
    column->addStretch();
    return scrolling(content);
}

// Puts the owner's names and the statistics on one page, because the narrow layout builds neither
// sidebar.
QWidget *CommunityPanels::profilePanel(const View &view)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("communityProfileTab"));
    auto *column = new QVBoxLayout(content);
    QWidget *profile = card("communityMobileProfile");
    auto *inner = new QVBoxLayout(profile);
    QLabel *initial = avatar(CommunityChatRules::initial(view.ownerName, "U"), "green", 72, false);
    inner->addWidget(initial, 0, Qt::AlignHCenter);
    QLabel *owner = communitySized(
        label(view.ownerName, "communityInk", "communityOwnerName"), TypeScale::Size::Headline);
    owner->setAlignment(Qt::AlignCenter);
    inner->addWidget(owner);
    QLabel *organization
        = label(view.organizationName, "communityMuted", "communityOrganizationName");
    organization->setAlignment(Qt::AlignCenter);
    inner->addWidget(organization);
    auto *actions = new QHBoxLayout;
    const struct
    {
        const char *icon;
        const char *name;
    } buttons[] {{"👤", "Profile"}, {"⚙", "Settings"}, {"🔔", "Alerts"}};
    for (const auto &[icon, name] : buttons) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("communityMobile") + QLatin1String(name));
        button->setText(QLatin1String(icon) + QStringLiteral("\n") + QLatin1String(name));
        button->setAutoRaise(true);
        // Wrapping both sides compares the text; two bare character pointers would compare
        // addresses, which equal literals need not share.
        if (QLatin1String(name) == QLatin1String("Profile"))
            QObject::connect(button, &QToolButton::clicked, button, [view] { view.openProfile(); });
        actions->addWidget(button);
    }
    inner->addLayout(actions);
    column->addWidget(profile);
    column->addWidget(communityStats(view, false));
    column->addStretch();
    return scrolling(content);
}

} // namespace torvane
