/*
 * Puts together the audit workspace: a header band, a tab bar and a stack of pages inside a
 * ShowcaseFrame. The tab bar drives the stack by index, so titles and page factories must keep the
 * same order. Program cards call back into the screen, which opens a dialog, stores the outcome in
 * m_comments or m_assignments under the program's name and then replaces the programs page, since
 * a built page does not follow those tables. The dialogs open without blocking and delete
 * themselves when closed.
 */
#include "ui/audit/audit_management_screen.h"

#include "ui/audit/audit_charts.h"
#include "ui/audit/audit_sample_pages.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/gst/gst_return_views.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/showcase_frame.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Zero-based place of "Audit Programs" in tabTitles() and of programsPage() in the constructor's
// page list. rebuildPrograms() swaps the page at this index, so it must change whenever a tab is
// put in or taken out before it.
constexpr int kProgramsTab = 3;
// Text in a tone of the application's sheet, at the size its look gives it.
QLabel *auditLabel(
    const QString &text, const char *ink = "text", bool bold = false, const QString &name = {})
{
    auto *label = new GlyphLabel(text);
    TextLook::set(label, ink, bold);
    label->setObjectName(name);
    return label;
}

QWidget *auditHeader()
{
    auto *band = new QFrame;
    band->setObjectName("auditHeader");
    band->setProperty("look", "auditBand");
    auto *line = new QHBoxLayout(band);
    line->setContentsMargins(20, 16, 20, 16);
    auto *emblem = new GlyphLabel(QStringLiteral("📋"));
    emblem->setProperty("look", "auditEmblem");
    line->addWidget(emblem);
    auto *titles = new QVBoxLayout;
    titles->addWidget(TextLook::label(
        QStringLiteral("Audit Management System"), TypeScale::Size::Headline, "text", true));
    titles->addWidget(auditLabel(
        QStringLiteral("Comprehensive audit planning, execution and reporting"), "muted"));
    // The stretch gives the titles all spare width and so keeps the badge at the right edge.
    line->addLayout(titles, 1);
    line->addWidget(GstReturnViews::sampleBadge());
    return band;
}

// tone is used twice, for the card's edge and for the glyph, so the two match; the value stays in
// the plain text tone.
QWidget *kpi(const QString &title, const QString &value, const QString &glyph, const char *tone)
{
    auto *card = new QFrame;
    card->setObjectName("auditKpi");
    card->setProperty("look", "auditKpi");
    card->setProperty("edge", tone);
    auto *column = new QVBoxLayout(card);
    column->addWidget(TextLook::label(glyph, TypeScale::Size::Headline, tone));
    column->addWidget(auditLabel(title, "muted"));
    column->addWidget(TextLook::label(
        value, TypeScale::Size::Headline, "text", true, QStringLiteral("auditKpiValue")));
    return card;
}

// size is the card's full size, but only three quarters of its width is enforced: 500 by 300 gives
// a minimum of 375 by 300, and 400 by 300 gives 300 by 300. The height is not reduced.
QWidget *chartCard(const QString &title, QWidget *chart, QSize size)
{
    auto *card = new QFrame;
    card->setObjectName("auditChartCard");
    card->setProperty("look", "auditKpi");
    // The two cards share the row down to the narrow layout, keeping their proportions.
    card->setMinimumSize(size.width() * 3 / 4, size.height());
    auto *column = new QVBoxLayout(card);
    column->addWidget(TextLook::label(title, TypeScale::Size::Subtitle, "text", true));
    column->addWidget(chart, 1);
    return card;
}

