/*
 * Checks once for the newest release and shows one of three stacked pages: a waiting text, a "no
 * updates" message or a scrollable card for the release. The constructor builds all three and
 * starts checkForUpdates, whose callback stores the result in m_update and lets showUpdate pick
 * the page. The pages are chosen by index, so the order in which they are added is part of the
 * logic. From the card the user can go back, open the update sheet or reach the history through an
 * options sheet.
 */
#include "zamko_update_screen.h"

#include "core/row_values.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/update_bottom_sheet.h"
#include "ui/housekeeping/update_history_screen.h"
#include "ui/housekeeping/update_sections.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The label is made without a parent; the layout or stack it is added to takes it over. Each
// caller therefore has to place it somewhere, or it is never freed.
QLabel *centred(const QString &text, const char *look, const QString &name = {})
{
    auto *label = new GlyphLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setProperty("look", look);
    label->setObjectName(name);
    return label;
}

} // namespace

// The organization and the sidebar callback are kept as members because showOptions needs them
// again, long after the constructor has returned, to open the history screen.
ZamkoUpdateScreen::ZamkoUpdateScreen(const Row &organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_onToggleSidebar(std::move(onToggleSidebar))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("zamkoUpdateScreen"));
    setProperty("look", "page");
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The header gets the member and not the parameter, which has already been moved from at this
    // point.
    column->addWidget(new GlobalHeader(m_organization, isSidebarCollapsed, m_onToggleSidebar,
        QStringLiteral("Zamko Update"), false, this));
    // Page 0, shown while a check is running. Pages 1 (nothing to offer) and 2 (the release card)
    // follow in this order, and the numbers in checkForUpdates and showUpdate depend on it.
    m_pages->addWidget(centred(QStringLiteral("Checking for updates..."), "muted"));
    auto *none = new QWidget;
    auto *noneColumn = new QVBoxLayout(none);
    // Equal stretches above and below keep the message in the vertical middle of the page.
    noneColumn->addStretch(1);
    noneColumn->addWidget(centred(QStringLiteral("✅"), "positiveGlyph"));
    noneColumn->addWidget(centred(
        QStringLiteral("No Updates Available"), "headline", QStringLiteral("updateNoneTitle")));
    noneColumn->addWidget(centred(QStringLiteral("You are using the latest version"), "muted"));
    noneColumn->addStretch(1);
    m_pages->addWidget(none);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder follow the width of the scroll area, so that the card fills it and only
    // overflowing height has to be scrolled.
    scroll->setWidgetResizable(true);
    auto *holder = new QWidget;
    m_cardHolder = new QVBoxLayout(holder);
    m_cardHolder->setContentsMargins(24, 24, 24, 24);
    scroll->setWidget(holder);
    m_pages->addWidget(scroll);
    column->addWidget(m_pages, 1);
    // Runs last, since the check switches pages at once and its result is put into m_cardHolder.
    checkForUpdates();
}

void ZamkoUpdateScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("ZamkoUpdateScreen"), [](const DestinationArgs &args) {
            // A screen opened through the registry starts with the sidebar flag clear and a
            // callback that does nothing; of the arguments only the organization is used.
            return new ZamkoUpdateScreen(args.organization, false, [](bool) {});
        });
}

// Sets the loading flag and the waiting page before the read begins, so isLoading() is already
// true when the constructor returns.
void ZamkoUpdateScreen::checkForUpdates()
{
    m_loading = true;
    m_pages->setCurrentIndex(0);
    runAsync(
        this, [] { return SupabaseUpdateService::getLatestUpdate(); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            // The flag is cleared and the page chosen before loaded() is emitted, so a listener
            // finds the screen in its final state. The signal comes after a failed read as well as
            // a successful one.
            m_loading = false;
            if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Failed to check for updates: ") + result.error());
            m_update = result.ok() ? result.value() : std::nullopt;
            showUpdate();
            emit loaded();
        });
}

// Turns m_update into a page. The optional is tested first because the card is built from its
// dereferenced value.
void ZamkoUpdateScreen::showUpdate()
{
    if (!m_update) {
        m_pages->setCurrentIndex(1);
        return;
    }
    // The card and its stretch are added anew on each call, so what the layout held before has to
    // go first or the cards would pile up.
    clearLayout(m_cardHolder);
    m_cardHolder->addWidget(buildCard(*m_update));
    // Takes up the spare height, so a short card stays at the top and is not stretched over the
    // page.
    m_cardHolder->addStretch(1);
    m_pages->setCurrentIndex(2);
}

