/*
 * Builds the window's own title bar as one row of widgets and lets it stand in for the system's: a
 * left press starts a system move, and a double click or the buttons minimise, maximise and close
 * the top-level window. The child widgets receive a function that reports the dark look, so they
 * ask for it while painting, and a theme change needs no more than the repaint in rebuildLook().
 * The load and time displays renew their own one-shot timers on the shared clock. Resetting runs
 * from a confirmation sheet, whose text lists what exists at that moment, to
 * hardResetPreferences(), which deletes the preference files first and the sign-in profiles after
 * them.
 */
#include "window_title_bar.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/type_scale.h"

#include "core/app_paths.h"
#include "core/console.h"
#include "core/process_cpu_meter.h"
#include "core/theme_state.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

namespace torvane {

namespace {

using DarkFlag = std::function<bool()>;
using TitleRole = AppTheme::Role;

// The alphas make the icons about 70 % white on the dark look and 54 % black on the light one, so
// the bar's background shows through a little.
QColor iconColor(bool dark)
{
    return dark ? QColor(255, 255, 255, 179) : QColor(0, 0, 0, 138);
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// One 46 × 32 button of the bar: an icon that grows a little and a background in its hover colour.
class TitleButton : public QAbstractButton
{
public:
    // The icon is passed as a function and asked for at each paint, because the theme button's
    // icon depends on the current look. Without focus, a click on a button leaves the keyboard
    // where it was, for example in the search field.
    TitleButton(const QString &name, std::function<LineIcon::Kind()> kind, QColor hover,
        DarkFlag dark, bool solidHover, QWidget *parent)
        : QAbstractButton(parent)
        , m_kind(std::move(kind))
        , m_hover(hover)
        , m_dark(std::move(dark))
        , m_solidHover(solidHover)
    {
        setObjectName(name);
        setFixedSize(46, WindowTitleBar::kHeight);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool hovered = underMouse();
        if (hovered)
            painter.fillRect(rect(), m_hover);
        // Growing by a tenth stays centred because the offset is taken from the same size: in a 46
        // px wide button the icon's left edge goes from 15 to 14.2.
        const qreal size = hovered ? 17.6 : 16;
        // With a solid hover colour the usual translucent icon would be hard to see, so it turns
        // white.
        const QColor color = hovered && m_solidHover ? QColor(Qt::white) : iconColor(m_dark());
        LineIcon::paint(painter, m_kind(),
            QRectF((width() - size) / 2, (height() - size) / 2, size, size), color);
    }
    // The look depends on underMouse(), so entering and leaving each ask for a repaint.
    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

private:
    std::function<LineIcon::Kind()> m_kind;
    QColor m_hover;
    DarkFlag m_dark;
    bool m_solidHover;
};

// How much of the machine's processor time Torvane itself uses, measured every 2 s: a dot in the
// band's colour and a whole percentage. Until the first measurement it shows nothing.
class PerformanceWidget : public QWidget
{
public:
    PerformanceWidget(Clock *clock, DarkFlag dark, QWidget *parent)
        : QWidget(parent)
        , m_clock(clock)
        , m_dark(std::move(dark))
    {
        setObjectName(QStringLiteral("performanceIndicator"));
        setFixedSize(44, WindowTitleBar::kHeight);
        setToolTip(QStringLiteral("Processor time used by Torvane"));
        schedule();
    }
    // Empty until a sample has succeeded, in step with paintEvent(), which draws nothing for the
    // same time.
    QString text() const { return m_value ? WindowTitleBar::performanceText(*m_value) : QString(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_value)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor dot = WindowTitleBar::performanceColor(*m_value);
        painter.setPen(Qt::NoPen);
        // The half-transparent disc of radius 5 forms a halo around the solid one of radius 3.
        // Together they take up x 0 to 10, and the text starts at 14.
        painter.setBrush(withAlpha(dot, 0.5));
        painter.drawEllipse(QPointF(5, height() / 2.0), 5, 5);
        painter.setBrush(dot);
        painter.drawEllipse(QPointF(5, height() / 2.0), 3, 3);
        QFont font = painter.font();
        font.setPixelSize(TypeScale::pixels(TypeScale::Size::Tiny));
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.setPen(iconColor(m_dark()));
        painter.drawText(rect().adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    // Each run books the next, so the 2000 ms count from the end of one measurement to the next
    // one.
    void schedule()
    {
        m_clock->after(2000, this, [this] {
            // The meter may have no result; the last known value then stays on display instead of
            // being cleared.
            if (const auto load = m_meter.sample())
                m_value = *load;
            update();
            schedule();
        });
    }

    Clock *m_clock;
    DarkFlag m_dark;
    ProcessCpuMeter m_meter;
    std::optional<qreal> m_value;
};

// Hours and minutes; nothing at all before its first tick.
class ClockWidget : public QLabel
{
public:
    ClockWidget(Clock *clock, DarkFlag dark, QWidget *parent)
        : QLabel(parent)
        , m_clock(clock)
        , m_dark(std::move(dark))
    {
        setObjectName(QStringLiteral("titleBarClock"));
        QFont f = font();
        f.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
        f.setWeight(QFont::Medium);
        setFont(f);
        setProperty("look", "titleBarMuted");
        // A hidden widget takes no room in the layout, so the title has that width until the first
        // tick shows the time.
        hide();
        schedule();
    }

private:
    // Ticks each second although only minutes are shown, so a new minute appears within about a
    // second wherever in the minute the program was started.
    void schedule()
    {
        m_clock->after(1000, this, [this] {
            setText(WindowTitleBar::clockText(m_clock->now()));
            show();
            schedule();
        });
    }

    Clock *m_clock;
    DarkFlag m_dark;
};

// The folding search box: 46 px with its icon, 150 px with a field when open. The text stays.
class SearchWidget : public QWidget
{
public:
    SearchWidget(DarkFlag dark, QWidget *parent)
        : QWidget(parent)
        , m_dark(std::move(dark))
    {
        setObjectName(QStringLiteral("titleBarSearch"));
        setFixedSize(46, WindowTitleBar::kHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 4, 6, 4);
        m_open = new TitleButton(
            QStringLiteral("searchButton"), [] { return LineIcon::Kind::Search; }, Qt::transparent,
            m_dark, false, this);
        // Replaces the 46 px size set by the TitleButton constructor. The folded box is 46 px wide
        // with margins of 6 on both sides, which leaves exactly 34.
        m_open->setFixedSize(34, 24);
        m_box = new QWidget(this);
        m_box->setObjectName(QStringLiteral("searchBox"));
        m_box->setAttribute(Qt::WA_StyledBackground);
        auto *boxRow = new QHBoxLayout(m_box);
        boxRow->setContentsMargins(10, 0, 4, 0);
        m_field = new QLineEdit(m_box);
        m_field->setObjectName(QStringLiteral("searchField"));
        m_field->setPlaceholderText(QStringLiteral("Search..."));
        m_field->setFrame(false);
        QFont f = m_field->font();
        f.setPixelSize(TypeScale::pixels(TypeScale::Size::Caption));
        m_field->setFont(f);
        auto *close = new TitleButton(
            QStringLiteral("searchClose"), [] { return LineIcon::Kind::Close; }, Qt::transparent,
            m_dark, false, m_box);
        close->setFixedSize(18, 18);
        boxRow->addWidget(m_field, 1);
        boxRow->addWidget(close);
        row->addWidget(m_open);
        row->addWidget(m_box);
        m_box->hide();
        connect(m_open, &QAbstractButton::clicked, this, [this] { setExpanded(true); });
        connect(close, &QAbstractButton::clicked, this, [this] { setExpanded(false); });
        m_box->setProperty("look", "titleSearchBox");
    }

    // Swaps the icon for the box and changes the fixed width. The difference of 104 px is taken
    // from or given back to the title, the one stretching item in the bar's row. The field is
    // merely hidden, so nothing here touches its text.
    void setExpanded(bool expanded)
    {
        setFixedWidth(expanded ? 150 : 46);
        m_open->setVisible(!expanded);
        m_box->setVisible(expanded);
        if (expanded)
            m_field->setFocus();
    }

private:
    DarkFlag m_dark;
    TitleButton *m_open;
    QWidget *m_box;
    QLineEdit *m_field;
};

// Shared by resetSummary() and deleteAllDatabaseFiles(), so that the files named in the question
// are the ones then removed. A name added here takes part in both.
const QStringList kPreferenceFiles
    = {QStringLiteral("zamko_preferences.db"), QStringLiteral("zamko_sidebar_preferences.db")};

// Falls back to a folder beside the executable when the system reports no documents location. It
// computes a path and creates nothing.
QString databaseFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        return QDir(documents).filePath(QStringLiteral("ZamkoRedodivu"));
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

// Adding the buttons to the layout makes them children of the row, whatever parent they had
// before. Equal stretch factors give them the same width.
QWidget *sheetButtonsRow(QWidget *parent, QPushButton *left, QPushButton *right)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

} // namespace

// Without a theme state the bar stays in the light look, since isDark() then returns false and
// neither the toggle nor the change signal has anything to act on.
WindowTitleBar::WindowTitleBar(
    const QString &title, ThemeState *theme, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_theme(theme ? theme : AppState::theme())
    , m_clock(Clock::orSystem(clock))
    , m_titleLabel(new GlyphLabel(this))
{
    setObjectName(QStringLiteral("windowTitleBar"));
    setFixedHeight(kHeight);
    // Captures the bar itself, which is sound because the widgets that keep a copy are its
    // children and do not outlive it.
    const DarkFlag dark = [this] { return isDark(); };

    auto *row = new QHBoxLayout(this);
    // No margin on the right, top or bottom, so the close button reaches into the window's corner.
    row->setContentsMargins(12, 0, 0, 0);
    row->setSpacing(0);

    auto *wallet = new GlyphLabel(this);
    RoleIcon::show(wallet, LineIcon::icon(LineIcon::Kind::Wallet, TitleRole::Accent), 16);
    row->addWidget(wallet);
    row->addSpacing(8);
    m_titleLabel->setObjectName(QStringLiteral("titleBarText"));
    m_titleLabel->setProperty("look", "text");
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(TypeScale::pixels(TypeScale::Size::Small));
    titleFont.setWeight(QFont::Medium);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setText(title);
    m_titleLabel->setMinimumWidth(40);
    // Ignoring the size hint keeps a long title from forcing a wide window: the label takes the
    // space that is left, down to its minimum of 40 px.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_titleLabel, 1);

    auto *performance = new PerformanceWidget(m_clock, dark, this);
    auto *clockLabel = new ClockWidget(m_clock, dark, this);
    auto *search = new SearchWidget(dark, this);
    row->addWidget(performance);
    row->addSpacing(8);
    row->addWidget(clockLabel);
    row->addSpacing(8);
    row->addWidget(search);

    // Wraps a constant icon in the function type TitleButton expects; the theme button passes a
    // function of its own instead.
    const auto fixed = [](LineIcon::Kind kind) { return [kind] { return kind; }; };
    // The hovers are tints of the fills, the same in either look.
    const QColor grey = withAlpha(AppTheme::color(TitleRole::MutedText, false), 0.1);
    const QColor red = AppTheme::color(TitleRole::NegativeFill, false);
    auto *bell = new TitleButton(QStringLiteral("notificationsButton"), fixed(LineIcon::Kind::Bell),
        withAlpha(AppTheme::color(TitleRole::WarningFill, false), 0.1), dark, false, this);
    auto *gear = new TitleButton(
        QStringLiteral("settingsButton"), fixed(LineIcon::Kind::Gear), grey, dark, false, this);
    auto *reset = new TitleButton(QStringLiteral("resetButton"), fixed(LineIcon::Kind::Reset),
        withAlpha(red, 0.1), dark, false, this);
    auto *themeButton = new TitleButton(
        QStringLiteral("themeButton"),
        [this] { return isDark() ? LineIcon::Kind::Sun : LineIcon::Kind::Moon; },
        withAlpha(AppTheme::color(TitleRole::Accent, false), 0.1), dark, false, this);
    auto *minimise = new TitleButton(
        QStringLiteral("minimiseButton"), fixed(LineIcon::Kind::Minimise), grey, dark, false, this);
    auto *maximise = new TitleButton(
        QStringLiteral("maximiseButton"), fixed(LineIcon::Kind::Maximise), grey, dark, false, this);
    // The one button with a solid hover, hence the untinted red and the true that turns its icon
    // white.
    auto *close = new TitleButton(
        QStringLiteral("closeButton"), fixed(LineIcon::Kind::Close), red, dark, true, this);
    bell->setToolTip(QStringLiteral("Notifications"));
    gear->setToolTip(QStringLiteral("Settings"));
    reset->setToolTip(QStringLiteral("Reset All Preferences"));
    for (QWidget *button :
        {static_cast<QWidget *>(bell), static_cast<QWidget *>(gear), static_cast<QWidget *>(reset),
            static_cast<QWidget *>(themeButton), static_cast<QWidget *>(minimise),
            static_cast<QWidget *>(maximise), static_cast<QWidget *>(close)})
        row->addWidget(button);

    connect(reset, &QAbstractButton::clicked, this, [this] { showResetPreferencesDialog(); });
    connect(themeButton, &QAbstractButton::clicked, this, [this] {
        if (m_theme)
            m_theme->toggleTheme();
    });
    // window() is looked up at the click, so the buttons act on whichever top-level window holds
    // the bar then.
    connect(minimise, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximise, &QAbstractButton::clicked, this, [this] { toggleMaximised(); });
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });

    if (m_theme)
        connect(m_theme, &ThemeState::changed, this, [this] { rebuildLook(); });
    rebuildLook();
}

bool WindowTitleBar::isDark() const
{
    return m_theme && m_theme->mode() == ThemeMode::Dark;
}

// Cuts the fraction off instead of rounding: 0.456 becomes 45.6 and is shown as 45%.
QString WindowTitleBar::performanceText(qreal value)
{
    return QString::number(int(value * 100)) + QStringLiteral("%");
}

// The limits belong to the higher band: 0.3 already takes the warning colour and 0.7 the negative
// one. The colours come from the light palette in both looks.
QColor WindowTitleBar::performanceColor(qreal value)
{
    if (value < 0.3)
        return AppTheme::color(TitleRole::SuccessFill, false);
    if (value < 0.7)
        return AppTheme::color(TitleRole::WarningFill, false);
    return AppTheme::color(TitleRole::NegativeFill, false);
}

QString WindowTitleBar::clockText(const QDateTime &moment)
{
    return moment.time().toString(QStringLiteral("HH:mm"));
}

void WindowTitleBar::toggleMaximised()
{
    QWidget *w = window();
    if (w->isMaximized())
        w->showNormal();
    else
        w->showMaximized();
}

// The search is recursive, so buttons nested in the search box are repainted too. They read the
// look while painting, and an update of each makes them read it again.
void WindowTitleBar::rebuildLook()
{
    update();
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
}

void WindowTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dark = isDark();
    painter.fillRect(rect(), AppTheme::color(TitleRole::TitleBar, dark));
    painter.setPen(QPen(dark ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 31), 0.5));
    // A 0.5 px pen centred 0.25 px above the bottom edge fills exactly the last half pixel, so the
    // line is not cut off by the widget's border.
    painter.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
}

// Presses on buttons are accepted by them and do not come here, so dragging starts from the
// remaining area. The move is handed to the window system; a window without a native handle yet
// has nothing to move.
void WindowTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (QWindow *handle = window()->windowHandle())
            handle->startSystemMove();
    }
    QWidget::mousePressEvent(event);
}

