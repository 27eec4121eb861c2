/*
 * Walks a new account through the introduction in one widget that is refilled for each page, and
 * sees to it that the account is marked as having seen it. showWelcomeBottomSheetIfNeeded() reads
 * the flag in the background and opens the sheet; from then on the button drives nextFeature(),
 * which raises m_page and calls showPage(). On the last page nextFeature() stores the flag and
 * finishes the sheet with true. A sheet finished with another result stores the flag from the
 * handler connected at opening, so both ways out lead to WelcomeStatus::markSeen().
 */
#include "welcome_bottom_sheet.h"

#include "services/signin/welcome_status.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/run_async.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

// Builds the list on the first call and returns the same one afterwards, so m_page can serve as a
// plain index into it. The texts are UTF-8 literals and must go through QString::fromUtf8, as
// showPage() does. A page may hold any number of features; the icon names are the keys that
// iconFor() looks up.
const QList<WelcomeBottomSheet::Page> &WelcomeBottomSheet::pages()
{
    static const QList<Page> kPages {
        {"Introducing Zamko Duroriro",
            {{"wallet", "About Us",
                 "We believe great business starts with trust, transparency, and long-term "
                 "partnerships."},
                {"handshake", "Our Commitment",
                    "We grow together \u2014 your success is the measure of our excellence."},
                {"support", "Always Here for You",
                    "Dedicated support and solutions designed to strengthen your business "
                    "journey."},
                {"more", "More",
                    "Things you can\u2019t even imagine existing in accounting software \u2014 we "
                    "have them."}}},
        {"Ownership And Controll",
            {{"person", "Owner Controll",
                 "Give every partner complete access to manage accounting in a single company "
                 "setup, while maintaining strict privacy and control over sensitive data to "
                 "another Users"},
                {"handshake", "Organization Connections",
                    "Enable continuous collaboration by connecting with other companies and "
                    "sharing ledger updates automatically in real time."},
                {"assignment", "Role & Permissions",
                    "Empower your team with role-based access \u2014 control who can view, edit, "
                    "or manage different areas of your company\u2019s operations with full "
                    "security. \u2014 for example, allow a Sales Manager to manage company sales "
                    "while tracking all activities securely."},
                {"security", "Advance Level Security System",
                    "Zamko\u2019s advanced security system gives you total oversight \u2014 manage "
                    "passwords, adjust permissions, and track every activity performed by owners "
                    "or managers. From creating and updating records to logins and deletions, "
                    "know exactly who did what, when, and where, ensuring complete security and "
                    "accountability."},
                {"health", "And More",
                    "Experience the unimaginable \u2014 advanced accounting tools designed to "
                    "transform your business."}}},
        {"Accounting & Transactions",
            {{"bank", "Transactions",
                 "Manage all your company accounting seamlessly \u2014 from sales and purchases to "
                 "payments, journals, receipts, and contra entries \u2014 anywhere, anytime, on "
                 "mobile, desktop, or web, across the world."},
                {"money", "Banking",
                    "Coming soon: an advanced banking management system to handle multiple banks, "
                    "accounts, and cheque books seamlessly \u2014 all with full clarity and "
                    "control."},
                {"money", "Advanced Management",
                    "Coming soon: the most advanced rental, loan, and asset management system "
                    "\u2014 helping you efficiently manage all your rents, loans, and assets in "
                    "one place."},
                {"wallet", "And More ++",
                    "Discover even more advanced features \u2014 from inventory tracking to "
                    "finance and analytics \u2014 designed to elevate your business beyond "
                    "expectations."}}},
        {"Stock Management",
            {{"inventory", "Stock Dashboard",
                 "Experience the power of an intelligent stock dashboard \u2014 from units to "
                 "valuation to real-time COGS tracking."},
                {"moving", "Stock Transaction",
                    "From one unit to a million \u2014 track every sale, purchase, and product "
                    "movement effortlessly."},
                {"adjust", "Stock Adjustment",
                    "Smart stock adjustment tools to move units between products or warehouses "
                    "with complete accuracy."},
                {"bell", "Stock Threshold",
                    "Set customizable stock limits for products, categories, materials, or "
                    "warehouses \u2014 get notified and maintain optimal inventory levels "
                    "effortlessly."},
                {"warehouse", "Multi-Location [ warehouse ]",
                    "Smart warehouse management \u2014 set storage limits, monitor capacity, and "
                    "control every movement with precision."},
                {"prediction", "And More +++",
                    "And there\u2019s more \u2014 unmatched inventory tracking features you have "
                    "to experience to believe."}}},
        {"Duroriro Intelligence",
            {{"analytics", "Advanced Reports",
                 "Comprehensive business analytics and custom reports"},
                {"dashboard", "Live Dashboard", "Real-time KPIs and performance monitoring"},
                {"insights", "Predictive Analytics", "AI-powered forecasting and trend analysis"},
                {"insights", "And More ++++", "-"}}},
    };
    return kPages;
}

