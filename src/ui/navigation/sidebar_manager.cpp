/*
 * Shows a settings page for the sidebar and moves three of its switches to and from the preference
 * store. The constructor builds the controls, sets defaults and starts a load, and the content
 * stays hidden until that load ends. Saving copies the switches into a StoredSwitches before the
 * async work starts; the result handler then shows a message and emits saveFinished. Two resets go
 * through confirm: the one in the bar clears and rewrites the store before it sets the controls,
 * the one in the card sets the controls and then saves them.
 */
#include "ui/navigation/sidebar_manager.h"

#include "core/console.h"
#include "core/sidebar_preferences_helper.h"
#include "services/preferences/user_preference_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <array>

namespace torvane {

namespace {

// Carries the values between the controls and the async work, so that the work touches no widget.
// resetSidebarSettings writes a default-built one as the reset state, so these defaults must agree
// with setDefaults.
struct StoredSwitches
{
    bool searchBar = true;
    bool timeWidget = true;
    bool sectionIcons = true;
};

bool saveSwitches(const StoredSwitches &values)
{
    // Every write is attempted; one that fails makes the whole save fail.
    bool ok = UserPreferenceService::saveSearchbarPreference(values.searchBar);
    // The call stands left of the && because the other way round a false ok would skip the write.
    ok = SidebarPreferencesHelper::saveSidebarPreference(
             "sidebar", "showTimeWidget", values.timeWidget)
        && ok;
    ok = SidebarPreferencesHelper::saveSidebarPreference(
             "sidebar", "showSectionIcons", values.sectionIcons)
        && ok;
    return ok;
}

// The returned box already has its layout, through which the constructor and addSwitch append
// controls below the title.
QWidget *card(QWidget *parent, QVBoxLayout *into, const QString &title)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    auto *label = new GlyphLabel(title, box);
    label->setProperty("look", "managerCardTitle");
    column->addWidget(label);
    into->addWidget(box);
    return box;
}

} // namespace

