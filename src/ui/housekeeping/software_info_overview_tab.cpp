/*
 * Builds the overview as one card: a header, a grid of three fact cards, a support panel and a
 * footer. The constructor puts a "Loading..." label in place for each fact, then values arrive
 * through setValue, which finds a label by its caption. Version, sample figures and storage are
 * filled at once, while the organization's record is read through runAsync. The network is asked
 * only at the first show event. finishOne counts these two asynchronous answers and emits loaded()
 * after the second, so a tab that was never shown does not count as loaded.
 */
#include "ui/housekeeping/software_info_overview_tab.h"

#include "core/app_info.h"
#include "core/app_paths.h"
#include "core/date_format.h"
#include "core/network_service.h"
#include "core/row_values.h"
#include "services/base/organization_service.h"
#include "services/organization/organization_stats_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"
#include "ui/signin/support_bottom_sheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <utility>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

// Each text is the visible caption, the tail of the value label's object name and, for this list,
// also the key in the row from organizationInfo. Renaming one here means renaming it in every
// setValue call and in organizationInfo, or its cell keeps showing "Loading...".
const QStringList kOrganizationRows {"Name", "Industry", "Location", "GST Status", "Created"};
const QStringList kVersionRows {"Application", "Version", "Platform"};
const QStringList kHealthRows {"Status", "CPU Usage", "Memory", "Storage", "Network"};

// The text for the Storage row together with the share for the bar; used is a fraction from 0 to
// 1, not a percentage.
struct Storage
{
    QString text;
    double used = 0;
};

// Measures the volume that holds the data folder, not the folder's own size. An unreadable volume,
// or one that reports no size, gives "Unknown" and an empty bar; the size check also keeps the
// division below from dividing by zero.
Storage dataFolderStorage()
{
    const QStorageInfo info(AppPaths::appData());
    if (!info.isValid() || info.bytesTotal() <= 0)
        return {QStringLiteral("Unknown"), 0};
    const double freeGb = double(info.bytesAvailable()) / (1024.0 * 1024 * 1024);
    // Whatever this user cannot write to counts as used, since bytesAvailable leaves out reserved
    // space. With 125 of 500 units available, used is 1 - 0.25 = 0.75, shown as "75% used".
    const double used = 1.0 - double(info.bytesAvailable()) / double(info.bytesTotal());
    return {QStringLiteral("%1 GB free (%2% used)").arg(freeGb, 0, 'f', 1).arg(qRound(used * 100)),
        used};
}

} // namespace

SoftwareInfoOverviewTab::SoftwareInfoOverviewTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoOverview"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = InfoStyle::card(QStringLiteral("overviewCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(48);
    column->addWidget(buildHeader());
    column->addWidget(buildInfoGrid());
    column->addWidget(buildSupport());
    auto *footer = new QVBoxLayout;
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setProperty("look", "rule");
    footer->addWidget(line);
    footer->addWidget(
        InfoStyle::label(QStringLiteral("%1 %2 · Accounting for small and medium firms")
                             .arg(AppInfo::kApplicationName, AppInfo::kVersion),
            TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    column->addLayout(footer);
    // Adding the card to the layout makes it a child of the tab, and findChild sees only
    // descendants. The setValue calls below must therefore come after this line, or their values
    // would be dropped silently.
    outer->addWidget(card);
    setValue(QStringLiteral("Application"), QString::fromLatin1(AppInfo::kApplicationName));
    setValue(QStringLiteral("Version"), QString::fromLatin1(AppInfo::kVersion));
    setValue(QStringLiteral("Platform"), QString::fromLatin1(OrganizationService::kDeviceType));
    // Nothing here measures these; they are shown as what they are.
    setValue(QStringLiteral("Status"), QStringLiteral("Sample"));
    setValue(QStringLiteral("CPU Usage"), QStringLiteral("23% (Sample)"));
    setValue(QStringLiteral("Memory"), QStringLiteral("2.1 GB (Sample)"));
    loadOrganization();
    loadStorage();
}

// Shows can repeat, for instance on every return to the tab. The exchange returns the old flag and
// sets it in one step, so the first show gets false and probes, and later ones get true and do
// nothing. That also keeps finishOne from being called more often than m_pending allows.
void SoftwareInfoOverviewTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_probed, true))
        probeNetwork();
}

