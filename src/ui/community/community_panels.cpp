#include "community_panels.h"

#include "ui/community/community_chat_rules.h"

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
    explicit ClickCard(std::function<void()> action)
        : m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

struct CardKind
{
    const char *objectName;
    const char *gradientFrom;
    const char *gradientTo;
    const char *initial;
    const char *fallbackName;
    const char *caption;
    const char *captionColour;
    const char *mark;
    bool redMark;
};

const CardKind kTeam {"communityTeamMember", "#10B981", "#059669", "T", "Team Member",
    "Team Member", "#10B981", "Online", false};
const CardKind kSupport {"communitySupportMember", "#EF4444", "#DC2626", "S", "Support Agent",
    "Support Agent", "#EF4444", "Available", true};
const CardKind kPartner {"communityPartner", "#667EEA", "#764BA2", "B", "Duroriro Partner",
    "Duroriro Partner", "#667EEA", "Active", false};
const CardKind kActive {"communityActiveUser", "#10B981", "#059669", "U", "Unknown User", "Online",
    "#10B981", "●", false};

QString text(bool dark)
{
    return dark ? QStringLiteral("#F1F5F9") : QStringLiteral("#0F172A");
}

QLabel *label(const QString &value, const QString &style, const char *name = nullptr)
{
    auto *out = new QLabel(value);
    out->setTextFormat(Qt::PlainText);
    out->setStyleSheet(style);
    if (name)
        out->setObjectName(QLatin1String(name));
    return out;
}

QLabel *avatar(const QString &letter, const char *from, const char *to, int size, bool round)
{
    QLabel *out = label(letter,
        QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);"
                       "color:white;font-weight:700;border-radius:%3px;")
            .arg(QLatin1String(from), QLatin1String(to))
            .arg(round ? size / 2 : size / 4),
        "communityMemberInitial");
    out->setFixedSize(size, size);
    out->setAlignment(Qt::AlignCenter);
    return out;
}

QString badgeStyle(bool red, bool dark)
{
    const char *ground = red ? (dark ? "#7F1D1D" : "#FEE2E2") : (dark ? "#064E3B" : "#DCFCE7");
    const char *ink = red ? (dark ? "#EF4444" : "#991B1B") : (dark ? "#10B981" : "#166534");
    return QStringLiteral(
        "background:%1;color:%2;border-radius:8px;padding:2px 8px;font-size:11px;")
        .arg(QLatin1String(ground), QLatin1String(ink));
}

QWidget *memberCard(const View &view, const Row &user, const CardKind &kind)
{
    auto *card = new ClickCard(view.openProfile);
    card->setObjectName(QLatin1String(kind.objectName));
    const QString name = user.value("name", QLatin1String(kind.fallbackName)).toString();
    auto *row = new QHBoxLayout(card);
    row->addWidget(avatar(CommunityChatRules::initial(name, QLatin1String(kind.initial)),
        kind.gradientFrom, kind.gradientTo, 36, true));
    auto *names = new QVBoxLayout;
    names->addWidget(
        label(name, "font-weight:600;color:" + text(view.dark), "communityMemberName"));
    names->addWidget(label(QLatin1String(kind.caption),
        QStringLiteral("font-size:11px;color:%1;").arg(QLatin1String(kind.captionColour))));
    row->addLayout(names, 1);
    row->addWidget(label(QLatin1String(kind.mark),
        kind.objectName == kActive.objectName ? QStringLiteral("color:#10B981;")
                                              : badgeStyle(kind.redMark, view.dark)));
    return card;
}

