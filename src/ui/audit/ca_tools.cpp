#include "ui/audit/ca_tools.h"

#include "core/clock.h"
#include "ui/audit/ca_tool_cards.h"
#include "ui/audit/ca_tool_pages.h"
#include "ui/foundation/navigator.h"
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

QLabel *toolsLabel(const QString &text, const QString &style, const QString &name = {})
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    label->setObjectName(name);
    return label;
}

QPushButton *accentButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; "
                                         "border-radius: 8px; padding: 8px 16px; }")
                              .arg(C::accent().name()));
    return button;
}

QWidget *plainHeader(const QString &icon, const QString &title, const QString &line)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    row->addWidget(toolsLabel(C::glyph(icon),
        QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 10px; "
                       "font-size: 24px;")
            .arg(C::accent().name(), C::rgba(C::accent(), 0.1))));
    auto *text = new QVBoxLayout;
    text->addWidget(
        toolsLabel(title, QStringLiteral("font-size: 22px; font-weight: bold;"), "caPageTitle"));
    text->addWidget(toolsLabel(line, QStringLiteral("color: #757575;"), "caPageSubtitle"));
    row->addLayout(text, 1);
    return content;
}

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
    m_tabBar->setStyleSheet(
        QStringLiteral("QTabBar { background: white; border-bottom: 1px solid #E0E0E0; } "
                       "QTabBar::tab { color: #757575; padding: 10px 14px; border: none; "
                       "font-size: 14px; font-weight: 500; } "
                       "QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; "
                       "font-weight: 600; }")
            .arg(C::accent().name()));
    for (const CAToolCategory &category : m_categories)
        m_tabBar->addTab(C::glyphIcon(category.icon), category.title);
    column->addWidget(m_tabBar);
    m_pages = new QStackedWidget;
    m_pages->setObjectName("caPages");
    for (int i = 0; i < m_categories.size(); ++i)
        m_pages->addWidget(pageFor(i));
    column->addWidget(m_pages, 1);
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
    return {"Meridian Traders Pvt Ltd", "Sahyadri Agro Foods", "Coastline Logistics LLP",
        "Nirmal Textiles", "Brightpath Software Solutions"};
}

void CATools::onClientSelected(const std::optional<QString> &name)
{
    m_selectedClient = name;
    rebuild();
    if (!name)
        return;
    Navigator *navigator = Navigator::of(this);
    Clock::orSystem(navigator ? navigator->clock() : nullptr)->after(kHandOverMs, this, [this] {
        m_tabBar->setCurrentIndex(kFinancialTab);
    });
}

void CATools::clearClient()
{
    m_selectedClient.reset();
    rebuild();
    m_tabBar->setCurrentIndex(0);
}

