/*
 * Shows a newly created organization's stored data as a banner, a company tab and one tab of cards
 * for each list. The constructor builds the widgets, fills them once from the still empty m_data
 * and starts a load. A load brings up the waiting page, replaces m_data if it succeeds and calls
 * rebuild, which discards the tabs and makes them again. m_generation ties a result to the latest
 * load, so an overtaken one changes nothing. The list tabs hold their own copies of the rows and
 * build their cards later.
 */
#include "data_saved_screen.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/signin/select_organization_screen.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// `ink` is a tone of the application's sheet.
struct Line
{
    QString text;
    // Lines given only a text take this tone. The pointer is not owned, so it must refer to a
    // string literal or something else that outlives the line.
    const char *ink = "muted";
};

// The sign is tested on the value as a double while the printed figure goes through the number
// helpers. Only a balance below zero is toned negative: -5 gives "negative", 0 and 5 give
// "positive".
Line balanceLine(const Row &row)
{
    const double balance = row.value("balance").toDouble();
    return {QStringLiteral("Balance: ₹")
            + NumberText::heldDecimals(RowValues::number(row, "balance"), 2),
        balance < 0 ? "negative" : "positive"};
}

// A null or invalid value gets a muted placeholder, so callers can pass a column straight from the
// row without checking it. "System" is toned "link" and any other type "warning"; the comparison
// is exact, so "system" would count as another type.
Line typeLine(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {QStringLiteral("Type: Not Available"), "muted"};
    const QString type = value.toString();
    return {QStringLiteral("Type: ") + type, type == QLatin1String("System") ? "link" : "warning"};
}

// Returns a box without a parent; the layout it is added to takes it over. The child object names
// are the same on every card, so a lookup by name has to start from one card, which objectName
// tells apart by kind only.
QWidget *card(const QString &objectName, const QString &title, const QList<Line> &lines,
    const QString &badge = {})
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "featureTile");
    auto *column = new QVBoxLayout(box);
    auto *head = new QHBoxLayout;
    auto *name = new GlyphLabel(title, box);
    name->setObjectName(QStringLiteral("cardTitle"));
    TextLook::set(name, "text", true);
    head->addWidget(name, 1);
    // Without a badge no label is made at all, and the title has the whole head row to itself.
    if (!badge.isEmpty()) {
        auto *mark = new GlyphLabel(badge, box);
        mark->setObjectName(QStringLiteral("cardBadge"));
        head->addWidget(mark);
    }
    column->addLayout(head);
    for (const Line &line : lines) {
        auto *label = new GlyphLabel(line.text, box);
        label->setObjectName(QStringLiteral("cardLine"));
        label->setWordWrap(true);
        TextLook::set(label, line.ink);
        column->addWidget(label);
    }
    return box;
}

// Lays out label and value pairs in a two-column grid under a heading that spans both columns. The
// pairs keep the order of the list they came in.
QWidget *dataCard(const QString &title, const QList<QPair<QString, QString>> &rows)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("companySection"));
    auto *grid = new QGridLayout(box);
    auto *head = new GlyphLabel(title, box);
    head->setProperty("look", "onboardingHeading");
    grid->addWidget(head, 0, 0, 1, 2);
    // Row 0 is taken by the heading, so the first pair goes to row 1. The increment sits in the
    // second addWidget below, after the label has used the same r; both widgets of a pair
    // therefore share a row.
    int r = 1;
    for (const auto &[label, value] : rows) {
        auto *name = new GlyphLabel(label, box);
        name->setFixedWidth(150);
        name->setProperty("look", "muted");
        auto *shown = new GlyphLabel(value, box);
        // The visible label is part of the object name, as in "companyValue_City", so rewording a
        // label also changes the name by which its value can be found.
        shown->setObjectName(QStringLiteral("companyValue_") + label);
        grid->addWidget(name, r, 0);
        grid->addWidget(shown, r++, 1);
    }
    return box;
}

} // namespace

