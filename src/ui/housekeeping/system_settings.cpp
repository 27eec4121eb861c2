/*
 * Shows the system preferences as switches and a slider, and writes them back when they change.
 * The constructor shows a busy bar and starts loadSettings; when the result arrives, it goes into
 * m_preferences, and only then are the controls built from it. Each control changes m_preferences
 * first and then calls saveSettings, which writes a copy of the whole set, hands it to the root
 * window and reports the outcome. m_loading keeps the title bar's save button idle until the
 * values are there.
 */
#include "ui/housekeeping/system_settings.h"

#include "ui/foundation/back_button.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/shell/torvane.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Seconds between two slider positions. It is both the key and page step and the unit to which the
// timeout is rounded.
constexpr int kTimeoutStep = 10;

// Builds a title over a subtitle. A caller that has to change the subtitle later passes
// `subtitleLabel` to get the label back; with null the text stays as given.
QWidget *rowText(const QString &title, const QString &subtitle, QLabel **subtitleLabel = nullptr)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(TextLook::label(title, TypeScale::Size::Body));
    QLabel *second = TextLook::label(subtitle, TypeScale::Size::Small, "muted");
    column->addWidget(second);
    if (subtitleLabel)
        *subtitleLabel = second;
    return box;
}

// The rows must be new widgets without another place in a layout: adding them to the card's column
// makes the card their parent, so they are deleted with it.
QFrame *sectionCard(const QString &heading, const QList<QWidget *> &rows)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("systemSettingsCard"));
    card->setProperty("look", "settingsCard");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(TextLook::label(heading, TypeScale::Size::Title, "text", true));
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("look", "rule");
    column->addWidget(divider);
    for (QWidget *row : rows)
        column->addWidget(row);
    return card;
}

} // namespace

// Used both for the permanent note under the switch and for the message after it is changed, so
// the two cannot drift apart.
const QString SystemSettings::autoSaveNoEffectText
    = QStringLiteral("Auto Save has no effect yet: nothing in the application saves on its own.");

SystemSettings::SystemSettings(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("systemSettings"));
    // A subclass of QWidget does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleBar());

    m_pages = new QStackedWidget(this);
    auto *loading = new QWidget(m_pages);
    auto *center = new QVBoxLayout(loading);
    auto *spinner = new QProgressBar(loading);
    spinner->setObjectName(QStringLiteral("systemSettingsLoading"));
    // An equal minimum and maximum of 0 turns the bar into a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(200);
    center->addWidget(spinner, 0, Qt::AlignCenter);
    m_pages->addWidget(loading);
    column->addWidget(m_pages, 1);
    // Comes last because the handler of the result adds the settings page to m_pages.
    loadSettings();
}

void SystemSettings::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("SystemSettings"),
        [](const DestinationArgs &) { return new SystemSettings; });
}

QWidget *SystemSettings::buildTitleBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("systemSettingsTitleBar"));
    bar->setFixedHeight(56);
    bar->setProperty("look", "titleBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(backButton(this, QStringLiteral("systemSettingsBack")));
    row->addWidget(TextLook::label(QStringLiteral("System Settings"), TypeScale::Size::Headline,
        "onFill", false, QStringLiteral("systemSettingsTitle")));
    row->addStretch(1);
    auto *save = new QToolButton(bar);
    save->setObjectName(QStringLiteral("systemSettingsSave"));
    save->setText(QStringLiteral("💾"));
    save->setToolTip(QStringLiteral("Save Settings"));
    save->setAccessibleName(save->toolTip());
    // Saving before the values are loaded would write the defaults over the stored ones.
    connect(save, &QToolButton::clicked, this, [this] {
        if (!m_loading)
            saveSettings();
    });
    row->addWidget(save);
    return bar;
}

// A failed load gives default preferences, and the page opens with those. The order in the handler
// matters: the controls read m_preferences while they are being built, so the values must be in
// place before showSettings.
void SystemSettings::loadSettings()
{
    runAsync(
        this, [] { return SystemPreferences::load(); },
        [this](const AsyncResult<SystemPreferences> &result) {
            m_preferences = result.valueOr(SystemPreferences {});
            m_loading = false;
            showSettings();
        });
}

// Adds the settings as a second page next to the busy bar and switches to it. It runs once, after
// the load; another call would add a further page and overwrite the slider and label pointers.
void SystemSettings::showSettings()
{
    auto *scroll = new QScrollArea(m_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildSettings());
    m_pages->addWidget(scroll);
    m_pages->setCurrentWidget(scroll);
}

QWidget *SystemSettings::buildSettings()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("systemSettingsContent"));
    content->setProperty("look", "page");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(sectionCard(QStringLiteral("Idle Screen"),
        {switchRow(QStringLiteral("Enable Idle Screen"),
             QStringLiteral("Show overlay when inactive"), &SystemPreferences::enableIdleScreen,
             QStringLiteral("enableIdleScreenSwitch")),
            timeoutRow()}));
    column->addWidget(sectionCard(QStringLiteral("General"),
        {switchRow(QStringLiteral("Keyboard Shortcuts"),
             QStringLiteral("Enable keyboard shortcuts"),
             &SystemPreferences::enableKeyboardShortcuts,
             QStringLiteral("keyboardShortcutsSwitch")),
            switchRow(QStringLiteral("Auto Save"), QStringLiteral("Automatically save changes"),
                &SystemPreferences::autoSave, QStringLiteral("autoSaveSwitch")),
            TextLook::label(autoSaveNoEffectText, TypeScale::Size::Small, "warning", false,
                QStringLiteral("autoSaveNoEffect"))}));
    column->addStretch(1);
    return content;
}

