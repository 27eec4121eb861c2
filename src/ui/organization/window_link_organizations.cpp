/*
 * Builds the page for linking one organization to others and drives the sending of a connection
 * request. The constructor puts the top bar and the three stacked tabs together, links the
 * requests tab to the badge and to the connections tab, then hands the first loads to the screen
 * lifecycle. A press on the read-only name field runs a privacy check, then the picker, then
 * selectOrganization(), which fills m_selected; the details fields and the send step both read it.
 * Sending goes through sendConnectionRequest(), a background call, a two second wait and
 * finishSending(), with m_sending held throughout so that a second click does nothing.
 */
#include "ui/organization/window_link_organizations.h"

#include "core/clock.h"
#include "core/console.h"
#include "core/organization_map.h"
#include "services/organization/connection_request_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/organization/link_connections_tab.h"
#include "ui/organization/link_requests_tab.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The position of a key is also the index of its page in m_pages and of its button in
// m_tabButtons, so a change of order here must be made in the constructor and in topBar() as well.
const QStringList kTabKeys
    = {QStringLiteral("add"), QStringLiteral("requests"), QStringLiteral("connections")};

// An empty text counts as missing: a row whose "city" is "" gives the fallback "N/A". The text is
// not trimmed, so one made of spaces is returned as it is.
QString linkTextOr(const Row &row, const char *key, const QString &fallback)
{
    const QString text = row.value(QString::fromLatin1(key)).toString();
    return text.isEmpty() ? fallback : text;
}

// The tip doubles as the accessible name, because a button such as "←" has no readable text of its
// own; a screen reader then gets "Back".
QPushButton *topButton(const QString &text, const QString &tip, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setMinimumHeight(40);
    button->setProperty("look", "linkTopButton");
    return button;
}

} // namespace

