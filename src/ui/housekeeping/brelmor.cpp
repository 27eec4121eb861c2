/*
 * Builds an about page in the constructor and afterwards swaps only the part below the hero card.
 * The constructor makes the hero with the tab bar inside it, then the first tab's content, and
 * puts both in one scrolled column. A press on a tab goes to selectTab(), which marks the button,
 * has buildTabContent() make a new widget for m_selectedTab and puts it in the old one's place.
 * The texts are fixed here, except the contact values, which come from InstallationSettings.
 * m_tabContent must always be the widget now in m_contentColumn, as the swap looks it up there.
 */
#include "ui/housekeeping/brelmor.h"

#include "core/installation_settings.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/housekeeping/about_hero.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The texts are UTF-8 bytes, as the glyphs lie outside ASCII, so readers must go through
// QString::fromUtf8. An entry's place in the table sets its grid cell and its object name.
struct AboutFeature
{
    const char *title;
    const char *desc;
    const char *glyph;
};

// What the product does, as it is built: no claim the code does not bear out.
const AboutFeature kAboutFeatures[] = {
    {"Business Analytics", "Sales, purchase and account analysis from your own books", "📈"},
    {"Cloud or Local Books", "Keep the books on this computer or in a hosted database", "⟳"},
    {"Password Protection",
        "Organization and owner passwords are kept as Argon2id hashes, never as text", "🛡"},
    {"Account Separation", "Each account reads and writes only its own rows", "☁"},
    {"Desktop Application", "A native desktop application built with Qt 6", "🖥"},
    {"Support Tickets", "Raise a support ticket from the header of any screen", "🎧"},
};

// The tone is passed on unchecked, so it must be one the style sheet knows.
struct AboutTechnology
{
    const char *name;
    const char *desc;
    const char *tone; // the style sheet's tone of its card and dot
};

const AboutTechnology kAboutTechnologies[] = {
    {"Qt 6", "Cross-platform UI framework", "link"},
    {"SQLite", "Embedded database on this computer", "warning"},
    {"PostgreSQL over REST", "Hosted database service", "negative"},
    {"C++20", "Programming language", "positive"},
};

// Wrapping is turned on for each label made here, so that long texts fold with the width of the
// page instead of widening it.
QLabel *aboutLabel(const QString &text, TypeScale::Size size, const char *ink = "text",
    bool bold = false, const QString &objectName = {})
{
    QLabel *label = TextLook::label(text, size, ink, bold, objectName);
    label->setWordWrap(true);
    return label;
}

QLabel *aboutTitle(const QString &text, TypeScale::Size size, const QString &objectName = {})
{
    return aboutLabel(text, size, "text", true, objectName);
}

QLabel *aboutSecondary(const QString &text, const QString &objectName = {})
{
    return aboutLabel(text, TypeScale::Size::Body, "muted", false, objectName);
}

// The card has no parent yet: the layout or the hero it is put into takes it over. The look
// property is there for the style sheet, while the object name tells one card from another.
QFrame *aboutCard(const QString &objectName)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", "aboutCard");
    return card;
}

} // namespace