// The base class is not called, because its default treats a double click as another press, which
// would start a system move right after the window changed size.
void WindowTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        toggleMaximised();
}

// Builds the question, then leaves the outcome to the sheet: the buttons finish it with false or
// true, and the finished signal brings that value back here. Nothing is deleted before a true
// answer.
void WindowTitleBar::showResetPreferencesDialog()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("resetPreferencesDialog"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    auto *titleRow = new QHBoxLayout;
    auto *warning = new GlyphLabel(content);
    RoleIcon::show(warning, LineIcon::icon(LineIcon::Kind::Warning, TitleRole::WarningFill), 22);
    auto *title = new GlyphLabel(QStringLiteral("Reset All Preferences"), content);
    QFont titleFont = title->font();
    titleFont.setPixelSize(TypeScale::pixels(TypeScale::Size::Title));
    titleFont.setBold(true);
    title->setFont(titleFont);
    titleRow->addWidget(warning);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    // The summary is taken once, when the dialog is built; later changes to profiles or files do
    // not alter the text.
    auto *body = new GlyphLabel(resetSummary(), content);
    body->setObjectName(QStringLiteral("resetBody"));
    body->setWordWrap(true);
    body->setMinimumWidth(360);
    column->addWidget(body);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName(QStringLiteral("resetCancel"));
    auto *confirm = new QPushButton(QStringLiteral("Reset All"), content);
    confirm->setObjectName(QStringLiteral("resetConfirm"));
    confirm->setProperty("look", "titleResetConfirm");
    column->addWidget(sheetButtonsRow(content, cancel, confirm));
    title->setProperty("look", "text");
    body->setProperty("look", "text");

    BottomSheet *sheet = BottomSheet::open(this, content,
        {.dismissible = false,
            .placement = BottomSheet::Placement::Center,
            .background = TitleRole::TitleBar,
            .cornerRadius = 16});
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    connect(confirm, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
        if (answer.toBool())
            hardResetPreferences();
    });
}