// Members are initialised in the order the header declares them, so m_kbzId is ready before both
// tabs take it. The badge and the requests tab must also exist before the body calls topBar(),
// which places the one and connects a button to the other.
WindowLinkOrganizations::WindowLinkOrganizations(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_kbzId(OrganizationMap::text(organization, OrganizationMap::kId))
    , m_pages(new QStackedWidget)
    , m_content(new QWidget)
    , m_requests(new LinkRequestsTab(m_kbzId))
    , m_connections(new LinkConnectionsTab(
          m_kbzId, OrganizationMap::text(organization, OrganizationMap::kName)))
    , m_badge(new GlyphLabel)
{
    setObjectName(QStringLiteral("windowLinkOrganizations"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "orgSkyPage");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(topBar());
    // Pages go in by the order of kTabKeys, since showTab() picks a page by index alone.
    m_pages->addWidget(addTab());
    m_pages->addWidget(m_requests);
    m_pages->addWidget(m_connections);
    auto *centre = new QVBoxLayout(m_content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(m_pages);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("look", "clearScroll");
    // The holder fills the scroll area while m_content inside it has a capped width. resizeEvent()
    // sets that cap and changes the margins of this holder's layout, which it reaches as the
    // parent of m_content.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 32, 16, 32);
    row->addWidget(m_content);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    // Both pending counts live in the requests tab, so the badge is worked out again whenever that
    // tab reports a change.
    connect(
        m_requests, &LinkRequestsTab::countsChanged, this, &WindowLinkOrganizations::updateBadge);
    // An accepted request makes a new link, so the connections list is loaded again.
    connect(
        m_requests, &LinkRequestsTab::connectionAccepted, m_connections, &LinkConnectionsTab::load);
    // Needs the pages and the tab buttons in place, as it selects among both. updateBadge()
    // likewise comes after topBar() has put the badge in a layout; showing a label that has no
    // parent would open it as a window of its own.
    showTab(m_tab);
    updateBadge();

    MasterScreenHooks hooks;
    // The three loads are separate steps handed to the lifecycle instead of being run here, so the
    // constructor itself starts none of them.
    hooks.afterFirstFrame = {[this] { loadAllOrganizations(); }, [this] { m_requests->load(); },
        [this] { m_connections->load(); }};
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
}

// The factory returns a page without a parent, so whoever builds the destination has to place it.
// Of the arguments, the organization alone is used.
void WindowLinkOrganizations::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowLinkOrganizations"),
        [](const DestinationArgs &args) { return new WindowLinkOrganizations(args.organization); });
}

// Builds the bar and fills m_tabButtons on the way, so it has to run before the first showTab().
QWidget *WindowLinkOrganizations::topBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("linkTopBar"));
    bar->setFixedHeight(90);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 16, 20, 16);
    auto *back = topButton(QStringLiteral("←"), QStringLiteral("Back"), QStringLiteral("linkBack"));
    // The navigator is looked up at the click, not while the page is being built and has no place
    // in a navigator yet. Without one the click does nothing.
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    row->addWidget(back);
    auto *title = new GlyphLabel(QStringLiteral("🔗 Organization Connections"));
    title->setProperty("look", "linkTitle");
    row->addWidget(title);
    row->addStretch(1);
    // Same order as kTabKeys: button i opens kTabKeys[i]. The second text of each pair is the
    // object name.
    const QList<std::pair<QString, QString>> tabs = {{QStringLiteral("➕ Add"), "linkTabAdd"},
        {QStringLiteral("📥 Requests"), "linkTabRequests"},
        {QStringLiteral("🔗 Connections"), "linkTabConnections"}};
    for (int i = 0; i < tabs.size(); ++i) {
        auto *tab = topButton(tabs[i].first, tabs[i].first, tabs[i].second);
        connect(tab, &QPushButton::clicked, this, [this, i] { showTab(kTabKeys[i]); });
        m_tabButtons.append(tab);
        row->addWidget(tab);
        // Index 1 is "Requests", so the badge lands directly to the right of that button.
        if (i == 1) {
            m_badge->setObjectName(QStringLiteral("requestsTabBadge"));
            m_badge->setProperty("look", "countBubble");
            m_badge->setProperty("fill", "negative");
            row->addWidget(m_badge);
        }
    }
    // The two buttons load different things: Refresh fetches the organizations offered in the
    // picker, Sync fetches the requests.
    auto *refresh = topButton(QStringLiteral("⟳"), QStringLiteral("Refresh"), "linkRefresh");
    connect(refresh, &QPushButton::clicked, this, &WindowLinkOrganizations::loadAllOrganizations);
    auto *sync = topButton(QStringLiteral("⇅"), QStringLiteral("Sync"), "linkSync");
    connect(sync, &QPushButton::clicked, m_requests, &LinkRequestsTab::load);
    row->addWidget(refresh);
    row->addWidget(sync);
    return bar;
}

// An unknown key falls back to the first tab: indexOf() gives -1, max() turns that into 0, and
// m_tab becomes "add". m_tab is therefore always one of kTabKeys after this call, whatever was
// passed in.
void WindowLinkOrganizations::showTab(const QString &key)
{
    const int index = std::max(0, static_cast<int>(kTabKeys.indexOf(key)));
    m_tab = kTabKeys[index];
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < m_tabButtons.size(); ++i)
        AppStyleSheet::setState(m_tabButtons[i], "chosen", i == index);
}

// Adds both directions, so 2 incoming and 1 sent show "3". At zero the badge is hidden and not
// shown as "0".
void WindowLinkOrganizations::updateBadge()
{
    const int total = m_requests->pendingIncoming() + m_requests->pendingSent();
    m_badge->setText(QString::number(total));
    m_badge->setVisible(total > 0);
}

// The limit is exclusive: at 1200 pixels the content may be 900 wide with side margins of 16, at
// 1201 it may be 1400 wide with margins of 40. The top and bottom margins stay at 32.
void WindowLinkOrganizations::resizeEvent(QResizeEvent *event)
{
    const bool wide = event->size().width() > 1200;
    m_content->setMaximumWidth(wide ? 1400 : 900);
    if (auto *holder = m_content->parentWidget())
        holder->layout()->setContentsMargins(wide ? 40 : 16, 32, wide ? 40 : 16, 32);
    QWidget::resizeEvent(event);
}