// Builds the whole card from one manifest row and returns it without a parent; showUpdate hands it
// to the layout. Fields missing from the row convert to empty text, so a version that is absent is
// shown as a bare "v".
QWidget *ZamkoUpdateScreen::buildCard(const Row &update)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("updateCard"));
    card->setProperty("look", "plainCard");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 16, 24, 24);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    auto *more = new QPushButton(QStringLiteral("⋮"), card);
    more->setObjectName(QStringLiteral("updateMoreButton"));
    more->setFlat(true);
    connect(more, &QPushButton::clicked, this, &ZamkoUpdateScreen::showOptions);
    top->addWidget(more);
    column->addLayout(top);
    column->addWidget(centred(RowValues::filledText(update, "softwareName", "Zamko Beta"),
        "displayTitle", QStringLiteral("updateSoftwareName")));
    column->addWidget(centred(RowValues::filledText(update, "title", "Update Available"),
        "bodyText", QStringLiteral("updateTitle")));
    auto *fields = new QHBoxLayout;
    // Read once because it serves twice, as the text of the field and as the key that selects its
    // tone.
    const QString level = update.value(QStringLiteral("level")).toString();
    fields->addWidget(UpdateSections::infoField(QStringLiteral("🏷"), QStringLiteral("Version"),
        QStringLiteral("v") + update.value(QStringLiteral("version")).toString(), "link",
        QStringLiteral("updateVersion")));
    fields->addWidget(UpdateSections::infoField(QStringLiteral("⚑"), QStringLiteral("Level"), level,
        UpdateSections::levelTone(level), QStringLiteral("updateLevel")));
    fields->addWidget(UpdateSections::infoField(QStringLiteral("⇩"), QStringLiteral("Size"),
        update.value(QStringLiteral("size")).toString(), "warning", QStringLiteral("updateSize")));
    fields->addWidget(UpdateSections::infoField(QStringLiteral("🖥"), QStringLiteral("Platform"),
        update.value(QStringLiteral("platform")).toString(), "brand",
        QStringLiteral("updatePlatform")));
    column->addLayout(fields);
    // Split lets a "title: description" line open to its own description, and the final true also
    // shows groups beyond the four paired words.
    column->addWidget(UpdateSections::build(
        update.value(QStringLiteral("updates")).toList(), UpdateSections::Notes::Split, true));
    auto *buttons = new QHBoxLayout;
    auto *later = new QPushButton(QStringLiteral("Later"), card);
    later->setObjectName(QStringLiteral("updateScreenLater"));
    later->setMinimumHeight(44);
    // The navigator is looked up at the click, when the screen has its place in the window. If
    // there is none, or nothing lies beneath this screen, the button does nothing.
    connect(later, &QPushButton::clicked, this, [this] {
        if (auto *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    auto *now = new QPushButton(QStringLiteral("Update Now"), card);
    now->setObjectName(QStringLiteral("updateScreenNow"));
    now->setMinimumHeight(44);
    now->setProperty("look", "primary");
    now->setProperty("tone", "link");
    // The package is fetched and checked by the updater, never handed to a browser to run.
    connect(now, &QPushButton::clicked, this, [this, update] {
        // The handler holds its own copy of the row, since the parameter is a reference that may
        // not outlive the card. The sheet thus offers the release this card shows, even if
        // m_update changes later.
        showUpdateBottomSheet(
            this, update, RowValues::filledText(update, "softwareName", "Zamko Beta"));
    });
    buttons->addWidget(later, 1);
    buttons->addWidget(now, 1);
    column->addLayout(buttons);
    return card;
}

// Opens a small sheet with the history entry as its one choice.
void ZamkoUpdateScreen::showOptions()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    auto *history = new QPushButton(QStringLiteral("🕘  Update History"), content);
    history->setObjectName(QStringLiteral("updateHistoryEntry"));
    history->setFlat(true);
    column->addWidget(history);
    // The sheet has to be opened before the click is connected, because the handler captures the
    // pointer to it. Without a sheet there is nothing to connect.
    auto *sheet = BottomSheet::open(this, content);
    if (!sheet)
        return;
    connect(history, &QPushButton::clicked, this, [this, sheet] {
        // The sheet is finished with an empty answer before the history screen is pushed, so that
        // it does not stay open over the new screen.
        sheet->finish({});
        if (auto *navigator = Navigator::of(this))
            navigator->push(new UpdateHistoryScreen(m_organization, false, m_onToggleSidebar));
    });
}

} // namespace torvane
