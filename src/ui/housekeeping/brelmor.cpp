#include "ui/housekeeping/brelmor.h"

#include "core/installation_settings.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/message_component.h"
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

struct AboutTechnology
{
    const char *name;
    const char *desc;
    const char *color;
};

const AboutTechnology kAboutTechnologies[] = {
    {"Qt 6", "Cross-platform UI framework", "#2196F3"},
    {"SQLite", "Embedded database on this computer", "#FF9800"},
    {"PostgreSQL over REST", "Hosted database service", "#F44336"},
    {"C++20", "Programming language", "#4CAF50"},
};

QString aboutColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QLabel *aboutLabel(const QString &text, const QString &style, const QString &objectName = {})
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

QFrame *aboutCard(const QWidget *context, const QString &objectName)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 16px;"
                                       " border: 1px solid rgba(128, 128, 128, 40); }")
                            .arg(objectName, aboutColor(AppTheme::getBackgroundColor(context))));
    return card;
}

QString titleStyle(const QWidget *context, int points)
{
    return QStringLiteral("font-size: %1pt; font-weight: bold; color: %2; background: transparent;")
        .arg(points)
        .arg(aboutColor(AppTheme::getTextColor(context)));
}

QString secondaryStyle(const QWidget *context)
{
    return QStringLiteral("color: %1; background: transparent;")
        .arg(aboutColor(AppTheme::getSecondaryTextColor(context)));
}

} // namespace