QWidget *personalCard(const View &view, const Row &user)
{
    // The record as the personal panel keeps it, with a stand-in for every missing key.
    const QString name = user.value("name", QStringLiteral("Unknown User")).toString();
    Row entry {{"user_id", user.value("user_id").toString()}, {"name", name},
        {"user_name", user.value("user_name", name).toString()},
        {"organization_name", user.value("organization_name").toString()},
        {"email", user.value("email").toString()}, {"phone", user.value("phone").toString()}};
    auto *card = new ClickCard([view, entry] { view.startChat(entry); });
    card->setObjectName(QStringLiteral("communityPersonalUser"));
    auto *row = new QHBoxLayout(card);
    const QString shown = name.isEmpty() ? entry.value("user_name").toString() : name;
    row->addWidget(avatar(CommunityChatRules::initial(shown, "U"), "#667EEA", "#764BA2", 36, true));
    auto *names = new QVBoxLayout;
    names->addWidget(
        label(shown, "font-weight:600;color:" + text(view.dark), "communityMemberName"));
    if (!entry.value("email").toString().isEmpty())
        names->addWidget(label(entry.value("email").toString(), "font-size:11px;color:#64748B;"));
    names->addWidget(label(QStringLiteral("Tap to start chat"), "font-size:11px;color:#10B981;"));
    row->addLayout(names, 1);
    auto *chat = new QToolButton;
    chat->setText(QStringLiteral("💬"));
    chat->setAutoRaise(true);
    QObject::connect(chat, &QToolButton::clicked, card, [view, entry] { view.startChat(entry); });
    row->addWidget(chat);
    return card;
}

QWidget *sectionHeader(const View &view, const QString &title, const QString &icon)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 8, 0, 4);
    row->addWidget(label(icon + "  " + title,
        "font-size:13px;font-weight:600;color:" + text(view.dark), "communitySectionTitle"));
    row->addStretch();
    auto *add = new QToolButton;
    add->setText(QStringLiteral("+"));
    add->setToolTip(QStringLiteral("Add"));
    add->setAutoRaise(true);
    row->addWidget(add);
    return header;
}

struct ChannelPanel
{
    const char *channel;
    const char *sectionTitle;
    const char *sectionIcon;
    const char *joinLabel;
    const char *joinColour;
    const char *listTitle;
    const char *listIcon;
    const char *emptyText;
    const CardKind *card;
};

const ChannelPanel kPanels[] {
    {"zamko_team", "Team Chat", "👥", "Join Team Chat", "#10B981", "Team Members", "👤",
        "No team members online", &kTeam},
    {"zamko_support", "Support Chat", "🎧", "Get Support", "#EF4444", "Support Team", "👥",
        "No support team members online", &kSupport},
    {"zamko_redodivu", "Duroriro Chat", "🏢", "Join Duroriro Chat", "#667EEA", "Duroriro Partners",
        "🤝", "No business partners online", &kPartner},
};

void addChannelPanel(QVBoxLayout *column, const View &view)
{
    if (view.channel == QLatin1String("personal_chat")) {
        column->addWidget(sectionHeader(view, QStringLiteral("Choose User to Chat"), "👤"));
        for (const Row &user : view.users)
            column->addWidget(personalCard(view, user));
        if (view.users.isEmpty())
            column->addWidget(
                CommunityPanels::emptyState(QStringLiteral("No users available"), "👤", view.dark));
        return;
    }
    const ChannelPanel *panel = &kPanels[0];
    for (const ChannelPanel &one : kPanels)
        if (view.channel == QLatin1String(one.channel))
            panel = &one;
    column->addWidget(sectionHeader(view, panel->sectionTitle, panel->sectionIcon));
    auto *join = new QPushButton(QStringLiteral("💬  ") + panel->joinLabel);
    join->setObjectName(QStringLiteral("communityJoinButton"));
    join->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;padding:8px;")
                            .arg(QLatin1String(panel->joinColour)));
    const QString key = QLatin1String(panel->channel);
    QObject::connect(join, &QPushButton::clicked, join, [view, key] { view.joinChannel(key); });
    column->addWidget(join);
    column->addSpacing(12);
    column->addWidget(sectionHeader(view, panel->listTitle, panel->listIcon));
    for (const Row &user : view.users)
        column->addWidget(memberCard(view, user, *panel->card));
    if (view.users.isEmpty())
        column->addWidget(
            CommunityPanels::emptyState(panel->emptyText, panel->listIcon, view.dark));
}

