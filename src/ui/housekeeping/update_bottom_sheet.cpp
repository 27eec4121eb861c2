/*
 * Shows the notes of a software update in a sheet, lets the user filter them, and runs the
 * installation with a progress display. Notes are flattened once into "type: line" strings; each
 * chip click filters those strings again and parses the survivors into rows. Pressing the update
 * button switches to the progress page, starts the install through runAsync and polls
 * AppUpdaterService on the sheet's clock until the result arrives. The result returns the sheet to
 * the notes, then leads to the onUpdated callback on success or to the download page on failure.
 * Two free functions open the sheet, one with the caller's callbacks and one with ready-made ones.
 */
#include "update_bottom_sheet.h"

#include "core/console.h"
#include "core/installation_settings.h"
#include "services/documents/unified_sharing_service.h"
#include "services/updates/app_updater_service.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *label(
    const QString &text, TypeScale::Size size, bool bold, const char *ink, QWidget *parent)
{
    auto *l = new GlyphLabel(text, parent);
    l->setWordWrap(true);
    TextLook::set(l, size, ink, bold);
    return l;
}

// Builds one row from a parsed note. Category and title get a widget only when filled, so a note
// without any colon shows just the tick and its description.
QWidget *noteItem(const UpdateBottomSheet::Note &note, QWidget *parent)
{
    auto *item = new QFrame(parent);
    item->setObjectName(QStringLiteral("updateNote"));
    item->setProperty("look", "panel");
    auto *row = new QHBoxLayout(item);
    auto *tick = label(QStringLiteral("✓"), TypeScale::Size::Body, true, "positive", item);
    tick->setFixedWidth(24);
    row->addWidget(tick, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    if (!note.category.isEmpty()) {
        auto *badge = label(note.category, TypeScale::Size::Caption, true, "onFill", item);
        badge->setObjectName(QStringLiteral("updateNoteCategory"));
        badge->setProperty("look", "pill");
        badge->setProperty("fill", "strong");
        // Maximum keeps the pill from growing past its text; otherwise the column would stretch it
        // across the whole row.
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        column->addWidget(badge);
    }
    if (!note.title.isEmpty()) {
        auto *title = label(note.title, TypeScale::Size::Body, true, "text", item);
        title->setObjectName(QStringLiteral("updateNoteTitle"));
        column->addWidget(title);
    }
    auto *description = label(note.description, TypeScale::Size::Small, false, "muted", item);
    description->setObjectName(QStringLiteral("updateNoteDescription"));
    column->addWidget(description);
    row->addLayout(column, 1);
    return item;
}

} // namespace

// These words are button labels, object name suffixes and filter prefixes at once, so changing one
// also changes which notes it matches. "All" is the exception that filtered() handles separately.
QStringList UpdateBottomSheet::chips()
{
    return {QStringLiteral("All"), QStringLiteral("Added"), QStringLiteral("Removed"),
        QStringLiteral("Security"), QStringLiteral("Features"), QStringLiteral("Improved")};
}

// Splits at the first two colons only, so later ones stay in the description: "Added: Export: PDF:
// A4" gives category "Added", title "Export" and description "PDF: A4". With one colon the title
// stays empty, and with none the whole trimmed line is the description.
UpdateBottomSheet::Note UpdateBottomSheet::parseNote(const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char(':'));
    if (first < 0)
        return {{}, {}, line.trimmed()};
    const QString category = line.left(first).trimmed();
    const QString rest = line.mid(first + 1).trimmed();
    const qsizetype second = rest.indexOf(QLatin1Char(':'));
    if (second < 0)
        return {category, {}, rest};
    return {category, rest.left(second).trimmed(), rest.mid(second + 1).trimmed()};
}

// Keeps the lines that begin with the chip's word, ignoring case and preserving order. The match
// is on the start of the raw line, so "added: Export" passes for "Added" while "Improved: Added
// speed" does not.
QStringList UpdateBottomSheet::filtered(const QStringList &lines, const QString &chip)
{
    if (chip == QLatin1String("All"))
        return lines;
    QStringList out;
    for (const QString &line : lines)
        if (line.toLower().startsWith(chip.toLower()))
            out << line;
    return out;
}

// Puts each group's type in front of its lines, which is the form filtered() and parseNote() rely
// on. A group of type "Added" with the line "Export: PDF" yields "Added: Export: PDF". A missing
// or empty "updates" value yields an empty list.
QStringList UpdateBottomSheet::noteLinesOf(const Row &update)
{
    QStringList out;
    for (const QVariant &group : update.value(QStringLiteral("updates")).toList()) {
        const Row map = group.toMap();
        const QString type = map.value(QStringLiteral("type")).toString();
        for (const QString &line : map.value(QStringLiteral("lines")).toStringList())
            out << type + QStringLiteral(": ") + line;
    }
    return out;
}

