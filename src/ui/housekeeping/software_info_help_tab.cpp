/*
 * Builds one tall card of five sections, all inside the constructor, from the text tables below
 * and two support contacts read from the installation settings. After that the widgets only react:
 * a question unfolds its own answer, catalogue entries and search report through the page's
 * message, and the support button opens a sheet. The delete category takes a longer path, through
 * a confirmation sheet and then the page's navigator to another screen. The page pointer serves
 * the messages, the sheet and the navigation, so it has to be valid from construction on.
 */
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

using InfoStyle = SoftwareInfoStyle;

namespace {

// One category card. The title does three jobs: it is the visible text, the end of the card's
// object name and the value the click handler compares, so rewording it affects all three. Title,
// icon and description are decoded as UTF-8.
struct HelpCategory
{
    const char *title;
    const char *icon;
    AppTheme::Role color;
    const char *description;
};

// Table order is display order, filled row by row. A new entry needs no further code: it gets a
// card, and a click on it ends in the nothingOpened() message unless its title equals
// kDeleteTitle.
const HelpCategory kHelpCategories[] = {
    {"Getting Started", "▶", AppTheme::Role::Positive,
        "New to Zamko? Start here for basic tutorials"},
    {"Account Management", "👤", AppTheme::Role::Link,
        "Learn how to manage your accounts and ledgers"},
    {"Transactions", "🧾", AppTheme::Role::Warning,
        "Create and manage different types of vouchers"},
    {"Reports & Analytics", "📊", AppTheme::Role::BrandText,
        "Generate and customize financial reports"},
    {"GST & Taxation", "🏦", AppTheme::Role::Negative,
        "Configure tax settings and generate GST reports"},
    {"Data Management", "🗄", AppTheme::Role::Series5, "Backup, restore, and manage your data"},
    {"User Management", "👥", AppTheme::Role::Accent, "Add users and set permissions for your team"},
    {"Troubleshooting", "🐞", AppTheme::Role::Negative, "Common issues and how to resolve them"},
    {"Delete Organization", "🗑", AppTheme::Role::Indigo,
        "Permanently delete your organization and all associated data"},
};

// Each pair is the question followed by its answer. buildQuestions() reads them by position, so
// swapping the two would put the answer on the button and hide the question.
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

// Each entry holds title, icon and description in that order, read by index in
// buildDocumentation(). The title also ends the tile's object name and begins the message shown on
// a click.
const char *const kResources[][3] = {
    {"User Manual", "📖", "Complete guide to using Zamko"},
    {"Video Tutorials", "🎬", "Step-by-step video guides"},
    {"Knowledge Base", "🎓", "Articles and how-to guides"},
    {"Developer API", "</>", "Integration documentation"},
};

// Has to match the title of the delete entry in kHelpCategories character for character. If the
// two drift apart, that card falls into the general branch and shows a message instead of the
// confirmation.
const char kDeleteTitle[] = "Delete Organization";

// An empty setting counts as not set, so a contact stored as blank text shows the fallback too.
// Name and fallback are decoded as Latin-1 and should stay plain ASCII, while the setting's own
// value is passed through untouched.
QString settingOr(const char *name, const char *fallback)
{
    const QString value = InstallationSettings::value(QString::fromLatin1(name));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

// No parent is given to QWidget, so the creator has to place the tab in a layout or container.
// m_page is set before the body runs because buildCategories() already asks for its width.
SoftwareInfoHelpTab::SoftwareInfoHelpTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoHelp"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = InfoStyle::card(QStringLiteral("helpCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(32);
    // The build methods return widgets without a parent. Adding them to the card's layout makes
    // them children of the card, which then owns them. The order of these calls is the order on
    // the screen.
    column->addWidget(buildHeader());
    column->addWidget(buildCategories());
    column->addWidget(buildQuestions());
    column->addWidget(buildContact());
    column->addWidget(buildDocumentation());
    outer->addWidget(card);
}

// The argument is the start of a sentence, so it needs a capital letter and no full stop: "The
// full FAQ page" becomes "The full FAQ page is not available; nothing was opened."
void SoftwareInfoHelpTab::nothingOpened(const QString &what)
{
    m_page->showMessage(what + QStringLiteral(" is not available; nothing was opened."));
}

QWidget *SoftwareInfoHelpTab::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(InfoStyle::tile(QStringLiteral("?"), AppTheme::Role::Link, 56));
    auto *titles = new QVBoxLayout;
    titles->addWidget(InfoStyle::heading(QStringLiteral("Help Center"), TypeScale::Size::Display));
    titles->addWidget(
        InfoStyle::label(QStringLiteral("Find answers, tutorials, and support for Zamko"),
            TypeScale::Size::Subtitle, 400, AppTheme::Role::MutedText));
    top->addLayout(titles, 1);
    column->addLayout(top);
    column->addSpacing(24);
    QFrame *box = InfoStyle::card(QStringLiteral("helpSearchBox"), 8);
    auto *row = new QHBoxLayout(box);
    row->addWidget(InfoStyle::label(QStringLiteral("🔍"), TypeScale::Size::Subtitle));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("helpSearchField"));
    field->setPlaceholderText(QStringLiteral("Search for help topics..."));
    field->setFrame(false);
    field->setProperty("look", "infoField");
    field->setAccessibleName(field->placeholderText());
    // Enter on an empty field does nothing. With text, the message repeats what was typed, so the
    // user can see which words were not searched for. The text is read when Enter is pressed, not
    // when the handler is connected.
    connect(field, &QLineEdit::returnPressed, this, [this, field] {
        if (!field->text().isEmpty())
            m_page->showMessage(
                QStringLiteral("Help search is not available; nothing was searched for: ")
                + field->text());
    });
    row->addWidget(field, 1);
    auto *search = new QPushButton(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("helpSearchButton"));
    search->setProperty("look", "infoPlain");
    // The button does not look at the field, so it answers with the shorter message even when the
    // field is empty.
    connect(search, &QPushButton::clicked, this, [this] {
        m_page->showMessage(QStringLiteral("Help search is not available; nothing was searched."));
    });
    row->addWidget(search);
    column->addWidget(box);
    return header;
}

