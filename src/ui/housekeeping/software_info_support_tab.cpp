/*
 * Builds a support page with two faces, a list of contact channels or a sample assistant
 * conversation, chosen once in the constructor from the page's showTirelChat() flag. In the list,
 * both a row and its Connect button lead to connectChannel(), which switches the page to the
 * conversation, opens the demonstration chat as a sheet, or has the page say that nothing was
 * opened. The flag lives on the page and not here, so changing faces takes a new tab object.
 * Figures and conversations are fixed text in the code, and the chat inputs answer with a message
 * instead of sending anything.
 */
#include "ui/housekeeping/software_info_support_tab.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"
#include "ui/signin/support_bottom_sheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

// One row of the channel table. The members point to string literals, so copies are cheap and
// nothing has to be freed. The title is more than a caption: it names the row's widgets and tells
// connectChannel() what to do.
struct Channel
{
    const char *title, *description, *icon;
    AppTheme::Role color;
    const char *status, *response, *agents;
};

// The table order is the display order, and a new entry gets its row without further changes. It
// also gets the "not available" message from connectChannel() unless its title is handled there.
// Statuses are read as Latin-1, so they have to stay plain ASCII, while the other texts are read
// as UTF-8.
const Channel kChannels[] = {
    {"TIREL AI Assistant", "Get instant help from our AI assistant", "🧠", AppTheme::Role::Brand,
        "Available", "Instant", "AI Powered"},
    {"Live Chat Support", "Chat with our experts instantly", "💬", AppTheme::Role::Accent,
        "Available", "< 2 min", "12 online"},
    {"Video Call Support", "Screen sharing & video assistance", "📹", AppTheme::Role::SuccessFill,
        "Available", "< 5 min", "8 online"},
    {"Priority Email", "Get detailed solutions via email", "✉", AppTheme::Role::WarningFill,
        "Available", "< 1 hour", "24/7"},
    {"Phone Support", "Direct call with support team", "☎", AppTheme::Role::Brand, "Available",
        "Immediate", "6 online"},
    {"Remote Assistance", "Let us fix issues remotely", "🖥", AppTheme::Role::NegativeFill,
        "Premium", "< 10 min", "4 online"},
    {"WhatsApp Support", "Quick help via WhatsApp", "✆", AppTheme::Role::Series5, "Available",
        "< 3 min", "10 online"},
};

// These two must match the titles in kChannels letter for letter. If one is reworded in a single
// place, its channel falls through to the "not available" message.
const char kAssistant[] = "TIREL AI Assistant";
const char kLiveChat[] = "Live Chat Support";
const char kScreenName[] = "SoftwareInfoScreen";

// Pairs of speaker and text, in the order they are shown. "user" puts a bubble on the right;
// another speaker name puts it on the left.
const char *const kTirelConversation[][2] = {
    {"ai",
        "Hello! I'm TIREL, your AI assistant. I can help you with:\n\n• Setting up organizations\n"
        "• Managing accounts & transactions\n• Generating reports\n• Troubleshooting issues\n"
        "• Feature explanations\n\nWhat would you like help with today?"},
    {"user", "How do I create a new organization?"},
    {"ai",
        "I'll guide you through creating a new organization:\n\n1. Go to File → New Organization\n"
        "2. Enter company details (name, address, GST info)\n3. Set financial year and currency\n"
        "4. Configure initial accounts\n5. Save your organization\n\nWould you like detailed steps"
        " for any of these?"},
};

// Stretch factors of the five table columns, shared by the header and the rows so that they line
// up. The first column gets about 3/11 of the width and the others about 2/11 each. There has to
// be one entry for each header label.
const int kChannelFlex[] = {3, 2, 2, 2, 2};

} // namespace

// The page is stored without becoming the Qt parent, so the creator has to place this tab in a
// layout or delete it, and the page must outlive it. The flag is read here and not watched
// afterwards.
SoftwareInfoSupportTab::SoftwareInfoSupportTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoSupport"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = InfoStyle::card(QStringLiteral("supportCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(page->showTirelChat() ? buildTirelChat() : buildSupportInterface());
    outer->addWidget(card);
}