UpdateBottomSheet::UpdateBottomSheet(const Row &update, const QString &softwareName,
    Callbacks callbacks, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_update(update)
    , m_lines(noteLinesOf(update))
    , m_callbacks(std::move(callbacks))
    , m_clock(Clock::orSystem(clock))
{
    setObjectName(QStringLiteral("updateBottomSheet"));
    // Callers may leave install unset; filling it here means start() can call it without a check.
    // The other two callbacks stay optional and are tested where they are used.
    if (!m_callbacks.install)
        m_callbacks.install
            = [](const Row &map) { return AppUpdaterService::downloadAndInstallUpdate(map); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    addSheetHandle(column);
    column->addWidget(buildHeader(softwareName));
    column->addWidget(
        label(QStringLiteral("What's New"), TypeScale::Size::Subtitle, true, "text", this));
    column->addWidget(buildChips());
    m_pages = new QStackedWidget(this);
    // The order fixes the page indexes: 0 is the notes page and 1 the progress page, and start()
    // and finishRun() switch by these numbers.
    m_pages->addWidget(buildIdlePage());
    m_pages->addWidget(buildProgressPage());
    column->addWidget(m_pages, 1);
    // Has to come after buildIdlePage(), which creates the layout that showNotes() fills.
    showNotes();
}

QWidget *UpdateBottomSheet::buildHeader(const QString &softwareName)
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = label(QStringLiteral("⟳"), TypeScale::Size::Display, true, "onFill", header);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(52, 52);
    icon->setProperty("look", "iconTile");
    icon->setProperty("fill", "strong");
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *name = label(softwareName, TypeScale::Size::Headline, true, "text", header);
    name->setObjectName(QStringLiteral("updateSoftwareName"));
    texts->addWidget(name);
    const QString title = m_update.value(QStringLiteral("title")).toString();
    texts->addWidget(label(title.isEmpty() ? QStringLiteral("New Update") : title,
        TypeScale::Size::Body, false, "muted", header));
    auto *versionRow = new QHBoxLayout;
    auto *version
        = label(QStringLiteral("Version ") + m_update.value(QStringLiteral("version")).toString(),
            TypeScale::Size::Small, false, "muted", header);
    version->setObjectName(QStringLiteral("updateVersion"));
    versionRow->addWidget(version);
    // A mandatory update hides its level: level "minor" with the flag set reads "MANDATORY" in the
    // negative fill, without it "MINOR" in the warning fill. With neither flag nor level the badge
    // reads "BASE".
    const bool mandatory = m_update.value(QStringLiteral("is_mandatory")).toBool();
    QString level = m_update.value(QStringLiteral("level")).toString();
    if (level.isEmpty())
        level = QStringLiteral("Base");
    auto *badge = label(mandatory ? QStringLiteral("MANDATORY") : level.toUpper(),
        TypeScale::Size::Caption, true, "onFill", header);
    badge->setObjectName(QStringLiteral("updateBadge"));
    badge->setProperty("look", "pill");
    badge->setProperty("fill", mandatory ? "negative" : "warning");
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    versionRow->addWidget(badge);
    versionRow->addStretch(1);
    texts->addLayout(versionRow);
    row->addLayout(texts, 1);
    return header;
}

QWidget *UpdateBottomSheet::buildChips()
{
    auto *area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(48);
    auto *strip = new QWidget(area);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 4, 0, 4);
    for (const QString &chip : chips()) {
        auto *button = new QPushButton(chip, strip);
        // The click handler recovers the plain label from this name, because the button's text may
        // carry a tick. Cutting the 10 characters of "updateChip" from "updateChipAdded" leaves
        // "Added".
        button->setObjectName(QStringLiteral("updateChip") + chip);
        button->setCheckable(true);
        button->setChecked(chip == m_filter);
        button->setProperty("look", "outlineChip");
        connect(button, &QPushButton::clicked, this, [this, strip, chip] {
            m_filter = chip;
            for (auto *other : strip->findChildren<QPushButton *>()) {
                const bool on = other->objectName() == QStringLiteral("updateChip") + chip;
                // Set explicitly for each button, the clicked one included: clicking a checked
                // button has already toggled it off by now, and this turns it on again so that one
                // chip stays selected.
                other->setChecked(on);
                other->setText((on ? QStringLiteral("✓ ") : QString())
                    + other->objectName().mid(int(qstrlen("updateChip"))));
            }
            showNotes();
        });
        if (chip == m_filter)
            button->setText(QStringLiteral("✓ ") + chip);
        row->addWidget(button);
    }
    row->addStretch(1);
    area->setWidget(strip);
    return area;
}