QWidget *SoftwareInfoHelpTab::buildCategories()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(InfoStyle::heading(QStringLiteral("Help Categories")));
    column->addSpacing(16);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("helpCategoryGrid"));
    grid->setSpacing(16);
    // The column count is worked out once, from the page's opening width, and this class does not
    // rearrange the grid on a later resize. The result must be at least 1, because the index is
    // divided by it below.
    const int columns = SoftwareInfoScreen::gridColumns(Navigator::openingWidth(m_page));
    int index = 0;
    for (const HelpCategory &category : kHelpCategories) {
        const QString title = QString::fromUtf8(category.title);
        const AppTheme::Role color = category.color;
        QPushButton *card
            = InfoStyle::cardButton(QStringLiteral("helpCategory:") + title, 12, color);
        card->setAccessibleName(title);
        card->setMinimumHeight(88);
        // The card is a button with a layout inside, so the tile and labels are its children and
        // the whole area belongs to one click target. The accessible name is set by hand because
        // the visible title sits in a child label.
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(20, 16, 20, 16);
        row->addWidget(InfoStyle::tile(QString::fromUtf8(category.icon), color, 44));
        row->addSpacing(16);
        auto *texts = new QVBoxLayout;
        texts->addWidget(InfoStyle::label(title, TypeScale::Size::Subtitle, 700));
        texts->addWidget(InfoStyle::label(QString::fromUtf8(category.description),
            TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
        row->addLayout(texts, 1);
        row->addWidget(InfoStyle::label(
            QStringLiteral("›"), TypeScale::Size::Subtitle, 400, AppTheme::Role::MutedText));
        // The title is captured by value since it is local to the loop pass. "Reports & Analytics"
        // gives "The Reports & Analytics help section is not available; nothing was opened.",
        // while the delete title opens the confirmation.
        connect(card, &QPushButton::clicked, this, [this, title] {
            if (title == QLatin1String(kDeleteTitle))
                showDeleteOrganizationDialog();
            else
                nothingOpened(QStringLiteral("The ") + title + QStringLiteral(" help section"));
        });
        // Fills from left to right, then down. With two columns, index 5 lands in row 2, column 1;
        // with three, in row 1, column 2.
        grid->addWidget(card, index / columns, index % columns);
        ++index;
    }
    column->addLayout(grid);
    return panel;
}

QWidget *SoftwareInfoHelpTab::buildQuestions()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(InfoStyle::heading(QStringLiteral("Frequently Asked Questions")));
    column->addSpacing(16);
    QFrame *card = InfoStyle::card(QStringLiteral("helpQuestions"), 12);
    auto *list = new QVBoxLayout(card);
    int index = 0;
    for (const auto &question : kQuestions) {
        // The old value of index is tested before it is raised, so a divider goes in front of each
        // question except the first: five questions get four dividers.
        if (index++ > 0) {
            auto *divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setProperty("look", "rule");
            divider->setFixedHeight(1);
            list->addWidget(divider);
        }
        auto *title = new QToolButton;
        title->setObjectName(QStringLiteral("helpQuestion"));
        // The checked state is the open state. The buttons are not put in an exclusive group, so
        // several answers can be open together and opening one leaves the others alone.
        title->setCheckable(true);
        title->setText(QString::fromUtf8(question[0]) + QStringLiteral("  ▾"));
        title->setToolButtonStyle(Qt::ToolButtonTextOnly);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        title->setProperty("look", "infoQuestion");
        QLabel *answer = InfoStyle::label(QString::fromUtf8(question[1]), TypeScale::Size::Body,
            400, AppTheme::Role::MutedText, QStringLiteral("helpAnswer"));
        answer->setContentsMargins(16, 0, 16, 16);
        // Hidden to agree with the unchecked button. The first click checks it, toggled(true)
        // reaches setVisible(true) and the answer appears; the second click hides it again.
        answer->hide();
        connect(title, &QToolButton::toggled, answer, &QLabel::setVisible);
        list->addWidget(title);
        list->addWidget(answer);
    }
    column->addWidget(card);
    auto *all = new QPushButton(QStringLiteral("?  View All FAQs"));
    all->setObjectName(QStringLiteral("helpAllQuestions"));
    all->setFlat(true);
    all->setProperty("look", "infoLinkButton");
    connect(all, &QPushButton::clicked, this,
        [this] { nothingOpened(QStringLiteral("The full FAQ page")); });
    column->addWidget(all, 0, Qt::AlignHCenter);
    return panel;
}

