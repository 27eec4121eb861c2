/*
 * Shows a fixed set of utility services as clickable cards beside a sidebar and under a header.
 * The constructor builds the whole page, making one card for each entry of the static service
 * table. A click carries the card's title to openService, which either pushes the bill screen,
 * giving it the stored organization, or opens a centred notice. The title is therefore both the
 * visible text and the key that decides where a click leads.
 */
#include "ui/workforce/service_options_screen.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/workforce/window_electricity_bill_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The labels lie on top of a button. Letting mouse events through means a click on the text or
// icon reaches the button, so the whole card responds. The same pointer comes back, so a label can
// be wrapped where it is created.
QLabel *passive(QLabel *label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

const QList<ServiceOptionsScreen::Service> &ServiceOptionsScreen::services()
{
    // Built on the first call and shared afterwards; the order here is the order of the cards.
    // openService compares titles with a literal, so renaming "Electricity Bill" here alone would
    // send its card to the notice instead of the bill screen.
    static const QList<Service> list {
        {"Electricity Bill", "Manage electricity bills", "🔌", "accent"},
        {"Water Bill", "Manage water bills", "💧", "analysisCyan"},
        {"Gas Bill", "Track gas consumption", "⛽", "warningFill"},
        {"Internet Bill", "Manage internet bills", "📶", "analysisPurple"},
        {"Mobile Bill", "Track mobile recharge", "📱", "successFill"},
        {"DTH/Cable", "TV subscription bills", "📺", "negativeFill"},
    };
    return list;
}

ServiceOptionsScreen::ServiceOptionsScreen(const Row &organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("serviceOptionsScreen");
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The sidebar gets a fixed "not collapsed" and a toggle that does nothing, in keeping with its
    // fixed width. The flag and callback passed to this screen go to the header alone.
    auto *sidebar = new WindowGlobalSidebar(organization, false, [](bool) {});
    sidebar->setFixedWidth(290);
    row->addWidget(sidebar);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // The callback is moved into the header, so it must not be used below this point.
    column->addWidget(
        new GlobalHeader(organization, isSidebarCollapsed, std::move(onToggleSidebar)));
    auto *card = new QFrame;
    card->setObjectName("serviceOptionsCard");
    card->setProperty("look", "dashboardCard");
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    inside->addWidget(headerSection());
    inside->addWidget(serviceList(), 1);
    column->addWidget(card, 1);
    row->addLayout(column, 1);
}

void ServiceOptionsScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("ServiceOptionsScreen"), [](const DestinationArgs &args) {
            // The screen is created without a parent, so whoever asks for the destination has to
            // place it in a widget tree or delete it.
            return new ServiceOptionsScreen(
                args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

QWidget *ServiceOptionsScreen::headerSection()
{
    auto *band = new QFrame;
    band->setObjectName("serviceOptionsHeader");
    band->setProperty("look", "serviceHeader");
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(24, 20, 24, 20);
    auto *icon = new GlyphLabel(QStringLiteral("🔌"));
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "serviceGlyph");
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *title = TextLook::label(
        QStringLiteral("Service Options"), TypeScale::Size::Headline, "onFill", true);
    auto *subtitle = new GlyphLabel(QStringLiteral("Manage utility bills and services"));
    subtitle->setProperty("look", "heroNote");
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    return band;
}

QWidget *ServiceOptionsScreen::serviceList()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    for (const Service &service : services())
        column->addWidget(serviceCard(service));
    // The stretch takes the spare height, which keeps the cards together at the top instead of
    // spreading them out.
    column->addStretch(1);
    return body;
}

QWidget *ServiceOptionsScreen::serviceCard(const Service &service)
{
    auto *card = new QPushButton;
    card->setObjectName(QStringLiteral("service:") + service.title);
    // The button has no text of its own, only labels laid over it, so assistive tools need the
    // name set here.
    card->setAccessibleName(service.title);
    // A push button works out its size from its own text and icon, not from a layout placed inside
    // it, so the height has to be given. The 44 px icon and the 12 px margins above and below need
    // 68, which fits in 72.
    card->setMinimumHeight(72);
    card->setProperty("look", "serviceCard");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto *icon = passive(new GlyphLabel(service.glyph));
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "serviceIcon");
    icon->setProperty("hue", service.hue);
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *title = passive(TextLook::label(service.title, TypeScale::Size::Subtitle, "text", true));
    auto *subtitle = passive(TextLook::label(service.subtitle, TypeScale::Size::Small, "muted"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addWidget(passive(new GlyphLabel(QStringLiteral("›"))));
    // The title is copied into the lambda because the click comes long after the service reference
    // has gone out of use.
    connect(
        card, &QPushButton::clicked, this, [this, title = service.title] { openService(title); });
    return card;
}

void ServiceOptionsScreen::openService(const QString &title)
{
    // The match is exact, and a title that is not in the table ends in the notice too.
    if (title != QLatin1String("Electricity Bill")) {
        showComingSoon(title);
        return;
    }
    // Outside a navigator there is nothing to push onto, and the click has no effect.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowElectricityBillScreen(m_organization));
}

// Builds the message without a parent and hands it to the sheet, which is returned so that the
// caller can follow or close it.
BottomSheet *ServiceOptionsScreen::showComingSoon(const QString &service)
{
    auto *content = new QWidget;
    content->setObjectName("comingSoonDialog");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 16);
    auto *title
        = TextLook::label(QStringLiteral("🚧 Coming Soon"), TypeScale::Size::Title, "warning", true);
    column->addWidget(title);
    auto *message = new GlyphLabel(service
        + QStringLiteral(
            " feature is under development and will be available in the next update."));
    message->setObjectName("comingSoonMessage");
    message->setWordWrap(true);
    column->addWidget(message);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName("comingSoonOk");
    // The sheet does not exist yet when this is connected, so it is looked up from the content at
    // click time. Using the content as context also ends the connection when the content is
    // destroyed.
    connect(ok, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish({});
    });
    column->addWidget(ok, 0, Qt::AlignRight);
    return BottomSheet::open(this, content,
        {.placement = BottomSheet::Placement::Center,
            .background = AppTheme::Role::Card,
            .cornerRadius = 16});
}

} // namespace torvane
