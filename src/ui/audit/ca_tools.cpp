/*
 * Builds a tabbed workspace whose tab bar and page stack share one index, both filled in the order
 * of m_categories. The first page picks a sample client, and the others need that choice before
 * they show their tools. Pages read m_selectedClient while they are being built, so a change of
 * client sets it first and then calls rebuild(), which swaps the pages for new ones. Moves to
 * another tab go through the tab bar, whose signal moves the stack.
 */
#include "ui/audit/ca_tools.h"

#include "core/clock.h"
#include "ui/audit/ca_tool_cards.h"
#include "ui/audit/ca_tool_pages.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/gst/gst_return_views.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/showcase_frame.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

using C = CAToolCards;

// Text in a tone of the application's sheet.
QLabel *toolsText(
    const QString &text, const char *ink = "text", bool bold = false, const QString &name = {})
{
    auto *label = new GlyphLabel(text);
    TextLook::set(label, ink, bold);
    label->setObjectName(name);
    return label;
}

QLabel *toolsSized(const QString &text, TypeScale::Size size, const char *ink = "text",
    bool bold = false, const QString &name = {})
{
    return TextLook::label(text, size, ink, bold, name);
}

QLabel *toolsLook(const QString &text, const char *look, const QString &name = {})
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", look);
    label->setObjectName(name);
    return label;
}

QPushButton *accentButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "caAccentButton");
    return button;
}

// The text column takes the spare width, so anything a caller adds to this row afterwards lands at
// the right edge.
QWidget *plainHeader(const QString &icon, const QString &title, const QString &line)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    row->addWidget(toolsLook(C::glyph(icon), "caAccentTile"));
    auto *text = new QVBoxLayout;
    text->addWidget(toolsSized(title, TypeScale::Size::Headline, "text", true, "caPageTitle"));
    text->addWidget(toolsText(line, "muted", false, "caPageSubtitle"));
    row->addLayout(text, 1);
    return content;
}

// Adding the parts to the layout hands their ownership to the page. The closing stretch takes the
// spare height, so short content stays at the top.
QWidget *padded(const QList<QWidget *> &parts)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    for (QWidget *part : parts)
        column->addWidget(part);
    column->addStretch(1);
    return page;
}

} // namespace

