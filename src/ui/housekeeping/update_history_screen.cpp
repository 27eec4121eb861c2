/*
 * Builds the page where a user picks a published release and reads its notes. The constructor
 * stacks three pages (loading text, version selector, detail) and then starts the asynchronous
 * read that fills m_history. The selector button opens a bottom sheet with one button for each
 * release; a click there goes through selectVersion, which fills the detail page or falls back to
 * the selector. m_history and m_selected carry the state between these steps.
 */
#include "update_history_screen.h"

#include "core/row_values.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/housekeeping/update_sections.h"
#include "ui/navigation/global_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *historyLabel(const QString &value, const char *look, const QString &name = {})
{
    auto *label = new GlyphLabel(value);
    label->setProperty("look", look);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

UpdateHistoryScreen::UpdateHistoryScreen(const Row &organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("updateHistoryScreen"));
    setProperty("look", "page");
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalHeader(organization, isSidebarCollapsed, std::move(onToggleSidebar),
        QStringLiteral("Update History"), false, this));

    auto *loading = historyLabel(QStringLiteral("Loading update history..."), "muted");
    loading->setAlignment(Qt::AlignCenter);
    // Added first, so this is page 0; the selector becomes 1 and the detail 2. The setCurrentIndex
    // calls below rely on that order.
    m_pages->addWidget(loading);

    auto *selectorPage = new QWidget;
    auto *centre = new QVBoxLayout(selectorPage);
    auto *selector = new QPushButton(selectorPage);
    selector->setObjectName(QStringLiteral("updateVersionSelector"));
    selector->setMaximumWidth(500);
    // A push button takes its size hint from its own text and icon, not from a layout inside it,
    // so the minimum height makes room for the labels.
    selector->setMinimumHeight(120);
    selector->setProperty("look", "plainCard");
    auto *inside = new QVBoxLayout(selector);
    inside->addWidget(historyLabel(QStringLiteral("🕘 Select Update Version"), "title"));
    m_selectorCount = historyLabel(QString(), "muted", QStringLiteral("updateSelectorCount"));
    inside->addWidget(m_selectorCount);
    connect(selector, &QPushButton::clicked, this, &UpdateHistoryScreen::openVersionSheet);
    centre->addStretch(1);
    centre->addWidget(selector, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    m_pages->addWidget(selectorPage);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *holder = new QWidget;
    m_detailHolder = new QVBoxLayout(holder);
    m_detailHolder->setContentsMargins(24, 24, 24, 24);
    scroll->setWidget(holder);
    m_pages->addWidget(scroll);
    column->addWidget(m_pages, 1);
    // Comes last because it switches pages at once and its result writes to m_selectorCount, which
    // must exist by then.
    loadUpdateHistory();
}

// Success and failure both end on the selector page. After a failure m_history is empty, so the
// selector says that no history is available.
void UpdateHistoryScreen::loadUpdateHistory()
{
    m_loading = true;
    m_pages->setCurrentIndex(0);
    runAsync(
        this, [] { return SupabaseUpdateService::getAllUpdates(); },
        [this](const AsyncResult<RowList> &result) {
            m_loading = false;
            if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Failed to load update history: ") + result.error());
            m_history = result.ok() ? result.value() : RowList {};
            showSelector();
            // Emitted last, so a listener finds isLoading() false and the selector already filled
            // in.
            emit loaded();
        });
}

void UpdateHistoryScreen::showSelector()
{
    m_selectorCount->setText(m_history.isEmpty()
            ? QStringLiteral("No update history available")
            : QStringLiteral("Tap to choose version (%1 available)  ▾").arg(m_history.size()));
    m_pages->setCurrentIndex(1);
}