QWidget *SoftwareInfoHelpTab::buildContact()
{
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("helpContact"));
    panel->setProperty("look", "blueBanner");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(InfoStyle::label(QStringLiteral("🎧  Need More Help?"),
        TypeScale::Size::Headline, 700, AppTheme::Role::OnFill));
    // White in full: the blue is too light for a dimmed white.
    column->addWidget(
        InfoStyle::label(QStringLiteral("Our support team is available to assist you"
                                        " with any questions or issues you may have."),
            TypeScale::Size::Subtitle, 400, AppTheme::Role::OnFill));
    auto *options = new QHBoxLayout;
    options->setSpacing(16);
    // Each entry holds title, detail and icon. The settings are read here, so a changed address or
    // number appears once the tab is built again. The plain literals become QString by its
    // implicit conversion, which decodes UTF-8 and so keeps the icons intact.
    const QString contacts[][3] = {
        {"Email Support", settingOr("support_email", "Not configured"), "✉"},
        {"Phone Support", settingOr("support_phone", "Not configured"), "☎"},
        {"Live Chat", "Available 9 AM - 6 PM", "💬"},
    };
    for (const auto &contact : contacts) {
        auto *tile = new QFrame;
        tile->setObjectName(QStringLiteral("helpContactOption"));
        tile->setProperty("look", "glassTile");
        auto *tileColumn = new QVBoxLayout(tile);
        // The labels are listed as they appear from top to bottom, icon, title, detail, which is
        // why the indices run 2, 0, 1. The detail label carries the title in its object name, for
        // example "helpContactDetail:Phone Support", so each one can be found on its own.
        for (QLabel *label :
            {InfoStyle::label(contact[2], TypeScale::Size::Display, 400, AppTheme::Role::OnFill),
                InfoStyle::label(
                    contact[0], TypeScale::Size::Subtitle, 700, AppTheme::Role::OnFill),
                InfoStyle::label(contact[1], TypeScale::Size::Small, 400, AppTheme::Role::OnFill,
                    QStringLiteral("helpContactDetail:") + contact[0])}) {
            label->setAlignment(Qt::AlignCenter);
            tileColumn->addWidget(label);
        }
        // Equal stretch shares the spare width evenly, however long a configured address is.
        options->addWidget(tile, 1);
    }
    column->addSpacing(8);
    column->addLayout(options);
    auto *ticket = new QPushButton(QStringLiteral("✎  Create Support Ticket"));
    ticket->setObjectName(QStringLiteral("helpCreateTicket"));
    ticket->setProperty("look", "onBannerButton");
    // The tab is the context object, so the connection ends with it and the handler cannot run on
    // a destroyed tab.
    connect(ticket, &QPushButton::clicked, this,
        [this] { showSupportBottomSheet(this, QStringLiteral("SoftwareInfoScreen")); });
    column->addWidget(ticket, 0, Qt::AlignHCenter);
    return panel;
}