CATools::CATools(const Row &organization, bool isCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
    , m_categories(CAToolCategory::catalogue())
{
    setObjectName("caTools");
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName("caTabBar");
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setProperty("look", "caTabs");
    for (const CAToolCategory &category : m_categories)
        m_tabBar->addTab(C::glyphIcon(category.icon), category.title);
    column->addWidget(m_tabBar);
    m_pages = new QStackedWidget;
    m_pages->setObjectName("caPages");
    // Tab 0 is the one a newly filled QTabBar starts on, so only the client selection page is
    // built at once.
    for (int i = 0; i < m_categories.size(); ++i)
        m_pages->addWidget(pageShownAt(i, 0));
    column->addWidget(m_pages, 1);
    // Connected only after both sides are filled. By then each stands at index 0, so they start in
    // step and the index can be passed across unchanged.
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_frame = new ShowcaseFrame(organization, isCollapsed, std::move(onToggleSidebar),
        QStringLiteral("CA Tools"), body, this);
    m_frame->useDrawerWhenNarrow();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

void CATools::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("CATools"), [](const DestinationArgs &args) {
            return new CATools(args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

QStringList CATools::sampleClients()
{
    // A client is known by its name alone, and the selection page finds the current one again with
    // findText(), so the names must stay distinct. With two equal entries the first would be
    // marked, whichever was picked.
    return {"Meridian Traders Pvt Ltd", "Sahyadri Agro Foods", "Coastline Logistics LLP",
        "Nirmal Textiles", "Brightpath Software Solutions"};
}

// The rebuild runs for a cleared choice too, because the pages have to drop the old name; only the
// move to the financial tab is skipped.
void CATools::onClientSelected(const std::optional<QString> &name)
{
    m_selectedClient = name;
    rebuild();
    if (!name)
        return;
    // The wait of 300 ms gives the rebuilt selection page time to show its confirmation line. The
    // move is made on the tab bar rather than the stack, so that the highlighted tab and the page
    // stay together.
    Navigator *navigator = Navigator::of(this);
    Clock::orSystem(navigator ? navigator->clock() : nullptr)->after(kHandOverMs, this, [this] {
        m_tabBar->setCurrentIndex(kFinancialTab);
    });
}

// The choice is dropped before rebuild() because new pages read it as they are built; in the other
// order the page shown would still be made for the old client.
void CATools::clearClient()
{
    m_selectedClient.reset();
    rebuild();
    m_tabBar->setCurrentIndex(0);
}

// The pages are made again; the old ones go once the press that changed them has returned.
void CATools::rebuild()
{
    // Inserting and removing pages shifts the stack's current index, and removing the visible page
    // makes the stack choose another. The index is noted here and set again at the end to match
    // the tab bar, which is not touched.
    const int shown = m_pages->currentIndex();
    for (int i = 0; i < m_categories.size(); ++i) {
        QWidget *old = m_pages->widget(i);
        // The other pages keep their places. For i = 2, the new page lands at 2 and the old one
        // moves to 3; removing it brings the page that had slid to 4 back to 3.
        m_pages->insertWidget(i, pageShownAt(i, shown));
        m_pages->removeWidget(old);
        // removeWidget() only takes the page out of the stack and leaves the widget alive, so it
        // has to be deleted separately.
        old->deleteLater();
    }
    m_pages->setCurrentIndex(shown);
}

// The page shown is made now; the others the first time they show.
QWidget *CATools::pageShownAt(int index, int shown)
{
    if (index == shown)
        return pageFor(index);
    // The closure keeps only the index, so pageFor() sees the selection as it is when the tab is
    // first opened.
    return new LazyPage([this, index] { return pageFor(index); });
}

QWidget *CATools::pageFor(int index)
{
    const CAToolCategory &category = m_categories[index];
    if (index == 0)
        return clientSelectionView();
    // Both position and title must match. If the catalogue put Financial Analysis at another
    // index, it would end in the generic view, as categoryView() has no test for that title.
    if (index == kFinancialTab && category.title == QLatin1String("Financial Analysis")) {
        if (!m_selectedClient)
            return clientNotSelectedView(category);
        return CAToolPages::financialAnalysis(category,
            {*m_selectedClient, [this](const CATool &tool) { openTool(tool); },
                [this] { clearClient(); }});
    }
    return categoryView(category);
}

QWidget *CATools::clientSelectionView()
{
    auto *box = new QFrame;
    box->setObjectName("caClientCard");
    box->setMaximumWidth(400);
    box->setProperty("look", "card");
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    QLabel *icon = toolsLook(C::glyph("redodivu"), "caBigGlyph");
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(
        toolsSized(QStringLiteral("Select Client"), TypeScale::Size::Title, "text", true), 0,
        Qt::AlignHCenter);
    column->addWidget(
        toolsText(QStringLiteral("Choose a client to proceed with CA tools"), "muted"), 0,
        Qt::AlignHCenter);
    auto *clients = new QComboBox;
    clients->setObjectName("caClientField");
    clients->setPlaceholderText(QStringLiteral("Choose a client..."));
    clients->addItems(sampleClients());
    // This is set before the signal is connected, and activated is sent only for a user's pick, so
    // restoring the choice does not start another selection. An index of -1, for no client or an
    // unknown name, shows the placeholder.
    clients->setCurrentIndex(m_selectedClient ? clients->findText(*m_selectedClient) : -1);
    connect(clients, &QComboBox::activated, this,
        [this, clients](int i) { onClientSelected(clients->itemText(i)); });
    column->addWidget(clients);
    auto *samples = new QHBoxLayout;
    samples->addWidget(GstReturnViews::sampleBadge());
    samples->addWidget(toolsSized(QStringLiteral("These firms are examples, not clients kept here"),
                           TypeScale::Size::Caption, "muted", false, "caClientsNote"),
        1);
    column->addLayout(samples);
    // The page is rebuilt right after a choice, so this line shows during the wait in
    // onClientSelected(). It is also there when the user returns to this tab with a client still
    // chosen.
    if (m_selectedClient) {
        auto *confirm = new QFrame;
        confirm->setObjectName("caClientConfirm");
        confirm->setProperty("look", "caConfirm");
        confirm->setProperty("tint", "positive");
        auto *line = new QHBoxLayout(confirm);
        line->addWidget(toolsText(C::glyph("check_circle")));
        QLabel *text = toolsText(
            QStringLiteral("Client \"%1\" selected. Navigating to Financial Analysis...")
                .arg(*m_selectedClient),
            "positive", false, "caClientConfirmation");
        text->setWordWrap(true);
        line->addWidget(text, 1);
        column->addWidget(confirm);
    }
    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    // Equal stretch factors give the card about a third of the row unless its contents need more,
    // up to its maximum of 400. At a width of 1500 it stops at 400 and the two sides share the
    // rest.
    row->addStretch(1);
    row->addWidget(box, 1);
    row->addStretch(1);
    return padded({C::card(plainHeader("person_search", QStringLiteral("Client Selection"),
                       QStringLiteral("Select a client to access CA tools and services"))),
        centred});
}

QWidget *CATools::clientNotSelectedView(const CAToolCategory &category)
{
    auto *box = new QFrame;
    box->setObjectName("caNotSelected");
    box->setProperty("look", "caNotSelected");
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    for (QLabel *label : {toolsSized(C::glyph("person_off"), TypeScale::Size::Glyph, "warning"),
             toolsSized(QStringLiteral("Client Not Selected"), TypeScale::Size::Headline, "warning",
                 true, "caNotSelectedTitle"),
             toolsText(QStringLiteral("Please select a client first to access ") + category.title,
                 "muted", false, "caNotSelectedLine")}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    QPushButton *select = accentButton(
        C::glyph("person_search") + QStringLiteral("  Select Client"), "caSelectClient");
    // This only switches tabs. The choice made there triggers the rebuild that replaces this page.
    connect(select, &QPushButton::clicked, this, [this] { m_tabBar->setCurrentIndex(0); });
    column->addWidget(select, 0, Qt::AlignHCenter);
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->addStretch(1);
    centre->addWidget(box, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

QWidget *CATools::categoryView(const CAToolCategory &category)
{
    // After this check a client is certain, which the dereferences below and in
    // genericCategoryView() rely on.
    if (!m_selectedClient)
        return clientNotSelectedView(category);
    const CAToolPages::Context context {*m_selectedClient,
        [this](const CATool &tool) { openTool(tool); }, [this] { clearClient(); }};
    // Pages are chosen by exact title, so a renamed catalogue entry loses its own page without an
    // error and falls through to the generic view.
    const QString &title = category.title;
    if (title == QLatin1String("Compliance Tools"))
        return CAToolPages::complianceTools(category, context);
    if (title == QLatin1String("Document Management"))
        return CAToolPages::documentManagement(category, context);
    if (title == QLatin1String("Regulatory Tools"))
        return CAToolPages::regulatoryTools(category, context);
    if (title == QLatin1String("Advanced Analytics"))
        return CAToolPages::advancedAnalytics(category, context);
    if (title == QLatin1String("Client Management"))
        return CAToolPages::clientManagement(category, context);
    return genericCategoryView(category);
}

QWidget *CATools::genericCategoryView(const CAToolCategory &category)
{
    const QString lower = category.title.toLower();
    auto *chip = new QFrame;
    chip->setObjectName("caClientChip");
    chip->setProperty("look", "caClientChip");
    auto *chipLine = new QHBoxLayout(chip);
    chipLine->setContentsMargins(10, 4, 6, 4);
    chipLine->addWidget(toolsText(C::glyph("check_circle")));
    QLabel *name = toolsText(QStringLiteral("Client: ") + *m_selectedClient, "positive", false,
        QStringLiteral("caClientName"));
    name->setProperty("textWeight", "600");
    chipLine->addWidget(name);
    auto *edit = new QPushButton(C::glyph("edit"));
    edit->setObjectName("caEditClient");
    edit->setAccessibleName(QStringLiteral("Change client"));
    edit->setFlat(true);
    connect(edit, &QPushButton::clicked, this, [this] { clearClient(); });
    chipLine->addWidget(edit);

    QWidget *header = plainHeader(
        category.icon, category.title, QStringLiteral("Professional tools for ") + lower);
    // The cast holds only because plainHeader() gives its root a QHBoxLayout; QLayout itself has
    // no addWidget() that takes a stretch and an alignment.
    static_cast<QHBoxLayout *>(header->layout())->addWidget(chip, 0, Qt::AlignVCenter);
    // The text in m_search outlives rebuild() and a change of client, so a generic page made later
    // opens with what was typed last.
    auto *search = new QLineEdit(m_search);
    search->setObjectName("caToolSearch");
    search->setPlaceholderText(QStringLiteral("Search %1 tools...").arg(lower));
    search->addAction(C::glyphIcon("search"), QLineEdit::LeadingPosition);
    // The grid shows every tool whatever is typed; the text is only kept.
    connect(
        search, &QLineEdit::textChanged, this, [this](const QString &text) { m_search = text; });
    return padded({C::card(header), C::card(search), GstReturnViews::sampleBadge(),
        C::toolGrid(category.tools, C::ToolCard::Full, 3, 20,
            [this](const CATool &tool) { openTool(tool); })});
}

// The dialog is opened without blocking, so the caller gets a pointer to a dialog still on screen.
// It deletes itself once closed by either button, so the pointer must not be used after that.
QDialog *CATools::openTool(const CATool &tool)
{
    auto *d = new QDialog(this);
    d->setObjectName("caToolDialog");
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(tool.title);
    auto *column = new QVBoxLayout(d);
    auto *title = new QHBoxLayout;
    // The tool's own hue, read from its catalogue entry.
    auto *icon = new GlyphLabel(C::glyph(tool.icon));
    icon->setObjectName("caDialogIcon");
    icon->setProperty("look", "caIcon");
    icon->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    C::setHue(icon, tool.hue);
    title->addWidget(icon);
    title->addWidget(
        toolsSized(tool.title, TypeScale::Size::Title, "text", true, "caDialogTitle"), 1);
    column->addLayout(title);
    column->addWidget(toolsText(tool.description, "muted", false, "caDialogDescription"));
    auto *notice = new QFrame;
    notice->setObjectName("caDialogNoticeBox");
    notice->setProperty("look", "caNotice");
    auto *line = new QHBoxLayout(notice);
    line->addWidget(new GlyphLabel(C::glyph("info")));
    line->addWidget(toolsText(QStringLiteral("This feature will be implemented soon."), "text",
                        false, "caDialogNotice"),
        1);
    column->addWidget(notice);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName("caDialogClose");
    close->setFlat(true);
    QPushButton *ok = accentButton(QStringLiteral("OK"), "caDialogOk");
    connect(close, &QPushButton::clicked, d, &QDialog::reject);
    connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    buttons->addWidget(close);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    d->open();
    return d;
}

} // namespace torvane
