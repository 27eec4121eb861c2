/*
 * Builds the software update page of the system information screen and takes the user from an
 * offered release to its installation. The constructor lays out the widgets first, then starts two
 * background lookups, one for the latest release and one for the release list, whose answers
 * replace the provisional content. From the offer card control runs through showUpdateDialog() to
 * the offer sheet, and its install button leads on to startUpdate() and the progress dialog.
 * Versions are compared with the running one through VersionNumber, and the loaded signal follows
 * once both lookups have answered, whether they succeeded or failed.
 */
#include "ui/housekeeping/software_info_update_tab.h"

#include "core/app_info.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/version_number.h"
#include "services/base/organization_service.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"
#include "ui/housekeeping/update_progress_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

QString running()
{
    return QString::fromLatin1(AppInfo::kVersion);
}

// Compares parsed versions, not their text. If either side cannot be parsed the answer is false,
// so a release with an empty or malformed version is never marked as current.
bool isRunning(const QString &version)
{
    const auto parsed = VersionNumber::parse(version);
    const auto current = VersionNumber::parse(running());
    return parsed && current && parsed->compare(*current) == 0;
}

// "2025-07-15" as "July 15, 2025"; other texts as they are.
QString displayDate(const QString &date)
{
    // Only the first ten characters are parsed, so a full timestamp such as "2025-07-15T08:30:00"
    // is read by its date part alone. When parsing fails the whole original text is returned, not
    // the shortened one. The English locale is set explicitly to keep month names in line with the
    // English labels whatever the system language is.
    const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
    return day.isValid() ? QLocale(QLocale::English).toString(day, QStringLiteral("MMMM d, yyyy"))
                         : date;
}

} // namespace