// The widgets must all exist before the two calls at the end: rebuild writes to the banner labels
// and the tabs, and loadAllCompanyData to the waiting label and the stack.
DataSavedScreen::DataSavedScreen(const QString &organizationId, QWidget *parent)
    : QWidget(parent)
    , m_organizationId(organizationId)
{
    setObjectName(QStringLiteral("dataSavedScreen"));
    // A QWidget subclass that does no painting of its own shows a style sheet background only with
    // this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(back->toolTip());
    back->setFixedSize(36, 36);
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    bar->addWidget(back);
    auto *title = new GlyphLabel(QStringLiteral("Data Saved Successfully"), this);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    bar->addWidget(title, 1);
    column->addLayout(bar);

    auto *banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("dataSavedBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setProperty("look", "onboardingBanner");
    auto *bannerColumn = new QVBoxLayout(banner);
    // Declared as QLabel * rather than by auto because the loop below walks a braced list, whose
    // elements must all have one type.
    QLabel *headline = new GlyphLabel(QStringLiteral("🎉 Company Created Successfully!"), banner);
    headline->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    headline->setProperty("bold", true);
    m_bannerName = new GlyphLabel(banner);
    m_bannerName->setObjectName(QStringLiteral("bannerName"));
    m_bannerName->setWordWrap(true);
    m_bannerId = new GlyphLabel(banner);
    m_bannerId->setObjectName(QStringLiteral("bannerId"));
    m_bannerId->setProperty("look", "onboardingBannerId");
    for (QLabel *label : {headline, m_bannerName, m_bannerId}) {
        label->setAlignment(Qt::AlignCenter);
        bannerColumn->addWidget(label);
    }
    auto *actions = new QHBoxLayout;
    // The dashboard opens from the organization selection, where the new one now stands.
    auto *dashboard = new QPushButton(QStringLiteral("Go to Organization Selection"), banner);
    dashboard->setObjectName(QStringLiteral("goToDashboardButton"));
    // This button does not navigate yet: it opens the dialog, and only that dialog's button leaves
    // the screen.
    connect(dashboard, &QPushButton::clicked, this, &DataSavedScreen::showReadyDialog);
    auto *refresh = new QPushButton(QStringLiteral("Refresh Data"), banner);
    refresh->setObjectName(QStringLiteral("refreshDataButton"));
    connect(refresh, &QPushButton::clicked, this, &DataSavedScreen::loadAllCompanyData);
    actions->addStretch();
    actions->addWidget(dashboard);
    actions->addWidget(refresh);
    actions->addStretch();
    bannerColumn->addLayout(actions);
    column->addWidget(banner);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("dataTabs"));
    m_content = new QStackedWidget(this);
    auto *loading = new QWidget(m_content);
    auto *loadingColumn = new QVBoxLayout(loading);
    m_loadingMessage = new GlyphLabel(loading);
    m_loadingMessage->setObjectName(QStringLiteral("loadingMessage"));
    TextLook::set(m_loadingMessage, "deepPurple", true);
    auto *wait
        = new GlyphLabel(QStringLiteral("Please wait while we load your company data..."), loading);
    wait->setProperty("look", "muted");
    loadingColumn->addStretch();
    loadingColumn->addWidget(m_loadingMessage, 0, Qt::AlignCenter);
    loadingColumn->addWidget(wait, 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    // The order of these two calls fixes the stack's indexes: 0 is the waiting page and 1 the
    // tabs. loadAllCompanyData switches by those numbers.
    m_content->addWidget(loading);
    m_content->addWidget(m_tabs);
    column->addWidget(m_content, 1);
    // Gives the banner its fallback texts and creates the tabs from empty data, so there is
    // something behind the waiting page even if the first load fails.
    rebuild();
    loadAllCompanyData();
}

// Used for the first load and for the refresh button alike. It may be called while an earlier load
// is still running; nothing is cancelled, the earlier result is simply ignored when it arrives.
void DataSavedScreen::loadAllCompanyData()
{
    m_isLoading = true;
    m_loadingMessage->setText(QStringLiteral("Loading company details..."));
    m_content->setCurrentIndex(0);
    // If the counter stands at 4 and a refresh comes in, this load captures 5. The result that
    // carries 4 then fails the comparison below, and the waiting page stays up until the one with
    // 5 arrives.
    const quint64 generation = ++m_generation;
    // The job gets a guarded pointer and a copy of the id instead of this, so it reads no member
    // of a screen that may be closed before the load ends.
    QPointer<QLabel> message(m_loadingMessage);
    const QString id = m_organizationId;
    runAsync(
        this,
        [id, message] {
            return OrganizationDataPreview::load(id, [message](const QString &step) {
                // Progress steps are posted to the application object's event loop instead of
                // being written directly, because Qt widgets may be touched only on the GUI
                // thread. The guarded pointer is tested inside the posted call, at the moment of
                // use, since the label can go away between posting and running.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [message, step] {
                        if (message)
                            message->setText(step);
                    },
                    Qt::QueuedConnection);
            });
        },
        [this, generation](const AsyncResult<OrganizationDataPreview::Data> &result) {
            // This has to come before any state is changed; otherwise an overtaken load would end
            // the waiting state and put its older data in place of what the newer one is fetching.
            if (generation != m_generation)
                return;
            m_isLoading = false;
            // On failure m_data is left alone, so a failed refresh shows the data of the last
            // successful load again, and a failed first load shows the empty tabs. The tabs come
            // back in either case, and the refresh button can be used to try once more.
            if (result.ok())
                m_data = result.value();
            else
                MessageComponent::error(
                    this, QStringLiteral("Error loading data: ") + result.error(), 3000);
            rebuild();
            m_content->setCurrentIndex(1);
        });
}

