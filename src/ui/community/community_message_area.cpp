/*
 * Shows one channel's messages in a scroll area that holds a single content widget at a time: a
 * loading label, a notice, an empty panel or the message list. Each switch goes through
 * replaceContent, which deletes the old content. The object name "communityMessageList" marks the
 * real list, and appending and resizing check it before they touch the layout. Rows are built from
 * the look set beforehand, which decides whose messages count as own, and a right-click on an own
 * bubble leads through a popup menu to onDelete.
 */
#include "community_message_area.h"

#include "ui/community/community_chat_rules.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/type_scale.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace torvane {

namespace {

// `hue` is "violet" for the own messages, "green" for the others'.
QLabel *badge(const QString &letter, const char *hue)
{
    auto *label = new GlyphLabel(letter);
    label->setObjectName(QStringLiteral("communityBadge"));
    label->setFixedSize(32, 32);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("look", "communityBadge");
    label->setProperty("hue", hue);
    return label;
}

// A bubble that hands a right-click to its message area.
class MessageBubble : public QLabel
{
public:
    MessageBubble(const QString &text, std::function<void(const QPoint &)> onMenu)
        : QLabel(text)
        , m_onMenu(std::move(onMenu))
    { }

protected:
    // Takes the place of the label's own context menu. A bubble made without a callback does
    // nothing here.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (m_onMenu)
            m_onMenu(event->globalPos());
    }

private:
    std::function<void(const QPoint &)> m_onMenu;
};

} // namespace

CommunityMessageArea::CommunityMessageArea(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("communityMessages"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setProperty("look", "clearScroll");
}

// Only stores the look; rows already on screen are not rebuilt. Set it before showing messages,
// since the own id, the owner's name and the channel are read while widgets are built.
void CommunityMessageArea::setLook(const Look &look)
{
    m_look = look;
}

void CommunityMessageArea::replaceContent(QWidget *content)
{
    // takeWidget gives ownership back to the caller, so the old content has to be deleted here. On
    // the first call it is null, which delete accepts.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    // A widget put into a scroll area that is already visible stays hidden until it is shown
    // explicitly.
    content->show();
}

void CommunityMessageArea::showLoading()
{
    auto *label = new GlyphLabel(QStringLiteral("Loading messages…"));
    label->setObjectName(QStringLiteral("communityLoading"));
    label->setAlignment(Qt::AlignCenter);
    replaceContent(label);
}

void CommunityMessageArea::showMessages(const RowList &messages, const QDateTime &now)
{
    if (messages.isEmpty())
        return replaceContent(emptyPanel());
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("communityMessageList"));
    auto *column = new QVBoxLayout(list);
    // 24 from a width of 600 and 16 below it, with 20 more at the bottom, so 44 or 36 there.
    // resizeEvent repeats this rule, so change both together.
    const int margin = width() >= 600 ? 24 : 16;
    column->setContentsMargins(margin, margin, margin, margin + 20);
    column->setSpacing(16);
    for (const Row &message : messages)
        column->addWidget(messageRow(message, now));
    column->addStretch();
    replaceContent(list);
}

void CommunityMessageArea::appendMessages(const RowList &messages, const QDateTime &now)
{
    QWidget *list = m_scroll->widget();
    // A loading label, notice or empty panel can't take rows, so it is replaced by a new list that
    // holds just the given messages.
    if (!list || list->objectName() != QLatin1String("communityMessageList"))
        return showMessages(messages, now);
    // The cast holds because showMessages is what builds the widget of this name, and it gives it
    // a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(list->layout());
    // Before the closing stretch, so the rows stay at the top.
    for (const Row &message : messages)
        column->insertWidget(column->count() - 1, messageRow(message, now));
}

void CommunityMessageArea::showNotice(const QString &text)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(QStringLiteral("communityNotice"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(24);
    label->setProperty("look", "communitySoftInk");
    label->setProperty("textSize", TypeScale::name(TypeScale::Size::Body));
    replaceContent(label);
}

// Allows 4 pixels of slack: with a maximum of 500, a value of 496 still counts as the bottom.
// Content that doesn't need scrolling has a maximum of 0 and counts as well.
bool CommunityMessageArea::isAtBottom() const
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    return bar->value() >= bar->maximum() - 4;
}

void CommunityMessageArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // There may be no content yet, and the plain labels have no layout. The empty panel can have
    // one, so the name check below keeps its margins from being changed.
    if (QLayout *column = m_scroll->widget() ? m_scroll->widget()->layout() : nullptr) {
        if (m_scroll->widget()->objectName() != QLatin1String("communityMessageList"))
            return;
        const int margin = width() >= 600 ? 24 : 16;
        column->setContentsMargins(margin, margin, margin, margin + 20);
    }
}