// The resizable flag lets content follow the width of the viewport; without it the content would
// stay at its own size. The area takes ownership of content.
QWidget *scrolled(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

// The order matters in places: m_history is filled before any page can read it, and the tabs and
// pages are complete before the two are connected. The sidebar callback is moved into the frame
// and must not be used here afterwards.
AuditManagementScreen::AuditManagementScreen(const Row &organization, bool isCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("auditManagementScreen");
    // Read once, so the records lie exactly one, two and three hours before the same moment.
    const QDateTime opened = QDateTime::currentDateTime();
    // Indexes 0 to 2 are used below, so auditUsers() must return at least three names.
    const QStringList users = auditUsers();
    m_history
        = {{users[0], QStringLiteral("Created a new finding: Inadequate Segregation of Duties"),
               opened.addSecs(-3600)},
            {users[1], QStringLiteral("Assigned Revenue Cycle Audit Program to ") + users[0],
                opened.addSecs(-7200)},
            {users[0], QStringLiteral("Added a comment to Expenditure Cycle Program"),
                opened.addSecs(-10800)}};

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(auditHeader());
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName("auditTabBar");
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setProperty("look", "auditTabs");
    for (const QString &title : tabTitles())
        m_tabBar->addTab(title);
    column->addWidget(m_tabBar);
    m_pages = new QStackedWidget;
    m_pages->setObjectName("auditPages");
    // Each tab's page is made when the tab is first opened.
    const QStringList members = {users[0] + " Sharma", users[1] + " Mehta", users[2]};
    // Entry i is the page for tab i, so this list and tabTitles() must have the same length and
    // order. The factories run later than this constructor, which is why the local members list is
    // captured by value. The findings page gets a callback because its button has to open a dialog
    // owned by this screen.
    const QList<std::function<QWidget *()>> pages = {[this] { return dashboardPage(); },
        &AuditSamplePages::planning, &AuditSamplePages::workingPapers,
        [this] { return programsPage(); }, &AuditSamplePages::internalControls,
        [this] { return AuditSamplePages::findings([this] { showAddFindingDialog(); }); },
        &AuditSamplePages::riskAssessment, &AuditSamplePages::compliance,
        [members] { return AuditSamplePages::team(members); }, &AuditSamplePages::analytics,
        &AuditSamplePages::reports, [this] { return historyPage(); }};
    for (const auto &page : pages)
        m_pages->addWidget(new LazyPage(page));
    column->addWidget(m_pages, 1);
    // Connected after the tabs are added, so the currentChanged that the first tab raises does not
    // reach the stack. Both start at index 0 anyway. The link runs one way: changing the stack's
    // page does not move the tab.
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_frame = new ShowcaseFrame(organization, isCollapsed, std::move(onToggleSidebar),
        QStringLiteral("Audit Management"), body, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

// Ties the name to a factory that makes a new screen on each call. The screen is handed over
// without a parent, so the receiver has to place it in a widget or own it.
void AuditManagementScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("AuditManagementScreen"), [](const DestinationArgs &args) {
            return new AuditManagementScreen(
                args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

// The position of a title is its tab index, shared with the page list in the constructor and with
// kProgramsTab.
QStringList AuditManagementScreen::tabTitles()
{
    return {"Dashboard", "Audit Planning", "Working Papers", "Audit Programs", "Internal Controls",
        "Findings", "Risk Assessment", "Compliance", "Team Management", "Analytics",
        "Audit Reports", "History"};
}

// Feeds the sample history, the team page and the assign dialog. The first three are addressed by
// position and the first two get a surname added for the team page, so reordering the names
// changes all of these.
QStringList AuditManagementScreen::auditUsers()
{
    return {"Priya", "Arjun", "Kavya Nair", "Rohan Iyer"};
}

// zzz pads to three digits, so 5 ms reads ".005" and the times keep the same length.
QString AuditManagementScreen::historyTime(const QDateTime &time)
{
    // QDateTime keeps milliseconds only, so the microseconds are always zero and left out.
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// The KPI figures are literals, not computed from the charts below them or from what the user does
// on other pages.
QWidget *AuditManagementScreen::dashboardPage() const
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(16);
    auto *head = new QHBoxLayout;
    head->addWidget(
        TextLook::label(QStringLiteral("Audit Overview"), TypeScale::Size::Headline, "text", true));
    head->addWidget(GstReturnViews::sampleBadge());
    head->addStretch(1);
    column->addLayout(head);
    auto *kpis = new QHBoxLayout;
    kpis->addWidget(kpi("Total Findings", "12", "🐞", "negative"));
    kpis->addWidget(kpi("Open Findings", "5", "⚠", "warning"));
    kpis->addWidget(kpi("Audit Progress", "65%", "📈", "link"));
    kpis->addWidget(kpi("Overdue Tasks", "2", "🕑", "brand"));
    column->addLayout(kpis);
    auto *charts = new QHBoxLayout;
    charts->addWidget(chartCard(
        QStringLiteral("Findings by Severity"), AuditCharts::findingsChart(), QSize(500, 300)));
    charts->addWidget(chartCard(
        QStringLiteral("Audit Program Status"), AuditCharts::statusChart(), QSize(400, 300)));
    column->addLayout(charts);
    // Takes up spare height so that the rows stay at the top of a tall window.
    column->addStretch(1);
    return scrolled(content);
}

// Lists m_history in stored order, which is newest first. Only the constructor fills that list, so
// building the page once is enough.
QWidget *AuditManagementScreen::historyPage() const
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    auto *head = new QHBoxLayout;
    head->addWidget(GstReturnViews::sampleBadge());
    head->addStretch(1);
    column->addLayout(head);
    for (const HistoryRecord &record : m_history) {
        auto *card = new QFrame;
        card->setObjectName("auditHistoryCard");
        card->setProperty("look", "auditKpi");
        auto *line = new QHBoxLayout(card);
        line->addWidget(auditLabel(QStringLiteral("🕘")));
        auto *text = new QVBoxLayout;
        text->addWidget(
            auditLabel(record.action, "text", true, QStringLiteral("auditHistoryAction")));
        // Both values go into one arg call, so a percent sign with a digit inside the user's name
        // would not be taken for the second marker.
        text->addWidget(auditLabel(
            QStringLiteral("by %1 at %2").arg(record.user, historyTime(record.timestamp)), "muted",
            false, QStringLiteral("auditHistoryBy")));
        line->addLayout(text, 1);
        column->addWidget(card);
    }
    column->addStretch(1);
    return scrolled(content);
}

// assigneeOf is asked while the cards are built, and value() gives an empty string for a program
// with no entry. The other three run on a click. All of them hold this, so the page must not
// outlive the screen.
QWidget *AuditManagementScreen::programsPage()
{
    AuditSamplePages::ProgramActions actions;
    actions.assigneeOf = [this](const QString &name) { return m_assignments.value(name); };
    actions.assign = [this](const QString &name) { showAssignUserDialog(name); };
    actions.addEvidence = [this](const QString &name) { showEvidenceDialog(name); };
    actions.comments = [this](const QString &name) { showCommentsDialog(name); };
    return AuditSamplePages::programsPage(actions);
}

// Replaces the programs page by a new one that reads the current assignments. The new page is
// built at once, even if the tab has not been opened yet, and takes the place of the LazyPage.
void AuditManagementScreen::rebuildPrograms()
{
    QWidget *old = m_pages->widget(kProgramsTab);
    // Asked before the stack changes, because inserting in front of the current page shifts its
    // index.
    const bool shown = m_pages->currentIndex() == kProgramsTab;
    // The new page goes in first and pushes the old one to index 4, so the later tabs return to
    // their own indexes once the old page is removed.
    m_pages->insertWidget(kProgramsTab, programsPage());
    m_pages->removeWidget(old);
    // removeWidget does not delete the page. deleteLater waits for the event loop, so a handler
    // still running in one of its buttons can finish.
    old->deleteLater();
    // Removing the visible page makes the stack move to another one while the tab bar stays put;
    // this brings the programs page back under its tab.
    if (shown)
        m_pages->setCurrentIndex(kProgramsTab);
}

// Common start of the dialogs: a titled QDialog with a QVBoxLayout, not yet opened. Callers cast
// d->layout() back to QVBoxLayout, so the layout type must stay as it is. The parent is the screen
// and not a page, so a dialog survives rebuildPrograms().
QDialog *AuditManagementScreen::dialog(const QString &title)
{
    auto *d = new QDialog(this);
    d->setObjectName("auditDialog");
    // The pointers returned by the show methods are therefore valid only until the dialog closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(title);
    auto *column = new QVBoxLayout(d);
    column->addWidget(TextLook::label(
        title, TypeScale::Size::Title, "text", true, QStringLiteral("auditDialogTitle")));
    return d;
}

// Shows a form whose input is not read: Cancel and Add both end in reject(), and Add also shows a
// warning.
QDialog *AuditManagementScreen::showAddFindingDialog()
{
    QDialog *d = dialog(QStringLiteral("Add New Finding"));
    auto *column = static_cast<QVBoxLayout *>(d->layout());
    column->addWidget(
        auditLabel(QStringLiteral("This is a sample page: findings entered here are not kept."),
            "warning", false, QStringLiteral("auditFindingNotice")));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Title"), new QLineEdit);
    for (const char *name : {"Description", "Recommendation"}) {
        auto *text = new QPlainTextEdit;
        // Room for three lines of the current font plus 12 px: a line spacing of 16 gives 60.
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 12);
        form->addRow(QString::fromLatin1(name), text);
    }
    for (const auto &[name, choices] :
        {std::pair {"Severity", QStringList {"High", "Medium", "Low"}},
            {"Status", QStringList {"Open", "In Progress", "Closed"}}}) {
        auto *box = new QComboBox;
        box->addItems(choices);
        // addItems on an empty box selects the first entry, so without this "High" and "Open"
        // would look already chosen.
        box->setCurrentIndex(-1);
        form->addRow(QString::fromLatin1(name), box);
    }
    column->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("auditFindingCancel");
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    auto *add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName("auditFindingAdd");
    connect(add, &QPushButton::clicked, d, [this, d] {
        MessageComponent::warning(this, QStringLiteral("Findings are not kept: nothing was added"));
        d->reject();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    column->addLayout(buttons);
    d->open();
    return d;
}

// Lists the comments held for the program when the dialog opens. An added comment closes the
// dialog, so it shows up the next time this is opened.
QDialog *AuditManagementScreen::showCommentsDialog(const QString &program)
{
    QDialog *d = dialog(QStringLiteral("Comments for ") + program);
    auto *column = static_cast<QVBoxLayout *>(d->layout());
    auto *list = new QWidget;
    auto *lines = new QVBoxLayout(list);
    // value() gives an empty list for a program without comments and, unlike operator[], adds no
    // entry to the table.
    for (const QString &comment : m_comments.value(program))
        lines->addWidget(auditLabel(QStringLiteral("💬 ") + comment, "text", false, "auditComment"));
    lines->addStretch(1);
    QWidget *area = scrolled(list);
    area->setFixedSize(400, 300);
    column->addWidget(area);
    auto *field = new QLineEdit;
    field->setObjectName("auditCommentField");
    field->setPlaceholderText(QStringLiteral("Add a comment"));
    column->addWidget(field);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("auditCommentCancel");
    auto *add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName("auditCommentAdd");
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    // program is captured by value because the handler runs after this method has returned.
    connect(add, &QPushButton::clicked, d, [this, d, field, program] {
        // Only an empty field is refused, and the dialog then stays open. Other text is kept
        // exactly as typed.
        if (field->text().isEmpty())
            return;
        // operator[] creates the list on a program's first comment.
        m_comments[program].append(field->text());
        rebuildPrograms();
        d->accept();
    });
    d->open();
    return d;
}

QDialog *AuditManagementScreen::showEvidenceDialog(const QString &program)
{
    QDialog *d = dialog(QStringLiteral("Evidence for ") + program);
    auto *column = static_cast<QVBoxLayout *>(d->layout());
    column->addWidget(auditLabel(QStringLiteral("File picker will be implemented here.")));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName("auditEvidenceClose");
    connect(close, &QPushButton::clicked, d, &QDialog::reject);
    column->addWidget(close, 0, Qt::AlignRight);
    d->open();
    return d;
}

// Choosing a name is the whole action: there is no confirm button, and closing the dialog without
// a choice leaves the assignment as it was.
QDialog *AuditManagementScreen::showAssignUserDialog(const QString &program)
{
    QDialog *d = dialog(QStringLiteral("Assign %1 to a user").arg(program));
    auto *column = static_cast<QVBoxLayout *>(d->layout());
    auto *users = new QComboBox;
    users->setObjectName("auditAssignUser");
    users->setPlaceholderText(QStringLiteral("Select User"));
    users->setFixedWidth(300);
    users->addItems(auditUsers());
    users->setCurrentIndex(-1);
    column->addWidget(users);
    // activated is raised by the user's choice and not by setCurrentIndex, so the setup above
    // cannot store anything. insert() replaces an earlier assignee of the same program.
    connect(users, &QComboBox::activated, d, [this, d, users, program](int index) {
        m_assignments.insert(program, users->itemText(index));
        rebuildPrograms();
        d->accept();
    });
    d->open();
    return d;
}

} // namespace torvane