void DataSavedScreen::showReadyDialog()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("readyDialog"));
    auto *column = new QVBoxLayout(content);
    auto *title = new GlyphLabel(QStringLiteral("✅  Organization Ready"), content);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    auto *text = new GlyphLabel(QStringLiteral("Your organization has been created successfully. "
                                               "Choose it on the organization selection screen to "
                                               "open its dashboard."),
        content);
    text->setWordWrap(true);
    auto *go = new QPushButton(QStringLiteral("Go to Organization Selection"), content);
    go->setObjectName(QStringLiteral("readyGoButton"));
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(go);
    // The sheet is found from content, which lives inside it, but the navigator from this screen.
    // The sheet is finished before the screen is replaced, because the replacement takes away the
    // page the sheet was opened over.
    connect(go, &QPushButton::clicked, this, [this, content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
        if (Navigator *navigator = Navigator::of(this))
            navigator->replace(new SelectOrganizationScreen);
    });
    // The sheet is not dismissible, so the button above is the way on; it replaces this screen
    // instead of pushing on top of it.
    BottomSheet::open(this, content,
        {.dismissible = false, .placement = BottomSheet::Placement::Center, .maxWidth = 420});
}

// Wraps the building of one list in a LazyPage. makeCard is called once per row and must return a
// new widget, which the column then takes over.
QWidget *DataSavedScreen::listTab(const QString &header, const QString &emptyText,
    const RowList &rows, const std::function<QWidget *(const Row &)> &makeCard)
{
    // A list's cards are made when its tab first shows: the screen holds a dozen lists.
    return new LazyPage([header, emptyText, rows, makeCard] {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *title = new GlyphLabel(header, page);
        title->setProperty("look", "onboardingHeading");
        column->addWidget(title);
        // With no rows, this stretch and the one after the loop centre the message vertically.
        // With rows, only the later one is added, and it keeps the cards at the top.
        if (rows.isEmpty()) {
            auto *empty = new GlyphLabel(emptyText, page);
            empty->setObjectName(QStringLiteral("emptyState"));
            empty->setProperty("look", "mutedTitle");
            column->addStretch();
            column->addWidget(empty, 0, Qt::AlignCenter);
        }
        for (const Row &row : rows)
            column->addWidget(makeCard(row));
        column->addStretch();
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        return scroll;
    });
}

