/*
 * Shows an organization's profile, record counts and money totals in a column that first holds a
 * waiting notice and is then cleared and refilled. The constructor starts load(), whose merged row
 * goes to showContent(), or whose error goes to showError(). Showing the content starts a second
 * request, for the money totals, which fills labels already on display. Both stages count down the
 * shared m_pending, and loaded() is emitted when it reaches zero, so the error path counts once
 * more for the request it does not start. Refresh and retry go through the page's rebuild().
 */
#include "ui/housekeeping/software_info_organization_tab.h"

#include "core/number_text.h"
#include "services/base/financial_year_service.h"
#include "services/organization/organization_stats_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_font.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

// Describes one displayed number: key is the field it is read from, and label is both its caption
// and the end of its object name. Labels are decoded as Latin-1 for display but through QString's
// UTF-8 conversion for the name, so keep them ASCII. Icons are UTF-8.
struct Figure
{
    const char *label;
    const char *key;
    const char *icon;
    AppTheme::Role accent;
};

// Keys are looked up in the row that load() delivers. Six entries make two full rows of three
// tiles.
const Figure kVoucherFigures[] = {
    {"Total Vouchers", "totalVouchers", "🧾", AppTheme::Role::BrandText},
    {"Sales Vouchers", "totalSalesVouchers", "🏷", AppTheme::Role::Positive},
    {"Purchase Vouchers", "totalPurchaseVouchers", "🛒", AppTheme::Role::Link},
    {"Payment Vouchers", "totalPaymentVouchers", "💳", AppTheme::Role::Warning},
    {"Receipt Vouchers", "totalReceiptVouchers", "💵", AppTheme::Role::Series5},
    {"Journal Vouchers", "totalJournalVouchers", "📒", AppTheme::Role::Indigo},
};

// Must have as many entries as kVoucherFigures, because buildStatPanel() picks between the two in
// one conditional expression.
const Figure kAccountFigures[] = {
    {"Total Accounts", "totalAccounts", "👤", AppTheme::Role::Link},
    {"Bank Accounts", "bankAccounts", "🏦", AppTheme::Role::Positive},
    {"Cash Accounts", "cashAccounts", "💵", AppTheme::Role::Warning},
    {"Sundry Creditors", "sundryCreditors", "👥", AppTheme::Role::Negative},
    {"Sundry Debtors", "sundryDebtors", "👪", AppTheme::Role::BrandText},
    {"Other Accounts", "otherAccounts", "▦", AppTheme::Role::Series5},
};

// These keys are looked up in the result of getFinancialSummary(), not in the row the other two
// tables use.
const Figure kAmounts[] = {
    {"Total Sales", "totalSalesAmount", "📈", AppTheme::Role::Positive},
    {"Total Purchases", "totalPurchaseAmount", "🛍", AppTheme::Role::Link},
    {"Total Payments", "totalPaymentAmount", "💳", AppTheme::Role::Warning},
    {"Total Receipts", "totalReceiptAmount", "🧾", AppTheme::Role::Series5},
};

// Used both when a value label is created and when buildFinancialSummary() looks it up again, so
// the two sides cannot disagree. "Total Sales" gives "organizationFigure:Total Sales"; labels have
// to differ within a panel, or the lookup finds only one of them.
QString figureName(const QString &label)
{
    return QStringLiteral("organizationFigure:") + label;
}

// The current year the session chose; else the one the books mark current; else none.
QString chosenYearName()
{
    // An empty result means either that no year is chosen or that the chosen one has no name.
    // load() treats both alike and asks the service instead.
    const std::optional<Row> &year = AppState::organization()->currentFinancialYear();
    return year ? year->value(QStringLiteral("year_name")).toString() : QString();
}

} // namespace

// The column and the waiting notice come first and load() last, since the result handlers clear
// and refill m_column and need it to exist.
SoftwareInfoOrganizationTab::SoftwareInfoOrganizationTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoOrganization"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    QString name = page->organization().value(QStringLiteral("organizationName")).toString();
    if (name.isEmpty())
        name = QStringLiteral("Unknown");
    auto *progress = new QProgressBar;
    // Equal minimum and maximum turn the bar into a busy indicator, as the length of the loading
    // is not known.
    progress->setRange(0, 0);
    progress->setFixedWidth(200);
    m_column->addWidget(progress, 0, Qt::AlignHCenter);
    for (QLabel *label : {InfoStyle::label(QStringLiteral("Loading organization data..."),
                              TypeScale::Size::Subtitle, 600),
             InfoStyle::label(QStringLiteral("Organization: ") + name, TypeScale::Size::Body, 400,
                 AppTheme::Role::MutedText, QStringLiteral("organizationLoadingName"))}) {
        label->setAlignment(Qt::AlignCenter);
        m_column->addWidget(label);
    }
    load();
}

