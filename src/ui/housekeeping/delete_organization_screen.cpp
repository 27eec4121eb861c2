/*
 * Walks the user through deleting the open organization as a row of pages in one stacked widget:
 * warning, backup choice, counts, two passwords, confirmation and outcome. goTo() moves between
 * them, with m_step as both the Step value and the page index, so the pages must be added in enum
 * order. The choices and passwords stay in members and fields until deleteOrganization() gathers
 * them into one request, which runs through runAsync(). showOutcome() then settles the outcome
 * page, and leave() is the screen's way out, which refuses while m_deleting is set.
 */
#include "ui/housekeeping/delete_organization_screen.h"

#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/text_look.h"
#include "ui/housekeeping/deletion_card.h"
#include "ui/navigation/destination_registry.h"
#include "ui/signin/select_organization_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Look = DeletionCard::Look;

// The values are page indexes in m_pages and bar indexes in m_bars, so a new step needs its page
// added at the same place in the constructor and kSteps raised with it.
enum Step { Warning, Backup, Overview, OrganizationPassword, OwnerPassword, Confirmation, Outcome };

// `label` is shown to the user, while `key` is looked up in the overview row and also ends the
// object name of the value label.
struct OverviewLine
{
    const char *label;
    const char *key;
};

const OverviewLine kOverviewLines[]
    = {{"Accounts", "accounts"}, {"Vouchers", "vouchers"}, {"Sales", "sales"},
        {"Purchases", "purchases"}, {"Products", "products"}, {"All Records", "rows"}};

// A choice box that reports a click on any part of it.
class ChoiceBox : public QFrame
{
public:
    // The callback must not be empty, as mousePressEvent() calls it without a check.
    explicit ChoiceBox(std::function<void()> chosen)
        : m_chosen(std::move(chosen))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { m_chosen(); }

private:
    std::function<void()> m_chosen;
};

QFrame *choiceBox(const QString &title, const QString &note, const QString &objectName,
    std::function<void()> chosen)
{
    auto *box = new ChoiceBox(std::move(chosen));
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    auto *heading = new GlyphLabel(title, box);
    TextLook::set(heading, TypeScale::Size::Body, "text", true);
    column->addWidget(heading);
    auto *second = new GlyphLabel(note, box);
    TextLook::set(second, TypeScale::Size::Small, "muted");
    column->addWidget(second);
    return box;
}

// `tone` is the style sheet's tone a chosen box is washed in.
void tintChoice(QFrame *box, bool selected, const char *tone)
{
    box->setProperty("look", "choiceBox");
    AppStyleSheet::setState(box, "chosen", selected ? tone : "");
}

} // namespace

// All the pages are built up front, since goTo() sets focus in the password fields and
// loadOverview() writes into the overview labels, so both must exist before the last lines run.
DeleteOrganizationScreen::DeleteOrganizationScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("deleteOrganizationScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    // Both ids are taken once, here, so the counts shown and the later request speak of the same
    // organization even if the open one changes meanwhile. An id that the state lacks becomes an
    // empty string.
    if (const OrganizationState *open = AppState::organization()) {
        m_kbzId = open->currentOrganizationId().value_or(QString());
        m_ownerId = open->ownerId().value_or(QString());
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 0);
    auto *back = new QToolButton(this);
    back->setObjectName(QStringLiteral("deleteOrganizationClose"));
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(back->toolTip());
    back->setProperty("look", "bare");
    TextLook::set(back, TypeScale::Size::Headline);
    connect(back, &QToolButton::clicked, this, &DeleteOrganizationScreen::leave);
    bar->addWidget(back);
    auto *title = new GlyphLabel(QStringLiteral("Delete Organization"), this);
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    bar->addWidget(title);
    bar->addStretch(1);
    column->addLayout(bar);
    column->addWidget(buildProgress());
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages, 1);
    addWarningPage();
    addBackupPage();
    addOverviewPage();
    addPasswordPage(QStringLiteral("Organization Password"),
        QStringLiteral("Enter your organization password to continue with the deletion process."),
        QStringLiteral("Organization Password"), QStringLiteral("deletionOrganizationPassword"),
        &m_organizationPassword);
    addPasswordPage(QStringLiteral("Owner Password"),
        QStringLiteral("As the organization owner, please enter your personal password for final"
                       " verification."),
        QStringLiteral("Owner Password"), QStringLiteral("deletionOwnerPassword"),
        &m_ownerPassword);
    addConfirmationPage();
    addOutcomePage();
    goTo(Warning);
    // The Back shortcut takes the same way out as the arrow, so it closes the whole screen and
    // does not step back a page.
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] { leave(); });
    loadOverview();
}

void DeleteOrganizationScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("DeleteOrganizationScreen"),
        [](const DestinationArgs &) { return new DeleteOrganizationScreen; });
}

QWidget *DeleteOrganizationScreen::buildProgress()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("deletionProgress"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 16, 0, 16);
    row->setSpacing(8);
    row->addStretch(1);
    for (int i = 0; i < kSteps; ++i) {
        auto *bar = new QFrame(strip);
        bar->setObjectName(QStringLiteral("deletionProgressBar%1").arg(i));
        bar->setFixedHeight(12);
        row->addWidget(bar);
        m_bars.append(bar);
    }
    row->addStretch(1);
    return strip;
}

// The step is held within 0 to kSteps - 1, so a step below the first or past the last stays at
// that end.
void DeleteOrganizationScreen::goTo(int step)
{
    m_step = qBound(0, step, kSteps - 1);
    m_pages->setCurrentIndex(m_step);
    // At step 2, bar 2 is 40 wide and the others 12, and bars 0 to 2 are marked done.
    for (int i = 0; i < m_bars.size(); ++i) {
        m_bars[i]->setFixedWidth(i == m_step ? 40 : 12);
        m_bars[i]->setProperty("look", "stepBar");
        AppStyleSheet::setState(m_bars[i], "done", i <= m_step);
    }
    if (m_step == OrganizationPassword)
        m_organizationPassword->setFocus();
    else if (m_step == OwnerPassword)
        m_ownerPassword->setFocus();
}