void UpdateHistoryScreen::openVersionSheet()
{
    if (m_history.isEmpty()) {
        MessageComponent::warning(this, QStringLiteral("No update history available"), 4000);
        return;
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("updateVersionSheet"));
    // Six tenths of the navigator's height, cut to whole pixels: 801 gives 480. Without a
    // navigator no height is fixed.
    if (auto *navigator = Navigator::of(this))
        content->setFixedHeight(int(navigator->height() * 0.6));
    auto *column = new QVBoxLayout(content);
    addSheetHandle(column);
    auto *heading = historyLabel(QStringLiteral("Select Update Version"), "title");
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    auto *items = new QVBoxLayout(list);
    // Opened before the list is filled, because the click handler of each release button captures
    // the sheet it has to close.
    auto *sheet = BottomSheet::open(this, content);
    for (int i = 0; i < m_history.size(); ++i) {
        const Row &release = m_history[i];
        const QString level = RowValues::text(release, "level");
        auto *item = new QPushButton(list);
        item->setObjectName(QStringLiteral("updateRelease:%1").arg(i));
        item->setMinimumHeight(64);
        item->setProperty("look", "toneCard");
        item->setProperty("ink", UpdateSections::levelTone(level));
        auto *row = new QHBoxLayout(item);
        // The label mixes its own markup with release text, so the values are escaped to stay
        // literal. The three-argument arg() replaces its markers in one pass, so a title
        // containing "%2" is not filled in with the version.
        row->addWidget(historyLabel(QStringLiteral("🕘 <b>Zamko Beta</b> %1<br>v%2  %3")
                                        .arg(RowValues::text(release, "title").toHtmlEscaped(),
                                            RowValues::text(release, "version").toHtmlEscaped(),
                                            RowValues::text(release, "date").toHtmlEscaped()),
                           "text"),
            1);
        QLabel *badge = historyLabel(level, "pill");
        badge->setProperty("fill", UpdateSections::levelTone(level));
        row->addWidget(badge);
        const QString version = RowValues::text(release, "version");
        // Only the version is handed on: if entries 0 and 3 both carry 1.2.0, a click on either
        // shows entry 0.
        connect(item, &QPushButton::clicked, this, [this, sheet, version] {
            if (sheet)
                sheet->finish({});
            selectVersion(version);
        });
        items->addWidget(item);
    }
    items->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

// An empty optional means back to the selector. A version that matches no release, as happens
// while the history is still empty, also ends there with m_selected unset, so a value left in
// m_selected goes with a card on page 2.
void UpdateHistoryScreen::selectVersion(const std::optional<QString> &version)
{
    m_selected = version;
    if (!version)
        return showSelector();
    // The history is newest first, so the first match is the newest release of that version.
    for (const Row &release : m_history)
        if (RowValues::text(release, "version") == *version) {
            // The old card goes before the new one is added, and the stretch after it keeps the
            // card at the top.
            clearLayout(m_detailHolder);
            m_detailHolder->addWidget(buildDetail(release));
            m_detailHolder->addStretch(1);
            m_pages->setCurrentIndex(2);
            return;
        }
    m_selected.reset();
    showSelector();
}

QWidget *UpdateHistoryScreen::buildDetail(const Row &release)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("updateHistoryDetail"));
    card->setProperty("look", "plainCard");
    auto *column = new QVBoxLayout(card);
    auto *back = new QPushButton(QStringLiteral("←"), card);
    back->setObjectName(QStringLiteral("updateHistoryBack"));
    back->setFlat(true);
    // Going back only switches pages. The card holding this button stays in the layout until the
    // next choice replaces it, so the button is not removed during its own click.
    connect(back, &QPushButton::clicked, this, [this] { selectVersion(std::nullopt); });
    column->addWidget(back, 0, Qt::AlignLeft);
    auto *name = historyLabel(QStringLiteral("Zamko Beta"), "displayTitle");
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    auto *title = historyLabel(
        RowValues::text(release, "title"), "text", QStringLiteral("updateHistoryTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    const QString level = RowValues::text(release, "level");
    auto *fields = new QHBoxLayout;
    fields->addWidget(UpdateSections::infoField(QStringLiteral("🏷"), QStringLiteral("Version"),
        QStringLiteral("v") + RowValues::text(release, "version"), "link",
        QStringLiteral("updateHistoryVersion")));
    fields->addWidget(UpdateSections::infoField(QStringLiteral("⚑"), QStringLiteral("Level"), level,
        UpdateSections::levelTone(level), QStringLiteral("updateHistoryLevel")));
    fields->addWidget(UpdateSections::infoField(QStringLiteral("📅"), QStringLiteral("Date"),
        RowValues::text(release, "date"), "warning", QStringLiteral("updateHistoryDate")));
    column->addLayout(fields);
    // A release without an "updates" value gives an empty list and no cards. With false, only the
    // four paired types get a card, so a Security group adds none here.
    column->addWidget(UpdateSections::build(
        release.value(QStringLiteral("updates")).toList(), UpdateSections::Notes::History, false));
    return card;
}

} // namespace torvane