// "Kerala" and "India" give "Kerala, India". If one is empty the other stands alone without a
// comma, and if both are empty the result is "Not specified".
QString SoftwareInfoOrganizationTab::formatLocation(const QString &state, const QString &country)
{
    if (!state.isEmpty() && !country.isEmpty())
        return state + QStringLiteral(", ") + country;
    if (!state.isEmpty())
        return state;
    return country.isEmpty() ? QStringLiteral("Not specified") : country;
}

// A missing or non-numeric value converts to 0.0, so it is shown as a zero amount and not as a
// blank.
QString SoftwareInfoOrganizationTab::formatAmount(const QVariant &amount)
{
    return NumberText::rupees(amount.toDouble());
}

void SoftwareInfoOrganizationTab::load()
{
    // The organization, its id and the chosen year are read before the task starts and captured by
    // value, so the task works on its own copies and touches neither the page nor the application
    // state.
    const Row organization = m_page->organization();
    const QString id = organization.value(QStringLiteral("dataPath")).toString();
    const QString chosenYear = chosenYearName();
    runAsync(
        this,
        [id, organization, chosenYear] {
            // Starts from the page's row and lays the stored record over it. On a shared key the
            // record wins, because insert() replaces: state "A" on the page and "B" in the record
            // give "B". Keys found only on the page are kept.
            Row map = organization;
            const Row record = OrganizationStatsService::getOrganizationRecord(id);
            for (auto it = record.begin(); it != record.end(); ++it)
                map.insert(it.key(), it.value());
            // The banner and the info cards later read name, state, country and tax fields from
            // this result and not from the page, so those fields have to be present in it.
            Row stats = OrganizationStatsService::getOrganizationStats(id, map);
            QString year = chosenYear;
            // The chosen year has priority. The service is asked only if that is empty and there
            // is an id to ask with; if it finds no current year, the text stays empty and the card
            // reads "Not set".
            if (year.isEmpty() && !id.isEmpty())
                if (const auto current = FinancialYearService::getCurrentFinancialYear(id))
                    year = current->value(QStringLiteral("year_name")).toString();
            // Written even when empty, so the card shows the year decided here and not a value of
            // the same key that came with the statistics.
            stats.insert(QStringLiteral("financialYear"), year);
            return stats;
        },
        [this](const AsyncResult<Row> &result) {
            // Either branch replaces the waiting notice. The finishOne() after it counts this
            // first request as done, whatever its outcome.
            if (result.ok())
                showContent(result.value());
            else
                showError(result.error());
            finishOne();
        });
}

// Replaces the column with the error text and the fields the page holds for the organization,
// followed by a way to try again.
void SoftwareInfoOrganizationTab::showError(const QString &error)
{
    clearLayout(m_column);
    QFrame *box
        = InfoStyle::tintedCard(QStringLiteral("organizationError"), 16, AppTheme::Role::Negative);
    auto *column = new QVBoxLayout(box);
    column->addWidget(InfoStyle::label(QStringLiteral("Error Loading Organization Data"),
        TypeScale::Size::Title, 700, AppTheme::Role::Negative));
    column->addWidget(
        InfoStyle::label(QStringLiteral("Unable to load organization statistics: ") + error,
            TypeScale::Size::Body, 400));
    QStringList entries;
    const Row organization = m_page->organization();
    // Fields with "password" anywhere in the key, in any letter case, are left out of the
    // displayed text: adminPassword is dropped, state is kept.
    for (auto it = organization.begin(); it != organization.end(); ++it)
        if (!it.key().contains(QStringLiteral("password"), Qt::CaseInsensitive))
            entries << it.key() + QStringLiteral(": ") + it.value().toString();
    QLabel *data = InfoStyle::label(
        QStringLiteral("Company Data: {") + entries.join(", ") + "}", TypeScale::Size::Caption);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Only the family list is replaced; size and other traits stay those of the system's
    // fixed-width font.
    fixed.setFamilies(AppFont::families(fixed.family()));
    data->setFont(fixed);
    column->addWidget(data);
    QPushButton *retry = InfoStyle::button(
        QStringLiteral("⟳  Retry"), QStringLiteral("organizationRetry"), AppTheme::Role::Negative);
    // Retry rebuilds the page instead of calling load() again. By then m_pending has been counted
    // down, so another load() on this tab would take it below zero and loaded() would not be
    // emitted, and the waiting notice is gone as well.
    connect(retry, &QPushButton::clicked, m_page, &SoftwareInfoScreen::rebuild);
    column->addWidget(retry, 0, Qt::AlignLeft);
    m_column->addWidget(box);
    finishOne(); // no financial summary follows
}