QWidget *UpdateBottomSheet::buildIdlePage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *list = new QWidget(area);
    list->setObjectName(QStringLiteral("updateNotes"));
    // Kept as a member because showNotes() refills this layout and takes the parent for new rows
    // from it.
    m_notes = new QVBoxLayout(list);
    area->setWidget(list);
    column->addWidget(area, 1);
    m_result = label(QString(), TypeScale::Size::Small, true, "negative", page);
    m_result->setObjectName(QStringLiteral("updateResult"));
    m_result->hide();
    column->addWidget(m_result);
    auto *buttons = new QHBoxLayout;
    auto *now = new QPushButton(QStringLiteral("Update Now"), page);
    now->setObjectName(QStringLiteral("updateNowButton"));
    now->setMinimumHeight(44);
    now->setProperty("look", "primary");
    now->setProperty("tone", "strong");
    connect(now, &QPushButton::clicked, this, &UpdateBottomSheet::start);
    auto *later = new QPushButton(QStringLiteral("Later"), page);
    later->setObjectName(QStringLiteral("updateLaterButton"));
    later->setMinimumHeight(44);
    // The sheet does not close itself here; closing is left to the callback, and without one the
    // button has no effect.
    connect(later, &QPushButton::clicked, this, [this] {
        if (m_callbacks.onLater)
            m_callbacks.onLater();
    });
    buttons->addWidget(now, 2);
    buttons->addWidget(later, 1);
    column->addLayout(buttons);
    return page;
}

QWidget *UpdateBottomSheet::buildProgressPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("updateProgressPanel"));
    auto *column = new QVBoxLayout(page);
    m_caption = label(QString(), TypeScale::Size::Title, true, "text", page);
    m_caption->setObjectName(QStringLiteral("updateCaption"));
    m_statusLabel = label(QString(), TypeScale::Size::Small, false, "muted", page);
    m_statusLabel->setObjectName(QStringLiteral("updateStatus"));
    m_bar = new QProgressBar(page);
    // Progress is a fraction from 0 to 1, and a thousand steps let the bar move more finely than
    // the whole percentages below it.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_percent = label(QString(), TypeScale::Size::Small, false, "muted", page);
    m_percent->setObjectName(QStringLiteral("updatePercent"));
    column->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(m_caption), static_cast<QWidget *>(m_statusLabel),
             static_cast<QWidget *>(m_bar), static_cast<QWidget *>(m_percent)})
        column->addWidget(w);
    column->addStretch(1);
    return page;
}

// Rebuilds the whole list for the current filter. The stretch is added last on each pass, since
// the layout was emptied first, and it keeps a short list at the top.
void UpdateBottomSheet::showNotes()
{
    clearLayout(m_notes);
    for (const QString &line : filtered(m_lines, m_filter))
        m_notes->addWidget(noteItem(parseNote(line), m_notes->parentWidget()));
    m_notes->addStretch(1);
}

// Begins one installation run. The m_running guard makes further calls do nothing until
// finishRun() clears it, so two installs cannot overlap from this sheet.
void UpdateBottomSheet::start()
{
    if (m_running)
        return;
    m_running = true;
    m_progress = 0;
    m_status = QStringLiteral("Starting update...");
    m_result->hide();
    refreshProgress();
    m_pages->setCurrentIndex(1);
    // The handle is kept so that finishRun() can cancel the poll that is still waiting.
    m_poll = m_clock->after(kPollMs, this, [this] { poll(); });
    // The address is filled in on a copy, leaving m_update as it was received. A download_url made
    // up of spaces counts as missing because it is trimmed before the test.
    Row map = m_update;
    // The release's own address; the installation's only when the release names none.
    if (map.value(QStringLiteral("download_url")).toString().trimmed().isEmpty())
        map.insert(QStringLiteral("download_url"),
            InstallationSettings::value(QStringLiteral("update_download_url")));
    // The work captures install and map by value, so it does not reach into the sheet while
    // running. Success needs both a call that ended without error and a returned true; value() is
    // read only once ok() holds.
    runAsync(
        this, [install = m_callbacks.install, map] { return install(map); },
        [this](const AsyncResult<bool> &result) { finishRun(result.ok() && result.value()); });
}

// Each call schedules the next one, so polling goes on until the run ends. Status and progress
// come from AppUpdaterService and not from the install callback, so a substituted callback still
// displays what that service reports.
void UpdateBottomSheet::poll()
{
    if (!m_running)
        return;
    m_status = AppUpdaterService::status();
    m_progress = AppUpdaterService::progress();
    refreshProgress();
    m_poll = m_clock->after(kPollMs, this, [this] { poll(); });
}