QWidget *card(const View &view, const char *name, int width = 0)
{
    auto *frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    if (width)
        frame->setFixedWidth(width);
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:16px;}")
                             .arg(QLatin1String(name), view.dark ? "#1E293B" : "#FFFFFF"));
    return frame;
}

QScrollArea *scrolling(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget {"
                                         "background: transparent; }"));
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
    back->setText(QStringLiteral("←"));
    back->setAutoRaise(true);
    QObject::connect(back, &QToolButton::clicked, bar, [view] { view.goBack(); });
    row->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(QStringLiteral("Zamko Community"),
        "font-size:18px;font-weight:700;color:" + text(view.dark)));
    titles->addWidget(label(CommunityChatRules::compactCount(view.userCount) + " online",
        QStringLiteral("font-size:12px;color:#10B981;"), "communityOnlineCount"));
    row->addLayout(titles, 1);
    return bar;
}

QWidget *ownProfileCard(const View &view)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("communityOwnProfile"));
    auto *row = new QHBoxLayout(box);
    row->addWidget(
        avatar(CommunityChatRules::initial(view.ownerName, "U"), "#10B981", "#059669", 40, true));
    auto *names = new QVBoxLayout;
    names->addWidget(
        label(view.ownerName, "font-weight:600;color:" + text(view.dark), "communityOwnerName"));
    names->addWidget(label(view.organizationName, QStringLiteral("font-size:12px;color:#64748B;"),
        "communityOrganizationName"));
    row->addLayout(names, 1);
    auto *profile = new QToolButton;
    profile->setObjectName(QStringLiteral("communityProfileButton"));
    profile->setText(QStringLiteral("👤"));
    profile->setToolTip(QStringLiteral("Profile"));
    profile->setAutoRaise(true);
    QObject::connect(profile, &QToolButton::clicked, box, [view] { view.openProfile(); });
    row->addWidget(profile);
    auto *settings = new QToolButton;
    settings->setText(QStringLiteral("⚙"));
    settings->setToolTip(QStringLiteral("Settings"));
    settings->setAutoRaise(true);
    row->addWidget(settings);
    return box;
}

QWidget *statRow(const View &view, const QString &name, const QString &value, bool sample = false)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->addWidget(label(name, QStringLiteral("color:#64748B;")));
    line->addStretch();
    if (sample)
        line->addWidget(CommunityPanels::sampleMark());
    QLabel *shown = label(value, "font-weight:600;color:" + text(view.dark));
    shown->setObjectName(QStringLiteral("communityStat_") + QString(name).remove(u' '));
    line->addWidget(shown);
    return row;
}

} // namespace

QLabel *CommunityPanels::sampleMark()
{
    QLabel *mark = label(QStringLiteral("Sample"),
        QStringLiteral("color:#6D4C41;background:#FFECB3;border-radius:6px;padding:1px 6px;"
                       "font-size:10px;font-weight:700;"),
        "communitySample");
    mark->setToolTip(QStringLiteral("An example figure, not this community's own"));
    return mark;
}

QWidget *CommunityPanels::emptyState(const QString &message, const QString &icon, bool dark)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("communityEmptyState"));
    auto *column = new QVBoxLayout(box);
    QLabel *mark = label(icon, QStringLiteral("font-size:28px;"));
    mark->setAlignment(Qt::AlignCenter);
    QLabel *line = label(message, QStringLiteral("color:%1;").arg(dark ? "#94A3B8" : "#64748B"),
        "communityEmptyText");
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(mark);
    column->addWidget(line);
    return box;
}

