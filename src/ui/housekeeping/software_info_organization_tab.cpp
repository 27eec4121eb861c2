#include "ui/housekeeping/software_info_organization_tab.h"

#include "services/base/financial_year_service.h"
#include "services/organization/organization_stats_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"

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

namespace {

struct Figure
{
    const char *label;
    const char *key;
    const char *icon;
    QRgb accent;
};

const Figure kVoucherFigures[] = {
    {"Total Vouchers", "totalVouchers", "🧾", 0x8B5CF6},
    {"Sales Vouchers", "totalSalesVouchers", "🏷", 0x10B981},
    {"Purchase Vouchers", "totalPurchaseVouchers", "🛒", 0x3B82F6},
    {"Payment Vouchers", "totalPaymentVouchers", "💳", 0xF59E0B},
    {"Receipt Vouchers", "totalReceiptVouchers", "💵", 0x14B8A6},
    {"Journal Vouchers", "totalJournalVouchers", "📒", 0x6366F1},
};

const Figure kAccountFigures[] = {
    {"Total Accounts", "totalAccounts", "👤", 0x3B82F6},
    {"Bank Accounts", "bankAccounts", "🏦", 0x10B981},
    {"Cash Accounts", "cashAccounts", "💵", 0xF59E0B},
    {"Sundry Creditors", "sundryCreditors", "👥", 0xEF4444},
    {"Sundry Debtors", "sundryDebtors", "👪", 0x8B5CF6},
    {"Other Accounts", "otherAccounts", "▦", 0x14B8A6},
};

const Figure kAmounts[] = {
    {"Total Sales", "totalSalesAmount", "📈", 0x10B981},
    {"Total Purchases", "totalPurchaseAmount", "🛍", 0x3B82F6},
    {"Total Payments", "totalPaymentAmount", "💳", 0xF59E0B},
    {"Total Receipts", "totalReceiptAmount", "🧾", 0x14B8A6},
};

QString figureName(const QString &label)
{
    return QStringLiteral("organizationFigure:") + label;
}

// The current year the session chose; else the one the books mark current; else none.
QString chosenYearName()
{
    const std::optional<Row> &year = AppState::organization()->currentFinancialYear();
    return year ? year->value(QStringLiteral("year_name")).toString() : QString();
}

} // namespace

SoftwareInfoOrganizationTab::SoftwareInfoOrganizationTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoOrganization"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    const SoftwareInfoStyle style(page->isDarkMode());
    QString name = page->organization().value(QStringLiteral("organizationName")).toString();
    if (name.isEmpty())
        name = QStringLiteral("Unknown");
    auto *progress = new QProgressBar;
    progress->setRange(0, 0);
    progress->setFixedWidth(200);
    m_column->addWidget(progress, 0, Qt::AlignHCenter);
    for (QLabel *label : {style.label(QStringLiteral("Loading organization data..."), 16, 600),
             style.label(QStringLiteral("Organization: ") + name, 14, 400, style.secondary(),
                 QStringLiteral("organizationLoadingName"))}) {
        label->setAlignment(Qt::AlignCenter);
        m_column->addWidget(label);
    }
    load();
}

QString SoftwareInfoOrganizationTab::formatLocation(const QString &state, const QString &country)
{
    if (!state.isEmpty() && !country.isEmpty())
        return state + QStringLiteral(", ") + country;
    if (!state.isEmpty())
        return state;
    return country.isEmpty() ? QStringLiteral("Not specified") : country;
}

QString SoftwareInfoOrganizationTab::formatAmount(const QVariant &amount)
{
    return QStringLiteral("₹") + QString::number(amount.toDouble(), 'f', 2);
}

void SoftwareInfoOrganizationTab::load()
{
    const Row organization = m_page->organization();
    const QString id = organization.value(QStringLiteral("dataPath")).toString();
    const QString chosenYear = chosenYearName();
    runAsync(
        this,
        [id, organization, chosenYear] {
            Row map = organization;
            const Row record = OrganizationStatsService::getOrganizationRecord(id);
            for (auto it = record.begin(); it != record.end(); ++it)
                map.insert(it.key(), it.value());
            Row stats = OrganizationStatsService::getOrganizationStats(id, map);
            QString year = chosenYear;
            if (year.isEmpty() && !id.isEmpty())
                if (const auto current = FinancialYearService::getCurrentFinancialYear(id))
                    year = current->value(QStringLiteral("year_name")).toString();
            stats.insert(QStringLiteral("financialYear"), year);
            return stats;
        },
        [this](const AsyncResult<Row> &result) {
            if (result.ok())
                showContent(result.value());
            else
                showError(result.error());
            finishOne();
        });
}