// Unlike the list tabs, this page is built at once, so it can read m_data.company by reference;
// nothing created here keeps that reference.
QWidget *DataSavedScreen::companyTab()
{
    const Row &c = m_data.company;
    const auto v = [&c](const char *key, const QString &fallback = QStringLiteral("N/A")) {
        return RowValues::text(c, key, fallback);
    };
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(dataCard(QStringLiteral("Organization Information"),
        {{"Organization ID", v("organizationId")}, {"Organization Name", v("organizationName")},
            {"Print Name", v("printName")}, {"Industry Type", v("selectedIndustryType")},
            {"Address", v("address")}, {"City", v("city")}, {"State", v("state")},
            {"Country", v("country", "India")}, {"Pincode", v("pincode")},
            {"Phone Number", v("telNo")}, {"Duroriro Email", v("redodivuEmail")},
            {"Created At",
                v("createdAt",
                    QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz"))}}));
    column->addWidget(dataCard(QStringLiteral("Financial Configuration"),
        {{"Financial Year Start Date", v("financialYearStartDate")},
            {"Currency Symbol", v("currencySymbol", "₹")}}));
    const bool gst = c.value("enableGST").toBool();
    // The GST card grows with the flags. With GST off it has this single row; with GST on it has 6
    // rows, and the composition and e-commerce flags add one more each, so 8 at most.
    QList<QPair<QString, QString>> gstRows {{"GST Enabled", gst ? "Yes" : "No"}};
    if (gst) {
        const bool composition = c.value("isCompositionDealer").toBool();
        const bool operatorFlag = c.value("isECommerceOperator").toBool();
        gstRows << qMakePair(QString("GSTIN Number"), v("gstinNumber"))
                << qMakePair(QString("GST Category"), v("gstCategory"))
                << qMakePair(QString("GST Registration Type"), v("gstRegistrationType"))
                << qMakePair(QString("Composition Dealer"), QString(composition ? "Yes" : "No"));
        if (composition)
            gstRows << qMakePair(
                QString("Composition Percentage"), v("compositionPercentage") + "%");
        gstRows << qMakePair(QString("E-Commerce Operator"), QString(operatorFlag ? "Yes" : "No"));
        if (operatorFlag)
            gstRows << qMakePair(QString("E-Commerce GSTIN"), v("eCommerceGSTIN"));
    }
    column->addWidget(dataCard(QStringLiteral("GST Configuration"), gstRows));
    column->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

// Makes the banner and all tabs anew from m_data. It only reads m_data, so it can be called at any
// time once the widgets exist.
void DataSavedScreen::rebuild()
{
    const Row &company = m_data.company;
    m_bannerName->setText(
        RowValues::text(company, "organizationName", QStringLiteral("Your Company"))
        + QStringLiteral(" has been created successfully with all configuration data"));
    m_bannerId->setText(
        QStringLiteral("ID: ") + RowValues::text(company, "organizationId", QStringLiteral("N/A")));

    // The index is remembered because removing the tabs loses the selection. It still means the
    // same tab afterwards since the tabs are always added in the same order, empty lists included:
    // 4 is "Groups" before and after.
    const int current = m_tabs->currentIndex();
    while (m_tabs->count() > 0) {
        // removeTab only takes the page out of the tab widget and does not delete it, so the page
        // is fetched first and deleted separately. Index 0 is used each time because the remaining
        // tabs move up.
        QWidget *page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        page->deleteLater();
    }
    // The dot marks tabs that have data, so "Owners" becomes "Owners ●" and an empty list can be
    // told without opening it.
    const auto add = [this](QWidget *page, const QString &label, bool hasData) {
        m_tabs->addTab(page, hasData ? label + QStringLiteral(" ●") : label);
    };
    // Captures nothing, and the card makers below copy it. They must not capture it by reference,
    // as they run after this function has ended.
    const auto v
        = [](const Row &row, const char *key, const QString &fallback = QStringLiteral("N/A")) {
              return RowValues::text(row, key, fallback);
          };
    add(companyTab(), "Company", !company.isEmpty());
    add(listTab("Company Owners", "No owners found", m_data.owners,
            [v](const Row &o) {
                // The password is never shown, nor how long it is.
                return card("ownerCard", v(o, "owner_name", "Unknown Owner"),
                    {{"Owner ID: " + v(o, "owner_id")}, {"Phone Number: " + v(o, "owner_phone")},
                        {"Profile Access Password: Set"}},
                    "✔ Active");
            }),
        "Owners", !m_data.owners.isEmpty());
    add(listTab("User Roles", "No roles found", m_data.roles,
            [v](const Row &r) {
                const bool enabled = r.value("is_enabled").toBool();
                QList<Line> lines {{v(r, "description", "No description available")},
                    {"Account Type: " + v(r, "account_type", "System"),
                        v(r, "account_type", "") == "System" ? "link" : "warning"}};
                // The test asks with an empty fallback on purpose: with the usual "N/A" a missing
                // value would look like text and the line would be added regardless.
                if (!v(r, "permissions", "").isEmpty())
                    lines.append({"Permissions: " + v(r, "permissions")});
                return card("roleCard", v(r, "name", "Unknown Role"), lines,
                    enabled ? "Active" : "Inactive");
            }),
        "Roles", !m_data.roles.isEmpty());
    add(listTab("System Accounts", "No accounts found", m_data.accounts,
            [v](const Row &a) {
                return card("accountCard", v(a, "account_name", "Unknown Account"),
                    {{"Group: " + v(a, "group_account")}, balanceLine(a),
                        typeLine(a.value("account_type"))});
            }),
        "Accounts", !m_data.accounts.isEmpty());
    add(listTab("Group Accounts", "No group accounts found", m_data.groupAccounts,
            [v](const Row &g) {
                return card("groupCard", v(g, "group_name", "Unknown Group"),
                    {{"Parent Group: " + v(g, "parent_group")}, typeLine(g.value("account_type"))});
            }),
        "Groups", !m_data.groupAccounts.isEmpty());
    add(listTab("Parent Group Accounts", "No parent group accounts found",
            m_data.parentGroupAccounts,
            [v](const Row &p) {
                return card("parentGroupCard", v(p, "parent_group_name", "Unknown Parent Group"),
                    {typeLine(p.value("account_type"))});
            }),
        "Parent Groups", !m_data.parentGroupAccounts.isEmpty());
    add(listTab("Units", "No units found", m_data.units,
            [v](const Row &u) {
                // The unit type is read under "accountType", while the neighbouring lists use
                // "account_type". Keys are plain strings, so a mistyped one still compiles and
                // merely shows the fallback.
                return card("unitCard", v(u, "name", "Unknown Unit"),
                    {{"Symbol: " + v(u, "symbol")}, typeLine(u.value("accountType"))});
            }),
        "Units", !m_data.units.isEmpty());
    add(listTab("Bill Sundry Accounts", "No bill sundry accounts found", m_data.billSundries,
            [v](const Row &b) {
                return card("billSundryCard", v(b, "account_name", "Unknown Bill Sundry"),
                    {{"Type: " + v(b, "sundry_type")},
                        {"Percentage: "
                            + NumberText::heldDecimals(
                                RowValues::number(b, "default_percentage"), 2)
                            + "%"},
                        typeLine(b.value("account_type"))});
            }),
        "Bill Sundry", !m_data.billSundries.isEmpty());
    add(listTab("Material Centers", "No material centers found", m_data.materialCenters,
            [v](const Row &m) {
                // The name is looked for under "center_name", then under "name", and last comes
                // the fixed text.
                const QString name = v(m, "center_name", v(m, "name", "Unknown Material Center"));
                // A null "center_type" hands over to "account_type". If that is null too, typeLine
                // shows its "Type: Not Available" line.
                const QVariant type = m.value("center_type").isNull() ? m.value("account_type")
                                                                      : m.value("center_type");
                return card("materialCenterCard", name,
                    {{"Location: " + v(m, "location")}, typeLine(type)});
            }),
        "Material Centers", !m_data.materialCenters.isEmpty());
    add(listTab("GST Accounts", "No GST accounts found", m_data.gstRates,
            [v](const Row &g) {
                // The type here is a constant, not a column, so each of these cards reads "Type:
                // GST" in the "warning" tone.
                return card("gstCard", v(g, "rateName", "Unknown GST Account"),
                    {{"Rate: " + NumberText::heldDecimals(RowValues::number(g, "rate"), 2) + "%"},
                        {"HSN Code: " + v(g, "hsnCode")}, typeLine(QStringLiteral("GST"))});
            }),
        "GST", !m_data.gstRates.isEmpty());
    add(listTab("Tax Accounts", "No tax accounts found", m_data.taxAccounts,
            [v](const Row &t) {
                QList<Line> lines {{"Group: " + v(t, "group_account")}};
                // The rate line depends on a value being present, not on its size: a rate of 0 is
                // not null and still gets its line.
                if (!t.value("tax_rate").isNull() && t.value("tax_rate").isValid())
                    lines.append({"Tax Rate: "
                            + NumberText::heldDecimals(RowValues::number(t, "tax_rate"), 2) + "%",
                        "link"});
                if (!v(t, "gst_nature", "").isEmpty())
                    lines.append({"GST Nature: " + v(t, "gst_nature"), "positive"});
                lines << balanceLine(t) << typeLine(t.value("account_type"));
                return card("taxAccountCard", v(t, "account_name", "Unknown Tax Account"), lines);
            }),
        "Tax Accounts", !m_data.taxAccounts.isEmpty());
    add(listTab("Bank Accounts", "No bank accounts found", m_data.bankAccounts,
            [v](const Row &b) {
                return card("bankAccountCard", v(b, "account_name", "Unknown Bank Account"),
                    {{"Bank: " + v(b, "bank_name")}, {"Account No: " + v(b, "account_number")},
                        balanceLine(b), typeLine(b.value("account_type"))});
            }),
        "Bank Accounts", !m_data.bankAccounts.isEmpty());
    // On the first call there were no tabs and the remembered index is -1, which becomes 0, the
    // company tab.
    m_tabs->setCurrentIndex(std::max(0, current));
}

void DataSavedScreen::registerDestination()
{
    // An id given directly wins; only when it is empty is the id taken from the organization's own
    // values.
    DestinationRegistry::registerDestination("DataSavedScreen", [](const DestinationArgs &args) {
        return new DataSavedScreen(args.organizationId.isEmpty()
                ? args.organization.value(QStringLiteral("organizationId")).toString()
                : args.organizationId);
    });
}

} // namespace torvane