QWidget *CommunityPanels::leftSidebar(const View &view)
{
    QWidget *sidebar = card(view, "communityLeftSidebar", 320);
    auto *column = new QVBoxLayout(sidebar);
    column->addWidget(header(view));
    auto *panel = new QWidget;
    auto *panelColumn = new QVBoxLayout(panel);
    addChannelPanel(panelColumn, view);
    panelColumn->addStretch();
    column->addWidget(scrolling(panel), 1);
    column->addWidget(ownProfileCard(view));
    return sidebar;
}

QWidget *CommunityPanels::communityStats(const View &view, bool isDesktop)
{
    QWidget *stats = card(view, "communityStats");
    auto *column = new QVBoxLayout(stats);
    column->setSpacing(isDesktop ? 8 : 4);
    column->addWidget(label(QStringLiteral("📊  Community Stats"),
        QStringLiteral("font-weight:700;font-size:%1px;color:%2;")
            .arg(isDesktop ? 16 : 14)
            .arg(text(view.dark))));
    column->addWidget(
        statRow(view, QStringLiteral("Total Members"), QString::number(view.users.size())));
    // The community has no projects to count: the figure is an example.
    column->addWidget(
        statRow(view, QStringLiteral("Active Projects"), QStringLiteral("1"), /*sample=*/true));
    column->addWidget(
        statRow(view, QStringLiteral("Messages Today"), QString::number(view.messagesToday)));
    return stats;
}

QWidget *CommunityPanels::rightSidebar(const View &view, bool isDesktop)
{
    QWidget *sidebar = card(view, "communityRightSidebar", isDesktop ? 320 : 280);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const QString size = isDesktop ? "18px" : "16px";
    column->addWidget(label(QStringLiteral("👥  Active Now (%1)").arg(view.users.size()),
        "font-weight:700;font-size:" + size + ";color:" + text(view.dark), "communityActiveNow"));
    for (const Row &user : view.users)
        column->addWidget(memberCard(view, user, kActive));
    if (view.users.isEmpty())
        column->addWidget(emptyState(QStringLiteral("No active users"), "👥", view.dark));
    column->addWidget(label(QStringLiteral("📈  Trending"),
        "font-weight:700;font-size:" + size + ";color:" + text(view.dark)));
    column->addWidget(emptyState(QStringLiteral("No trending topics"), "📈", view.dark));
    column->addWidget(communityStats(view, isDesktop));
    column->addStretch();
    auto *outer = new QVBoxLayout(sidebar);
    outer->addWidget(scrolling(content));
    return sidebar;
}

QWidget *CommunityPanels::activeUsersPanel(const View &view)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("communityUsersTab"));
    auto *column = new QVBoxLayout(content);
    column->addWidget(label(QStringLiteral("Active Users (%1)").arg(view.users.size()),
        "font-weight:700;font-size:16px;color:" + text(view.dark), "communityActiveUsersTitle"));
    for (const Row &user : view.users)
        column->addWidget(memberCard(view, user, kActive));
    if (view.users.isEmpty())
        column->addWidget(emptyState(QStringLiteral("No active users"), "👥", view.dark));
    column->addStretch();
    return scrolling(content);
}

QWidget *CommunityPanels::profilePanel(const View &view)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("communityProfileTab"));
    auto *column = new QVBoxLayout(content);
    QWidget *profile = card(view, "communityMobileProfile");
    auto *inner = new QVBoxLayout(profile);
    QLabel *initial
        = avatar(CommunityChatRules::initial(view.ownerName, "U"), "#10B981", "#059669", 72, false);
    inner->addWidget(initial, 0, Qt::AlignHCenter);
    QLabel *owner = label(view.ownerName, "font-size:20px;font-weight:700;color:" + text(view.dark),
        "communityOwnerName");
    owner->setAlignment(Qt::AlignCenter);
    inner->addWidget(owner);
    QLabel *organization = label(
        view.organizationName, QStringLiteral("color:#64748B;"), "communityOrganizationName");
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