// Makes a caption with a line edit under it and puts the pair in one grid cell. Fields start
// read-only because they show data of the chosen organization; addTab() opens the message field
// for typing afterwards.
QLineEdit *WindowLinkOrganizations::field(QGridLayout *grid, int row, int column,
    const QString &label, const QString &hint, const QString &objectName)
{
    auto *box = new QVBoxLayout;
    auto *caption = new GlyphLabel(label);
    caption->setProperty("textWeight", "600");
    box->addWidget(caption);
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(42);
    edit->setReadOnly(true);
    edit->setProperty("look", "linkField");
    box->addWidget(edit);
    grid->addLayout(box, row, column);
    return edit;
}

// Creates the form once and keeps pointers to its fields. Choosing an organization later changes
// texts and visibility but builds no new widgets.
QWidget *WindowLinkOrganizations::addTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("linkAddTab"));
    auto *column = new QVBoxLayout(page);
    auto *heading = new GlyphLabel(QStringLiteral("Add Connection"));
    TextLook::set(heading, TypeScale::Size::Headline, "text", true);
    column->addWidget(heading);
    column->addWidget(
        new GlyphLabel(QStringLiteral("Connect with other organizations to expand your network")));
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("organizationSection"));
    section->setAttribute(Qt::WA_StyledBackground);
    section->setProperty("look", "plainCard");
    auto *sectionColumn = new QVBoxLayout(section);
    sectionColumn->addWidget(new GlyphLabel(QStringLiteral("🏢 Organization Information")));
    auto *top = new QGridLayout;
    m_organizationField = field(top, 0, 0, QStringLiteral("Organization Name *"),
        QStringLiteral("Tap to select organization..."), QStringLiteral("organizationField"));
    // The name field is read-only and works as a button: eventFilter() catches the mouse press and
    // opens the picker.
    m_organizationField->installEventFilter(this);
    sectionColumn->addLayout(top);
    m_details = new QWidget;
    auto *grid = new QGridLayout(m_details);
    grid->setContentsMargins(0, 0, 0, 0);
    m_location = field(grid, 0, 0, QStringLiteral("Location"),
        QStringLiteral("Organization location"), QStringLiteral("locationField"));
    m_industry = field(grid, 0, 1, QStringLiteral("Industry"), QStringLiteral("Industry type"),
        QStringLiteral("industryField"));
    m_gst = field(grid, 1, 0, QStringLiteral("GST Number"),
        QStringLiteral("GST registration number"), QStringLiteral("gstField"));
    m_organizationId = field(grid, 1, 1, QStringLiteral("Organization ID"),
        QStringLiteral("Unique organization identifier"), QStringLiteral("organizationIdField"));
    m_message = field(grid, 2, 0, QStringLiteral("Message *"),
        QStringLiteral("Enter a message with your connection request..."),
        QStringLiteral("messageField"));
    // The one field the user types in, so the read-only state set by field() is taken back and it
    // gets the look of an input.
    m_message->setReadOnly(false);
    m_message->setProperty("look", "linkInput");
    sectionColumn->addWidget(m_details);
    // There is nothing to show before a choice. showSelectedDetails() makes this block visible,
    // message field included, once m_selected holds a row.
    m_details->hide();
    column->addWidget(section);
    m_send = new QPushButton(QStringLiteral("➤ Send Connection Request"));
    m_send->setObjectName(QStringLiteral("sendRequestButton"));
    m_send->setMinimumHeight(48);
    m_send->setProperty("look", "primary");
    m_send->setProperty("tone", "link");
    connect(m_send, &QPushButton::clicked, this, &WindowLinkOrganizations::sendConnectionRequest);
    column->addWidget(m_send);
    column->addStretch(1);
    return page;
}