// The pages are made again; the old ones go once the press that changed them has returned.
void CATools::rebuild()
{
    const int shown = m_pages->currentIndex();
    for (int i = 0; i < m_categories.size(); ++i) {
        QWidget *old = m_pages->widget(i);
        m_pages->insertWidget(i, pageFor(i));
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    m_pages->setCurrentIndex(shown);
}

QWidget *CATools::pageFor(int index)
{
    const CAToolCategory &category = m_categories[index];
    if (index == 0)
        return clientSelectionView();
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
    box->setStyleSheet(
        QStringLiteral("#caClientCard { background: white; border: 1px solid #EEEEEE; "
                       "border-radius: 12px; }"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    QLabel *icon = toolsLabel(C::glyph("redodivu"),
        QStringLiteral("color: %1; font-size: 48px;").arg(C::accent().name()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(toolsLabel(QStringLiteral("Select Client"),
                          QStringLiteral("font-size: 18px; font-weight: bold;")),
        0, Qt::AlignHCenter);
    column->addWidget(toolsLabel(QStringLiteral("Choose a client to proceed with CA tools"),
                          QStringLiteral("color: #757575;")),
        0, Qt::AlignHCenter);
    auto *clients = new QComboBox;
    clients->setObjectName("caClientField");
    clients->setPlaceholderText(QStringLiteral("Choose a client..."));
    clients->addItems(sampleClients());
    clients->setCurrentIndex(m_selectedClient ? clients->findText(*m_selectedClient) : -1);
    connect(clients, &QComboBox::activated, this,
        [this, clients](int i) { onClientSelected(clients->itemText(i)); });
    column->addWidget(clients);
    auto *samples = new QHBoxLayout;
    samples->addWidget(GstReturnViews::sampleBadge());
    samples->addWidget(toolsLabel(QStringLiteral("These firms are examples, not clients kept here"),
                           QStringLiteral("color: #9E9E9E; font-size: 11px;"), "caClientsNote"),
        1);
    column->addLayout(samples);
    if (m_selectedClient) {
        auto *confirm = new QFrame;
        confirm->setObjectName("caClientConfirm");
        confirm->setStyleSheet(
            QStringLiteral("#caClientConfirm { background: %1; border: 1px solid %2; "
                           "border-radius: 8px; }")
                .arg(C::rgba(C::green(), 0.1), C::rgba(C::green(), 0.3)));
        auto *line = new QHBoxLayout(confirm);
        line->addWidget(toolsLabel(C::glyph("check_circle"), {}));
        QLabel *text = toolsLabel(
            QStringLiteral("Client \"%1\" selected. Navigating to Financial Analysis...")
                .arg(*m_selectedClient),
            QStringLiteral("color: #2E7D32;"), "caClientConfirmation");
        text->setWordWrap(true);
        line->addWidget(text, 1);
        column->addWidget(confirm);
    }
    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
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
    box->setStyleSheet(QStringLiteral("#caNotSelected { background: %1; border: 1px solid %2; "
                                      "border-radius: 12px; }")
                           .arg(C::rgba(C::orange(), 0.08), C::orange().name()));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    const QString darkOrange = QStringLiteral("#E65100");
    for (QLabel *label : {toolsLabel(C::glyph("person_off"),
                              QStringLiteral("color: %1; font-size: 64px;").arg(darkOrange)),
             toolsLabel(QStringLiteral("Client Not Selected"),
                 QStringLiteral("color: %1; font-size: 20px; font-weight: bold;").arg(darkOrange),
                 "caNotSelectedTitle"),
             toolsLabel(QStringLiteral("Please select a client first to access ") + category.title,
                 QStringLiteral("color: #757575;"), "caNotSelectedLine")}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    QPushButton *select = accentButton(
        C::glyph("person_search") + QStringLiteral("  Select Client"), "caSelectClient");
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
    if (!m_selectedClient)
        return clientNotSelectedView(category);
    const CAToolPages::Context context {*m_selectedClient,
        [this](const CATool &tool) { openTool(tool); }, [this] { clearClient(); }};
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
    chip->setStyleSheet(QStringLiteral("#caClientChip { background: %1; border-radius: 14px; }")
                            .arg(C::rgba(C::green(), 0.12)));
    auto *chipLine = new QHBoxLayout(chip);
    chipLine->setContentsMargins(10, 4, 6, 4);
    chipLine->addWidget(toolsLabel(C::glyph("check_circle"), {}));
    chipLine->addWidget(toolsLabel(QStringLiteral("Client: ") + *m_selectedClient,
        QStringLiteral("color: #2E7D32; font-weight: 600;"), "caClientName"));
    auto *edit = new QPushButton(C::glyph("edit"));
    edit->setObjectName("caEditClient");
    edit->setFlat(true);
    connect(edit, &QPushButton::clicked, this, [this] { clearClient(); });
    chipLine->addWidget(edit);

    QWidget *header = plainHeader(
        category.icon, category.title, QStringLiteral("Professional tools for ") + lower);
    static_cast<QHBoxLayout *>(header->layout())->addWidget(chip, 0, Qt::AlignVCenter);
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

QDialog *CATools::openTool(const CATool &tool)
{
    auto *d = new QDialog(this);
    d->setObjectName("caToolDialog");
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(tool.title);
    auto *column = new QVBoxLayout(d);
    auto *title = new QHBoxLayout;
    title->addWidget(toolsLabel(C::glyph(tool.icon),
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 6px; "
                       "font-size: 20px;")
            .arg(tool.color.name(), C::rgba(tool.color, 0.15)),
        "caDialogIcon"));
    title->addWidget(toolsLabel(tool.title, QStringLiteral("font-size: 18px; font-weight: bold;"),
                         "caDialogTitle"),
        1);
    column->addLayout(title);
    column->addWidget(
        toolsLabel(tool.description, QStringLiteral("color: #757575;"), "caDialogDescription"));
    auto *notice = new QFrame;
    notice->setObjectName("caDialogNoticeBox");
    notice->setStyleSheet(
        QStringLiteral("#caDialogNoticeBox { background: %1; border-radius: 8px; }")
            .arg(C::rgba(C::accent(), 0.1)));
    auto *line = new QHBoxLayout(notice);
    line->addWidget(
        toolsLabel(C::glyph("info"), QStringLiteral("color: %1;").arg(C::accent().name())));
    line->addWidget(toolsLabel(QStringLiteral("This feature will be implemented soon."),
                        QStringLiteral("color: %1;").arg(C::accent().name()), "caDialogNotice"),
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