// Builds one bullet for all profiles together and one for each preference file found on disk. With
// a single profile the plural s is left out, so it reads "1 saved sign-in profile"; with two it
// reads "2 saved sign-in profiles", followed by both emails.
QString WindowTitleBar::resetSummary()
{
    QStringList gone;
    const QList<UserProfile> profiles = AppState::multiUser()->profiles();
    if (!profiles.isEmpty()) {
        QStringList emails;
        for (const UserProfile &profile : profiles)
            emails << profile.email;
        gone << QStringLiteral("• %1 saved sign-in profile%2 on this computer (%3)")
                    .arg(profiles.size())
                    .arg(profiles.size() == 1 ? "" : "s")
                    .arg(emails.join(QStringLiteral(", ")));
    }
    const QDir folder(databaseFolder());
    for (const QString &name : kPreferenceFiles)
        if (QFile::exists(folder.filePath(name)))
            gone << QStringLiteral("• the file %1")
                        .arg(QDir::toNativeSeparators(folder.filePath(name)));
    // Keeps the sentence complete when there is nothing to remove; the dialog can still be
    // confirmed, and both deletion steps then find nothing to do.
    if (gone.isEmpty())
        gone << QStringLiteral(
            "• nothing: there are no saved sign-in profiles or preference files");
    return QStringLiteral("This will permanently delete:\n") + gone.join('\n')
        + QStringLiteral("\n\nYour organizations and their data, the theme, the sidebar layout and "
                         "the current sign-in are kept. This action cannot be undone.\n\nAre "
                         "you sure you want to continue?");
}