namespace {
// Maps a feature's icon name to one of the line icons, with several names sharing a drawing:
// "wallet" and "money" both give Wallet. A name without a case here, such as "handshake" or
// "warehouse", falls through to Info, so a new feature always gets an icon.
LineIcon::Kind iconFor(const char *name)
{
    const QLatin1String key(name);
    if (key == QLatin1String("wallet") || key == QLatin1String("money"))
        return LineIcon::Kind::Wallet;
    if (key == QLatin1String("bell"))
        return LineIcon::Kind::Bell;
    if (key == QLatin1String("security") || key == QLatin1String("health"))
        return LineIcon::Kind::Check;
    if (key == QLatin1String("analytics") || key == QLatin1String("insights")
        || key == QLatin1String("prediction"))
        return LineIcon::Kind::Search;
    if (key == QLatin1String("adjust") || key == QLatin1String("dashboard"))
        return LineIcon::Kind::Gear;
    if (key == QLatin1String("moving"))
        return LineIcon::Kind::ArrowForward;
    return LineIcon::Kind::Info;
}
} // namespace

// Builds the parts that stay the same on all pages and leaves the title, the rows and the button
// text to showPage(). The completion may be empty; nextFeature() checks it before the call.
WelcomeBottomSheet::WelcomeBottomSheet(const QString &organizationName,
    const std::optional<QString> &ownerName, std::function<void()> onComplete, QWidget *parent)
    : QWidget(parent)
    , m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("welcomeBottomSheet"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new GlyphLabel(QStringLiteral("Welcome to Zamko Duroriro"));
    title->setObjectName(QStringLiteral("welcomeTitle"));
    title->setProperty("look", "signinHeadline");
    layout->addWidget(title);
    // An empty name is passed as no name at all, so that headerLine() can tell it from a real one;
    // the map in the middle is left empty because the caller has already looked there.
    auto *who = new GlyphLabel(WelcomeStatus::headerLine(
        organizationName.isEmpty() ? std::nullopt : std::optional<QString>(organizationName), {},
        ownerName));
    who->setObjectName(QStringLiteral("welcomeOrganization"));
    layout->addWidget(who);
    layout->addWidget(new GlyphLabel(
        QStringLiteral("Glad You\u2019re Here \u2014 Let\u2019s Make Things Happen!")));
    m_pageTitle = new GlyphLabel;
    m_pageTitle->setObjectName(QStringLiteral("welcomePageTitle"));
    m_pageTitle->setProperty("look", "welcomePageTitle");
    // showPage() fades the title through this effect, which belongs to the label and is reused for
    // all pages.
    m_pageTitle->setGraphicsEffect(new QGraphicsOpacityEffect(m_pageTitle));
    layout->addWidget(m_pageTitle);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *items = new QWidget;
    m_items = new QVBoxLayout(items);
    scroll->setWidget(items);
    // The stretch gives the scroll area the spare height, so the button stays at the bottom and a
    // page with many features scrolls instead of pushing it out.
    layout->addWidget(scroll, 1);
    m_next = new QPushButton;
    m_next->setObjectName(QStringLiteral("welcomeNext"));
    m_next->setMinimumHeight(40);
    connect(m_next, &QPushButton::clicked, this, &WelcomeBottomSheet::nextFeature);
    layout->addWidget(m_next);
    // Has to come last, because showPage() uses m_pageTitle, m_items and m_next without checking
    // them.
    showPage();
}

