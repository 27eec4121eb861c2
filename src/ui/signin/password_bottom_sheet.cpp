/*
 * Asks for the passwords the security settings demand and then opens the organization. The
 * constructor shows a header and a loading line, loads the PasswordGate through runAsync, and
 * buildBody then creates the digit rows that the settings and the owner list call for. A completed
 * row or a Continue button leads through requestVerification and verify to applyOutcome, which
 * either reports the problem or calls openOrganization. m_checking marks a check that is waiting
 * or running, and m_failures counts wrong tries and feeds the wait before the next one.
 */
#include "password_bottom_sheet.h"

#include "zamko_dashboard_screen.h"

#include "core/console.h"
#include "core/text_sanitizer.h"
#include "services/base/organization_service.h"
#include "services/signin/organization_opening.h"
#include "services/signin/password_gate.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/signin/digit_box_row.h"
#include "ui/signin/forgot_password_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace torvane {

namespace {
constexpr int kPasswordDigits = 8;

// Rows may carry the name under either key; the first one that isn't empty wins, and "Owner"
// stands in if both are missing.
QString ownerName(const Row &owner)
{
    for (const char *key : {"owner_name", "ownerName"}) {
        const QString name = owner.value(QString::fromLatin1(key)).toString();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Owner");
}
} // namespace

PasswordBottomSheet::PasswordBottomSheet(Row organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
{
    setObjectName(QStringLiteral("passwordBottomSheet"));
    // The body is built once the settings arrive; the sheet is sized for it from the start.
    setMinimumHeight(380);
    const QVariant owners = m_organization.value(QStringLiteral("owners"));
    // Anything other than a variant list leaves m_owners empty, and then the body has neither an
    // owner choice nor an owner digit row.
    if (owners.typeId() == QMetaType::QVariantList) {
        for (const QVariant &owner : owners.toList())
            m_owners.append(owner.toMap());
        if (!m_owners.isEmpty())
            m_selectedOwner = 0;
    }

    auto *outer = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Enter Password"), this);
    title->setProperty("look", "signinTitle");
    const QString name = m_organization.value(QStringLiteral("organizationName")).toString();
    auto *subtitle = new GlyphLabel(
        name.isEmpty() ? QStringLiteral("Organization") : TextSanitizer::sanitize(name), this);
    subtitle->setObjectName(QStringLiteral("organizationNameLabel"));
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto *continueButton = new QPushButton(QStringLiteral("Continue"), this);
    continueButton->setObjectName(QStringLiteral("continueButton"));
    connect(continueButton, &QPushButton::clicked, this, &PasswordBottomSheet::requestVerification);
    auto *closeButton = new QPushButton(QStringLiteral("✕"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, [this] {
        // The empty result sets closing apart from a successful opening, which finishes the sheet
        // with true.
        if (auto *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    header->addWidget(continueButton);
    header->addWidget(closeButton);
    outer->addLayout(header);

    // Kept as a layout of its own, so buildBody can replace the loading line without touching the
    // header or the link below.
    m_body = new QVBoxLayout;
    auto *loading = new GlyphLabel(QStringLiteral("Loading security settings..."), this);
    loading->setObjectName(QStringLiteral("settingsLoadingLabel"));
    m_body->addWidget(loading);
    outer->addLayout(m_body);
    outer->addStretch(1);
    auto *forgot = new QPushButton(QStringLiteral("Forgot Password?"), this);
    forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    forgot->setFlat(true);
    outer->addWidget(forgot, 0, Qt::AlignHCenter);
    // The sheet around this widget is passed along, so the recovery can close it once a new
    // password has been set.
    connect(forgot, &QPushButton::clicked, this,
        [this] { BottomSheet::open(this, new ForgotPasswordSheet(BottomSheet::of(this))); });

    Console::print(QStringLiteral("🏢 %1 - Loading owners").arg(name));
    // Without an id the settings aren't loaded and a default-constructed gate is used; a failed
    // load falls back to the same defaults in the callback.
    const bool hasId = !organizationId().isEmpty();
    if (!hasId)
        Console::failure(QStringLiteral("Missing kbzId - defaulting to password required"));
    runAsync(
        this, [hasId] { return hasId ? PasswordGate::load() : PasswordGate {}; },
        [this](const AsyncResult<PasswordGate> &result) {
            const PasswordGate gate = result.valueOr(PasswordGate {});
            m_orgRequired = gate.organizationRequired;
            m_ownerRequired = gate.ownerRequired;
            m_settingsLoading = false;
            Console::print(QStringLiteral("🔐 Security Settings Loaded:"));
            buildBody();
        });
}

// Tries the keys in this order and returns the first value that isn't empty, so kbz_id wins over
// the others when several are present. The result is empty if the row has none of them.
QString PasswordBottomSheet::organizationId() const
{
    for (const char *key : {"kbz_id", "kbzId", "organizationId"}) {
        const QString id = m_organization.value(QString::fromLatin1(key)).toString();
        if (!id.isEmpty())
            return id;
    }
    return {};
}

// A negative index stands for no owner and gives an empty row, as does an index past the end of
// the list.
Row PasswordBottomSheet::selectedOwner() const
{
    return m_selectedOwner >= 0 ? m_owners.value(m_selectedOwner) : Row {};
}

// Returns the new row and also stores its boxes in `fields`, the member list through which the
// other methods read, clear and flash them. The owner flag tells onDigitChanged which of the two
// rows a signal came from.
QWidget *PasswordBottomSheet::digitRow(
    QList<QLineEdit *> &fields, const QString &prefix, bool owner)
{
    auto *row = new DigitBoxRow(kPasswordDigits, prefix, this);
    connect(row, &DigitBoxRow::digitEntered, this,
        [this, owner](int index) { onDigitChanged(index, owner); });
    fields = row->boxes();
    return row;
}

void PasswordBottomSheet::buildBody()
{
    // Taking an item out of a layout doesn't delete its widget, so both are deleted here;
    // otherwise the loading label would stay visible on the sheet.
    while (QLayoutItem *item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_notice = new GlyphLabel(this);
    m_notice->setObjectName(QStringLiteral("requirementNotice"));
    m_body->addWidget(m_notice);
    auto addOwnerSelect = [this] {
        if (m_owners.isEmpty())
            return;
        m_body->addWidget(new GlyphLabel(QStringLiteral("Select Owner"), this));
        m_ownerSelect = new QComboBox(this);
        m_ownerSelect->setObjectName(QStringLiteral("ownerSelect"));
        for (const Row &owner : std::as_const(m_owners))
            m_ownerSelect->addItem(TextSanitizer::sanitize(ownerName(owner)));
        // Connected after the items are in: the combo box selects its first item by itself, which
        // matches the index 0 set in the constructor.
        connect(m_ownerSelect, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_selectedOwner = index; });
        m_body->addWidget(m_ownerSelect);
    };
    // With neither password required, a button replaces the digit rows. It still goes through
    // requestVerification, where verify skips both checks and passes.
    if (!m_orgRequired && !m_ownerRequired) {
        m_notice->setText(QStringLiteral("Password Protection Disabled\nYou can access this "
                                         "organization without entering passwords."));
        addOwnerSelect();
        auto *go = new QPushButton(QStringLiteral("Continue to Dashboard"), this);
        go->setObjectName(QStringLiteral("continueToDashboardButton"));
        connect(go, &QPushButton::clicked, this, &PasswordBottomSheet::requestVerification);
        m_body->addWidget(go);
        return;
    }
    m_notice->setText(m_orgRequired && m_ownerRequired
            ? QStringLiteral("Both organization and owner passwords are required")
            : m_orgRequired ? QStringLiteral("Organization password is required")
                            : QStringLiteral("Owner password is required"));
    if (m_orgRequired) {
        m_body->addWidget(new GlyphLabel(QStringLiteral("Organization Password"), this));
        m_body->addWidget(digitRow(m_orgFields, QStringLiteral("orgDigit"), false));
        m_orgFields.first()->setFocus();
    }
    if (!m_owners.isEmpty()) {
        addOwnerSelect();
        m_body->addWidget(new GlyphLabel(QStringLiteral("Owner Password"), this));
        m_body->addWidget(digitRow(m_ownerFields, QStringLiteral("ownerDigit"), true));
    }
    // Inside the sheet, under the digits: it never covers a field or button.
    m_problem = new GlyphLabel(this);
    m_problem->setObjectName(QStringLiteral("passwordProblem"));
    m_problem->setWordWrap(true);
    m_problem->setProperty("look", "signinProblem");
    m_problem->hide();
    m_body->addWidget(m_problem);
}

// Shows a problem under the digits, or hides the line when the text is empty. There is no line to
// write to before buildBody has run or when protection is off, so the call then does nothing.
void PasswordBottomSheet::tell(const QString &problem, bool withWait)
{
    if (!m_problem)
        return;
    QString text = problem;
    // Computed from the same failure count and unit as the wait in requestVerification, so the
    // announced time matches the real one. The seconds are rounded up: 1500 ms gives (1500 + 999)
    // / 1000 = 2 s.
    const int waitMs = PasswordGate::delayAfterFailures(m_failures) * m_delayUnitMs;
    if (withWait && waitMs > 0)
        text += QStringLiteral(". After %1 wrong tries, the next check waits %2 s.")
                    .arg(m_failures)
                    .arg((waitMs + 999) / 1000);
    m_problem->setText(text);
    m_problem->setVisible(!text.isEmpty());
}

// Empty boxes add nothing, so callers can take a length of 8 to mean that the row is full.
QString PasswordBottomSheet::entry(const QList<QLineEdit *> &fields)
{
    QString text;
    for (const QLineEdit *field : fields)
        text += field->text();
    return text;
}

void PasswordBottomSheet::clear(const QList<QLineEdit *> &fields)
{
    for (QLineEdit *field : fields) {
        // Emptying the boxes from code must not look like typing, so their textChanged signals are
        // held back.
        const QSignalBlocker block(field);
        field->clear();
    }
}

void PasswordBottomSheet::onDigitChanged(int index, bool owner)
{
    const QList<QLineEdit *> &fields = owner ? m_ownerFields : m_orgFields;
    // value() returns null for an index outside the list, which makes the test safe to run before
    // the box is read.
    if (fields.value(index) == nullptr || fields[index]->text().isEmpty())
        return;
    // Only the last box, index 7, starts anything. If an earlier box was left empty, the length
    // checks in verify catch it.
    if (index < kPasswordDigits - 1)
        return;
    // Three cases go straight to the full check: the owner row is complete, no owner password is
    // needed, or there is no owner row to move on to. Dropping the focus keeps further keys out of
    // the last box, which verify reads only after the wait.
    if (owner || !m_ownerRequired || m_ownerFields.isEmpty()) {
        fields[index]->clearFocus();
        requestVerification();
        return;
    }
    // Correct organization digits lead straight on to the owner row without a full check. The
    // owner row takes the keys at once, so digits typed in one go land there while the check
    // runs; a wrong organization password then empties its row and takes the focus back.
    const QString kbzId = organizationId();
    const QString digits = entry(m_orgFields);
    // Set before the focus moves, so an owner row completed during this check is turned away by
    // requestVerification instead of starting a second one.
    m_checking = true;
    m_ownerFields.first()->setFocus();
    runAsync(
        this,
        [kbzId, digits] { return OrganizationService::verifyOrganizationPassword(kbzId, digits); },
        [this](const AsyncResult<bool> &result) {
            m_checking = false;
            if (!result.ok() || !result.value()) {
                // An error counts like a wrong password, so the user never gets past this step
                // without a clear yes.
                applyOutcome(Outcome::OrgMismatch);
                return;
            }
            // A correct organization password starts the count afresh, so earlier wrong tries
            // don't delay the owner check.
            m_failures = 0;
            // The owner row filled up while the check ran: its own check was held back for it.
            if (entry(m_ownerFields).size() == kPasswordDigits)
                requestVerification();
        });
}

// Starts a full check after the wait earned by earlier failures. Requests made while one is
// waiting or running are dropped, not queued.
void PasswordBottomSheet::requestVerification()
{
    if (m_checking)
        return;
    const int waitMs = PasswordGate::delayAfterFailures(m_failures) * m_delayUnitMs;
    // Set before the timer starts, so the waiting time is covered as well; the callback in verify
    // clears it.
    m_checking = true;
    QTimer::singleShot(waitMs, this, &PasswordBottomSheet::verify);
}

// Reads the boxes when the wait is over, so changes made during it still count. The task works on
// copies, and later typing can't alter what is being checked. The organization password is checked
// again here even if onDigitChanged has already accepted it.
void PasswordBottomSheet::verify()
{
    Console::print(QStringLiteral("🔐 Verifying Password - Org Required: %1, Owner Required: %2")
                       .arg(m_orgRequired ? "true" : "false", m_ownerRequired ? "true" : "false"));
    const bool orgRequired = m_orgRequired;
    const bool ownerRequired = m_ownerRequired;
    const QString orgDigits = entry(m_orgFields);
    const QString ownerDigits = entry(m_ownerFields);
    const QString kbzId = organizationId();
    const QString ownerId = selectedOwner().value(QStringLiteral("ownerId")).toString();
    runAsync(
        this,
        [=] {
            // The order decides which problem is reported: the owner's digits aren't looked at
            // until the organization's have passed. Each length is tested first, so a short entry
            // costs no service call.
            if (orgRequired) {
                if (orgDigits.size() != kPasswordDigits)
                    return Outcome::OrgLength;
                if (!OrganizationService::verifyOrganizationPassword(kbzId, orgDigits))
                    return Outcome::OrgMismatch;
            }
            if (ownerRequired) {
                if (ownerDigits.size() != kPasswordDigits)
                    return Outcome::OwnerLength;
                if (!PasswordGate::verifyOwnerPassword(kbzId, ownerId, ownerDigits))
                    return Outcome::OwnerMismatch;
            }
            return Outcome::Passed;
        },
        [this](const AsyncResult<Outcome> &result) {
            m_checking = false;
            // A check that ends in an error is treated as a wrong organization password, so it
            // can't count as passed.
            applyOutcome(result.valueOr(Outcome::OrgMismatch));
        });
}

// Turns the result of a check into what the user sees. A wrong length keeps the digits and the
// failure count, so the missing ones can be filled in; a mismatch adds to the count, empties the
// row and returns to its first box. onDigitChanged also comes here when its early organization
// check fails.
void PasswordBottomSheet::applyOutcome(Outcome outcome)
{
    switch (outcome) {
    case Outcome::OrgLength:
        Console::failure(QStringLiteral("Organization password length invalid: %1")
                             .arg(entry(m_orgFields).size()));
        tell(QStringLiteral("Enter all 8 digits of the organization password"), false);
        flash(m_orgFields);
        return;
    case Outcome::OrgMismatch:
        Console::failure(QStringLiteral("Organization password mismatch"));
        // Counted before tell runs, since the message names the number of wrong tries and the wait
        // that now applies.
        ++m_failures;
        tell(QStringLiteral("Incorrect organization password"), true);
        flash(m_orgFields);
        clear(m_orgFields);
        if (!m_orgFields.isEmpty())
            m_orgFields.first()->setFocus();
        return;
    case Outcome::OwnerLength:
        Console::failure(
            QStringLiteral("Owner password length invalid: %1").arg(entry(m_ownerFields).size()));
        tell(QStringLiteral("Enter all 8 digits of the owner password"), false);
        flash(m_ownerFields);
        return;
    case Outcome::OwnerMismatch:
        Console::failure(QStringLiteral("Owner password mismatch"));
        ++m_failures;
        tell(QStringLiteral("Incorrect owner password"), true);
        flash(m_ownerFields);
        clear(m_ownerFields);
        if (!m_ownerFields.isEmpty())
            m_ownerFields.first()->setFocus();
        return;
    case Outcome::Passed:
        Console::done(QStringLiteral("All verifications passed - proceeding to dashboard"));
        m_failures = 0;
        // Empty text hides any problem left from an earlier try.
        tell({}, false);
        openOrganization();
        return;
    }
}

// Marks the boxes with the error state and takes it off again after 800 ms. The boxes belong to
// this widget, so the delayed step touches them only while it still exists.
void PasswordBottomSheet::flash(const QList<QLineEdit *> &fields)
{
    for (QLineEdit *field : fields)
        AppStyleSheet::setState(field, "error", true);
    QPointer<PasswordBottomSheet> self(this);
    QTimer::singleShot(800, this, [fields, self] {
        if (!self)
            return;
        for (QLineEdit *field : fields)
            AppStyleSheet::setState(field, "error", false);
    });
}

// Records the login, prepares the organization and replaces this sheet with the dashboard. The
// shared organization state is set before the dashboard is built, and any error on the way leaves
// the sheet open.
void PasswordBottomSheet::openOrganization()
{
    const Row owner = selectedOwner();
    // Stays unset when neither key holds a name, so the activity record gets no name rather than
    // the word "Owner" used for display.
    std::optional<QString> name;
    for (const char *key : {"owner_name", "ownerName"}) {
        if (!name && !owner.value(QString::fromLatin1(key)).toString().isEmpty())
            name = owner.value(QString::fromLatin1(key)).toString();
    }
    const Row organization = m_organization;
    // This is the row's organizationId key alone, not the method of the same name, which also
    // accepts kbz_id and kbzId.
    const QString organizationId = organization.value(QStringLiteral("organizationId")).toString();
    runAsync(
        this,
        [organization, name, organizationId] {
            OrganizationOpening::saveLoginActivity(organization, name);
            // The two optionals carry different answers: an empty outer one means the id is
            // missing, while an empty inner one means preparation found no financial year, which
            // is no error.
            if (organizationId.isEmpty())
                return std::optional<std::optional<Row>>();
            return std::optional<std::optional<Row>>(OrganizationOpening::prepare(organization));
        },
        [this, owner](const AsyncResult<std::optional<std::optional<Row>>> &result) {
            if (!result.ok() || !result.value()) {
                MessageComponent::error(this, QStringLiteral("Organization ID is missing."));
                return;
            }
            const QString ownerId = owner.value(QStringLiteral("ownerId")).toString();
            OrganizationState *state = AppState::organization();
            try {
                // An empty owner row is passed as no owner at all, not as an owner with an empty
                // id.
                state->setOrganization(m_organization,
                    owner.isEmpty() ? std::nullopt : std::optional<QString>(ownerId));
            } catch (const std::exception &error) {
                MessageComponent::error(this, QString::fromUtf8(error.what()));
                return;
            }
            // Cleared first, so a year from the organization open before can't remain when this
            // one has none.
            state->clearCurrentFinancialYear();
            if (const std::optional<Row> &year = *result.value())
                state->setCurrentFinancialYear(*year);
            const Row map = OrganizationOpening::dashboardMap(m_organization);
            emit opened(map);
            // Looked up while this widget is still in place, because finishing the sheet may take
            // it out of the navigator's tree.
            Navigator *navigator = Navigator::of(this);
            // With no owner selected the index is negative, and max turns it into 0 for the
            // dashboard.
            auto *dashboard = new ZamkoDashboardScreen(
                map, false, [](bool) {}, std::max(0, m_selectedOwner),
                map.value(QStringLiteral("organizationId")).toString(), ownerId, true);
            if (auto *sheet = BottomSheet::of(this))
                sheet->finish(true);
            // The navigator takes the dashboard if there is one; otherwise nothing would show it,
            // so it is deleted here.
            if (navigator)
                navigator->push(dashboard);
            else
                delete dashboard;
        });
}

} // namespace torvane