// Returning true swallows the press, so the line edit does not handle it too. Other events, and
// those of other objects, go to the base class.
bool WindowLinkOrganizations::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_organizationField && event->type() == QEvent::MouseButtonPress) {
        openOrganizationPicker();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A failed load replaces the list with an empty one, and organizationsLoaded is emitted in that
// case as well, so the signal means "finished" and not "succeeded".
void WindowLinkOrganizations::loadAllOrganizations()
{
    runAsync(
        this, [] { return ConnectionRequestService::getSearchableOrganizations(); },
        [this](const AsyncResult<RowList> &result) {
            m_allOrganizations = result.valueOr({});
            emit organizationsLoaded();
        });
}

// The setting is asked for on every press, so a change made in the meantime counts at once. A
// failed check is treated like "not searchable". The list itself is not fetched here: the picker
// offers what loadAllOrganizations() last stored, and the second dialog appears while that is
// empty.
void WindowLinkOrganizations::openOrganizationPicker()
{
    runAsync(
        this, [] { return ConnectionRequestService::isCurrentAccountSearchable(); },
        [this](const AsyncResult<bool> &searchable) {
            if (!searchable.valueOr(false)) {
                showDialog(QStringLiteral("searchDisabledDialog"),
                    QStringLiteral("🔍 Search Disabled"),
                    QStringLiteral("Organization search is currently disabled in your privacy "
                                   "settings."),
                    QStringLiteral("Enable \"Allow Users To Search Your Profile Globally\" in "
                                   "Data Security settings to search other organizations."),
                    true);
                return;
            }
            if (m_allOrganizations.isEmpty()) {
                showDialog(QStringLiteral("noOrganizationsDialog"),
                    QStringLiteral("🏢 No Organizations Available"),
                    QStringLiteral("There are currently no other organizations available to "
                                   "connect with."),
                    QStringLiteral("Other organizations need to enable searchability to appear "
                                   "in your connection list."),
                    false);
                return;
            }
            showPicker();
        });
}

// The picker works with names, so the subtitles are keyed by name and the choice comes back as a
// name for selectOrganization() to look up. A row without a GST number gets "GST: Not Available".
// The current field text is passed along as the selected value.
void WindowLinkOrganizations::showPicker()
{
    QStringList names;
    QHash<QString, QString> subtitles;
    for (const Row &row : m_allOrganizations) {
        const QString name = row.value(QStringLiteral("company_name")).toString();
        names.append(name);
        subtitles.insert(name,
            QStringLiteral("GST: ")
                + linkTextOr(row, "gst_number", QStringLiteral("Not Available")));
    }
    AccountPickerOptions options;
    options.selectedValue = m_organizationField->text();
    options.accountGroups = subtitles;
    options.connectedAccounts = m_connections->connectedNames();
    AccountSelectionBottomSheet::show(
        this, names, [this](const QString &name) { selectOrganization(name); },
        QStringLiteral("Organization"), options);
}

// Compares the whole name with regard to case and stops at the first match, so of two
// organizations with the same name the earlier one in the list is taken.
void WindowLinkOrganizations::selectOrganization(const QString &name)
{
    Row chosen;
    for (const Row &row : m_allOrganizations)
        if (row.value(QStringLiteral("company_name")).toString() == name) {
            chosen = row;
            break;
        }
    m_selected = chosen;
    m_organizationField->setText(chosen.value(QStringLiteral("company_name")).toString());
    showSelectedDetails();
}

// Follows m_selected in both directions: finishSending() calls this after clearing it, which hides
// the block. The early return keeps the empty optional from being read.
void WindowLinkOrganizations::showSelectedDetails()
{
    m_details->setVisible(m_selected.has_value());
    if (!m_selected)
        return;
    const Row &row = *m_selected;
    // City and state fall back separately, so a row with the city "Pune" and no state reads "Pune,
    // N/A".
    m_location->setText(linkTextOr(row, "city", QStringLiteral("N/A")) + QStringLiteral(", ")
        + linkTextOr(row, "state", QStringLiteral("N/A")));
    m_industry->setText(linkTextOr(row, "industry_type", QStringLiteral("Not Specified")));
    m_gst->setText(linkTextOr(row, "gst_number", QStringLiteral("Not Available")));
    m_organizationId->setText(linkTextOr(row, "kbz_id", QStringLiteral("N/A")));
}

// Builds a centred sheet with a title, a text and a note. withSettings adds the button to the data
// security page and turns the dismiss button from "OK" into "Cancel", as there is then something
// to decline.
void WindowLinkOrganizations::showDialog(const QString &objectName, const QString &title,
    const QString &text, const QString &note, bool withSettings)
{
    auto *content = new QWidget;
    content->setObjectName(objectName);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    auto *heading = new GlyphLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    TextLook::set(heading, TypeScale::Size::Title, "text", true);
    column->addWidget(heading);
    auto *body = new GlyphLabel(text);
    body->setObjectName(QStringLiteral("dialogText"));
    body->setWordWrap(true);
    column->addWidget(body);
    auto *hint = new GlyphLabel(note);
    hint->setObjectName(QStringLiteral("dialogNote"));
    hint->setWordWrap(true);
    hint->setProperty("look", "infoNote");
    column->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The sheet is opened at the end of this method, so it cannot be captured here; it is looked
    // up from its content at the click.
    const auto close = [content] {
        if (auto *sheet = BottomSheet::of(content))
            sheet->finish({});
    };
    auto *dismiss = new QPushButton(withSettings ? QStringLiteral("Cancel") : QStringLiteral("OK"));
    dismiss->setObjectName(QStringLiteral("dialogDismiss"));
    connect(dismiss, &QPushButton::clicked, content, close);
    buttons->addWidget(dismiss);
    if (withSettings) {
        auto *settings = new QPushButton(QStringLiteral("Go to Settings"));
        settings->setObjectName(QStringLiteral("dialogSettings"));
        // The sheet is closed before the settings page is pushed, so it does not stay open over
        // the new page. The organization goes along as that page's argument.
        connect(settings, &QPushButton::clicked, this, [this, close] {
            close();
            DestinationArgs args;
            args.organization = m_organization;
            if (Navigator *navigator = Navigator::of(this))
                navigator->push(DestinationRegistry::build(
                    QStringLiteral("DataSecurity"), QStringLiteral("Data Security"), args));
        });
        buttons->addWidget(settings);
    }
    column->addLayout(buttons);
    BottomSheet::open(
        this, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 520});
}

