/*
 * Shows the open organization's community page as one column that the constructor builds once;
 * later changes only put new text into the labels kept in members. Two flows fill them: showNames
 * runs at the start and again at each OrganizationState change, while countSentMessages runs once,
 * reads the channels asynchronously and then writes the sent count. Both write to labels made
 * earlier in the constructor, so they are called at its end.
 */
#include "community_profile_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/community/firebase_community_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/community/community_chat_rules.h"
#include "ui/community/community_panels.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The label starts without text; the constructor or showNames sets it afterwards.
QLabel *profileLabel(const char *look, const char *name = nullptr)
{
    auto *label = new GlyphLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("look", look);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// valueLabel, when given, receives the label that shows the value so the caller can rewrite it
// later. The row owns that label through its layout, so the pointer lasts only as long as the row.
QWidget *profileStatRow(
    const QString &name, const QString &value, QLabel **valueLabel = nullptr, bool sample = false)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    auto *label = new GlyphLabel(name);
    label->setProperty("look", "communityMuted");
    auto *shown = new GlyphLabel(value);
    // remove() edits in place, hence the copy: "Messages Sent" gives
    // communityProfileStat_MessagesSent.
    shown->setObjectName(QStringLiteral("communityProfileStat_") + QString(name).remove(u' '));
    shown->setProperty("look", "communityInk");
    shown->setProperty("bold", true);
    line->addWidget(label);
    line->addStretch();
    if (sample)
        line->addWidget(CommunityPanels::sampleMark());
    line->addWidget(shown);
    if (valueLabel)
        *valueLabel = shown;
    return row;
}

} // namespace

CommunityProfileScreen::CommunityProfileScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommunityProfileScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "communityProfile");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("communityProfileBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("look", "communityBar");
    auto *barRow = new QHBoxLayout(bar);
    QToolButton *back = backButton(this, QStringLiteral("communityProfileBack"));
    barRow->addWidget(back);
    auto *title = new GlyphLabel(QStringLiteral("Community Profile"));
    title->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    title->setProperty("bold", true);
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    auto *body = new QWidget;
    auto *cards = new QVBoxLayout(body);
    m_initial = profileLabel("communityAvatar", "communityProfileInitial");
    m_initial->setProperty("hue", "green");
    // Half of the fixed side of 96, which makes the avatar a circle; the two numbers have to
    // change together.
    m_initial->setProperty("corner", "48");
    m_initial->setFixedSize(96, 96);
    cards->addWidget(m_initial, 0, Qt::AlignHCenter);
    m_owner = profileLabel("communityInk", "communityProfileOwner");
    m_owner->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    m_owner->setProperty("bold", true);
    m_organization = profileLabel("communityMuted", "communityProfileOrganization");
    cards->addWidget(m_owner);
    cards->addWidget(m_organization);
    QLabel *online = profileLabel("communityOnline");
    online->setText(QStringLiteral("● Online"));
    // Nothing tells whether the organization is online: the mark is an example.
    auto *onlineRow = new QHBoxLayout;
    onlineRow->addStretch();
    onlineRow->addWidget(online);
    onlineRow->addWidget(CommunityPanels::sampleMark());
    onlineRow->addStretch();
    cards->addLayout(onlineRow);
    cards->addSpacing(16);
    auto *statsTitle = new GlyphLabel(QStringLiteral("Community Stats"));
    statsTitle->setProperty("look", "communityInk");
    statsTitle->setProperty("textSize", TypeScale::name(TypeScale::Size::Title));
    statsTitle->setProperty("bold", true);
    cards->addWidget(statsTitle);
    // The ellipsis stands until the count arrives. This call sets m_sent, so it has to come before
    // countSentMessages.
    cards->addWidget(profileStatRow(QStringLiteral("Messages Sent"), QStringLiteral("…"), &m_sent));
    cards->addWidget(
        profileStatRow(QStringLiteral("Joined"), QStringLiteral("Today"), nullptr, true));
    cards->addWidget(profileStatRow(QStringLiteral("Status"), QStringLiteral("Active Member")));
    cards->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The signal covers later changes only, so showNames is also called directly below for the
    // first view.
    connect(AppState::organization(), &OrganizationState::changed, this,
        &CommunityProfileScreen::showNames);
    showNames();
    countSentMessages();
}

// Counts the distinct ids of the account's messages over all channels. The work function captures
// nothing and returns a plain number; only the reply touches the label.
void CommunityProfileScreen::countSentMessages()
{
    runAsync(
        this,
        [] {
            // The signed-in account writes every message the organization sends.
            const QString own = SupabaseService::getCurrentUserId().value_or(QString());
            // A set counts an id once even if two channels return it: ids a, b and b give 2.
            QSet<QString> sent;
            // With no account the count is 0. Without this test a message lacking user_id would
            // read as an empty string, equal the empty own id and be counted.
            if (!own.isEmpty())
                for (const CommunityChatRules::Channel &channel : CommunityChatRules::channels())
                    for (const Row &message : FirebaseCommunityService::getMessages(channel.key))
                        if (message.value("user_id").toString() == own)
                            sent.insert(message.value("id").toString());
            return int(sent.size());
        },
        [this](const AsyncResult<int> &result) {
            // A failed read shows a dash, so it cannot be taken for a real 0. The signal follows
            // in both cases.
            m_sent->setText(result.ok() ? QString::number(result.value()) : QStringLiteral("—"));
            emit messagesCounted();
        });
}

// The fallbacks replace only a missing name; an empty one is shown as it is. The avatar's letter
// is taken from the same resolved text as the owner's label, so the two change together.
void CommunityProfileScreen::showNames()
{
    const OrganizationState *state = AppState::organization();
    const QString owner = state->ownerName().value_or(QStringLiteral("Unknown Owner"));
    m_initial->setText(CommunityChatRules::initial(owner, QStringLiteral("U")));
    m_owner->setText(owner);
    m_organization->setText(
        state->organizationName().value_or(QStringLiteral("Unknown Organization")));
}

} // namespace torvane
