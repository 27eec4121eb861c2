/*
 * Builds the networking hub page, a scrolling column of cards set inside a WorkingScreenFrame. The
 * whole content is created once in the constructor; sources() supplies both the quick links and
 * the count on the "Sources" card, while the other figures are fixed texts tagged "Sample". A
 * quick link either pushes a registered screen or says that it is not available. Two animations
 * run here: the beacon's endless timeline, and the arrows on the Scan button, which
 * startNetworkScan() starts and a clock timer stops after three seconds. That timer is the one
 * thing the destructor has to cancel.
 */
#include "ui/organization/window_zamko_networking.h"

#include "core/console.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/foundation/while_shown.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeLine>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace torvane {

namespace {

// The shared base of the cards on this page. The attribute lets the style sheet paint the card's
// background; the caller adds the layout and the content.
QWidget *hubCard(const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "plainCard");
    return card;
}

// Put on cards whose figure is a fixed text, so that readers do not take it for a measurement.
QLabel *sampleTag()
{
    auto *tag = new GlyphLabel(QStringLiteral("Sample"));
    tag->setObjectName(QStringLiteral("sampleTag"));
    tag->setProperty("look", "outlineTag");
    tag->setProperty("ink", "muted");
    return tag;
}

// The hub's beacon: a green disc that breathes behind its symbol.
class HubPulse : public QLabel
{
public:
    explicit HubPulse(const QString &text)
        : QLabel(text)
    { }
    // Most of the pulse's frames round to the diameter already drawn, and drawing the emoji
    // again costs more than the rest of the frame.
    void setDiameter(int diameter)
    {
        if (diameter == m_diameter)
            return;
        m_diameter = diameter;
        update();
    }

protected:
    // The disc is drawn first and the label's own painting goes on top, which keeps the symbol in
    // front. The painter must be ended before the base call, because QLabel opens its own painter
    // on the same widget and two cannot be active there at once.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::color(AppTheme::Role::PositiveFill, this));
        // Keeps the disc inside the label: at the peak of the pulse the diameter is 58, but the
        // label is 56 square, so 56 is drawn.
        const int diameter = std::min({m_diameter, width(), height()});
        painter.drawEllipse(QRectF(rect()).center(), diameter / 2.0, diameter / 2.0);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    // Used until the timeline delivers its first value.
    int m_diameter = 40;
};

} // namespace

// mainContent() runs as part of this call, so m_pulse, m_scan and m_rotation are set by the time
// the constructor ends.
WindowZamkoNetworking::WindowZamkoNetworking(const Row &organization, bool, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("windowZamkoNetworking"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Zamko Networking"), .wideMargin = 20}, mainContent()));
}

// A scan may still be waiting when the page goes. The timer is cancelled on the clock it was
// started on, which is why that clock is remembered and not looked up again. Once the timer has
// fired its id is 0 and there is nothing to cancel.
WindowZamkoNetworking::~WindowZamkoNetworking()
{
    if (m_scanTimer && m_scanClock)
        m_scanClock->cancel(m_scanTimer);
}

// The factory gives back a page without a parent; the organization is the one argument it takes
// over.
void WindowZamkoNetworking::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowZamkoNetworking"), [](const DestinationArgs &args) {
            return new WindowZamkoNetworking(args.organization, false);
        });
}

// The label is more than a caption: openChatSource() finds the screen by it, so a label changed
// here must be changed there too. The last value of each entry becomes the button's "fill"
// property. isActive is not given, so each entry keeps the default of ChatSource.
QList<ChatSource> WindowZamkoNetworking::sources()
{
    return {{QStringLiteral("Gmail Access"), QStringLiteral("✉"), "negative"},
        {QStringLiteral("Community Chat"), QStringLiteral("💬"), "accent"},
        {QStringLiteral("Support Center"), QStringLiteral("🎧"), "positive"},
        {QStringLiteral("WhatsApp Duroriro"), QStringLiteral("🗨"), "teal"},
        {QStringLiteral("Link Organizations"), QStringLiteral("📶"), "link"},
        {QStringLiteral("Discord Server"), QStringLiteral("🎮"), "indigo"},
        {QStringLiteral("Video Conference"), QStringLiteral("📹"), "warning"}};
}