// Ends a run with either outcome. The waiting poll is cancelled first so that it cannot write over
// the final status and progress.
void UpdateBottomSheet::finishRun(bool succeeded)
{
    m_clock->cancel(m_poll);
    m_running = false;
    m_completed = succeeded;
    m_failed = !succeeded;
    m_progress = succeeded ? 1 : 0;
    m_status = succeeded ? QStringLiteral("Update completed successfully!")
                         : QStringLiteral("Download failed - Opening website...");
    refreshProgress();
    m_pages->setCurrentIndex(0);
    if (succeeded) {
        m_result->hide();
        // The callback waits for the delay and is looked up only when the timer fires. The return
        // below keeps a successful run out of the failure handling.
        m_clock->after(kUpdatedDelayMs, this, [this] {
            if (m_callbacks.onUpdated)
                m_callbacks.onUpdated();
        });
        return;
    }
    // The notes come back with the reason, so the user may try again or choose "Later".
    const QString reason = AppUpdaterService::status();
    const bool page
        = !InstallationSettings::value(QStringLiteral("update_download_page")).trimmed().isEmpty();
    m_result->setText((reason.isEmpty() ? QStringLiteral("Update failed") : reason)
        + (page ? QStringLiteral(" - Opening the download page...") : QString()));
    m_result->show();
    // Scheduled even when no page is configured; openDownloadPage() then ends with a console line
    // and opens nothing.
    m_clock->after(kPageDelayMs, this, [this] { openDownloadPage(); });
}

void UpdateBottomSheet::openDownloadPage()
{
    const QUrl page(InstallationSettings::value(QStringLiteral("update_download_page")).trimmed());
    // The tests run left to right, so openUrl() is reached only with a filled, valid address. An
    // empty setting, an invalid address and a failed opening all end in the same console message.
    if (page.isEmpty() || !page.isValid() || !UnifiedSharingService::openUrl(page))
        Console::print(QStringLiteral("Failed to open website: ") + page.toString());
}

void UpdateBottomSheet::refreshProgress()
{
    const char *ink = m_completed ? "positive" : m_failed ? "negative" : "text";
    m_caption->setText(m_completed ? QStringLiteral("Update Complete!")
            : m_failed             ? QStringLiteral("Update Failed")
                                   : QStringLiteral("Updating..."));
    AppStyleSheet::setState(m_caption, "ink", ink);
    m_statusLabel->setText(m_status);
    // Both conversions cut off decimals: a progress of 0.375 sets the bar to 375 of 1000 and the
    // text to "37% Complete". The text therefore reaches 100% only when progress reaches 1.
    m_bar->setValue(int(m_progress * 1000));
    m_percent->setText(QStringLiteral("%1% Complete").arg(int(m_progress * 100)));
}

// Opens the sheet with the caller's callbacks. Without a navigator around the context, the clock
// is passed as null, which the constructor resolves through Clock::orSystem(), and no minimum
// height is set.
BottomSheet *showUpdateBottomSheet(QWidget *context, const Row &update, const QString &softwareName,
    UpdateBottomSheet::Callbacks callbacks)
{
    auto *navigator = Navigator::of(context);
    auto *content = new UpdateBottomSheet(
        update, softwareName, std::move(callbacks), navigator ? navigator->clock() : nullptr);
    // Taken from the navigator's height at opening: 1000 pixels give a minimum of 800. Later
    // resizing of the navigator does not update it.
    if (navigator)
        content->setMinimumHeight(int(navigator->height() * 0.8));
    const bool mandatory = update.value(QStringLiteral("is_mandatory")).toBool();
    return BottomSheet::open(context, content, {.dismissible = !mandatory});
}

BottomSheet *showUpdateBottomSheet(QWidget *context, const Row &update, const QString &softwareName)
{
    // The callbacks must be built before the sheet exists, so they share this holder, which is
    // filled once the sheet is open. The QPointer inside turns null when the sheet is destroyed,
    // which makes a late callback skip it.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    const QPointer<QWidget> guard(context);
    UpdateBottomSheet::Callbacks callbacks;
    callbacks.onLater = [sheet] {
        if (*sheet)
            (*sheet)->finish({});
    };
    // Finishes with true, where "Later" finishes with an empty value, so the two endings can be
    // told apart. The message is shown on the context because the sheet is finishing, and the
    // guard covers a context destroyed in the meantime.
    callbacks.onUpdated = [sheet, guard] {
        if (*sheet)
            (*sheet)->finish(true);
        if (guard)
            MessageComponent::success(guard, QStringLiteral("Update download started!"));
    };
    *sheet = showUpdateBottomSheet(context, update, softwareName, std::move(callbacks));
    return *sheet;
}

} // namespace torvane