// The order matters: buildTabBar() runs while m_tabContent is still null, so its call of
// selectTab() marks the first button and builds no content. The content is made after that and
// stored, and from then on selectTab() can replace it.
Brelmor::Brelmor(const Row &organization, bool isCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(isCollapsed);
    Q_UNUSED(onToggleSidebar);
    setObjectName(QStringLiteral("brelmor"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("brelmorContent"));
    content->setProperty("look", "pageBase");
    m_contentColumn = new QVBoxLayout(content);
    m_contentColumn->setContentsMargins(24, 24, 24, 24);
    m_contentColumn->setSpacing(30);

    QFrame *heroCard = aboutCard(QStringLiteral("brelmorHeroCard"));
    auto *heroRow = new QHBoxLayout(heroCard);
    heroRow->setContentsMargins(24, 24, 24, 24);
    auto *tile = aboutLabel(QStringLiteral("🏢"), TypeScale::Size::Glyph);
    tile->setProperty("look", "aboutTile");
    tile->setFixedSize(72, 72);
    tile->setAlignment(Qt::AlignCenter);
    heroRow->addWidget(tile, 0, Qt::AlignTop);
    auto *heroColumn = new QVBoxLayout;
    heroColumn->addWidget(aboutTitle(QStringLiteral("Brelmor Works"), TypeScale::Size::Display,
        QStringLiteral("brelmorMakerName")));
    heroColumn->addWidget(
        aboutSecondary(QStringLiteral("Enterprise Duroriro Management Solutions")));
    heroColumn->addWidget(buildTabBar());
    heroRow->addLayout(heroColumn, 1);
    // The hero becomes the card's parent and sets its geometry by hand, so the column gets the
    // hero and not the card.
    m_hero = new AboutHero(heroCard);
    m_hero->setObjectName(QStringLiteral("brelmorHero"));
    m_contentColumn->addWidget(m_hero);
    m_tabContent = buildTabContent();
    m_contentColumn->addWidget(m_tabContent);
    m_contentColumn->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The frame's sidebar and header toggles change nothing here, as on every caller.
    auto *frame = new WorkingScreenFrame(
        organization, {.shortTitle = QStringLiteral("Brelmor Works")}, scroll, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void Brelmor::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("Brelmor"), [](const DestinationArgs &args) {
            return new Brelmor(args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

QWidget *Brelmor::buildTabBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("brelmorTabBar"));
    bar->setFixedHeight(32);
    bar->setProperty("look", "segmentBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The order of the names must match enum Tab, as the position in the list is what selectTab()
    // stores: "Contact" is at 3, and so is Tab::Contact.
    const QStringList names = {QStringLiteral("Overview"), QStringLiteral("Features"),
        QStringLiteral("Technology"), QStringLiteral("Contact")};
    for (int index = 0; index < names.size(); ++index) {
        auto *segment = new QPushButton(names[index], bar);
        segment->setObjectName(QStringLiteral("brelmorTab") + names[index]);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setFixedHeight(32);
        segment->setProperty("look", "segment");
        connect(segment, &QPushButton::clicked, this, [this, index] { selectTab(index); });
        row->addWidget(segment, 1);
        m_tabButtons.append(segment);
    }
    // Marks the starting button; the index is unchanged here, so selectTab() stops before the
    // swap.
    selectTab(m_selectedTab);
    return bar;
}

// From Overview (0) to Contact (3), changed is true, button 3 alone is marked chosen, and a new
// tab goes in. A press on the tab already open marks the buttons again and keeps the widget.
void Brelmor::selectTab(int index)
{
    // Must be worked out before m_selectedTab is overwritten, or no press would count as a change.
    const bool changed = index != m_selectedTab;
    m_selectedTab = index;
    for (int i = 0; i < m_tabButtons.size(); ++i)
        AppStyleSheet::setState(m_tabButtons[i], "chosen", i == index);
    if (!changed || !m_tabContent)
        return;
    QWidget *next = buildTabContent();
    // replaceWidget() hands back the old layout item, which the caller owns; deleting it frees the
    // item and not the widget in it.
    delete m_contentColumn->replaceWidget(m_tabContent, next);
    // The old tab is still a child of the content widget, so it has to be freed on its own;
    // deleteLater() waits for the event loop.
    m_tabContent->deleteLater();
    m_tabContent = next;
}

// The widget is built anew on each change, so the Contact tab asks for its settings again each
// time it is opened. Overview has no case of its own and falls to the default.
QWidget *Brelmor::buildTabContent() const
{
    switch (m_selectedTab) {
    case Features:
        return buildFeaturesTab();
    case Technology:
        return buildTechnologyTab();
    case Contact:
        return buildContactTab();
    default:
        return buildOverviewTab();
    }
}

QWidget *Brelmor::buildOverviewTab() const
{
    QFrame *card = aboutCard(QStringLiteral("brelmorOverviewTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(aboutTitle(QStringLiteral("About Brelmor Works"), TypeScale::Size::Display));
    column->addWidget(aboutSecondary(
        QStringLiteral("Brelmor Works is a technology company that builds business management"
                       " software. Torvane is its flagship accounting and business management"
                       " software for small and medium firms.")));
    auto *row = new QHBoxLayout;
    const struct
    {
        const char *glyph;
        const char *label;
        const char *value;
    } infos[]
        = {{"📅", "Founded", "2021"}, {"📍", "Headquarters", "Global"}, {"📈", "Industry", "FinTech"}};
    for (const auto &info : infos) {
        QFrame *box = aboutCard(QStringLiteral("brelmorInfo") + info.label);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->addWidget(aboutLabel(QString::fromUtf8(info.glyph), TypeScale::Size::Headline));
        boxColumn->addWidget(aboutSecondary(QString::fromUtf8(info.label)));
        boxColumn->addWidget(aboutTitle(QString::fromUtf8(info.value), TypeScale::Size::Subtitle));
        row->addWidget(box, 1);
    }
    column->addLayout(row);
    return card;
}

QWidget *Brelmor::buildFeaturesTab() const
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("brelmorFeaturesTab"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    int index = 0;
    for (const AboutFeature &feature : kAboutFeatures) {
        QFrame *card = aboutCard(QStringLiteral("brelmorFeature%1").arg(index));
        card->setMinimumHeight(140);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(20, 20, 20, 20);
        column->addWidget(
            aboutLabel(QString::fromUtf8(feature.glyph), TypeScale::Size::Glyph, "link"));
        column->addWidget(aboutTitle(QString::fromUtf8(feature.title), TypeScale::Size::Headline));
        column->addWidget(aboutSecondary(QString::fromUtf8(feature.desc)));
        column->addStretch(1);
        // Two cards to a row, filled from the left: index 3 lands in row 1, column 1, and index 4
        // starts row 2.
        layout->addWidget(card, index / 2, index % 2);
        ++index;
    }
    return grid;
}

QWidget *Brelmor::buildTechnologyTab() const
{
    QFrame *card = aboutCard(QStringLiteral("brelmorTechnologyTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(aboutTitle(QStringLiteral("Technology Stack"), TypeScale::Size::Display));
    // The same tone goes to the entry as its tint and to the dot as its fill, so the two match.
    // The entries share one object name, so a search by name has to gather them as a list.
    for (const AboutTechnology &technology : kAboutTechnologies) {
        auto *entry = new QFrame;
        entry->setObjectName(QStringLiteral("brelmorTechnology"));
        entry->setProperty("look", "tintEntry");
        entry->setProperty("tint", technology.tone);
        auto *row = new QHBoxLayout(entry);
        auto *dot = new GlyphLabel;
        dot->setFixedSize(12, 12);
        dot->setProperty("look", "toneDot");
        dot->setProperty("fill", technology.tone);
        row->addWidget(dot);
        auto *text = new QVBoxLayout;
        text->addWidget(aboutTitle(QString::fromUtf8(technology.name), TypeScale::Size::Headline,
            QStringLiteral("brelmorTechnologyName")));
        text->addWidget(aboutSecondary(QString::fromUtf8(technology.desc)));
        row->addLayout(text, 1);
        column->addWidget(entry);
    }
    return card;
}

QWidget *Brelmor::buildContactTab() const
{
    QFrame *card = aboutCard(QStringLiteral("brelmorContactTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(aboutTitle(QStringLiteral("Get in Touch"), TypeScale::Size::Display));
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    // Four cards in a two by two grid. Each value is read here and handed on as it is, so an empty
    // setting reaches buildContactCard(), which deals with it.
    grid->addWidget(
        buildContactCard(QStringLiteral("Email Support"), QStringLiteral("✉"),
            InstallationSettings::value(QStringLiteral("support_email")),
            QStringLiteral("Email copied to clipboard!"), QStringLiteral("brelmorContactEmail")),
        0, 0);
    grid->addWidget(
        buildContactCard(QStringLiteral("Website"), QStringLiteral("🌐"),
            InstallationSettings::value(QStringLiteral("website_url")),
            QStringLiteral("Website link copied!"), QStringLiteral("brelmorContactWebsite")),
        0, 1);
    grid->addWidget(
        buildContactCard(QStringLiteral("Phone"), QStringLiteral("☎"),
            InstallationSettings::value(QStringLiteral("support_phone")),
            QStringLiteral("Phone number copied!"), QStringLiteral("brelmorContactPhone")),
        1, 0);
    grid->addWidget(
        buildContactCard(QStringLiteral("Address"), QStringLiteral("📍"),
            InstallationSettings::value(QStringLiteral("maker_address")),
            QStringLiteral("Address information copied!"), QStringLiteral("brelmorContactAddress")),
        1, 1);
    column->addLayout(grid);
    return card;
}

// Makes a button with a layout of labels in place of a text of its own; the value, the reply to a
// click and the object names come from the caller. `objectName` plus "Value" names the label that
// shows the value.
QWidget *Brelmor::buildContactCard(const QString &label, const QString &glyph, const QString &value,
    const QString &message, const QString &objectName) const
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(72);
    button->setProperty("look", "contactCard");
    button->setAccessibleName(label);
    auto *row = new QHBoxLayout(button);
    row->addWidget(aboutLabel(glyph, TypeScale::Size::Headline, "positive"));
    auto *text = new QVBoxLayout;
    text->addWidget(aboutSecondary(label));
    // Settled once and used for both the label and the click, so the two agree for as long as the
    // card lives.
    const bool set = !value.isEmpty();
    QLabel *shown = set
        ? aboutTitle(value, TypeScale::Size::Body, objectName + QStringLiteral("Value"))
        : aboutSecondary(
            QStringLiteral("Not set on this installation"), objectName + QStringLiteral("Value"));
    shown->setTextInteractionFlags(Qt::NoTextInteraction);
    text->addWidget(shown);
    row->addLayout(text, 1);
    // The press belongs to the card, not to the texts on it.
    for (QLabel *part : button->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The lambda keeps copies, as the parameters are references that may not outlast this call.
    // The button is the context object, so the connection ends with it when the tab is swapped
    // out. An unset value leaves the clipboard as it was.
    connect(button, &QPushButton::clicked, button, [button, label, value, message, set] {
        if (!set) {
            MessageComponent::info(
                button, label + QStringLiteral(" is not set on this installation"));
            return;
        }
        QGuiApplication::clipboard()->setText(value);
        MessageComponent::success(button, message);
    });
    return button;
}

} // namespace torvane