// Clears the waiting notice, then builds everything from the given row except the money totals,
// which buildFinancialSummary() requests itself.
void SoftwareInfoOrganizationTab::showContent(const Row &stats)
{
    clearLayout(m_column);
    QFrame *card = InfoStyle::card(QStringLiteral("organizationCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(32);
    column->addWidget(buildHeader(stats));
    column->addWidget(buildInfoCards(stats));
    auto *dashboard = new QHBoxLayout;
    dashboard->setSpacing(32);
    auto *left = new QVBoxLayout;
    left->setSpacing(24);
    // The last argument selects the table of figures: true for vouchers, false for accounts.
    left->addWidget(buildStatPanel(QStringLiteral("Voucher Statistics"), QStringLiteral("🧾"),
        QStringLiteral("Voucher management"), stats, true));
    left->addWidget(buildStatPanel(QStringLiteral("Account Statistics"), QStringLiteral("👛"),
        QStringLiteral("Account management"), stats, false));
    auto *right = new QVBoxLayout;
    right->setSpacing(24);
    right->addWidget(buildFinancialSummary());
    right->addWidget(buildCharts());
    // The spare height goes below the two panels, so they stay at the top when the left column is
    // taller.
    right->addStretch(1);
    // The stretch factors share the width 3 to 2: of 1000 pixels, about 600 go to the statistics
    // and 400 to the right column.
    dashboard->addLayout(left, 3);
    dashboard->addLayout(right, 2);
    column->addLayout(dashboard);
    m_column->addWidget(card);
}

QWidget *SoftwareInfoOrganizationTab::buildHeader(const Row &stats)
{
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("organizationBanner"));
    banner->setProperty("look", "blueBanner");
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(24, 24, 24, 24);
    row->addWidget(InfoStyle::tile(QStringLiteral("🏢"), AppTheme::Role::OnFill, 56));
    auto *column = new QVBoxLayout;
    QString name = stats.value(QStringLiteral("organizationName")).toString();
    column->addWidget(InfoStyle::label(
        name.isEmpty() ? QStringLiteral("Unknown Organization") : name, TypeScale::Size::Display,
        700, AppTheme::Role::OnFill, QStringLiteral("organizationName")));
    auto *chips = new QHBoxLayout;
    const QString id = stats.value(QStringLiteral("organizationId")).toString();
    if (!id.isEmpty())
        chips->addWidget(InfoStyle::label(QStringLiteral("🪪 ID: ") + id, TypeScale::Size::Small,
            600, AppTheme::Role::OnFill, QStringLiteral("organizationIdChip")));
    const QString gstin = stats.value(QStringLiteral("gstinNumber")).toString();
    // Needs both the flag and a number. A number kept from earlier is not shown while the flag is
    // off, and with the flag on but no number the chip is left out although the status card still
    // reads "Enabled".
    if (stats.value(QStringLiteral("enableGST")).toBool() && !gstin.isEmpty())
        chips->addWidget(
            InfoStyle::label(QStringLiteral("🧾 GST: ") + gstin, TypeScale::Size::Small, 600,
                AppTheme::Role::OnFill, QStringLiteral("organizationGstChip")));
    chips->addStretch(1);
    column->addLayout(chips);
    row->addLayout(column, 1);
    auto *buttons = new QVBoxLayout;
    auto *edit = new QToolButton;
    edit->setObjectName(QStringLiteral("organizationEdit"));
    edit->setText(QStringLiteral("✎"));
    edit->setToolTip(QStringLiteral("Edit Organization"));
    connect(edit, &QToolButton::clicked, this, [this] {
        m_page->showMessage(QStringLiteral("Editing is not available here; nothing was opened."));
    });
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("organizationRefresh"));
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Refresh Data"));
    // Context and capture are the page, not the tab, so the handler does not rely on the tab still
    // existing once rebuild() has run.
    connect(refresh, &QToolButton::clicked, m_page, [page = m_page] {
        page->showMessage(QStringLiteral("Refreshing organization data"));
        page->rebuild();
    });
    for (QToolButton *button : {edit, refresh}) {
        button->setProperty("look", "onBannerIcon");
        // The buttons show only a symbol, so the tooltip doubles as the accessible name. It has to
        // be set before this loop, or the name would be empty.
        button->setAccessibleName(button->toolTip());
        buttons->addWidget(button);
    }
    row->addLayout(buttons);
    return banner;
}