SidebarManager::SidebarManager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("sidebarManager");
    setAutoFillBackground(true);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "sidebarManager");
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName("sidebarManagerBack");
    connect(back, &QPushButton::clicked, this, [this] {
        if (auto *navigator = Navigator::of(this))
            navigator->pop();
    });
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Sidebar Settings"), this);
    title->setProperty("look", "headline");
    titles->addWidget(title);
    titles->addWidget(new GlyphLabel(QStringLiteral("Customize your sidebar experience"), this));
    auto *reset = new QPushButton(QStringLiteral("⟲"), this);
    reset->setObjectName("sidebarManagerResetAll");
    reset->setToolTip(QStringLiteral("Reset to Defaults"));
    connect(reset, &QPushButton::clicked, this, [this] {
        confirm("Reset Sidebar Settings",
            "This will reset all sidebar preferences to default values. This action cannot be "
            "undone.",
            [this] { resetSidebarSettings(); });
    });
    auto *save = new QPushButton(QStringLiteral("💾"), this);
    save->setObjectName("sidebarManagerSave");
    save->setToolTip(QStringLiteral("Save Settings"));
    connect(save, &QPushButton::clicked, this, &SidebarManager::saveSidebarSettings);
    bar->addWidget(back);
    bar->addLayout(titles, 1);
    bar->addWidget(reset);
    bar->addWidget(save);
    column->addLayout(bar);

    m_loading = new GlyphLabel(QStringLiteral("Loading settings..."), this);
    m_loading->setObjectName("sidebarManagerLoading");
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->setMinimumHeight(400);
    column->addWidget(m_loading);

    m_content = new QWidget(this);
    // Stays hidden until the load's handler shows it, so nobody can change a switch that the load
    // would then overwrite.
    m_content->hide();
    auto *cards = new QVBoxLayout(m_content);
    cards->setSpacing(24);
    auto *display = card(m_content, cards, "Display Settings");
    m_searchBar = addSwitch(display, "switchShowSearchBar", "Show Search Bar",
        "Enable or disable the search functionality in the sidebar", true);
    m_timeWidget = addSwitch(display, "switchShowTimeWidget", "Show Time Widget",
        "Display the current time and date widget at the bottom", true);
    m_sectionIcons = addSwitch(display, "switchShowSectionIcons", "Show Section Icons",
        "Display icons next to section titles", true);
    m_compact = addSwitch(display, "switchCompactMode", "Compact Mode",
        "Reduce spacing and padding for a more compact layout", false);
    auto *behavior = card(m_content, cards, "Behavior Settings");
    m_autoExpand = addSwitch(behavior, "switchAutoExpand", "Auto-Expand Sections",
        "Automatically expand sections when navigating", false);
    m_dragReorder = addSwitch(behavior, "switchDragReorder", "Enable Drag & Reorder",
        "Allow reordering sections by dragging", true);
    auto *layoutCard = card(m_content, cards, "Layout Settings");
    layoutCard->layout()->addWidget(new GlyphLabel(QStringLiteral("Sidebar Width"), layoutCard));
    m_widthText = new GlyphLabel(layoutCard);
    m_widthText->setObjectName("sidebarWidthText");
    layoutCard->layout()->addWidget(m_widthText);
    m_width = new QSlider(Qt::Horizontal, layoutCard);
    m_width->setObjectName("sidebarWidthSlider");
    m_width->setRange(200, 400);
    m_width->setSingleStep(10);
    m_width->setPageStep(10);
    connect(m_width, &QSlider::valueChanged, this, [this](int value) {
        // Rounds to the nearest 10, with halves going up: 293 gives 200 + 98 / 10 * 10 = 290, and
        // 295 gives 300. The integer division does the cutting, and as both ends of the range are
        // multiples of 10 the result stays within 200 to 400.
        const int stepped = 200 + (value - 200 + 5) / 10 * 10;
        if (stepped != value) {
            // setValue runs this handler again with the rounded value, and that inner call writes
            // the text. Without the return, the unrounded number would be written over it.
            m_width->setValue(stepped);
            return;
        }
        m_widthText->setText(QStringLiteral("Adjust the width of the sidebar (%1px)").arg(value));
    });
    layoutCard->layout()->addWidget(m_width);
    auto *resetCard = card(m_content, cards, "Reset to Defaults");
    resetCard->layout()->addWidget(new GlyphLabel(
        QStringLiteral("This will reset all sidebar settings to their default values. "
                       "This action cannot be undone."),
        resetCard));
    auto *resetButton = new QPushButton(QStringLiteral("Reset Settings"), resetCard);
    resetButton->setObjectName("sidebarManagerResetCard");
    connect(resetButton, &QPushButton::clicked, this, [this] {
        confirm("Reset Settings",
            "Are you sure you want to reset all sidebar settings to their default values? This "
            "action cannot be undone.",
            [this] { resetToDefaults(); });
    });
    resetCard->layout()->addWidget(resetButton);
    cards->addStretch(1);
    column->addWidget(m_content, 1);
    // Defaults go in before the load so that a failed load still leaves a value in every control.
    // Both calls come last because they reach the controls made above.
    setDefaults();
    loadSidebarSettings();
}

// The card must already have a layout. Title and subtitle are two lines of the check box's own
// text, so a click on either toggles it.
QCheckBox *SidebarManager::addSwitch(
    QWidget *card, const char *name, const QString &title, const QString &subtitle, bool value)
{
    auto *box = new QCheckBox(title + "\n" + subtitle, card);
    box->setObjectName(name);
    box->setChecked(value);
    card->layout()->addWidget(box);
    return box;
}

// Changes the controls and stores nothing: resetToDefaults follows it with a save, while
// resetSidebarSettings has written the store before calling it.
void SidebarManager::setDefaults()
{
    m_searchBar->setChecked(true);
    m_timeWidget->setChecked(true);
    m_sectionIcons->setChecked(true);
    m_compact->setChecked(false);
    m_autoExpand->setChecked(false);
    m_dragReorder->setChecked(true);
    m_width->setValue(290);
    // Qt sends no valueChanged when the slider already stands at 290, so the text is written here
    // as well.
    m_widthText->setText(QStringLiteral("Adjust the width of the sidebar (290px)"));
}