// Decides by exact title, so the comparison is sensitive to case and spacing. Two of the seven
// channels have an action of their own; the rest get a message, for example "Phone Support is not
// available; nothing was opened."
void SoftwareInfoSupportTab::connectChannel(const QString &title)
{
    if (title == QLatin1String(kAssistant))
        m_page->setShowTirelChat(true);
    else if (title == QLatin1String(kLiveChat))
        showChatSupport();
    else
        m_page->showMessage(title + QStringLiteral(" is not available; nothing was opened."));
}

QWidget *SoftwareInfoSupportTab::buildSupportInterface()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("support_interface"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(32);
    column->addWidget(buildHeader());
    column->addWidget(buildChannels());
    column->addWidget(buildQuickActions());
    column->addWidget(buildStats());
    return view;
}

QWidget *SoftwareInfoSupportTab::buildHeader()
{
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("supportBanner"));
    banner->setProperty("look", "heroBanner");
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(24, 24, 24, 24);
    row->addWidget(
        InfoStyle::label(QStringLiteral("🎧"), TypeScale::Size::Glyph, 400, AppTheme::Role::OnFill));
    auto *column = new QVBoxLayout;
    column->addWidget(InfoStyle::label(QStringLiteral("Premium Support Center"),
        TypeScale::Size::Display, 700, AppTheme::Role::OnFill));
    column->addWidget(InfoStyle::dimLabel(
        QStringLiteral("Get instant help from our expert team - 24/7 support available"),
        TypeScale::Size::Body, 400));
    row->addLayout(column, 1);
    return banner;
}

QWidget *SoftwareInfoSupportTab::buildChannels()
{
    QFrame *table = InfoStyle::card(QStringLiteral("supportChannels"), 12);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    // The left and right margins of 16 repeat those in buildChannelRow(). Together with the shared
    // stretch factors they keep the captions above their cells, so change both places at once.
    header->setContentsMargins(16, 12, 16, 12);
    const char *const labels[]
        = {"Support Channel", "Status", "Response Time", "Agents", "Actions"};
    // The 5 is the length of both labels and kChannelFlex; a new column needs an entry in each, a
    // cell in buildChannelRow(), and a new count here.
    for (int i = 0; i < 5; ++i)
        header->addWidget(InfoStyle::tableHeader(QString::fromLatin1(labels[i])), kChannelFlex[i]);
    column->addLayout(header);
    for (int i = 0; i < int(std::size(kChannels)); ++i)
        column->addWidget(buildChannelRow(i));
    column->addWidget(
        InfoStyle::label(QStringLiteral("Statuses, response times and agent counts are a sample."),
            TypeScale::Size::Small, 400, AppTheme::Role::MutedText,
            QStringLiteral("supportChannelsSample")));
    return table;
}