// Takes the clock of the navigator holding this page, so waits here follow the same clock as the
// navigator. Without a navigator, orSystem() gets a null pointer. The cast is there because this
// method is const while the lookup is given a plain pointer.
Clock *WindowLinkOrganizations::clock() const
{
    Navigator *navigator = Navigator::of(const_cast<WindowLinkOrganizations *>(this));
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

// Checks run from the cheapest on and stop at the first that fails, before m_sending is set, so a
// refused attempt leaves the button usable. A message of spaces is trimmed to nothing and refused
// like an empty one.
void WindowLinkOrganizations::sendConnectionRequest()
{
    if (m_sending)
        return;
    if (!m_selected) {
        MessageComponent::error(this, QStringLiteral("Please select an organization"));
        return;
    }
    const QString message = m_message->text().trimmed();
    if (message.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please enter a message"));
        return;
    }
    const QString to = m_selected->value(QStringLiteral("kbz_id")).toString();
    // A request needs both ends; with either id empty no call is made and the sending state is not
    // entered.
    if (m_kbzId.isEmpty() || to.isEmpty())
        return;
    m_sending = true;
    m_send->setEnabled(false);
    m_send->setText(QStringLiteral("Sending..."));
    // Copied into a local so that the background call works on its own strings and does not read
    // members of the widget.
    const QString from = m_kbzId;
    runAsync(
        this,
        [from, message, to] {
            return ConnectionRequestService::sendConnectionRequest(from, message, to);
        },
        [this](const AsyncResult<bool> &sent) {
            // An error in the call and a plain refusal both become false. The result is then held
            // back 2000 ms, during which m_sending stays true and the button keeps "Sending...".
            const bool ok = sent.valueOr(false);
            clock()->after(2000, this, [this, ok] { finishSending(ok); });
        });
}

// The button is restored first, for either outcome. After a failure the organization and the
// message stay in the form, so the user can try again without filling it in anew.
void WindowLinkOrganizations::finishSending(bool sent)
{
    m_sending = false;
    m_send->setEnabled(true);
    m_send->setText(QStringLiteral("➤ Send Connection Request"));
    if (!sent) {
        MessageComponent::error(
            this, QStringLiteral("Failed to send request. It may already exist."));
        return;
    }
    // Has to come before m_selected.reset() below, since the name in the text is read from that
    // row.
    MessageComponent::success(this,
        QStringLiteral("Connection request sent to ")
            + m_selected->value(QStringLiteral("company_name")).toString());
    m_organizationField->clear();
    m_message->clear();
    m_selected.reset();
    showSelectedDetails();
    // Moves the user to the requests tab and loads it again, so that the list is fetched after the
    // request was stored.
    showTab(QStringLiteral("requests"));
    m_requests->load();
}

} // namespace torvane