// The page is kept as a plain pointer and is not made the parent, so the creator has to place the
// tab in a widget tree and the page must outlive it. All widgets the callbacks write to
// (m_available, m_history, m_releaseDate) are created before the lookups start.
SoftwareInfoUpdateTab::SoftwareInfoUpdateTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoUpdate"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = InfoStyle::card(QStringLiteral("updateTabCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(32);
    column->addWidget(buildHeader());
    column->addWidget(buildCurrentVersionCard());
    m_available = new QVBoxLayout;
    column->addLayout(m_available);
    // Shows what the page already knows, so the place is filled while the lookup runs. With no
    // stored release this is the up-to-date card until the answer arrives.
    showAvailable(page->latestUpdate());

    QFrame *history = InfoStyle::card(QStringLiteral("updateHistoryPanel"), 16, "panel");
    auto *historyColumn = new QVBoxLayout(history);
    historyColumn->setContentsMargins(24, 24, 24, 24);
    historyColumn->addWidget(
        InfoStyle::heading(QStringLiteral("Update History"), TypeScale::Size::Headline));
    // The layout is kept as a member because showHistory() empties it, this placeholder included,
    // before adding the real entries.
    m_history = new QVBoxLayout;
    m_history->addWidget(InfoStyle::label(
        QStringLiteral("Loading..."), TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    historyColumn->addLayout(m_history);
    column->addWidget(history);
    outer->addWidget(card);

    // A failed lookup is handled like one that found no release: both give nullopt, which is
    // stored in the page and shown as the up-to-date card. finishOne() comes last so that
    // listeners to loaded() find the card already replaced.
    runAsync(
        this, [] { return SupabaseUpdateService::getLatestUpdate(); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            const std::optional<Row> update = result.ok() ? result.value() : std::nullopt;
            m_page->setLatestUpdate(update);
            showAvailable(update);
            finishOne();
        });
    // On failure the empty list goes to showHistory(), which then shows the running version alone.
    // This callback may run before or after the other one; neither relies on the other's result.
    runAsync(
        this, [] { return SupabaseUpdateService::getAllUpdates(); },
        [this](const AsyncResult<RowList> &result) {
            showHistory(result.valueOr({}));
            finishOne();
        });
}

// The word "today" is fixed text and the date part of the argument is not looked at, so the caller
// has to pass a time from the current day.
QString SoftwareInfoUpdateTab::lastCheckedTime(const QDateTime &now)
{
    return now.toString(QStringLiteral("HH:mm")) + QStringLiteral(" today");
}

// The test for a value comes first because the version is read straight through the optional.
// Equal or older releases are not offered: with 2.1.0 running, 2.2.0 is offered and 2.1.0 is not.
bool SoftwareInfoUpdateTab::offers(const std::optional<Row> &update)
{
    return update && VersionNumber::isNewer(update->value("version").toString(), running());
}

// Relies on QVariant's conversion, where a null value gives false, so a release that does not
// state this counts as optional.
bool SoftwareInfoUpdateTab::isMandatory(const Row &update)
{
    return update.value(QStringLiteral("is_mandatory")).toBool();
}

// The title is trimmed before the test, so one made only of spaces also falls back to the general
// text.
QString SoftwareInfoUpdateTab::message(const Row &update)
{
    const QString title = update.value(QStringLiteral("title")).toString().trimmed();
    return title.isEmpty() ? QStringLiteral("This update includes performance improvements, bug"
                                            " fixes, and new features to enhance your experience.")
                           : title;
}

// Joins the lines of all groups in their stored order before cutting, so the limit holds for the
// release and not for each group. Groups of two and four lines yield both lines of the first and
// one of the second. With fewer than three lines mid() returns what there is.
QStringList SoftwareInfoUpdateTab::features(const Row &update)
{
    QStringList lines;
    for (const QVariant &group : update.value(QStringLiteral("updates")).toList())
        lines << group.toMap().value(QStringLiteral("lines")).toStringList();
    return lines.mid(0, 3);
}

// Like the other build methods, it returns a widget that the caller must add to a layout, which
// then gives it its parent.
QWidget *SoftwareInfoUpdateTab::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    auto *icon = new GlyphLabel(QStringLiteral("⟳"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(96, 96);
    icon->setProperty("look", "updateHeroIcon");
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(InfoStyle::twoToneTitle(
        QStringLiteral("Software"), QStringLiteral("Updates"), AppTheme::Role::Link));
    auto *subtitle = InfoStyle::label(QStringLiteral("Keep your software up to date with the latest"
                                                     " features and security patches"),
        TypeScale::Size::Subtitle, 400, AppTheme::Role::MutedText);
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);
    return header;
}

QWidget *SoftwareInfoUpdateTab::buildCurrentVersionCard()
{
    QFrame *card = InfoStyle::card(QStringLiteral("updateCurrentCard"), 16, "panel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    auto *top = new QHBoxLayout;
    top->addWidget(InfoStyle::tile(QStringLiteral("✔"), AppTheme::Role::Positive, 44));
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        InfoStyle::label(QStringLiteral("Current Version"), TypeScale::Size::Title, 700));
    titles->addWidget(InfoStyle::label(QStringLiteral("Installed and running"),
        TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    top->addLayout(titles, 1);
    column->addLayout(top);
    Navigator *navigator = Navigator::of(m_page);
    // The page may have no navigator, in which case orSystem() receives null; its result is used
    // at once, so it has to return a clock either way. The time is read when the card is built,
    // not when the lookups answer.
    const QDateTime now = Clock::orSystem(navigator ? navigator->clock() : nullptr)->now();
    // The release date is not known locally. It starts as a placeholder and is filled in by
    // showHistory() from the published entry that matches the running version.
    const QString rows[][2] = {
        {"Version", running()},
        {"Platform", QString::fromLatin1(OrganizationService::kDeviceType)},
        {"Release Date", "Loading..."},
        {"Last Checked", lastCheckedTime(now)},
    };
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout;
        line->addWidget(
            InfoStyle::label(row[0], TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
        // The row's title becomes part of the object name, for example
        // "updateVersionRow:Platform", so changing a title changes the name by which the value can
        // be found.
        QLabel *value = InfoStyle::label(row[1], TypeScale::Size::Body, 700, AppTheme::Role::Text,
            QStringLiteral("updateVersionRow:") + row[0]);
        value->setAlignment(Qt::AlignRight);
        line->addWidget(value, 1);
        column->addLayout(line);
        // This text must stay the same as the title in the table above. Without a match
        // m_releaseDate would remain null, and showHistory() writes through it without a check.
        if (row[0] == QLatin1String("Release Date"))
            m_releaseDate = value;
    }
    return card;
}

// Called once from the constructor and again when the lookup answers. Clearing first keeps a
// single card in the layout instead of stacking the new one under the old.
void SoftwareInfoUpdateTab::showAvailable(const std::optional<Row> &update)
{
    clearLayout(m_available);
    m_available->addWidget(buildAvailableCard(update));
}

// offers() is false for an empty optional, so the value is only dereferenced when there is one. No
// release and a release that is not newer both lead to the up-to-date card.
QWidget *SoftwareInfoUpdateTab::buildAvailableCard(const std::optional<Row> &update)
{
    return offers(update) ? buildOfferCard(*update) : buildUpToDateCard();
}

// The click handlers capture the release by value, since the reference passed in does not last as
// long as the card.
QWidget *SoftwareInfoUpdateTab::buildOfferCard(const Row &update)
{
    const QString version = update.value(QStringLiteral("version")).toString();
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("updateAvailableCard"));
    card->setProperty("look", "blueBanner");
    card->setCursor(Qt::PointingHandCursor);
    // A press anywhere on the card does what its main button does.
    InfoStyle::onTap(card, [this, update] { showUpdateDialog(update); });
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(InfoStyle::label(QStringLiteral("New Update Available"),
        TypeScale::Size::Headline, 700, AppTheme::Role::OnFill));
    titles->addWidget(InfoStyle::label(QStringLiteral("Version %1 is now available").arg(version),
        TypeScale::Size::Body, 400, AppTheme::Role::OnFill,
        QStringLiteral("updateAvailableVersion")));
    top->addLayout(titles, 1);
    const bool mandatory = isMandatory(update);
    QLabel *badge = InfoStyle::label(mandatory ? QStringLiteral("REQUIRED") : QStringLiteral("NEW"),
        TypeScale::Size::Small, 700, AppTheme::Role::OnFill,
        QStringLiteral("updateAvailableBadge"));
    badge->setProperty("look", "infoBannerBadge");
    badge->setProperty("required", mandatory);
    top->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(InfoStyle::label(message(update), TypeScale::Size::Body, 400,
        AppTheme::Role::OnFill, QStringLiteral("updateAvailableMessage")));
    const QStringList lines = features(update);
    if (!lines.isEmpty()) {
        column->addWidget(InfoStyle::label(
            QStringLiteral("What's New:"), TypeScale::Size::Body, 700, AppTheme::Role::OnFill));
        for (const QString &line : lines)
            column->addWidget(InfoStyle::label(
                QStringLiteral("✔  ") + line, TypeScale::Size::Small, 400, AppTheme::Role::OnFill));
    }
    auto *buttons = new QHBoxLayout;
    auto *now = new QPushButton(QStringLiteral("Update Now"));
    now->setObjectName(QStringLiteral("updateAvailableNow"));
    now->setProperty("look", "onBannerButton");
    connect(now, &QPushButton::clicked, this, [this, update] { showUpdateDialog(update); });
    buttons->addWidget(now, 1);
    // A mandatory release gets no Later button, which leaves Update Now as the card's only button.
    // Pressing Later only shows a message; the card stays and nothing is stored.
    if (!mandatory) {
        auto *later = new QPushButton(QStringLiteral("Later"));
        later->setObjectName(QStringLiteral("updateAvailableLater"));
        later->setProperty("look", "onBannerOutline");
        connect(later, &QPushButton::clicked, this, [this] {
            m_page->showMessage(
                QStringLiteral("Nothing was scheduled; the update stays on offer here."));
        });
        buttons->addWidget(later);
    }
    column->addLayout(buttons);
    return card;
}

QWidget *SoftwareInfoUpdateTab::buildUpToDateCard()
{
    QFrame *card = InfoStyle::card(QStringLiteral("updateUpToDate"), 16, "panel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(
        InfoStyle::tile(QStringLiteral("✔"), AppTheme::Role::Positive, 56), 0, Qt::AlignHCenter);
    for (QLabel *label :
        {InfoStyle::label(QStringLiteral("You're Up to Date!"), TypeScale::Size::Headline, 700),
            InfoStyle::label(
                QStringLiteral("You have the latest version of %1").arg(AppInfo::kApplicationName),
                TypeScale::Size::Body, 500, AppTheme::Role::MutedText),
            InfoStyle::label(
                QStringLiteral("Your software is running the latest version with all the"
                               " newest features and security updates."),
                TypeScale::Size::Body, 400, AppTheme::Role::MutedText)}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    QPushButton *again = InfoStyle::button(QStringLiteral("⟳  Check Again"),
        QStringLiteral("updateCheckAgain"), AppTheme::Role::Positive);
    // The check is carried out by the page, not by this tab. With the page as receiver, Qt drops
    // the connection when either the button or the page is destroyed.
    connect(again, &QPushButton::clicked, m_page, &SoftwareInfoScreen::checkForUpdates);
    column->addWidget(again, 0, Qt::AlignHCenter);
    return card;
}

// Keeps the releases in the order given and looks for the running version on the way. If that
// version is listed twice, both entries are marked as current by buildHistoryItem(), but the
// release date comes from the first.
void SoftwareInfoUpdateTab::showHistory(const RowList &releases)
{
    clearLayout(m_history);
    bool runningFound = false;
    for (const Row &release : releases) {
        m_history->addWidget(buildHistoryItem(release));
        if (isRunning(release.value(QStringLiteral("version")).toString()) && !runningFound) {
            runningFound = true;
            m_releaseDate->setText(displayDate(release.value(QStringLiteral("date")).toString()));
        }
    }
    // Reached when no entry matches, which includes an empty list, so the "Loading..." placeholder
    // does not remain after the lookup has ended.
    if (!runningFound)
        m_releaseDate->setText(QStringLiteral("Not published"));
    // An empty history still gets one entry, made up from the running version. It goes through
    // buildHistoryItem() like a published release and has no date to show.
    if (releases.isEmpty())
        m_history->addWidget(buildHistoryItem(
            Row {{"version", running()}, {"title", QStringLiteral("Current installed version")}}));
}

QWidget *SoftwareInfoUpdateTab::buildHistoryItem(const Row &release)
{
    const QString version = release.value(QStringLiteral("version")).toString();
    // This one result decides the object name, the icon, its colour and the badge, so they agree
    // with each other and with the match made in showHistory().
    const bool current = isRunning(version);
    auto *item = new QFrame;
    item->setObjectName(
        current ? QStringLiteral("updateHistoryCurrent") : QStringLiteral("updateHistoryItem"));
    item->setProperty("look", "infoHistory");
    item->setProperty("current", current);
    auto *row = new QHBoxLayout(item);
    row->addWidget(InfoStyle::tile(current ? QStringLiteral("★") : QStringLiteral("🕘"),
        current ? AppTheme::Role::Link : AppTheme::Role::MutedText, 36));
    auto *column = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(InfoStyle::label(QStringLiteral("Version ") + version, TypeScale::Size::Body,
        700, AppTheme::Role::Text, QStringLiteral("updateHistoryVersion")));
    if (current)
        top->addWidget(InfoStyle::label(QStringLiteral("CURRENT"), TypeScale::Size::Caption, 700,
            AppTheme::Role::Link, QStringLiteral("updateHistoryCurrentBadge")));
    top->addStretch(1);
    top->addWidget(InfoStyle::label(displayDate(release.value(QStringLiteral("date")).toString()),
        TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    column->addLayout(top);
    const QString title = release.value(QStringLiteral("title")).toString();
    column->addWidget(
        InfoStyle::label(title.isEmpty() ? QStringLiteral("No description available") : title,
            TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    row->addLayout(column, 1);
    return item;
}

// Opens the sheet for whatever release it is given without comparing versions; in this class that
// test is made earlier, by offers(). An empty optional only produces a message.
void SoftwareInfoUpdateTab::showUpdateDialog(const std::optional<Row> &update)
{
    if (!update) {
        m_page->showMessage(QStringLiteral("No update information available"));
        return;
    }
    QWidget *content = buildOfferSheet(*update);
    // Gives the sheet at least half the navigator's height, for example 400 when the navigator is
    // 800 high. Without a navigator the content keeps its natural height.
    if (Navigator *navigator = Navigator::of(m_page))
        content->setMinimumHeight(navigator->height() / 2);
    BottomSheet *sheet = BottomSheet::open(m_page, content);
    if (!sheet)
        return;
    // The buttons are found by the object names set in buildOfferSheet(). A mandatory release has
    // no cancel button, so this search may return null, while the install button is always built
    // and is connected without a check.
    if (auto *cancel = content->findChild<QPushButton *>(QStringLiteral("updateOfferCancel")))
        connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
    auto *install = content->findChild<QPushButton *>(QStringLiteral("updateOfferInstall"));
    // The handler belongs to the sheet and could run after the tab is gone, so it holds a guarded
    // pointer that turns null on destruction, and its own copy of the release.
    const QPointer<SoftwareInfoUpdateTab> tab(this);
    const Row chosen = *update;
    connect(install, &QPushButton::clicked, sheet, [sheet, tab, chosen] {
        // The offer sheet is finished before the update starts, so that the progress dialog is not
        // opened while the offer is still waiting for an answer.
        sheet->finish(true);
        if (tab)
            tab->startUpdate(chosen);
    });
}

// Only builds the content; showUpdateDialog() connects the buttons, because they need the sheet
// that does not exist yet at this point. The names "updateOfferCancel" and "updateOfferInstall"
// must match the ones searched for there.
QWidget *SoftwareInfoUpdateTab::buildOfferSheet(const Row &update)
{
    const bool mandatory = isMandatory(update);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("updateOfferSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    auto *top = new QHBoxLayout;
    top->addWidget(InfoStyle::tile(QStringLiteral("⟳"), AppTheme::Role::Link, 44));
    auto *titles = new QVBoxLayout;
    titles->addWidget(InfoStyle::label(
        QStringLiteral("Update ") + update.value(QStringLiteral("version")).toString(),
        TypeScale::Size::Headline, 700));
    if (mandatory)
        titles->addWidget(InfoStyle::label(QStringLiteral("REQUIRED"), TypeScale::Size::Caption,
            700, AppTheme::Role::Negative, QStringLiteral("updateOfferRequired")));
    top->addLayout(titles, 1);
    column->addLayout(top);
    // Unlike the card, the sheet uses no general text here: a release with a blank title simply
    // has no message box.
    const QString title = update.value(QStringLiteral("title")).toString().trimmed();
    if (!title.isEmpty()) {
        QLabel *box = InfoStyle::label(title, TypeScale::Size::Body, 400, AppTheme::Role::Link,
            QStringLiteral("updateOfferMessage"));
        box->setProperty("look", "infoNote");
        column->addWidget(box);
    }
    const QStringList lines = features(update);
    if (!lines.isEmpty()) {
        column->addWidget(
            InfoStyle::label(QStringLiteral("What's New:"), TypeScale::Size::Body, 700));
        // join() puts the tick only between lines, so the first one needs its own in front. Two
        // lines A and B become "✔  A" and "✔  B" on separate rows of one label.
        QLabel *box = InfoStyle::label(QStringLiteral("✔  ") + lines.join(QStringLiteral("\n✔  ")),
            TypeScale::Size::Small, 400, AppTheme::Role::Positive,
            QStringLiteral("updateOfferFeatures"));
        box->setProperty("look", "infoNote");
        column->addWidget(box);
    }
    if (mandatory) {
        QLabel *warning = InfoStyle::label(QStringLiteral("⚠  Mandatory update required."),
            TypeScale::Size::Body, 600, AppTheme::Role::Negative,
            QStringLiteral("updateOfferWarning"));
        warning->setProperty("look", "infoNote");
        column->addWidget(warning);
    }
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    if (!mandatory) {
        auto *cancel = new QPushButton(QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("updateOfferCancel"));
        buttons->addWidget(cancel, 1);
    }
    buttons->addWidget(InfoStyle::button(QStringLiteral("Install Now"),
                           QStringLiteral("updateOfferInstall"), AppTheme::Role::Link),
        1);
    column->addLayout(buttons);
    return content;
}

// Asks nothing further, so the user's consent has to be obtained before the call, as the install
// button in the offer sheet does.
void SoftwareInfoUpdateTab::startUpdate(const Row &update)
{
    const QString version = update.value(QStringLiteral("version")).toString();
    Console::print(QStringLiteral("SystemInfo: Starting update to version %1...").arg(version));
    m_page->showMessage(QStringLiteral("Starting update to version %1...").arg(version));
    Console::print(QStringLiteral("SystemInfo: Showing update progress dialog"));
    // The installation step comes from the page's hooks, so this tab does not decide how a release
    // is installed. The dialog is opened with dismissing switched off, unlike the offer sheet.
    auto *dialog = new UpdateProgressDialog(update, m_page->hooks().install);
    BottomSheet::open(m_page, dialog, {.dismissible = false});
}

// Each lookup must call this exactly once, on failure too. m_pending goes from 2 to 1 to 0, and
// the signal is sent only on reaching 0, when isLoaded() turns true. Another lookup needs a higher
// starting count, or the signal would come early and isLoaded() would turn false again at -1.
void SoftwareInfoUpdateTab::finishOne()
{
    if (--m_pending == 0)
        emit loaded();
}

} // namespace torvane