QWidget *SoftwareInfoOrganizationTab::buildInfoCards(const Row &stats)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        InfoStyle::heading(QStringLiteral("Organization Overview"), TypeScale::Size::Headline));
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    // One flag decides both the text and the accent of the tax card: on gives "Enabled" in the
    // positive colour, off gives "Disabled" in the warning colour.
    const bool gst = stats.value(QStringLiteral("enableGST")).toBool();
    const QString year = stats.value(QStringLiteral("financialYear")).toString();
    row->addWidget(buildInfoCard(AppTheme::Role::Link, QStringLiteral("📍"),
        QStringLiteral("Registered Address"), QStringLiteral("Location"),
        formatLocation(stats.value(QStringLiteral("state")).toString(),
            stats.value(QStringLiteral("country")).toString())));
    row->addWidget(buildInfoCard(gst ? AppTheme::Role::Positive : AppTheme::Role::Warning,
        QStringLiteral("🏦"), QStringLiteral("Tax Registration"), QStringLiteral("GST Status"),
        gst ? QStringLiteral("Enabled") : QStringLiteral("Disabled")));
    row->addWidget(buildInfoCard(AppTheme::Role::BrandText, QStringLiteral("📅"),
        QStringLiteral("Current Period"), QStringLiteral("Financial Year"),
        year.isEmpty() ? QStringLiteral("Not set") : year));
    row->addWidget(buildInfoCard(AppTheme::Role::Positive, QStringLiteral("✔"),
        QStringLiteral("All Systems Operational"), QStringLiteral("System Status"),
        QStringLiteral("Active")));
    column->addLayout(row);
    return panel;
}

