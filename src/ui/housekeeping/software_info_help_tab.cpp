#include "ui/housekeeping/software_info_help_tab.h"

#include "core/installation_settings.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/housekeeping/delete_organization_screen.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"
#include "ui/signin/support_bottom_sheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

struct HelpCategory
{
    const char *title;
    const char *icon;
    QRgb color;
    const char *description;
};

const HelpCategory kHelpCategories[] = {
    {"Getting Started", "▶", 0x10B981, "New to Zamko? Start here for basic tutorials"},
    {"Account Management", "👤", 0x3B82F6, "Learn how to manage your accounts and ledgers"},
    {"Transactions", "🧾", 0xF59E0B, "Create and manage different types of vouchers"},
    {"Reports & Analytics", "📊", 0x8B5CF6, "Generate and customize financial reports"},
    {"GST & Taxation", "🏦", 0xEF4444, "Configure tax settings and generate GST reports"},
    {"Data Management", "🗄", 0x14B8A6, "Backup, restore, and manage your data"},
    {"User Management", "👥", 0x06B6D4, "Add users and set permissions for your team"},
    {"Troubleshooting", "🐞", 0xFF5252, "Common issues and how to resolve them"},
    {"Delete Organization", "🗑", 0x6366F1,
        "Permanently delete your organization and all associated data"},
};

const char *const kQuestions[][2] = {
    {"How do I create a new company in Zamko?",
        "To create a new company, go to the File menu and select \"New Company\". Follow the setup"
        " wizard to enter your company details, configure financial settings, and set up your"
        " chart of accounts."},
    {"How can I backup my data?",
        "Zamko automatically creates backups based on your settings. To manually backup, go to"
        " Tools > Backup & Restore > Create Backup. You can specify the backup location and"
        " encryption options."},
    {"How do I generate GST reports?",
        "Navigate to Reports > Taxation > GST Reports. Select the reporting period and choose the"
        " type of GST report you need (GSTR-1, GSTR-2, etc.). Click Generate to create the"
        " report."},
    {"Can I import data from other accounting software?",
        "Yes, Zamko supports importing data from various formats including Tally, Excel, and CSV."
        " Go to File > Import Data and follow the import wizard to map your existing data to"
        " Zamko's format."},
    {"How do I add users and set permissions?",
        "Go to Settings > User Management > Add User. Enter the user details and assign"
        " appropriate roles. You can customize permissions for each user or use predefined role"
        " templates."},
};

const char *const kResources[][3] = {
    {"User Manual", "📖", "Complete guide to using Zamko"},
    {"Video Tutorials", "🎬", "Step-by-step video guides"},
    {"Knowledge Base", "🎓", "Articles and how-to guides"},
    {"Developer API", "</>", "Integration documentation"},
};

const char kDeleteTitle[] = "Delete Organization";

QString settingOr(const char *name, const char *fallback)
{
    const QString value = InstallationSettings::value(QString::fromLatin1(name));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

SoftwareInfoHelpTab::SoftwareInfoHelpTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoHelp"));
    const SoftwareInfoStyle style(page->isDarkMode());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = style.card(QStringLiteral("helpCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(32);
    column->addWidget(buildHeader());
    column->addWidget(buildCategories());
    column->addWidget(buildQuestions());
    column->addWidget(buildContact());
    column->addWidget(buildDocumentation());
    outer->addWidget(card);
}

void SoftwareInfoHelpTab::nothingOpened(const QString &what)
{
    m_page->showMessage(what + QStringLiteral(" is not available; nothing was opened."));
}

QWidget *SoftwareInfoHelpTab::buildHeader()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(style.tile(QStringLiteral("?"), QColor(0x3B82F6), 56));
    auto *titles = new QVBoxLayout;
    titles->addWidget(style.heading(QStringLiteral("Help Center"), 32));
    titles->addWidget(style.label(QStringLiteral("Find answers, tutorials, and support for Zamko"),
        16, 400, style.secondary()));
    top->addLayout(titles, 1);
    column->addLayout(top);
    column->addSpacing(24);
    QFrame *box = style.card(QStringLiteral("helpSearchBox"), 8);
    auto *row = new QHBoxLayout(box);
    row->addWidget(style.label(QStringLiteral("🔍"), 16));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("helpSearchField"));
    field->setPlaceholderText(QStringLiteral("Search for help topics..."));
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(style.text()));
    connect(field, &QLineEdit::returnPressed, this, [this, field] {
        if (!field->text().isEmpty())
            m_page->showMessage(
                QStringLiteral("Help search is not available; nothing was searched for: ")
                + field->text());
    });
    row->addWidget(field, 1);
    auto *search = new QPushButton(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("helpSearchButton"));
    search->setFlat(true);
    connect(search, &QPushButton::clicked, this, [this] {
        m_page->showMessage(QStringLiteral("Help search is not available; nothing was searched."));
    });
    row->addWidget(search);
    column->addWidget(box);
    return header;
}