// One function serves each of the switches: `value` is a pointer to the preference's member,
// through which the row reads the starting state and writes the new one.
QWidget *SystemSettings::switchRow(const QString &title, const QString &subtitle,
    bool SystemPreferences::*value, const QString &objectName)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->addWidget(rowText(title, subtitle), 1);
    auto *toggle = new QCheckBox(row);
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(title);
    // Set before the connection is made, so showing the stored state does not count as a change
    // and trigger a save.
    toggle->setChecked(m_preferences.*value);
    connect(toggle, &QCheckBox::toggled, this, [this, value](bool checked) {
        m_preferences.*value = checked;
        // Comparing the member pointers tells whether this is the Auto Save switch, which gets its
        // own message after saving.
        saveSettings(value == &SystemPreferences::autoSave);
    });
    line->addWidget(toggle);
    return row;
}

// Sets m_slider, m_timeoutSubtitle and m_timeoutValue. showTimeout writes to both labels, so it
// can only be called once they exist.
QWidget *SystemSettings::timeoutRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->addWidget(rowText(QStringLiteral("Idle Timeout"), QString(), &m_timeoutSubtitle), 1);
    m_timeoutSubtitle->setObjectName(QStringLiteral("idleTimeoutSubtitle"));
    m_slider = new QSlider(Qt::Horizontal, row);
    m_slider->setObjectName(QStringLiteral("idleTimeoutSlider"));
    m_slider->setAccessibleName(QStringLiteral("Idle Timeout"));
    m_slider->setFixedWidth(200);
    // The range comes before the value, because a slider clamps its value to the range it has at
    // that moment. Both ends should be multiples of kTimeoutStep: rounding could otherwise leave
    // the range, and the clamped value would never pass the check in the handler below.
    m_slider->setRange(SystemPreferences::kMinIdleTimeout, SystemPreferences::kMaxIdleTimeout);
    m_slider->setSingleStep(kTimeoutStep);
    m_slider->setPageStep(kTimeoutStep);
    m_slider->setValue(m_preferences.idleTimeout);
    line->addWidget(m_slider);
    m_timeoutValue = TextLook::label(
        QString(), TypeScale::Size::Small, "indigo", false, QStringLiteral("idleTimeoutValue"));
    m_timeoutValue->setMinimumWidth(56);
    line->addWidget(m_timeoutValue);
    showTimeout(m_preferences.idleTimeout);
    connect(m_slider, &QSlider::valueChanged, this, [this](int seconds) {
        // The slider moves in whole steps of 10 s, like its marks.
        const int stepped = (seconds + kTimeoutStep / 2) / kTimeoutStep * kTimeoutStep;
        if (stepped != seconds) {
            // Setting the rounded value emits valueChanged again, and that nested call stores and
            // shows it. Returning here keeps the outer call from doing the same work with the
            // unrounded value.
            m_slider->setValue(stepped);
            return;
        }
        m_preferences.idleTimeout = stepped;
        showTimeout(stepped);
        // A drag saves when it is let go; a key press or a click on the track is a whole change.
        if (!m_slider->isSliderDown())
            saveSettings();
    });
    // Saves once at the end of a drag, after the handler above has stored the steps passed on the
    // way.
    connect(m_slider, &QSlider::sliderReleased, this, [this] { saveSettings(); });
    return row;
}

void SystemSettings::showTimeout(int seconds)
{
    m_timeoutSubtitle->setText(QStringLiteral("%1 seconds").arg(seconds));
    m_timeoutValue->setText(QStringLiteral("%1 sec").arg(seconds));
}

// Writes m_preferences in the background and reports back. On success the root window gets the
// values, a message appears and saved is emitted; on failure there is only the error message, and
// the controls keep what the user chose.
void SystemSettings::saveSettings(bool autoSaveChanged)
{
    // The copy fixes what is saved: a control changed while the write is running alters
    // m_preferences but not this set, and the same set is applied to the root window afterwards.
    const SystemPreferences values = m_preferences;
    runAsync(
        this, [values] { return values.save(); },
        [this, values, autoSaveChanged](const AsyncResult<bool> &result) {
            // A call that failed and a save that returned false are treated alike.
            if (!result.valueOr(false))
                return void(
                    MessageComponent::error(this, QStringLiteral("Settings could not be saved")));
            // The cast gives null when the page stands in some other window, and then there is
            // nothing to apply the values to.
            if (auto *root = qobject_cast<Torvane *>(window()))
                root->applySystemPreferences(values);
            // The switch is stored like the others, but a plain success message would suggest that
            // it does something.
            if (autoSaveChanged)
                MessageComponent::warning(this, autoSaveNoEffectText);
            else
                MessageComponent::success(this, QStringLiteral("Settings saved successfully"));
            emit saved();
        });
}

} // namespace torvane