// Lays out one channel with the same five stretch factors as the header. The index picks the
// channel and also the banding of the row, so it must be a valid position in kChannels.
QWidget *SoftwareInfoSupportTab::buildChannelRow(int index)
{
    const Channel &channel = kChannels[index];
    const QString title = QString::fromUtf8(channel.title);
    const AppTheme::Role color = channel.color;
    QFrame *row = InfoStyle::tableRow(QStringLiteral("supportChannel:") + title, index);
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(16, 10, 16, 10);
    auto *name = new QHBoxLayout;
    name->addWidget(InfoStyle::tile(QString::fromUtf8(channel.icon), color, 36));
    auto *texts = new QVBoxLayout;
    texts->addWidget(InfoStyle::tableCell(title));
    texts->addWidget(InfoStyle::label(QString::fromUtf8(channel.description),
        TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    name->addLayout(texts, 1);
    cells->addLayout(name, kChannelFlex[0]);
    // Affects the badge colour and nothing else: a channel marked "Premium" gets the warning fill,
    // but its row and button work like the others.
    const bool available = QLatin1String(channel.status) == QLatin1String("Available");
    auto *status = new GlyphLabel(QString::fromLatin1(channel.status));
    status->setObjectName(QStringLiteral("supportStatus:") + title);
    status->setProperty("look", "infoStatus");
    status->setProperty("textSize", TypeScale::name(TypeScale::Size::Small));
    status->setProperty("fill", available ? "positive" : "warning");
    // The alignment keeps the badge at its natural width; without it the coloured fill would
    // stretch across the whole column.
    cells->addWidget(status, kChannelFlex[1], Qt::AlignLeft);
    cells->addWidget(InfoStyle::tableCell(QString::fromUtf8(channel.response)), kChannelFlex[2]);
    cells->addWidget(InfoStyle::tableCell(QString::fromUtf8(channel.agents)), kChannelFlex[3]);
    QPushButton *connectButton = InfoStyle::button(
        QStringLiteral("Connect"), QStringLiteral("supportConnect:") + title, color);
    connect(connectButton, &QPushButton::clicked, this, [this, title] { connectChannel(title); });
    cells->addWidget(connectButton, kChannelFlex[4]);
    // Makes the whole row act like its button. The cell labels let mouse events through to the
    // row, while the button accepts its own, so one click on Connect does not run connectChannel()
    // twice.
    InfoStyle::onTap(row, [this, title] { connectChannel(title); });
    return row;
}

// Builds a row of card-like buttons from a local table. Each button carries its icon and caption
// as child labels, not as button text, which is why the accessible name and the height are set by
// hand.
QWidget *SoftwareInfoSupportTab::buildQuickActions()
{
    QFrame *panel = InfoStyle::card(QStringLiteral("supportQuickActions"), 16, "panel");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(
        InfoStyle::heading(QStringLiteral("Quick Actions"), TypeScale::Size::Headline));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    struct Action
    {
        const char *label, *icon;
        AppTheme::Role color;
        const char *nothing; // empty: the action files a ticket
    };
    const Action actions[] = {
        {"Report Bug", "🐞", AppTheme::Role::NegativeFill, ""},
        {"Feature Request", "💡", AppTheme::Role::WarningFill,
            "Feature requests are not taken here; nothing was sent."},
        {"System Check", "🛡", AppTheme::Role::SuccessFill,
            "System diagnostics are not available; nothing was run."},
        {"Download Logs", "⇩", AppTheme::Role::Accent,
            "Log download is not available; nothing was prepared."},
    };
    for (const Action &action : actions) {
        const QString label = QString::fromLatin1(action.label);
        QPushButton *tile
            = InfoStyle::cardButton(QStringLiteral("supportAction:") + label, 12, action.color);
        // The button has no text of its own, so without this a screen reader would have no caption
        // to read.
        tile->setAccessibleName(label);
        // A push button takes its size hint from its own text and icon and not from a layout
        // placed inside it, so the two labels need this minimum to have room.
        tile->setMinimumHeight(90);
        auto *tileColumn = new QVBoxLayout(tile);
        for (QLabel *text : {InfoStyle::label(QString::fromUtf8(action.icon),
                                 TypeScale::Size::Headline, 400, action.color),
                 InfoStyle::label(label, TypeScale::Size::Small, 600)}) {
            text->setAlignment(Qt::AlignCenter);
            tileColumn->addWidget(text);
        }
        // The click handler runs long after the local table and the loop variable are gone, so it
        // captures its own copy of the message.
        const QString nothing = QString::fromUtf8(action.nothing);
        connect(tile, &QPushButton::clicked, this, [this, nothing] {
            if (nothing.isEmpty())
                showSupportBottomSheet(this, QString::fromLatin1(kScreenName));
            else
                m_page->showMessage(nothing);
        });
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
    return panel;
}

// Shows fixed sample figures. Each entry is stored as caption, value, icon but drawn from top to
// bottom as icon, value, caption. All four captions share the object name "supportStat", so a
// lookup by name has to expect several results.
QWidget *SoftwareInfoSupportTab::buildStats()
{
    QFrame *panel = InfoStyle::card(QStringLiteral("supportStats"), 16, "panel");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(InfoStyle::heading(
        QStringLiteral("Support Statistics (Sample)"), TypeScale::Size::Headline));
    auto *row = new QHBoxLayout;
    const char *const stats[][3] = {
        {"Tickets Resolved", "15,847", "✔"},
        {"Avg Response", "1.8 min", "⏱"},
        {"Satisfaction", "98.5%", "😊"},
        {"Active Agents", "24", "👥"},
    };
    for (const auto &stat : stats) {
        auto *item = new QVBoxLayout;
        for (QLabel *text :
            {InfoStyle::label(QString::fromUtf8(stat[2]), TypeScale::Size::Headline),
                InfoStyle::label(QString::fromUtf8(stat[1]), TypeScale::Size::Headline, 700),
                InfoStyle::label(QString::fromUtf8(stat[0]) + QStringLiteral(" · Sample"),
                    TypeScale::Size::Small, 400, AppTheme::Role::MutedText,
                    QStringLiteral("supportStat"))}) {
            text->setAlignment(Qt::AlignCenter);
            item->addWidget(text);
        }
        row->addLayout(item, 1);
    }
    column->addLayout(row);
    return panel;
}

// Puts together a chat window of fixed size with scripted lines and opens it as a centred sheet
// over the page. The close button is created early, with the header, but can be connected only at
// the end, once the sheet it has to close exists.
void SoftwareInfoSupportTab::showChatSupport()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("supportLiveChat"));
    content->setFixedSize(400, 600);
    // The demonstration chat is light whatever the look around it.
    InfoStyle::setPageLook(content, false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("supportLiveChatHeader"));
    header->setProperty("look", "chatHeader");
    auto *headerRow = new QHBoxLayout(header);
    auto *titles = new QVBoxLayout;
    titles->addWidget(InfoStyle::label(
        QStringLiteral("Support Agent"), TypeScale::Size::Subtitle, 700, AppTheme::Role::OnFill));
    titles->addWidget(InfoStyle::label(QStringLiteral("Demonstration only: no agent is connected"),
        TypeScale::Size::Small, 400, AppTheme::Role::OnFill));
    headerRow->addLayout(titles, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("supportLiveChatClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    // The visible text is just a symbol, so the tooltip doubles as the name for assistive tools
    // and the two cannot drift apart.
    close->setAccessibleName(close->toolTip());
    close->setProperty("look", "onBannerIcon");
    headerRow->addWidget(close);
    column->addWidget(header);
    const char *const lines[][2] = {
        {"agent",
            "Hello! I'm here to help you with any questions about Zamko. How can I assist"
            " you today?"},
        {"user", "Hi! I need help with setting up my organization."},
        {"agent",
            "I'd be happy to help you set up your organization. Let me guide you through the"
            " process step by step."},
    };
    for (const auto &line : lines)
        column->addWidget(buildBubble(QString::fromUtf8(line[1]),
            QLatin1String(line[0]) == QLatin1String("user"), AppTheme::Role::Accent));
    // Spare height collects here, which keeps the bubbles at the top and the note and input row at
    // the bottom of the window.
    column->addStretch(1);
    column->addWidget(
        InfoStyle::label(QStringLiteral("ℹ This is a demo chat. In the real app, you'd be"
                                        " connected to our support team."),
            TypeScale::Size::Small, 400, AppTheme::Role::Link));
    auto *input = new QHBoxLayout;
    auto *field = new QLineEdit;
    field->setProperty("look", "infoInput");
    field->setObjectName(QStringLiteral("supportLiveChatField"));
    field->setPlaceholderText(QStringLiteral("Type your message..."));
    input->addWidget(field, 1);
    auto *send = InfoStyle::button(
        QStringLiteral("➤"), QStringLiteral("supportLiveChatSend"), AppTheme::Role::Accent);
    // This tab is the context object, so the connection ends with the tab and the handler cannot
    // reach m_page through a deleted one, even if the chat widgets live longer.
    connect(send, &QPushButton::clicked, this,
        [this] { m_page->showMessage(QStringLiteral("This is a demo chat; nothing was sent.")); });
    input->addWidget(send);
    column->addLayout(input);
    BottomSheet *sheet = BottomSheet::open(m_page, content,
        {.dismissible = false,
            .placement = BottomSheet::Placement::Center,
            .background = AppTheme::Role::SelectionSoft});
    // Without a sheet there is nothing to close, so the button is wired only after open() has
    // returned one. The sheet is also the context object, which keeps the handler from running
    // once the sheet has been destroyed.
    if (sheet)
        connect(close, &QToolButton::clicked, sheet, [sheet] { sheet->finish({}); });
}

// Places one message at the side of its speaker. Bubble and empty space share the row 4 to 1, and
// the space goes before the user's own text and after the other side's. In the 400 wide chat, less
// 12 at each edge, a bubble gets about 300 of the remaining 376.
QWidget *SoftwareInfoSupportTab::buildBubble(const QString &text, bool mine, AppTheme::Role accent)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 4, 12, 4);
    QLabel *bubble = InfoStyle::label(text, TypeScale::Size::Small);
    bubble->setObjectName(
        mine ? QStringLiteral("chatBubbleUser") : QStringLiteral("chatBubbleAgent"));
    // Replaces the "infoText" look that label() has just set, so this has to come after the call;
    // the hue below likewise overrides the ink colour.
    bubble->setProperty("look", "infoBubble");
    bubble->setProperty("mine", mine);
    bubble->setProperty("hue", AppTheme::name(accent));
    if (mine)
        row->addStretch(1);
    row->addWidget(bubble, 4);
    if (!mine)
        row->addStretch(1);
    return holder;
}

// Builds the second face of the tab: a banner with a way back, then a panel holding the scripted
// conversation, suggestion buttons and an input row. The suggestions and the send button all end
// in a message on the page, and the conversation itself does not grow.
QWidget *SoftwareInfoSupportTab::buildTirelChat()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("tirel_chat"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(32);
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("tirelBanner"));
    banner->setProperty("look", "brandBanner");
    auto *top = new QHBoxLayout(banner);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("tirelBack"));
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back to Support"));
    back->setAccessibleName(back->toolTip());
    back->setProperty("look", "onBannerIcon");
    // Context and capture are both the page and not this tab, so the handler uses nothing of the
    // tab whose view it switches away from.
    connect(
        back, &QToolButton::clicked, m_page, [page = m_page] { page->setShowTirelChat(false); });
    top->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->addWidget(InfoStyle::label(QStringLiteral("🧠  TIREL AI Assistant"),
        TypeScale::Size::Headline, 700, AppTheme::Role::OnFill));
    titles->addWidget(
        InfoStyle::dimLabel(QStringLiteral("A sample conversation: nothing typed here is sent"),
            TypeScale::Size::Small, 400));
    top->addLayout(titles, 1);
    column->addWidget(banner);
    QFrame *panel = InfoStyle::card(QStringLiteral("tirelPanel"), 16, "panel");
    panel->setMinimumHeight(400);
    auto *chat = new QVBoxLayout(panel);
    for (const auto &line : kTirelConversation)
        chat->addWidget(buildBubble(QString::fromUtf8(line[1]),
            QLatin1String(line[0]) == QLatin1String("user"), AppTheme::Role::Brand));
    // The panel is at least 400 high, so a short conversation would leave a gap; this puts it
    // between the bubbles and the suggestions.
    chat->addStretch(1);
    auto *chips = new QHBoxLayout;
    for (const char *chip :
        {"Setup Organization", "Create Accounts", "Generate Reports", "GST Settings"}) {
        const QString text = QString::fromLatin1(chip);
        auto *button = new QPushButton(text);
        button->setProperty("look", "infoPlain");
        button->setObjectName(QStringLiteral("tirelSuggestion:") + text);
        // The caption is captured by value because the loop's string is gone when the click comes.
        // It fills the %1, so the message quotes the suggestion that was pressed.
        connect(button, &QPushButton::clicked, this, [this, text] {
            m_page->showMessage(QStringLiteral("TIREL: \"%1\" - this is a sample conversation;"
                                               " nothing was asked.")
                                    .arg(text));
        });
        chips->addWidget(button);
    }
    chips->addStretch(1);
    chat->addLayout(chips);
    auto *input = new QHBoxLayout;
    auto *field = new QLineEdit;
    field->setProperty("look", "infoInput");
    field->setObjectName(QStringLiteral("tirelField"));
    field->setPlaceholderText(QStringLiteral("Ask TIREL anything..."));
    input->addWidget(field, 1);
    QPushButton *send = InfoStyle::button(
        QStringLiteral("➤"), QStringLiteral("tirelSend"), AppTheme::Role::Brand);
    // Does not read the field: the answer is the same whatever was typed, and the text stays where
    // it is.
    connect(send, &QPushButton::clicked, this, [this] {
        m_page->showMessage(
            QStringLiteral("This is a sample conversation; nothing was sent to TIREL."));
    });
    input->addWidget(send);
    chat->addLayout(input);
    column->addWidget(panel);
    return view;
}

} // namespace torvane