// Four neighbouring parameters are strings, so a swapped pair still compiles. The label stands
// above the value and names it, as in "organizationFigure:GST Status"; the caption goes below in
// the smallest text.
QWidget *SoftwareInfoOrganizationTab::buildInfoCard(AppTheme::Role accent, const QString &icon,
    const QString &caption, const QString &label, const QString &value)
{
    QFrame *card = InfoStyle::card(QStringLiteral("organizationInfoCard"), 12, "panel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(InfoStyle::tile(icon, accent, 40));
    column->addWidget(
        InfoStyle::label(label, TypeScale::Size::Small, 500, AppTheme::Role::MutedText));
    column->addWidget(
        InfoStyle::label(value, TypeScale::Size::Subtitle, 700, accent, figureName(label)));
    column->addWidget(
        InfoStyle::label(caption, TypeScale::Size::Caption, 400, AppTheme::Role::MutedText));
    return card;
}

// The manage text begins a message: "Voucher management" gives "Voucher management is not
// available here; nothing was opened."
QWidget *SoftwareInfoOrganizationTab::buildStatPanel(const QString &title, const QString &icon,
    const QString &manage, const Row &stats, bool vouchers)
{
    QFrame *panel = InfoStyle::card(QStringLiteral("organizationStatPanel"), 16, "panel");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    auto *top = new QHBoxLayout;
    top->addWidget(
        InfoStyle::label(icon + QStringLiteral("  ") + title, TypeScale::Size::Title, 700));
    top->addStretch(1);
    auto *button = new QPushButton(QStringLiteral("Manage ↗"));
    button->setProperty("look", "infoLinkButton");
    button->setObjectName(QStringLiteral("organizationManage:") + title);
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this, manage] {
        m_page->showMessage(manage + QStringLiteral(" is not available here; nothing was opened."));
    });
    top->addWidget(button);
    column->addLayout(top);
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    int index = 0;
    // Each span carries the array's length in its type, so the conditional compiles only while
    // both tables have the same number of entries. To let them differ, give both spans a dynamic
    // length.
    for (const Figure &figure :
        vouchers ? std::span(kVoucherFigures) : std::span(kAccountFigures)) {
        QFrame *tile
            = InfoStyle::tintedCard(QStringLiteral("organizationStatTile"), 12, figure.accent);
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->addWidget(InfoStyle::label(
            QString::fromUtf8(figure.icon), TypeScale::Size::Headline, 400, figure.accent));
        // A key absent from the row gives an invalid value, which converts to 0, so the tile reads
        // "0" and does not stay empty.
        tileColumn->addWidget(
            InfoStyle::label(QString::number(stats.value(figure.key).toLongLong()),
                TypeScale::Size::Headline, 700, AppTheme::Role::Text, figureName(figure.label)));
        tileColumn->addWidget(InfoStyle::label(QString::fromLatin1(figure.label),
            TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
        // Three tiles to a row: index 4 goes to row 1, column 1.
        grid->addWidget(tile, index / 3, index % 3);
        ++index;
    }
    column->addLayout(grid);
    return panel;
}

// Returns the panel at once with zero amounts in place and fills in the real ones when the request
// ends, so the layout is complete before the totals are known.
QWidget *SoftwareInfoOrganizationTab::buildFinancialSummary()
{
    QFrame *panel = InfoStyle::card(QStringLiteral("organizationFinancialPanel"), 16, "panel");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(
        InfoStyle::label(QStringLiteral("👛  Financial Summary"), TypeScale::Size::Title, 700));
    for (const Figure &amount : kAmounts) {
        auto *row = new QHBoxLayout;
        row->addWidget(InfoStyle::tile(QString::fromUtf8(amount.icon), amount.accent, 40));
        auto *texts = new QVBoxLayout;
        texts->addWidget(InfoStyle::label(QString::fromLatin1(amount.label), TypeScale::Size::Small,
            400, AppTheme::Role::MutedText));
        texts->addWidget(InfoStyle::label(formatAmount(0.0), TypeScale::Size::Subtitle, 700,
            AppTheme::Role::Text, figureName(amount.label)));
        row->addLayout(texts, 1);
        row->addWidget(InfoStyle::label(
            QStringLiteral("›"), TypeScale::Size::Subtitle, 400, AppTheme::Role::MutedText));
        column->addLayout(row);
    }
    const QString id = m_page->organization().value(QStringLiteral("dataPath")).toString();
    // The callback uses the panel through a plain pointer, so the panel must still be alive when
    // it runs. The panel is also the object handed to runAsync() here, where load() hands over the
    // tab.
    runAsync(
        panel, [id] { return OrganizationStatsService::getFinancialSummary(id); },
        [this, panel](const AsyncResult<Row> &result) {
            // A failed request becomes an empty row, so all four amounts read as zero and no error
            // is shown. finishOne() follows in either case, so a failure here does not hold back
            // loaded().
            const Row summary = result.valueOr({});
            for (const Figure &amount : kAmounts)
                if (auto *value = panel->findChild<QLabel *>(figureName(amount.label)))
                    value->setText(formatAmount(summary.value(amount.key)));
            finishOne();
        });
    return panel;
}

// Takes no data and starts no request, so it has no part in the m_pending count.
QWidget *SoftwareInfoOrganizationTab::buildCharts()
{
    QFrame *panel = InfoStyle::card(QStringLiteral("organizationChartsPanel"), 16, "panel");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(
        InfoStyle::label(QStringLiteral("📊  Performance Analytics"), TypeScale::Size::Title, 700));
    QFrame *box = InfoStyle::card(QStringLiteral("organizationChartBox"), 12);
    box->setFixedHeight(200);
    auto *boxColumn = new QVBoxLayout(box);
    for (QLabel *label : {InfoStyle::label(QStringLiteral("📈"), TypeScale::Size::Glyph),
             InfoStyle::label(QStringLiteral("Sales vs Purchases"), TypeScale::Size::Subtitle, 600),
             InfoStyle::label(QStringLiteral("Chart visualization will appear here"),
                 TypeScale::Size::Small, 400, AppTheme::Role::MutedText)}) {
        label->setAlignment(Qt::AlignCenter);
        boxColumn->addWidget(label);
    }
    column->addWidget(box);
    QPushButton *details = InfoStyle::button(QStringLiteral("View Detailed Analytics"),
        QStringLiteral("organizationAnalytics"), AppTheme::Role::BrandText);
    connect(details, &QPushButton::clicked, this, [this] {
        m_page->showMessage(
            QStringLiteral("Detailed analytics are not available here; nothing was opened."));
    });
    column->addWidget(details, 0, Qt::AlignHCenter);
    return panel;
}

// Each outcome calls this twice: on success once after the content is shown and once after the
// totals, on failure once in showError() and once in the load() callback. Counting from 2, the
// first call leaves 1 and is silent, and the second reaches 0 and emits. A new request in this tab
// needs one more in the starting count and its own call on success and failure alike.
void SoftwareInfoOrganizationTab::finishOne()
{
    if (--m_pending == 0)
        emit loaded();
}

} // namespace torvane