// A city is shown only together with a state: "Pune", "" and "India" give "India", while "Pune",
// "Maharashtra" and "India" give "Pune, Maharashtra" without the country. The texts are tested as
// they come, so callers trim them first.
QString SoftwareInfoOverviewTab::location(
    const QString &city, const QString &state, const QString &country)
{
    if (!city.isEmpty() && !state.isEmpty())
        return city + QStringLiteral(", ") + state;
    if (state.isEmpty())
        return country.isEmpty() ? QStringLiteral("Not specified") : country;
    return state;
}

// The switch decides before the number does: a number left in the record while GST is off still
// gives "Not Registered". Switched on with a blank number, the result is "Enabled".
QString SoftwareInfoOverviewTab::gstStatus(bool enabled, const QString &number)
{
    if (!enabled)
        return QStringLiteral("Not Registered");
    return number.trimmed().isEmpty() ? QStringLiteral("Enabled") : QStringLiteral("Registered ✨");
}

QString SoftwareInfoOverviewTab::createdDate(const QVariant &createdAt)
{
    const QDateTime at = DateFormat::parseIso(createdAt.toString());
    if (!at.isValid())
        return QStringLiteral("Unknown");
    // The English locale is fixed so that month names do not follow the system language, in line
    // with the other texts on the page.
    return QLocale(QLocale::English).toString(at.date(), QStringLiteral("d MMM yyyy"));
}

// Only the name falls back to the opened map; the other rows come from the record alone. An empty
// record is valid input and gives "Not specified", "Not Registered" and "Unknown" instead of
// blanks. The keys must equal the entries of kOrganizationRows.
Row SoftwareInfoOverviewTab::organizationInfo(const Row &record, const Row &organization)
{
    QString name = RowValues::text(record, "organizationName").trimmed();
    if (name.isEmpty())
        name = RowValues::text(organization, "organizationName").trimmed();
    const QString industry = RowValues::text(record, "selectedIndustryType").trimmed();
    return Row {{"Name", name.isEmpty() ? QStringLiteral("Unknown") : name},
        {"Industry", industry.isEmpty() ? QStringLiteral("Not specified") : industry},
        {"Location",
            location(RowValues::text(record, "city").trimmed(),
                RowValues::text(record, "state").trimmed(),
                RowValues::text(record, "country").trimmed())},
        {"GST Status",
            gstStatus(record.value("enableGST").toBool(),
                RowValues::text(record, "gstinNumber").trimmed())},
        {"Created", createdDate(record.value("createdAt"))}};
}