void WindowTitleBar::hardResetPreferences()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("resetProgress"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(24, 20, 24, 20);
    auto *text = new GlyphLabel(QStringLiteral("Resetting preferences..."), content);
    text->setProperty("look", "text");
    row->addWidget(text);
    BottomSheet *progress = BottomSheet::open(this, content,
        {.dismissible = false,
            .placement = BottomSheet::Placement::Center,
            .background = TitleRole::TitleBar,
            .cornerRadius = 16});
    // The progress sheet comes before any deletion, so if it cannot be opened nothing has been
    // changed.
    if (!progress)
        return;
    // An exception from either step skips what follows it and ends in the catch. Both paths finish
    // the progress sheet, which has no button to close it, before they show their message.
    try {
        deleteAllDatabaseFiles();
        resetMultiUserState();
        progress->finish(true);
        MessageComponent::success(
            this, QStringLiteral("✅ All preferences reset successfully"), 3000);
    } catch (const std::exception &error) {
        progress->finish(false);
        MessageComponent::error(
            this, QStringLiteral("❌ Error resetting preferences: ") + error.what(), 5000);
    }
}

// Touches just the listed names and leaves the folder and its other contents alone. A missing file
// is skipped, so running the reset again is no error.
void WindowTitleBar::deleteAllDatabaseFiles()
{
    const QDir folder(databaseFolder());
    for (const QString &name : kPreferenceFiles) {
        const QString path = folder.filePath(name);
        if (!QFile::exists(path))
            continue;
        if (QFile::remove(path))
            Console::print(QStringLiteral("🗑️ Deleted database: ") + name);
        else
            Console::failure(
                QStringLiteral("Cannot delete %1: %2").arg(name, QFile(path).errorString()));
    }
    Console::done(QStringLiteral("All preference databases reset"));
}

void WindowTitleBar::resetMultiUserState()
{
    MultiUserState *users = AppState::multiUser();
    // The list is copied because removeProfile() changes the stored one, which must not happen to
    // a list while it is being walked.
    const QList<UserProfile> copy = users->profiles();
    for (const UserProfile &profile : copy)
        users->removeProfile(profile.userId);
    Console::done(QStringLiteral("Multi-user state reset successfully"));
}

} // namespace torvane