// Replaces the title, the feature rows and the button text with those of page m_page, which must
// be a valid index of pages().
void WelcomeBottomSheet::showPage()
{
    const Page &page = pages().at(m_page);
    m_pageTitle->setText(QString::fromUtf8(page.title));
    auto *fade = new QPropertyAnimation(m_pageTitle->graphicsEffect(), "opacity", this);
    fade->setDuration(500);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // A new animation is made for each page and deletes itself after its 500 ms, so none pile up
    // on the sheet.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // takeAt() hands the layout item over but leaves its widget alone, so both are deleted here.
    // The stretch added at the end of the previous page has no widget, and deleting that null
    // pointer does nothing. Deleting a row also deletes the tile and text inside it.
    while (QLayoutItem *item = m_items->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (const Feature &feature : page.features) {
        auto *row = new QWidget;
        // The numbering starts again at 0 on each page, so the first row is always found as
        // welcomeFeature0.
        row->setObjectName(QStringLiteral("welcomeFeature%1").arg(index++));
        auto *line = new QHBoxLayout(row);
        auto *tile = new GlyphLabel;
        RoleIcon::show(tile, LineIcon::icon(iconFor(feature.icon), AppTheme::Role::Indigo), 28);
        line->addWidget(tile, 0, Qt::AlignTop);
        // The label shows rich text, so title and subtitle are escaped first; the "&" in "Role &
        // Permissions" would otherwise be read as the start of an entity. Both are filled in by
        // one arg() call, so a percent sign followed by a digit in the first text is not replaced
        // by the second.
        auto *text = new GlyphLabel(QStringLiteral("<b>%1</b><br>%2")
                                        .arg(QString::fromUtf8(feature.title).toHtmlEscaped(),
                                            QString::fromUtf8(feature.subtitle).toHtmlEscaped()));
        text->setObjectName(QStringLiteral("welcomeFeatureText"));
        text->setWordWrap(true);
        line->addWidget(text, 1);
        m_items->addWidget(row);
    }
    // Keeps a short page's rows at the top instead of spread over the height.
    m_items->addStretch();
    // With five pages, indexes 0 to 3 read "Next Feature" and index 4 reads "Continue".
    m_next->setText(
        m_page < pages().size() - 1 ? QStringLiteral("Next Feature") : QStringLiteral("Continue"));
}

// Goes one page forward, or on the last page stores the flag and closes the sheet. There is no way
// back to an earlier page.
void WelcomeBottomSheet::nextFeature()
{
    if (m_page < pages().size() - 1) {
        ++m_page;
        showPage();
        return;
    }
    if (m_finishing)
        return;
    // Set before the background call, so a second click while the flag is being stored cannot run
    // the completion twice.
    m_finishing = true;
    m_next->setEnabled(false);
    // The result is not looked at: the completion runs and the sheet closes even when storing the
    // flag failed, so nobody is held on the last page.
    runAsync(
        this, [] { WelcomeStatus::markSeen(); },
        [this](const AsyncResult<void> &) {
            if (m_onComplete)
                m_onComplete();
            // The widget may stand outside a sheet, in which case there is nothing to close. The
            // value true tells the finished handler that the flag has been dealt with.
            if (BottomSheet *sheet = BottomSheet::of(this))
                sheet->finish(true);
        });
}

void showWelcomeBottomSheetIfNeeded(QWidget *context, const QVariantMap &organization)
{
    // The dashboard can be closed while the flag is being read or while the sheet is open, so the
    // later steps hold it through a pointer that turns null.
    QPointer<QWidget> target(context);
    runAsync(
        context, [] { return WelcomeStatus::shouldShow(); },
        [target, organization](const AsyncResult<bool> &show) {
            // A flag that could not be read counts as not seen, so the introduction is rather
            // shown once too often than missed.
            if (!target || !show.valueOr(true))
                return;
            const OrganizationState *state = AppState::organization();
            // Only the organization's name is worked out here; the owner is left out because the
            // constructor adds it when it builds the header line.
            const QString name
                = WelcomeStatus::headerLine(state->organizationName(), organization, std::nullopt);
            // The completion does nothing, since the sheet closes itself and the dashboard behind
            // it needs no further step.
            auto *content = new WelcomeBottomSheet(name, state->ownerName(), [] {});
            // Asks for four fifths of the window's height: 720 pixels in a window 900 high.
            if (QWidget *window = target->window())
                content->setMinimumHeight(window->height() * 80 / 100);
            BottomSheet *sheet = BottomSheet::open(target, content, {.dismissible = false});
            if (!sheet)
                return;
            // Closed with Escape before the last page, it has been seen all the same: it does
            // not come back on the next dashboard.
            QObject::connect(sheet, &BottomSheet::finished, [target](const QVariant &result) {
                // A true result comes from "Continue", which has already stored the flag. Another
                // result, including an empty one, reads as false and stores it here; the outcome
                // is ignored, as there is nobody left to tell.
                if (target && !result.toBool())
                    runAsync(
                        target.data(), [] { WelcomeStatus::markSeen(); },
                        [](const AsyncResult<void> &) {});
            });
        });
}

} // namespace torvane