QWidget *SoftwareInfoHelpTab::buildCategories()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(style.heading(QStringLiteral("Help Categories")));
    column->addSpacing(16);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("helpCategoryGrid"));
    grid->setSpacing(16);
    const int columns = SoftwareInfoScreen::gridColumns(m_page->width());
    int index = 0;
    for (const HelpCategory &category : kHelpCategories) {
        const QString title = QString::fromUtf8(category.title);
        const QColor color(category.color);
        QPushButton *card = style.cardButton(
            QStringLiteral("helpCategory:") + title, 12, SoftwareInfoStyle::rgba(color, 77));
        card->setMinimumHeight(88);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(20, 16, 20, 16);
        row->addWidget(style.tile(QString::fromUtf8(category.icon), color, 44));
        row->addSpacing(16);
        auto *texts = new QVBoxLayout;
        texts->addWidget(style.label(title, 16, 700));
        texts->addWidget(
            style.label(QString::fromUtf8(category.description), 12, 400, style.secondary()));
        row->addLayout(texts, 1);
        row->addWidget(style.label(QStringLiteral("›"), 16, 400, style.secondary()));
        connect(card, &QPushButton::clicked, this, [this, title] {
            if (title == QLatin1String(kDeleteTitle))
                showDeleteOrganizationDialog();
            else
                nothingOpened(QStringLiteral("The ") + title + QStringLiteral(" help section"));
        });
        grid->addWidget(card, index / columns, index % columns);
        ++index;
    }
    column->addLayout(grid);
    return panel;
}

QWidget *SoftwareInfoHelpTab::buildQuestions()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(style.heading(QStringLiteral("Frequently Asked Questions")));
    column->addSpacing(16);
    QFrame *card = style.card(QStringLiteral("helpQuestions"), 12);
    auto *list = new QVBoxLayout(card);
    int index = 0;
    for (const auto &question : kQuestions) {
        if (index++ > 0) {
            auto *divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            list->addWidget(divider);
        }
        auto *title = new QToolButton;
        title->setObjectName(QStringLiteral("helpQuestion"));
        title->setCheckable(true);
        title->setText(QString::fromUtf8(question[0]) + QStringLiteral("  ▾"));
        title->setToolButtonStyle(Qt::ToolButtonTextOnly);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        title->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 600;"
                                            " background: transparent; border: none;"
                                            " text-align: left; padding: 12px; }"
                                            " QToolButton:checked { color: #3B82F6; }")
                                 .arg(style.text()));
        QLabel *answer = style.label(QString::fromUtf8(question[1]), 14, 400, style.secondary(),
            QStringLiteral("helpAnswer"));
        answer->setContentsMargins(16, 0, 16, 16);
        answer->hide();
        connect(title, &QToolButton::toggled, answer, &QLabel::setVisible);
        list->addWidget(title);
        list->addWidget(answer);
    }
    column->addWidget(card);
    auto *all = new QPushButton(QStringLiteral("?  View All FAQs"));
    all->setObjectName(QStringLiteral("helpAllQuestions"));
    all->setFlat(true);
    all->setStyleSheet(QStringLiteral("color: #3B82F6;"));
    connect(all, &QPushButton::clicked, this,
        [this] { nothingOpened(QStringLiteral("The full FAQ page")); });
    column->addWidget(all, 0, Qt::AlignHCenter);
    return panel;
}

QWidget *SoftwareInfoHelpTab::buildContact()
{
    const SoftwareInfoStyle style(true);
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("helpContact"));
    panel->setStyleSheet(QStringLiteral("#helpContact { background: qlineargradient(x1:0, y1:0,"
                                        " x2:1, y2:1, stop:0 #3B82F6, stop:1 #1D4ED8);"
                                        " border-radius: 16px; }"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(style.label(QStringLiteral("🎧  Need More Help?"), 24, 700, "white"));
    column->addWidget(style.label(QStringLiteral("Our support team is available to assist you"
                                                 " with any questions or issues you may have."),
        16, 400, "rgba(255, 255, 255, 220)"));
    auto *options = new QHBoxLayout;
    options->setSpacing(16);
    const QString contacts[][3] = {
        {"Email Support", settingOr("support_email", "Not configured"), "✉"},
        {"Phone Support", settingOr("support_phone", "Not configured"), "☎"},
        {"Live Chat", "Available 9 AM - 6 PM", "💬"},
    };
    for (const auto &contact : contacts) {
        auto *tile = new QFrame;
        tile->setObjectName(QStringLiteral("helpContactOption"));
        tile->setStyleSheet(QStringLiteral("#helpContactOption { background: rgba(255, 255, 255,"
                                           " 26); border: 1px solid rgba(255, 255, 255, 51);"
                                           " border-radius: 12px; }"));
        auto *tileColumn = new QVBoxLayout(tile);
        for (QLabel *label :
            {style.label(contact[2], 28, 400, "white"), style.label(contact[0], 16, 700, "white"),
                style.label(contact[1], 12, 400, "white",
                    QStringLiteral("helpContactDetail:") + contact[0])}) {
            label->setAlignment(Qt::AlignCenter);
            tileColumn->addWidget(label);
        }
        options->addWidget(tile, 1);
    }
    column->addSpacing(8);
    column->addLayout(options);
    auto *ticket = new QPushButton(QStringLiteral("✎  Create Support Ticket"));
    ticket->setObjectName(QStringLiteral("helpCreateTicket"));
    ticket->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #2563EB;"
                                         " border-radius: 8px; padding: 10px 20px;"
                                         " font-weight: 700; }"));
    connect(ticket, &QPushButton::clicked, this,
        [this] { showSupportBottomSheet(this, QStringLiteral("SoftwareInfoScreen")); });
    column->addWidget(ticket, 0, Qt::AlignHCenter);
    return panel;
}