QWidget *SoftwareInfoOverviewTab::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setSpacing(12);
    auto *logo = new GlyphLabel(QStringLiteral("◔"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(120, 120);
    logo->setProperty("look", "infoLogo");
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(InfoStyle::twoToneTitle(
        QStringLiteral("Zamko"), QStringLiteral("Duroriro"), AppTheme::Role::Indigo));
    auto *status = new QHBoxLayout;
    status->addStretch(1);
    status->addWidget(InfoStyle::label(
        QStringLiteral("● Online"), TypeScale::Size::Body, 600, AppTheme::Role::Positive));
    status->addSpacing(16);
    status->addWidget(InfoStyle::label(QStringLiteral("Last updated: Just now"),
        TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    status->addStretch(1);
    column->addLayout(status);
    return header;
}

QWidget *SoftwareInfoOverviewTab::buildInfoGrid()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(32);
    layout->addWidget(buildCard(QStringLiteral("Organization Info"), QStringLiteral("🏢"),
                          AppTheme::Role::Positive, kOrganizationRows, false),
        0, 0);
    layout->addWidget(buildCard(QStringLiteral("Version Information"), QStringLiteral("✔"),
                          AppTheme::Role::Indigo, kVersionRows, false),
        0, 1);
    layout->addWidget(buildCard(QStringLiteral("System Health"), QStringLiteral("🛡"),
                          AppTheme::Role::Warning, kHealthRows, true),
        1, 0);
    // Equal stretch gives both columns the same share of the width, whatever the length of their
    // texts.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

// Adds one caption and value pair per label. The value's object name, "overviewValue:" plus the
// label without its colon, is what setValue searches for, so a label must not appear in two cards.
QWidget *SoftwareInfoOverviewTab::buildCard(const QString &title, const QString &icon,
    AppTheme::Role accent, const QStringList &labels, bool progress)
{
    // The title is copied because remove() changes the string in place; "System Health" gives the
    // object name "overviewCardSystemHealth".
    QFrame *card = InfoStyle::tintedCard(
        QStringLiteral("overviewCard") + QString(title).remove(' '), 16, accent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    auto *header = new QHBoxLayout;
    header->addWidget(InfoStyle::tile(icon, accent, 44));
    header->addSpacing(12);
    header->addWidget(InfoStyle::label(title, TypeScale::Size::Title, 600), 1);
    column->addLayout(header);
    column->addSpacing(16);
    // Only the health card asks for the bar. loadStorage looks it up by this name and expects the
    // 0 to 100 range.
    if (progress) {
        auto *bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("overviewStorageBar"));
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        bar->setProperty("look", "infoBar");
        bar->setProperty("hue", AppTheme::name(accent));
        column->addWidget(bar);
        column->addSpacing(12);
    }
    for (const QString &label : labels) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 4);
        QLabel *caption = InfoStyle::label(
            label + QStringLiteral(":"), TypeScale::Size::Body, 500, AppTheme::Role::MutedText);
        caption->setFixedWidth(120);
        row->addWidget(caption);
        row->addWidget(InfoStyle::label(QStringLiteral("Loading..."), TypeScale::Size::Body, 600,
                           AppTheme::Role::Text, QStringLiteral("overviewValue:") + label),
            1);
        column->addLayout(row);
    }
    // Takes up spare height, so a card with three rows keeps them at the top beside a neighbour
    // with five.
    column->addStretch(1);
    return card;
}

QWidget *SoftwareInfoOverviewTab::buildSupport()
{
    QFrame *panel = InfoStyle::card(QStringLiteral("overviewSupport"), 16, "soft");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(InfoStyle::heading(QStringLiteral("Need Help?")));
    column->addWidget(InfoStyle::label(
        QStringLiteral("Visit our support center or contact our team for personalized assistance."),
        TypeScale::Size::Subtitle, 400, AppTheme::Role::MutedText));
    QPushButton *contact = InfoStyle::button(QStringLiteral("🎧  Contact Support"),
        QStringLiteral("overviewContactSupport"), AppTheme::Role::Indigo);
    connect(contact, &QPushButton::clicked, this,
        [this] { showSupportBottomSheet(this, QStringLiteral("SoftwareInfoScreen")); });
    column->addWidget(contact, 0, Qt::AlignLeft);
    return panel;
}

// Takes the caption without its colon. An unknown caption is ignored, so a misspelt one shows only
// as a cell that stays at "Loading...".
void SoftwareInfoOverviewTab::setValue(const QString &label, const QString &value)
{
    if (auto *cell = findChild<QLabel *>(QStringLiteral("overviewValue:") + label))
        cell->setText(value);
}

// The lambdas hold copies of the id and the opened map, so they do not depend on this function's
// locals. The work itself touches no widget; labels are changed only in the result handler.
void SoftwareInfoOverviewTab::loadOrganization()
{
    const Row organization = m_page->organization();
    const QString id = organization.value(QStringLiteral("dataPath")).toString();
    runAsync(
        this, [id] { return OrganizationStatsService::getOrganizationRecord(id); },
        [this, organization](const AsyncResult<Row> &result) {
            // A failed read is treated as an empty record: the name can still come from the opened
            // map, and the count still goes down.
            const Row info = organizationInfo(result.valueOr({}), organization);
            for (const QString &label : kOrganizationRows)
                setValue(label, info.value(label).toString());
            finishOne();
        });
}

// Runs directly in the constructor and is not counted in m_pending, so it must not call finishOne.
void SoftwareInfoOverviewTab::loadStorage()
{
    const Storage storage = dataFolderStorage();
    setValue(QStringLiteral("Storage"), storage.text);
    if (auto *bar = findChild<QProgressBar *>(QStringLiteral("overviewStorageBar")))
        bar->setValue(qRound(storage.used * 100));
}

// A probe set in the page's hooks replaces the real network check. A failed probe reads as "Not
// connected" and still counts as an answer.
void SoftwareInfoOverviewTab::probeNetwork()
{
    std::function<bool()> probe = m_page->hooks().isConnected;
    if (!probe)
        probe = [] { return NetworkService::isConnected(); };
    runAsync(this, probe, [this](const AsyncResult<bool> &result) {
        setValue(QStringLiteral("Network"),
            result.valueOr(false) ? QStringLiteral("Connected") : QStringLiteral("Not connected"));
        finishOne();
    });
}

// m_pending starts at 2, one for the organization and one for the network, whichever comes first.
// Another counted load needs a higher start value, or loaded() would be emitted too early.
void SoftwareInfoOverviewTab::finishOne()
{
    if (--m_pending == 0)
        emit loaded();
}

} // namespace torvane