// Prefers the clock of the navigator around this page and passes null to orSystem() when there is
// none.
Clock *WindowZamkoNetworking::clock() const
{
    Navigator *navigator = Navigator::of(const_cast<WindowZamkoNetworking *>(this));
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

// Puts the cards in from top to bottom; the stretch at the end takes up spare height, so the cards
// stay at the top of a tall window.
QWidget *WindowZamkoNetworking::mainContent()
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(titleCard());

    auto *status = new QHBoxLayout;
    int active = 0;
    // Counts the active entries for the "Sources" card. As that number is worked out, its card is
    // the one of the three without the sample tag.
    for (const ChatSource &source : sources())
        active += source.isActive ? 1 : 0;
    status->addWidget(statusCard(QStringLiteral("Network"), QStringLiteral("Online"), "📶", true));
    status->addWidget(statusCard(QStringLiteral("Sources"), QString::number(active), "💬", false));
    status->addWidget(statusCard(QStringLiteral("Speed"), QStringLiteral("1.2 GB/s"), "⏱", true));
    column->addLayout(status);

    auto *actions = hubCard(QStringLiteral("quickActionsCard"));
    auto *actionColumn = new QVBoxLayout(actions);
    actionColumn->addWidget(new GlyphLabel(QStringLiteral("<b>Quick Actions</b>")));
    auto *actionRow = new QHBoxLayout;
    actionRow->addWidget(actionCard(QStringLiteral("Scan"), QStringLiteral("📡"), "link"));
    actionRow->addWidget(actionCard(QStringLiteral("Settings"), QStringLiteral("⚙"), "muted"));
    actionRow->addWidget(
        actionCard(QStringLiteral("Security"), QStringLiteral("🛡"), "positive"));
    actionRow->addWidget(actionCard(QStringLiteral("Monitor"), QStringLiteral("📊"), "warning"));
    actionColumn->addLayout(actionRow);
    column->addWidget(actions);

    auto *links = hubCard(QStringLiteral("quickLinksCard"));
    auto *linkColumn = new QVBoxLayout(links);
    linkColumn->addWidget(new GlyphLabel(QStringLiteral("<b>Quick Links</b>")));
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    const QList<ChatSource> all = sources();
    for (int i = 0; i < all.size(); ++i) {
        // A copy, because the click handler below captures it and runs long after this method and
        // its list are gone.
        const ChatSource source = all[i];
        auto *button = new QPushButton(source.icon + QLatin1Char(' ') + source.label);
        button->setObjectName(QStringLiteral("quickLink"));
        button->setMinimumHeight(40);
        button->setProperty("look", "hubLink");
        button->setProperty("fill", source.tone);
        connect(button, &QPushButton::clicked, this, [this, source] { openChatSource(source); });
        // Four links to a row: the seven sources fill row 0 with indexes 0 to 3 and row 1 with 4
        // to 6, so index 5 sits in row 1, column 1.
        grid->addWidget(button, i / 4, i % 4);
    }
    linkColumn->addLayout(grid);
    column->addWidget(links);

    auto *stats = new QHBoxLayout;
    stats->addWidget(statCard(QStringLiteral("Upload"), QStringLiteral("125.4 Mbps"), "⬆", "+12%"));
    stats->addWidget(statCard(QStringLiteral("Download"), QStringLiteral("98.7 Mbps"), "⬇", "+8%"));
    stats->addWidget(statCard(QStringLiteral("Latency"), QStringLiteral("12ms"), "⏲", "-5%"));
    stats->addWidget(statCard(QStringLiteral("Uptime"), QStringLiteral("99.9%"), "📈", "+0.1%"));
    column->addLayout(stats);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Creates the beacon and the timeline that drives it. The timeline belongs to the page, not to the
// label.
QWidget *WindowZamkoNetworking::titleCard()
{
    auto *card = hubCard(QStringLiteral("hubTitleCard"));
    auto *row = new QHBoxLayout(card);
    row->addWidget(new GlyphLabel(QStringLiteral("🕸")));
    auto *texts = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Zamko Networking Hub"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    texts->addWidget(title);
    texts->addWidget(new GlyphLabel(QStringLiteral("Manage network connections and devices")));
    row->addLayout(texts, 1);
    auto *pulse = new HubPulse(QStringLiteral("📶"));
    pulse->setObjectName(QStringLiteral("hubPulse"));
    pulse->setAlignment(Qt::AlignCenter);
    pulse->setFixedSize(56, 56);
    row->addWidget(pulse);
    // Breathes from 80% to 120% of its size and back every 4 s. The timeline wakes every 40 ms,
    // often enough that no size is skipped; the animation timer woke 60 times a second.
    m_pulse = new QTimeLine(4000, this);
    m_pulse->setEasingCurve(QEasingCurve::InOutQuad);
    m_pulse->setUpdateInterval(40);
    // For a QTimeLine a loop count of 0 means without end.
    m_pulse->setLoopCount(0);
    // The label is given as the context object, so the connection goes away with it and the
    // captured pointer is not used afterwards.
    connect(m_pulse, &QTimeLine::valueChanged, pulse, [pulse](qreal eased) {
        // Folds one run from 0 to 1 into a way up and a way back: 0 gives 0.8, 0.5 gives 1.2 and 1
        // gives 0.8 again, so the loop restarts without a jump. The next line softens this: 0.8
        // becomes a diameter of 50 * 0.84 = 42, 1.0 becomes 50 and 1.2 becomes 58.
        const qreal scale = eased < 0.5 ? 0.8 + 0.8 * eased : 1.6 - 0.8 * eased;
        pulse->setDiameter(qRound(50 * (scale * 0.8 + 0.2)));
    });
    m_pulse->start();
    WhileShown::run(m_pulse, pulse);
    return card;
}

// The label also forms the object name of the value, so "Network" gives "statusNetwork"; changing
// the caption changes that name.
QWidget *WindowZamkoNetworking::statusCard(
    const QString &label, const QString &value, const QString &icon, bool sample)
{
    auto *card = hubCard(QStringLiteral("statusCard"));
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    top->addWidget(new GlyphLabel(icon));
    top->addStretch(1);
    if (sample)
        top->addWidget(sampleTag());
    column->addLayout(top);
    auto *shown = new GlyphLabel(value);
    shown->setObjectName(QStringLiteral("status") + label);
    TextLook::set(shown, TypeScale::Size::Title, "text", true);
    column->addWidget(shown);
    column->addWidget(new GlyphLabel(label));
    return card;
}

// The label decides what the button does. "Scan" gets the arrows and the scan; any other label
// gets a message such as "Settings is not available".
QWidget *WindowZamkoNetworking::actionCard(
    const QString &label, const QString &icon, const char *tone)
{
    auto *button = new QPushButton(icon + QStringLiteral("\n") + label);
    button->setObjectName(QStringLiteral("action") + label);
    button->setMinimumHeight(72);
    button->setProperty("look", "hubAction");
    button->setProperty("fill", tone);
    if (label == QLatin1String("Scan")) {
        // startNetworkScan() uses this button and m_rotation without checking them, so the "Scan"
        // card has to be built before a scan can start.
        m_scan = button;
        connect(button, &QPushButton::clicked, this, &WindowZamkoNetworking::startNetworkScan);
        m_rotation = new QVariantAnimation(this);
        m_rotation->setStartValue(0);
        m_rotation->setEndValue(360);
        m_rotation->setDuration(3000);
        // For this class -1 means endless, unlike the 0 of the QTimeLine above; it turns until the
        // scan's timer stops it.
        m_rotation->setLoopCount(-1);
        const QString arrows[] = {QStringLiteral("↻"), QStringLiteral("⟳")};
        connect(m_rotation, &QVariantAnimation::valueChanged, button,
            [button, arrows](const QVariant &angle) {
                // The text is swapped at each quarter turn instead of being rotated: 0 to 89
                // degrees show the first arrow, 90 to 179 the second, and so on. At 3000 ms a
                // turn, each stays for 750 ms.
                button->setText(arrows[(angle.toInt() / 90) % 2] + QStringLiteral("\nScan"));
            });
    } else {
        connect(button, &QPushButton::clicked, this, [this, label] {
            MessageComponent::info(this, label + QStringLiteral(" is not available"));
        });
    }
    return button;
}

QWidget *WindowZamkoNetworking::statCard(
    const QString &label, const QString &value, const QString &icon, const QString &trend)
{
    auto *card = hubCard(QStringLiteral("statCard"));
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    top->addWidget(new GlyphLabel(icon));
    top->addStretch(1);
    auto *badge = new GlyphLabel(trend);
    badge->setProperty("look", "trendBadge");
    // The colour follows the sign alone: "+12%" is positive, while "-5%" and a text without a sign
    // are negative.
    badge->setProperty("fill", trend.startsWith('+') ? "positive" : "negative");
    top->addWidget(badge);
    top->addWidget(sampleTag());
    column->addLayout(top);
    auto *shown = new GlyphLabel(value);
    TextLook::set(shown, TypeScale::Size::Title, "text", true);
    column->addWidget(shown);
    column->addWidget(new GlyphLabel(label));
    return card;
}

// Labels missing from the table give an empty screen name, which ends in a message instead of a
// page. For the others the label also serves as the title of the pushed screen.
void WindowZamkoNetworking::openChatSource(const ChatSource &source)
{
    const QHash<QString, QString> screens {{QStringLiteral("Gmail Access"), "WindowGmailAccess"},
        {QStringLiteral("Community Chat"), "CommunityScreen"},
        {QStringLiteral("Link Organizations"), "WindowLinkOrganizations"}};
    const QString screen = screens.value(source.label);
    if (screen.isEmpty()) {
        Console::print(QStringLiteral("Opening ") + source.label);
        MessageComponent::info(this, source.label + QStringLiteral(" is not available"));
        return;
    }
    DestinationArgs args;
    // The community screen is opened without an organization; the other two receive the one this
    // page was made with.
    if (screen != QLatin1String("CommunityScreen"))
        args.organization = m_organization;
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(DestinationRegistry::build(screen, source.label, args));
}

// The flag keeps a second click from starting another timer while one is running, so a single id
// in m_scanTimer is enough.
void WindowZamkoNetworking::startNetworkScan()
{
    if (m_scanning)
        return;
    m_scanning = true;
    m_rotation->start();
    // Kept for the destructor, which must cancel on this same clock.
    m_scanClock = clock();
    m_scanTimer = m_scanClock->after(3000, this, [this] {
        // Cleared first, so that the destructor does not try to cancel a timer that has already
        // fired.
        m_scanTimer = 0;
        m_scanning = false;
        // The arrows are stopped before the text is put back, as a further value from the
        // animation would write over it.
        m_rotation->stop();
        m_scan->setText(QStringLiteral("📡\nScan"));
    });
}

} // namespace torvane