void SoftwareInfoOrganizationTab::showError(const QString &error)
{
    clearLayout(m_column);
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *box = style.card(QStringLiteral("organizationError"), 16, "rgba(239, 68, 68, 30)");
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        style.label(QStringLiteral("Error Loading Organization Data"), 18, 700, "#EF4444"));
    column->addWidget(
        style.label(QStringLiteral("Unable to load organization statistics: ") + error, 14, 400));
    QStringList entries;
    const Row organization = m_page->organization();
    for (auto it = organization.begin(); it != organization.end(); ++it)
        if (!it.key().contains(QStringLiteral("password"), Qt::CaseInsensitive))
            entries << it.key() + QStringLiteral(": ") + it.value().toString();
    QLabel *data = style.label(QStringLiteral("Company Data: {") + entries.join(", ") + "}", 11);
    data->setStyleSheet(data->styleSheet() + QStringLiteral("font-family: monospace;"));
    column->addWidget(data);
    QPushButton *retry
        = style.button(QStringLiteral("⟳  Retry"), QStringLiteral("organizationRetry"), "#EF4444");
    connect(retry, &QPushButton::clicked, m_page, &SoftwareInfoScreen::rebuild);
    column->addWidget(retry, 0, Qt::AlignLeft);
    m_column->addWidget(box);
    finishOne(); // no financial summary follows
}

void SoftwareInfoOrganizationTab::showContent(const Row &stats)
{
    clearLayout(m_column);
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *card = style.card(QStringLiteral("organizationCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(32);
    column->addWidget(buildHeader(stats));
    column->addWidget(buildInfoCards(stats));
    auto *dashboard = new QHBoxLayout;
    dashboard->setSpacing(32);
    auto *left = new QVBoxLayout;
    left->setSpacing(24);
    left->addWidget(buildStatPanel(QStringLiteral("Voucher Statistics"), QStringLiteral("🧾"),
        QStringLiteral("Voucher management"), stats, true));
    left->addWidget(buildStatPanel(QStringLiteral("Account Statistics"), QStringLiteral("👛"),
        QStringLiteral("Account management"), stats, false));
    auto *right = new QVBoxLayout;
    right->setSpacing(24);
    right->addWidget(buildFinancialSummary());
    right->addWidget(buildCharts());
    right->addStretch(1);
    dashboard->addLayout(left, 3);
    dashboard->addLayout(right, 2);
    column->addLayout(dashboard);
    m_column->addWidget(card);
}

QWidget *SoftwareInfoOrganizationTab::buildHeader(const Row &stats)
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("organizationBanner"));
    banner->setStyleSheet(QStringLiteral("#organizationBanner { background: qlineargradient(x1:0,"
                                         " y1:0, x2:1, y2:1, stop:0 #3B82F6, stop:1 #2563EB);"
                                         " border-radius: 16px; }"));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(24, 24, 24, 24);
    row->addWidget(style.tile(QStringLiteral("🏢"), Qt::white, 56));
    auto *column = new QVBoxLayout;
    QString name = stats.value(QStringLiteral("organizationName")).toString();
    column->addWidget(style.label(name.isEmpty() ? QStringLiteral("Unknown Organization") : name,
        26, 700, "white", QStringLiteral("organizationName")));
    auto *chips = new QHBoxLayout;
    const QString id = stats.value(QStringLiteral("organizationId")).toString();
    if (!id.isEmpty())
        chips->addWidget(style.label(QStringLiteral("🪪 ID: ") + id, 12, 600, "white",
            QStringLiteral("organizationIdChip")));
    const QString gstin = stats.value(QStringLiteral("gstinNumber")).toString();
    if (stats.value(QStringLiteral("enableGST")).toBool() && !gstin.isEmpty())
        chips->addWidget(style.label(QStringLiteral("🧾 GST: ") + gstin, 12, 600, "white",
            QStringLiteral("organizationGstChip")));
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
    connect(refresh, &QToolButton::clicked, m_page, [page = m_page] {
        page->showMessage(QStringLiteral("Refreshing organization data"));
        page->rebuild();
    });
    for (QToolButton *button : {edit, refresh}) {
        button->setStyleSheet(
            QStringLiteral("color: white; font-size: 18px; background: transparent;"
                           " border: none;"));
        buttons->addWidget(button);
    }
    row->addLayout(buttons);
    return banner;
}

QWidget *SoftwareInfoOrganizationTab::buildInfoCards(const Row &stats)
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(style.heading(QStringLiteral("Organization Overview"), 20));
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    const bool gst = stats.value(QStringLiteral("enableGST")).toBool();
    const QString year = stats.value(QStringLiteral("financialYear")).toString();
    row->addWidget(buildInfoCard(QColor(0x3B82F6), QStringLiteral("📍"),
        QStringLiteral("Registered Address"), QStringLiteral("Location"),
        formatLocation(stats.value(QStringLiteral("state")).toString(),
            stats.value(QStringLiteral("country")).toString())));
    row->addWidget(buildInfoCard(gst ? QColor(0x10B981) : QColor(0xF59E0B), QStringLiteral("🏦"),
        QStringLiteral("Tax Registration"), QStringLiteral("GST Status"),
        gst ? QStringLiteral("Enabled") : QStringLiteral("Disabled")));
    row->addWidget(
        buildInfoCard(QColor(0x8B5CF6), QStringLiteral("📅"), QStringLiteral("Current Period"),
            QStringLiteral("Financial Year"), year.isEmpty() ? QStringLiteral("Not set") : year));
    row->addWidget(buildInfoCard(QColor(0x10B981), QStringLiteral("✔"),
        QStringLiteral("All Systems Operational"), QStringLiteral("System Status"),
        QStringLiteral("Active")));
    column->addLayout(row);
    return panel;
}