QWidget *SoftwareInfoHelpTab::buildDocumentation()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(InfoStyle::heading(QStringLiteral("Documentation & Resources")));
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    int index = 0;
    for (const auto &resource : kResources) {
        const QString title = QString::fromUtf8(resource[0]);
        QPushButton *tile = InfoStyle::cardButton(QStringLiteral("helpResource:") + title, 12);
        tile->setAccessibleName(title);
        tile->setMinimumHeight(72);
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(16, 12, 16, 12);
        row->addWidget(InfoStyle::label(
            QString::fromUtf8(resource[1]), TypeScale::Size::Display, 400, AppTheme::Role::Link));
        auto *texts = new QVBoxLayout;
        texts->addWidget(InfoStyle::label(title, TypeScale::Size::Subtitle, 700));
        texts->addWidget(InfoStyle::label(QString::fromUtf8(resource[2]), TypeScale::Size::Small,
            400, AppTheme::Role::MutedText));
        row->addLayout(texts, 1);
        connect(tile, &QPushButton::clicked, this, [this, title] { nothingOpened(title); });
        // Two columns at any width, unlike the category grid: index 3 goes to row 1, column 1.
        grid->addWidget(tile, index / 2, index % 2);
        ++index;
    }
    column->addLayout(grid);
    QFrame *tip = InfoStyle::card(QStringLiteral("helpTip"), 12);
    auto *tipRow = new QHBoxLayout(tip);
    tipRow->addWidget(InfoStyle::label(
        QStringLiteral("💡"), TypeScale::Size::Display, 400, AppTheme::Role::Warning));
    auto *tipTexts = new QVBoxLayout;
    tipTexts->addWidget(
        InfoStyle::label(QStringLiteral("Pro Tip"), TypeScale::Size::Subtitle, 700));
    tipTexts->addWidget(
        InfoStyle::label(QStringLiteral("Press F1 anywhere in the application to get"
                                        " context-sensitive help for the current"
                                        " screen."),
            TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    tipRow->addLayout(tipTexts, 1);
    column->addSpacing(24);
    column->addWidget(tip);
    return panel;
}

// Asks for confirmation and deletes nothing itself: CONFIRM closes the sheet and moves on to
// DeleteOrganizationScreen. It is public, so it can also be called without a click on the category
// card.
void SoftwareInfoHelpTab::showDeleteOrganizationDialog()
{
    auto *content = new QFrame;
    content->setObjectName(QStringLiteral("helpDangerZone"));
    content->setFixedWidth(400);
    content->setProperty("look", "dangerBanner");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 32, 32, 32);
    // The braced list is evaluated from left to right, so the labels are created and stacked in
    // reading order. They have no parent until addWidget() places them in the content frame.
    for (QLabel *label :
        {InfoStyle::label(QStringLiteral("⚠"), TypeScale::Size::Glyph, 400, AppTheme::Role::OnFill),
            InfoStyle::label(QStringLiteral("DANGER ZONE"), TypeScale::Size::Headline, 900,
                AppTheme::Role::OnFill),
            InfoStyle::dimLabel(
                QStringLiteral("Delete Organization"), TypeScale::Size::Headline, 700),
            InfoStyle::label(QStringLiteral("This action is IRREVERSIBLE"), TypeScale::Size::Body,
                700, AppTheme::Role::OnFill),
            InfoStyle::dimLabel(
                QStringLiteral("All organization data, accounts, transactions, and"
                               " settings will be permanently deleted. This cannot be"
                               " undone."),
                TypeScale::Size::Body, 400)}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("helpDangerCancel"));
    cancel->setProperty("look", "onBannerOutline");
    auto *confirm = new QPushButton(QStringLiteral("CONFIRM"));
    confirm->setObjectName(QStringLiteral("helpDangerConfirm"));
    confirm->setProperty("look", "onBannerButton");
    confirm->setProperty("tone", "negative");
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    column->addLayout(buttons);
    // The sheet is opened before the buttons are connected because both handlers need it, as
    // context object and as the thing to finish. It is opened as not dismissible, which leaves
    // Cancel and CONFIRM as the answers offered here.
    BottomSheet *sheet = BottomSheet::open(m_page, content,
        {.dismissible = false, .placement = BottomSheet::Placement::Center, .bare = true});
    // Without a sheet there is nothing for the buttons to close, so they stay unconnected and the
    // call ends with no navigation.
    if (!sheet)
        return;
    // Cancel finishes with an empty value and CONFIRM with true, which keeps the two outcomes
    // apart in the sheet's result.
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
    // The page may be destroyed while the sheet is open. The guarded pointer then turns null, and
    // the handler holds neither the tab nor a raw page pointer, so it does not depend on either
    // still existing.
    const QPointer<SoftwareInfoScreen> page(m_page);
    connect(confirm, &QPushButton::clicked, sheet, [sheet, page] {
        sheet->finish(true);
        // Both a vanished page and a page without a navigator give null here. In those cases the
        // sheet still closes and no screen is pushed.
        if (Navigator *navigator = page ? Navigator::of(page) : nullptr)
            navigator->push(new DeleteOrganizationScreen);
    });
}

} // namespace torvane