QWidget *SoftwareInfoHelpTab::buildDocumentation()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(style.heading(QStringLiteral("Documentation & Resources")));
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    int index = 0;
    for (const auto &resource : kResources) {
        const QString title = QString::fromUtf8(resource[0]);
        QPushButton *tile
            = style.cardButton(QStringLiteral("helpResource:") + title, 12, style.border());
        tile->setMinimumHeight(72);
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(16, 12, 16, 12);
        row->addWidget(style.label(QString::fromUtf8(resource[1]), 28, 400, "#3B82F6"));
        auto *texts = new QVBoxLayout;
        texts->addWidget(style.label(title, 16, 700));
        texts->addWidget(style.label(QString::fromUtf8(resource[2]), 12, 400, style.secondary()));
        row->addLayout(texts, 1);
        connect(tile, &QPushButton::clicked, this, [this, title] { nothingOpened(title); });
        grid->addWidget(tile, index / 2, index % 2);
        ++index;
    }
    column->addLayout(grid);
    QFrame *tip = style.card(QStringLiteral("helpTip"), 12);
    auto *tipRow = new QHBoxLayout(tip);
    tipRow->addWidget(style.label(QStringLiteral("💡"), 32, 400, "#F59E0B"));
    auto *tipTexts = new QVBoxLayout;
    tipTexts->addWidget(style.label(QStringLiteral("Pro Tip"), 16, 700));
    tipTexts->addWidget(style.label(QStringLiteral("Press F1 anywhere in the application to get"
                                                   " context-sensitive help for the current"
                                                   " screen."),
        14, 400, style.secondary()));
    tipRow->addLayout(tipTexts, 1);
    column->addSpacing(24);
    column->addWidget(tip);
    return panel;
}

void SoftwareInfoHelpTab::showDeleteOrganizationDialog()
{
    const SoftwareInfoStyle style(true);
    auto *content = new QFrame;
    content->setObjectName(QStringLiteral("helpDangerZone"));
    content->setFixedWidth(400);
    content->setStyleSheet(
        QStringLiteral("#helpDangerZone { background: qlineargradient(x1:0,"
                       " y1:0, x2:1, y2:1, stop:0 rgba(183, 28, 28, 230),"
                       " stop:1 rgba(229, 57, 53, 230)); border-radius: 20px; }"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 32, 32, 32);
    for (QLabel *label :
        {style.label(QStringLiteral("⚠"), 60, 400, "white"),
            style.label(QStringLiteral("DANGER ZONE"), 24, 900, "white"),
            style.label(QStringLiteral("Delete Organization"), 20, 700, "rgba(255, 255, 255, 220)"),
            style.label(QStringLiteral("This action is IRREVERSIBLE"), 14, 700, "white"),
            style.label(QStringLiteral("All organization data, accounts, transactions, and"
                                       " settings will be permanently deleted. This cannot be"
                                       " undone."),
                14, 400, "rgba(255, 255, 255, 220)")}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("helpDangerCancel"));
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 2px solid white;"
                                         " border-radius: 10px; padding: 10px; font-weight: 700;"
                                         " background: transparent; font-size: 16px; }"));
    auto *confirm = new QPushButton(QStringLiteral("CONFIRM"));
    confirm->setObjectName(QStringLiteral("helpDangerConfirm"));
    confirm->setStyleSheet(QStringLiteral("QPushButton { color: #B71C1C; background: white;"
                                          " border-radius: 10px; padding: 10px; font-weight: 900;"
                                          " font-size: 16px; }"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    column->addLayout(buttons);
    BottomSheet *sheet = BottomSheet::open(m_page, content,
        {.dismissible = false,
            .placement = BottomSheet::Placement::Center,
            .background = Qt::transparent});
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
    const QPointer<SoftwareInfoScreen> page(m_page);
    connect(confirm, &QPushButton::clicked, sheet, [sheet, page] {
        sheet->finish(true);
        if (Navigator *navigator = page ? Navigator::of(page) : nullptr)
            navigator->push(new DeleteOrganizationScreen);
    });
}

} // namespace torvane