QWidget *SoftwareInfoOrganizationTab::buildInfoCard(const QColor &accent, const QString &icon,
    const QString &caption, const QString &label, const QString &value)
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *card = style.card(QStringLiteral("organizationInfoCard"), 12, style.panel());
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(style.tile(icon, accent, 40));
    column->addWidget(style.label(label, 13, 500, style.secondary()));
    column->addWidget(style.label(value, 16, 700, accent.name(), figureName(label)));
    column->addWidget(style.label(caption, 11, 400, style.secondary()));
    return card;
}

QWidget *SoftwareInfoOrganizationTab::buildStatPanel(const QString &title, const QString &icon,
    const QString &manage, const Row &stats, bool vouchers)
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *panel = style.card(QStringLiteral("organizationStatPanel"), 16, style.panel());
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    auto *top = new QHBoxLayout;
    top->addWidget(style.label(icon + QStringLiteral("  ") + title, 18, 700));
    top->addStretch(1);
    auto *button = new QPushButton(QStringLiteral("Manage ↗"));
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
    for (const Figure &figure :
        vouchers ? std::span(kVoucherFigures) : std::span(kAccountFigures)) {
        QFrame *tile = style.card(QStringLiteral("organizationStatTile"), 12,
            SoftwareInfoStyle::rgba(QColor(figure.accent), 25));
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->addWidget(
            style.label(QString::fromUtf8(figure.icon), 20, 400, QColor(figure.accent).name()));
        tileColumn->addWidget(style.label(QString::number(stats.value(figure.key).toLongLong()), 22,
            700, {}, figureName(figure.label)));
        tileColumn->addWidget(
            style.label(QString::fromLatin1(figure.label), 12, 400, style.secondary()));
        grid->addWidget(tile, index / 3, index % 3);
        ++index;
    }
    column->addLayout(grid);
    return panel;
}

QWidget *SoftwareInfoOrganizationTab::buildFinancialSummary()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *panel = style.card(QStringLiteral("organizationFinancialPanel"), 16, style.panel());
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(style.label(QStringLiteral("👛  Financial Summary"), 18, 700));
    for (const Figure &amount : kAmounts) {
        auto *row = new QHBoxLayout;
        row->addWidget(style.tile(QString::fromUtf8(amount.icon), QColor(amount.accent), 40));
        auto *texts = new QVBoxLayout;
        texts->addWidget(
            style.label(QString::fromLatin1(amount.label), 12, 400, style.secondary()));
        texts->addWidget(style.label(formatAmount(0.0), 16, 700, {}, figureName(amount.label)));
        row->addLayout(texts, 1);
        row->addWidget(style.label(QStringLiteral("›"), 16, 400, style.secondary()));
        column->addLayout(row);
    }
    const QString id = m_page->organization().value(QStringLiteral("dataPath")).toString();
    runAsync(
        panel, [id] { return OrganizationStatsService::getFinancialSummary(id); },
        [this, panel](const AsyncResult<Row> &result) {
            const Row summary = result.valueOr({});
            for (const Figure &amount : kAmounts)
                if (auto *value = panel->findChild<QLabel *>(figureName(amount.label)))
                    value->setText(formatAmount(summary.value(amount.key)));
            finishOne();
        });
    return panel;
}

QWidget *SoftwareInfoOrganizationTab::buildCharts()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *panel = style.card(QStringLiteral("organizationChartsPanel"), 16, style.panel());
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(style.label(QStringLiteral("📊  Performance Analytics"), 18, 700));
    QFrame *box = style.card(QStringLiteral("organizationChartBox"), 12);
    box->setFixedHeight(200);
    auto *boxColumn = new QVBoxLayout(box);
    for (QLabel *label : {style.label(QStringLiteral("📈"), 40),
             style.label(QStringLiteral("Sales vs Purchases"), 16, 600),
             style.label(QStringLiteral("Chart visualization will appear here"), 12, 400,
                 style.secondary())}) {
        label->setAlignment(Qt::AlignCenter);
        boxColumn->addWidget(label);
    }
    column->addWidget(box);
    QPushButton *details = style.button(QStringLiteral("View Detailed Analytics"),
        QStringLiteral("organizationAnalytics"), "#8B5CF6");
    connect(details, &QPushButton::clicked, this, [this] {
        m_page->showMessage(
            QStringLiteral("Detailed analytics are not available here; nothing was opened."));
    });
    column->addWidget(details, 0, Qt::AlignHCenter);
    return panel;
}

void SoftwareInfoOrganizationTab::finishOne()
{
    if (--m_pending == 0)
        emit loaded();
}

} // namespace torvane