void SidebarManager::loadSidebarSettings()
{
    runAsync(
        this,
        [] {
            StoredSwitches read;
            // Nothing stored reads as true, and so does a value that is not a bool, through
            // toBool's default. Only a stored false turns a switch off.
            auto value = [](const std::optional<QJsonValue> &stored) {
                return stored ? stored->toBool(true) : true;
            };
            read.searchBar
                = value(UserPreferenceService::loadSearchbarPreference(QJsonValue::Bool));
            read.timeWidget = value(SidebarPreferencesHelper::loadSidebarPreference(
                "sidebar", "showTimeWidget", QJsonValue::Bool));
            read.sectionIcons = value(SidebarPreferencesHelper::loadSidebarPreference(
                "sidebar", "showSectionIcons", QJsonValue::Bool));
            return read;
        },
        [this](const AsyncResult<StoredSwitches> &result) {
            // After an error the controls keep what setDefaults gave them. The page is shown and
            // settingsLoaded is emitted either way, so the signal does not tell success from
            // failure.
            if (result.ok()) {
                m_searchBar->setChecked(result.value().searchBar);
                m_timeWidget->setChecked(result.value().timeWidget);
                m_sectionIcons->setChecked(result.value().sectionIcons);
            } else {
                Console::print("Error loading sidebar settings: " + result.error());
            }
            m_loading->hide();
            m_content->show();
            emit settingsLoaded();
        });
}

void SidebarManager::saveSidebarSettings()
{
    // The switches are read now, so a change made while the write runs is not part of this save.
    // The compact, auto-expand and drag switches and the width are not among the values.
    const StoredSwitches values {
        m_searchBar->isChecked(), m_timeWidget->isChecked(), m_sectionIcons->isChecked()};
    runAsync(
        this, [values] { return saveSwitches(values); },
        [this](const AsyncResult<bool> &result) {
            // Two kinds of failure meet here: the work ended in an error, or it ran and a write
            // returned false. The printed line tells them apart.
            const bool ok = result.ok() && result.value();
            if (ok) {
                MessageComponent::success(
                    this, QStringLiteral("Settings saved successfully! 🎉"), 3000);
            } else {
                Console::print("Error saving sidebar settings: "
                    + (result.ok() ? QStringLiteral("the store did not write") : result.error()));
                MessageComponent::error(this, QStringLiteral("Failed to save settings"), 3000);
            }
            emit saveFinished(ok);
        });
}

void SidebarManager::resetSidebarSettings()
{
    runAsync(
        this,
        [] {
            // Clearing comes first, or it would wipe the values just written. If it fails, the &&
            // stops there and no defaults are written.
            const bool cleared = SidebarPreferencesHelper::clearAllSidebarPreferences();
            return cleared && saveSwitches({});
        },
        [this](const AsyncResult<bool> &result) {
            const bool ok = result.ok() && result.value();
            if (ok) {
                // The controls move only once the store has taken the defaults; after a failure
                // they still show what they did before.
                setDefaults();
                MessageComponent::success(
                    this, QStringLiteral("Settings saved successfully! 🎉"), 3000);
                MessageComponent::success(
                    this, QStringLiteral("Sidebar settings reset to defaults! 🔄"), 3000);
            } else {
                Console::print("Error resetting sidebar settings: "
                    + (result.ok() ? QStringLiteral("the store did not write") : result.error()));
                MessageComponent::error(this, QStringLiteral("Failed to reset settings"), 3000);
            }
            emit saveFinished(ok);
        });
}

void SidebarManager::resetToDefaults()
{
    // The controls must change first, since saveSidebarSettings reads them. Unlike
    // resetSidebarSettings, this does not clear the store, and the controls stay at the defaults
    // even if the save fails.
    setDefaults();
    saveSidebarSettings();
}

// Returns once the sheet is up, without waiting for an answer; the action runs later, and only
// from the Reset button.
void SidebarManager::confirm(
    const QString &title, const QString &text, std::function<void()> action)
{
    auto *content = new QWidget;
    content->setObjectName("sidebarResetDialog");
    auto *column = new QVBoxLayout(content);
    auto *head = new GlyphLabel("⚠ " + title, content);
    head->setProperty("look", "sheetTitle");
    column->addWidget(head);
    auto *body = new GlyphLabel(text, content);
    body->setWordWrap(true);
    column->addWidget(body);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName("resetDialogCancel");
    auto *reset = new QPushButton(QStringLiteral("Reset"), content);
    reset->setObjectName("resetDialogConfirm");
    reset->setProperty("fill", "negative");
    buttons->addWidget(cancel);
    buttons->addWidget(reset);
    column->addLayout(buttons);
    auto *sheet = BottomSheet::open(this, content, {.placement = BottomSheet::Placement::Center});
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    // The action is captured by copy, because confirm has long returned when the button is
    // clicked. The sheet is finished before the action starts, and as the connection's context
    // object it also ends the connection when it is destroyed.
    connect(reset, &QPushButton::clicked, sheet, [sheet, action] {
        sheet->finish(true);
        action();
    });
}

} // namespace torvane