Brelmor::Brelmor(const Row &organization, bool isCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(isCollapsed);
    Q_UNUSED(onToggleSidebar);
    setObjectName(QStringLiteral("brelmor"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("brelmorContent"));
    content->setStyleSheet(QStringLiteral("#brelmorContent { background: %1; }")
                               .arg(aboutColor(AppTheme::getBackgroundColor(this))));
    m_contentColumn = new QVBoxLayout(content);
    m_contentColumn->setContentsMargins(24, 24, 24, 24);
    m_contentColumn->setSpacing(30);

    QFrame *heroCard = aboutCard(this, QStringLiteral("brelmorHeroCard"));
    auto *heroRow = new QHBoxLayout(heroCard);
    heroRow->setContentsMargins(24, 24, 24, 24);
    auto *tile = aboutLabel(QStringLiteral("🏢"),
        QStringLiteral("font-size: 36px; background: #E3F2FD; border-radius: 12px;"));
    tile->setFixedSize(72, 72);
    tile->setAlignment(Qt::AlignCenter);
    heroRow->addWidget(tile, 0, Qt::AlignTop);
    auto *heroColumn = new QVBoxLayout;
    heroColumn->addWidget(aboutLabel(QStringLiteral("Brelmor Works"),
        QStringLiteral("font-size: 24pt; font-weight: bold; color: %1; background: transparent;")
            .arg(aboutColor(AppTheme::getTextColor(this))),
        QStringLiteral("brelmorMakerName")));
    heroColumn->addWidget(aboutLabel(
        QStringLiteral("Enterprise Duroriro Management Solutions"), secondaryStyle(this)));
    heroColumn->addWidget(buildTabBar());
    heroRow->addLayout(heroColumn, 1);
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
    bar->setStyleSheet(QStringLiteral(
        "#brelmorTabBar { background: rgba(128, 128, 128, 30); border-radius: 8px; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QStringList names = {QStringLiteral("Overview"), QStringLiteral("Features"),
        QStringLiteral("Technology"), QStringLiteral("Contact")};
    for (int index = 0; index < names.size(); ++index) {
        auto *segment = new QPushButton(names[index], bar);
        segment->setObjectName(QStringLiteral("brelmorTab") + names[index]);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setFixedHeight(32);
        connect(segment, &QPushButton::clicked, this, [this, index] { selectTab(index); });
        row->addWidget(segment, 1);
        m_tabButtons.append(segment);
    }
    selectTab(m_selectedTab);
    return bar;
}

void Brelmor::selectTab(int index)
{
    const bool changed = index != m_selectedTab;
    m_selectedTab = index;
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setStyleSheet(i == index
                ? QStringLiteral("background: #2196F3; color: white; font-weight: 600;"
                                 " border: none; border-radius: 8px;")
                : QStringLiteral("background: transparent; color: %1; border: none;")
                      .arg(aboutColor(AppTheme::getTextColor(this))));
    if (!changed || !m_tabContent)
        return;
    QWidget *next = buildTabContent();
    delete m_contentColumn->replaceWidget(m_tabContent, next);
    m_tabContent->deleteLater();
    m_tabContent = next;
}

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
    QFrame *card = aboutCard(this, QStringLiteral("brelmorOverviewTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(aboutLabel(QStringLiteral("About Brelmor Works"), titleStyle(this, 20)));
    column->addWidget(aboutLabel(
        QStringLiteral("Brelmor Works is a technology company that builds business management"
                       " software. Torvane is its flagship accounting and business management"
                       " software for small and medium firms."),
        secondaryStyle(this)));
    auto *row = new QHBoxLayout;
    const struct
    {
        const char *glyph;
        const char *label;
        const char *value;
    } infos[]
        = {{"📅", "Founded", "2021"}, {"📍", "Headquarters", "Global"}, {"📈", "Industry", "FinTech"}};
    for (const auto &info : infos) {
        QFrame *box = aboutCard(this, QStringLiteral("brelmorInfo") + info.label);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->addWidget(aboutLabel(QString::fromUtf8(info.glyph),
            QStringLiteral("font-size: 22px; background: transparent;")));
        boxColumn->addWidget(aboutLabel(QString::fromUtf8(info.label), secondaryStyle(this)));
        boxColumn->addWidget(aboutLabel(QString::fromUtf8(info.value), titleStyle(this, 12)));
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
        QFrame *card = aboutCard(this, QStringLiteral("brelmorFeature%1").arg(index));
        card->setMinimumHeight(140);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(20, 20, 20, 20);
        column->addWidget(aboutLabel(QString::fromUtf8(feature.glyph),
            QStringLiteral("font-size: 40px; color: #2196F3; background: transparent;")));
        column->addWidget(aboutLabel(QString::fromUtf8(feature.title), titleStyle(this, 18)));
        column->addWidget(aboutLabel(QString::fromUtf8(feature.desc), secondaryStyle(this)));
        column->addStretch(1);
        layout->addWidget(card, index / 2, index % 2);
        ++index;
    }
    return grid;
}

QWidget *Brelmor::buildTechnologyTab() const
{
    QFrame *card = aboutCard(this, QStringLiteral("brelmorTechnologyTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(aboutLabel(QStringLiteral("Technology Stack"), titleStyle(this, 20)));
    for (const AboutTechnology &technology : kAboutTechnologies) {
        const QColor color(QString::fromLatin1(technology.color));
        auto *entry = new QFrame;
        entry->setObjectName(QStringLiteral("brelmorTechnology"));
        entry->setStyleSheet(QStringLiteral("#brelmorTechnology { background: rgba(%1, %2, %3, 26);"
                                            " border: 1px solid rgba(%1, %2, %3, 77);"
                                            " border-radius: 8px; }")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue()));
        auto *row = new QHBoxLayout(entry);
        auto *dot = new QLabel;
        dot->setFixedSize(12, 12);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(color.name()));
        row->addWidget(dot);
        auto *text = new QVBoxLayout;
        text->addWidget(aboutLabel(QString::fromUtf8(technology.name), titleStyle(this, 16),
            QStringLiteral("brelmorTechnologyName")));
        text->addWidget(aboutLabel(QString::fromUtf8(technology.desc), secondaryStyle(this)));
        row->addLayout(text, 1);
        column->addWidget(entry);
    }
    return card;
}

QWidget *Brelmor::buildContactTab() const
{
    QFrame *card = aboutCard(this, QStringLiteral("brelmorContactTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(aboutLabel(QStringLiteral("Get in Touch"), titleStyle(this, 20)));
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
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

QWidget *Brelmor::buildContactCard(const QString &label, const QString &glyph, const QString &value,
    const QString &message, const QString &objectName) const
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(72);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: rgba(128, 128, 128, 20); border: none;"
                       " border-radius: 12px; text-align: left; }"));
    auto *row = new QHBoxLayout(button);
    row->addWidget(aboutLabel(glyph, QStringLiteral("font-size: 22px; color: #4CAF50;")));
    auto *text = new QVBoxLayout;
    text->addWidget(aboutLabel(label, secondaryStyle(this)));
    const bool set = !value.isEmpty();
    QLabel *shown = aboutLabel(set ? value : QStringLiteral("Not set on this installation"),
        set ? titleStyle(this, 11) : secondaryStyle(this), objectName + QStringLiteral("Value"));
    shown->setTextInteractionFlags(Qt::NoTextInteraction);
    text->addWidget(shown);
    row->addLayout(text, 1);
    // The press belongs to the card, not to the texts on it.
    for (QLabel *part : button->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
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