QWidget *CommunityMessageArea::messageRow(const Row &message, const QDateTime &now)
{
    // Without an own id no message is own; otherwise a message lacking a user_id would match, as
    // both would be empty text.
    const bool own = message.value("user_id").toString() == m_look.ownId && !m_look.ownId.isEmpty();
    auto *row = new QWidget;
    row->setObjectName(
        own ? QStringLiteral("communityOwnMessage") : QStringLiteral("communityOthersMessage"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QVBoxLayout;
    stack->setSpacing(4);
    if (!own) {
        // The default stands in only when the row has no user_name at all.
        auto *name
            = new GlyphLabel(message.value("user_name", QStringLiteral("Unknown User")).toString());
        name->setObjectName(QStringLiteral("communitySenderName"));
        name->setTextFormat(Qt::PlainText);
        name->setProperty("look", "communitySoftInk");
        name->setProperty("textSize", TypeScale::name(TypeScale::Size::Small));
        stack->addWidget(name);
    }
    stack->addWidget(bubble(message, own), 0, own ? Qt::AlignRight : Qt::AlignLeft);
    auto *time = new GlyphLabel(
        CommunityChatRules::formatTime(message.value("timestamp").toString(), now));
    time->setObjectName(QStringLiteral("communityMessageTime"));
    time->setProperty("look", "communityTime");
    stack->addWidget(time, 0, own ? Qt::AlignRight : Qt::AlignLeft);
    // The stretch comes first for own messages and pushes them to the right with the badge at the
    // outer edge; the other branch mirrors this on the left.
    if (own) {
        line->addStretch();
        line->addLayout(stack);
        line->addWidget(
            badge(CommunityChatRules::initial(m_look.ownerName, "Y"), "violet"), 0, Qt::AlignTop);
    } else {
        line->addWidget(
            badge(CommunityChatRules::initial(message.value("user_name").toString(), "U"), "green"),
            0, Qt::AlignTop);
        line->addLayout(stack);
        line->addStretch();
    }
    return row;
}

QWidget *CommunityMessageArea::bubble(const Row &message, bool own)
{
    std::function<void(const QPoint &)> onMenu;
    // Other people's bubbles get an empty callback, so the delete popup is offered on own messages
    // only.
    if (own)
        onMenu = [this, message](const QPoint &at) { showDeletePopup(message, at); };
    auto *label = new MessageBubble(message.value("message").toString(), std::move(onMenu));
    label->setObjectName(QStringLiteral("communityMessageText"));
    label->setWordWrap(true);
    // Plain text, so markup typed into a message appears as written and isn't rendered.
    label->setTextFormat(Qt::PlainText);
    label->setMaximumWidth(280);
    label->setProperty("look", "communityBubble");
    label->setProperty("own", own);
    return label;
}

QWidget *CommunityMessageArea::emptyPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("communityEmptyChannel"));
    const CommunityChatRules::Channel &channel = CommunityChatRules::channel(m_look.channel);
    if (m_look.channel == QLatin1String("personal_chat"))
        return panel;
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    auto *icon = new GlyphLabel(channel.icon);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("textSize", TypeScale::name(TypeScale::Size::Glyph));
    auto *title = new GlyphLabel(channel.emptyTitle);
    title->setObjectName(QStringLiteral("communityEmptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("look", "communityInk");
    title->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    title->setProperty("bold", true);
    auto *line = new GlyphLabel(channel.emptyLine);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setProperty("look", "communityMuted");
    line->setProperty("textSize", TypeScale::name(TypeScale::Size::Subtitle));
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(line);
    column->addStretch();
    return panel;
}

void CommunityMessageArea::showDeletePopup(const Row &message, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("communityDeleteMenu"));
    // Each right-click makes a new menu, which would otherwise stay alive as a child of this area
    // until the area itself is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *remove = menu->addAction(QStringLiteral("🗑 Delete"));
    remove->setObjectName(QStringLiteral("communityDeleteAction"));
    menu->setProperty("look", "communityDelete");
    connect(remove, &QAction::triggered, this, [this, message] {
        // Only passes the message on to the owner's handler, if one is set; the row is not removed
        // here.
        if (onDelete)
            onDelete(message);
    });
    // Returns at once instead of waiting for a choice, which is why the menu lives on the heap and
    // the action works through a signal.
    menu->popup(globalPos);
}

void CommunityMessageArea::scrollToBottom()
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Uses the range the bar has right now; rows added a moment ago count only once the layout has
    // taken them in.
    bar->setValue(bar->maximum());
}

} // namespace torvane