// The top and centre alignment keeps the card at its own size instead of stretching it over the
// page. The holder is appended, so the order of calls decides its index.
void DeleteOrganizationScreen::addPage(DeletionCard *card)
{
    auto *holder = new QWidget(m_pages);
    auto *centre = new QGridLayout(holder);
    centre->setContentsMargins(24, 0, 24, 24);
    centre->addWidget(card, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_pages->addWidget(holder);
}

// The target is worked out from m_step at the click, so the button holds no page number of its
// own.
QPushButton *DeleteOrganizationScreen::addBackButton(DeletionCard *card)
{
    QPushButton *back = card->addButton(
        QStringLiteral("Back"), card->objectName() + QStringLiteral("Back"), Look::Plain);
    connect(back, &QPushButton::clicked, this, [this] { goTo(m_step - 1); });
    return back;
}

// With `needed`, the button starts disabled and is on only while that field holds text; one space
// is enough, as nothing is trimmed and the password is not checked here.
void DeleteOrganizationScreen::addContinueButton(DeletionCard *card, QLineEdit *needed)
{
    QPushButton *next = card->addButton(
        QStringLiteral("Continue"), card->objectName() + QStringLiteral("Continue"), Look::Primary);
    connect(next, &QPushButton::clicked, this, [this] { goTo(m_step + 1); });
    if (!needed)
        return;
    next->setEnabled(false);
    connect(needed, &QLineEdit::textChanged, next,
        [next](const QString &text) { next->setEnabled(!text.isEmpty()); });
    // Enter goes through click(), which does nothing on a disabled button, so an empty field
    // cannot be passed this way.
    connect(needed, &QLineEdit::returnPressed, next, &QPushButton::click);
}

void DeleteOrganizationScreen::addWarningPage()
{
    auto *card = new DeletionCard(QStringLiteral("⚠"), QStringLiteral("Are You Sure?"),
        QStringLiteral("This action will permanently delete your organization and all associated"
                       " data. This action cannot be undone."),
        QStringLiteral("deletionWarning"));
    connect(card->addButton(
                QStringLiteral("Cancel"), QStringLiteral("deletionWarningCancel"), Look::Plain),
        &QPushButton::clicked, this, &DeleteOrganizationScreen::leave);
    addContinueButton(card);
    addPage(card);
}

void DeleteOrganizationScreen::addBackupPage()
{
    auto *card = new DeletionCard(QStringLiteral("💾"), QStringLiteral("Backup Your Data?"),
        QStringLiteral("Would you like to create a backup of your organization data before"
                       " deletion? This backup will include all your reports, transactions, and"
                       " settings."),
        QStringLiteral("deletionBackup"));
    auto *choices = new QWidget(card);
    auto *column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    m_backupYes = choiceBox(QStringLiteral("Yes, create backup"),
        QStringLiteral("Saved as a file in your Documents folder before anything is deleted"),
        QStringLiteral("deletionBackupYes"), [this] { chooseBackup(true); });
    m_backupNo = choiceBox(QStringLiteral("No, delete everything"),
        QStringLiteral("All data will be lost permanently"), QStringLiteral("deletionBackupNo"),
        [this] { chooseBackup(false); });
    column->addWidget(m_backupYes);
    column->addWidget(m_backupNo);
    card->addBody(choices);
    addBackButton(card);
    addContinueButton(card);
    // Settles the default, no backup, and must come after both boxes are made, since
    // chooseBackup() tints the two of them.
    chooseBackup(false);
    addPage(card);
}

// Sets the flag and both tints together, so that what is shown is what the request will carry. No
// backup is made here.
void DeleteOrganizationScreen::chooseBackup(bool backup)
{
    m_backup = backup;
    tintChoice(m_backupYes, backup, "link");
    tintChoice(m_backupNo, !backup, "negative");
}

void DeleteOrganizationScreen::addOverviewPage()
{
    auto *card = new DeletionCard(QStringLiteral("📊"), QStringLiteral("Organization Data Overview"),
        QStringLiteral("Review what will be deleted from your organization"),
        QStringLiteral("deletionOverview"));
    m_overviewText = card->text();
    auto *box = new QFrame(card);
    box->setObjectName(QStringLiteral("deletionOverviewBox"));
    box->setProperty("look", "softBox");
    auto *lines = new QVBoxLayout(box);
    for (const OverviewLine &line : kOverviewLines) {
        auto *row = new QHBoxLayout;
        row->addWidget(new GlyphLabel(QString::fromUtf8(line.label), box));
        row->addStretch(1);
        auto *value = new GlyphLabel(QStringLiteral("…"), box);
        value->setObjectName(QStringLiteral("deletionOverview_%1").arg(line.key));
        value->setProperty("bold", true);
        row->addWidget(value);
        lines->addLayout(row);
        m_overviewValues.append(value);
    }
    card->addBody(box);
    addBackButton(card);
    addContinueButton(card);
    addPage(card);
}

void DeleteOrganizationScreen::loadOverview()
{
    const QString kbzId = m_kbzId;
    // The work gets its own copy of the id and touches no member or widget; the labels are written
    // in the second function, which gets the result.
    runAsync(
        this, [kbzId] { return OrganizationDeletionService::overview(kbzId); },
        [this](const AsyncResult<Row> &result) {
            // A failed load gives an empty row, so the name is empty too and the text falls back
            // to "your organization".
            const Row overview = result.valueOr({});
            const QString name = overview.value(QStringLiteral("organizationName")).toString();
            m_overviewText->setText(
                QStringLiteral("Review what will be deleted from \"%1\"")
                    .arg(name.isEmpty() ? QStringLiteral("your organization") : name));
            // Value i belongs to line i of kOverviewLines, as addOverviewPage() appended the
            // labels in that order. A failed load shows a dash and not 0, which would read as a
            // count.
            for (int i = 0; i < m_overviewValues.size(); ++i)
                m_overviewValues[i]->setText(result.ok()
                        ? QString::number(
                            overview.value(QString::fromUtf8(kOverviewLines[i].key)).toLongLong())
                        : QStringLiteral("—"));
            // Set after a failure too: it tells that an answer came, not that it was good.
            m_overviewLoaded = true;
        });
}

// Both password pages come from here; `field` receives the line edit, which goTo() focuses and
// deleteOrganization() reads and clears.
void DeleteOrganizationScreen::addPasswordPage(const QString &title, const QString &text,
    const QString &label, const QString &objectName, QLineEdit **field)
{
    auto *card
        = new DeletionCard(QStringLiteral("🔒"), title, text, objectName + QStringLiteral("Page"));
    auto *edit = new QLineEdit(card);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(label);
    edit->setAccessibleName(label);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumHeight(44);
    edit->setProperty("look", "passwordField");
    card->addBody(edit);
    *field = edit;
    addBackButton(card);
    addContinueButton(card, edit);
    addPage(card);
}

void DeleteOrganizationScreen::addConfirmationPage()
{
    auto *card = new DeletionCard(QStringLiteral("🗑"), QStringLiteral("Final Confirmation"),
        QStringLiteral("Thank you for using our service. Click \"Delete Organization\" to"
                       " permanently remove your organization."),
        QStringLiteral("deletionConfirmation"));
    auto *notice = new GlyphLabel(
        QStringLiteral("This action is irreversible and will take effect immediately."), card);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setProperty("ink", "negative");
    notice->setProperty("bold", true);
    card->addBody(notice);
    addBackButton(card);
    connect(card->addButton(QStringLiteral("Delete Organization"),
                QStringLiteral("deletionConfirmationDelete"), Look::Danger),
        &QPushButton::clicked, this, &DeleteOrganizationScreen::deleteOrganization);
    addPage(card);
}

// The card is made with empty texts, since one page serves the wait, the success and the failure;
// deleteOrganization() and showOutcome() fill it.
void DeleteOrganizationScreen::addOutcomePage()
{
    m_outcome
        = new DeletionCard(QString(), QString(), QString(), QStringLiteral("deletionOutcome"));
    auto *spinner = new QProgressBar(m_outcome);
    spinner->setObjectName(QStringLiteral("deletionSpinner"));
    // A range of 0 to 0 makes it a busy bar with no end value, as no progress is reported.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    m_outcome->addBody(spinner);
    m_outcomeBack = m_outcome->addButton(
        QStringLiteral("Back"), QStringLiteral("deletionOutcomeBack"), Look::Plain);
    // Goes to the organization password and not one step back, as both password fields have been
    // emptied by then.
    connect(m_outcomeBack, &QPushButton::clicked, this, [this] { goTo(OrganizationPassword); });
    m_outcomeClose = m_outcome->addButton(
        QStringLiteral("See You Back"), QStringLiteral("deletionOutcomeClose"), Look::Primary);
    connect(m_outcomeClose, &QPushButton::clicked, this, &DeleteOrganizationScreen::leave);
    addPage(m_outcome);
}

void DeleteOrganizationScreen::deleteOrganization()
{
    // Stops a second press from sending a second request while one is running.
    if (m_deleting)
        return;
    m_deleting = true;
    goTo(Outcome);
    // Icon, title, text, spinner and buttons are set again here because a retry finds the page as
    // the last failure left it.
    m_outcome->icon()->setText(QStringLiteral("⏳"));
    m_outcome->title()->setText(QStringLiteral("Deleting Organization..."));
    m_outcome->text()->setText(QStringLiteral(
        "Please wait while we permanently delete your organization and all associated data."));
    m_outcome->findChild<QProgressBar *>(QStringLiteral("deletionSpinner"))->show();
    m_outcomeBack->hide();
    m_outcomeClose->hide();
    // The texts are copied here, so this must come before the two clear() calls.
    const OrganizationDeletionService::Request request {
        m_kbzId, m_ownerId, m_organizationPassword->text(), m_ownerPassword->text(), m_backup};
    // The passwords go with the request only; a retry types them again.
    m_organizationPassword->clear();
    // Emptying the fields also turns their Continue buttons off again, through textChanged.
    m_ownerPassword->clear();
    runAsync(
        this, [request] { return OrganizationDeletionService::deleteOrganization(request); },
        [this](const AsyncResult<OrganizationDeletionService::Outcome> &result) {
            // When the call itself fails there is no Outcome, so one with status Failed is made
            // from the error and takes the same path.
            showOutcome(result.valueOr({OrganizationDeletionService::Status::Failed,
                QStringLiteral("The organization could not be deleted: %1. Nothing was deleted.")
                    .arg(result.error()),
                {}, {}}));
        });
}

void DeleteOrganizationScreen::showOutcome(const OrganizationDeletionService::Outcome &outcome)
{
    m_deleting = false;
    m_deleted = outcome.status == OrganizationDeletionService::Status::Deleted;
    m_outcome->findChild<QProgressBar *>(QStringLiteral("deletionSpinner"))->hide();
    m_outcome->text()->setText(outcome.message);
    if (m_deleted) {
        // Runs only after Status::Deleted; after a failure the profile is kept. The state may be
        // null, and then the step is skipped.
        if (MultiUserState *users = AppState::multiUser())
            users->removeProfile(outcome.userId);
        m_outcome->icon()->setText(QStringLiteral("✔"));
        m_outcome->title()->setText(QStringLiteral("Successfully Deleted!"));
        m_outcome->text()->setText(
            outcome.message + QStringLiteral(" Thank you for using our service."));
        m_outcomeClose->setText(QStringLiteral("See You Back"));
        m_outcomeClose->show();
        const Navigator *navigator = Navigator::of(this);
        Clock *clock = Clock::orSystem(navigator ? navigator->clock() : nullptr);
        auto *check = new ClockAnimation(1500, QEasingCurve::OutElastic, clock, this);
        connect(check, &ClockAnimation::valueChanged, this, [this](qreal value) {
            // The glyph springs up from nothing to its size: the font is the widget's own,
            // not the sheet's.
            QLabel *icon = m_outcome->icon();
            AppStyleSheet::setState(icon, "look", QString());
            AppStyleSheet::setState(icon, "ink", "positive");
            QFont font = icon->font();
            // A pixel size has to be above zero, and the spring starts at 0, where max(1, 0) gives
            // 1. With a full size of 40, a value of 1.1 on the overshoot would give 44.
            font.setPixelSize(qMax(1, qRound(TypeScale::pixels(TypeScale::Size::Glyph) * value)));
            icon->setFont(font);
        });
        check->forward();
        // Closes the screen by itself after a while; if the user has pressed the button first,
        // m_left makes this call do nothing.
        clock->after(kCloseAfterMs, this, [this] { leave(); });
    } else {
        m_outcome->icon()->setText(QStringLiteral("✖"));
        AppStyleSheet::setState(m_outcome->icon(), "ink", "negative");
        m_outcome->title()->setText(QStringLiteral("Nothing Was Deleted"));
        m_outcomeClose->setText(QStringLiteral("Close"));
        m_outcomeBack->show();
        m_outcomeClose->show();
    }
    // Comes last, so a listener finds m_deleting cleared and the page settled.
    emit finishedDeleting(outcome.status);
}

void DeleteOrganizationScreen::leave()
{
    // The deletion runs to its end: closing now would hide whether it happened.
    Navigator *navigator = Navigator::of(this);
    // Without a navigator nothing happens, and m_left stays false so that a later call can still
    // leave.
    if (m_deleting || m_left || !navigator)
        return;
    // Set before moving, so the arrow, the shortcut, the close button and the timer leave just
    // once between them.
    m_left = true;
    if (!m_deleted) {
        navigator->pop();
        return;
    }
    // The organization and its session are gone: what lay beneath belonged to them.
    QWidget *bottom = navigator->pages().first();
    navigator->popUntil([bottom](QWidget *page) { return page == bottom; });
    navigator->replace(new SelectOrganizationScreen);
}

} // namespace torvane
