/*
 * Runs the two-step wizard that creates an organization: business details first, then owners, then
 * a sheet asking for the credentials. Each step is checked before the next opens, and the creation
 * itself runs through runAsync while an overlay covers the wizard. A failure leads back to the
 * form or to a dialog that can reopen the sheet; a success swaps the wizard for a progress view
 * and then for the data saved screen. Typed data is written to a static store when the screen is
 * destroyed and read back when a new one is built, so the keys on both sides must match.
 */
#include "create_organization_screen.h"

#include "creation_error_dialog.h"
#include "data_saved_screen.h"
#include "initialization_progress_view.h"
#include "organization_business_page.h"
#include "organization_credentials_sheet.h"
#include "owner_panels_page.h"

#include "core/console.h"
#include "core/organization_data_preservation.h"
#include "services/organization/default_industries.h"
#include "services/organization/organization_form_rules.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Store = OrganizationDataPreservation;

// Wraps a wizard page so that it scrolls vertically only: the page is resized to the viewport's
// width, and the horizontal bar stays off. The scroll area takes ownership of the page, which is
// why the constructor can create both pages without a parent.
QScrollArea *scrolled(QWidget *page, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    return scroll;
}

// Booleans are kept as text. restorePreservedData compares with exactly "true", so a change of
// spelling here would make every saved flag read back as false.
QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Builds the overlay hidden and outside any layout of the parent, so that it can lie over the
// wizard. Nothing sizes it automatically; resizeEvent and setLoading give it the screen's
// rectangle.
QWidget *makeLoadingOverlay(QWidget *parent)
{
    auto *overlay = new QWidget(parent);
    overlay->setObjectName(QStringLiteral("loadingOverlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setProperty("look", "onboardingScrim");
    auto *center = new QVBoxLayout(overlay);
    auto *card = new QFrame(overlay);
    card->setObjectName(QStringLiteral("loadingCard"));
    card->setProperty("look", "onboardingLoading");
    auto *lines = new QVBoxLayout(card);
    lines->setContentsMargins(28, 28, 28, 28);
    for (QLabel *line : {TextLook::label(QStringLiteral("🏢"), TypeScale::Size::Display),
             TextLook::label(
                 QStringLiteral("Creating Organization..."), TypeScale::Size::Title, "text", true),
             TextLook::label(QStringLiteral("Please wait while we set up your organization"),
                 TypeScale::Size::Body, "muted")}) {
        line->setAlignment(Qt::AlignCenter);
        lines->addWidget(line);
    }
    center->addWidget(card, 0, Qt::AlignCenter);
    overlay->hide();
    return overlay;
}

} // namespace

CreateOrganizationScreen::CreateOrganizationScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("createOrganizationScreen"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "pageBase");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The outer stack holds the wizard now and the progress view after a successful creation. The
    // inner stack, m_steps, only switches between the wizard's two pages.
    m_root = new QStackedWidget(this);
    outer->addWidget(m_root);

    auto *wizard = new QWidget(m_root);
    auto *column = new QVBoxLayout(wizard);
    column->setContentsMargins(24, 16, 24, 16);

    auto *header = new QHBoxLayout;
    m_headerButton = new QPushButton(wizard);
    m_headerButton->setObjectName(QStringLiteral("headerButton"));
    m_headerButton->setFixedSize(40, 40);
    // One button with two roles, matching the symbol that updateHeader gives it: on the first step
    // it closes the screen, on the second it goes back a step.
    connect(m_headerButton, &QPushButton::clicked, this, [this] {
        if (m_step == 0) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pop();
        } else {
            previousPage();
        }
    });
    header->addWidget(m_headerButton);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Create Organization"), wizard);
    title->setObjectName(QStringLiteral("wizardTitle"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    m_subtitle = new GlyphLabel(QStringLiteral("Set up your business profile"), wizard);
    m_subtitle->setObjectName(QStringLiteral("wizardSubtitle"));
    m_subtitle->setProperty("look", "muted");
    titles->addWidget(title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    for (int i = 0; i < 2; ++i) {
        m_stepLabels[i] = new GlyphLabel(wizard);
        m_stepLabels[i]->setObjectName(QStringLiteral("stepLabel_%1").arg(i));
        header->addWidget(m_stepLabels[i]);
        if (i == 0)
            header->addWidget(new GlyphLabel(QStringLiteral("——"), wizard));
    }
    column->addLayout(header);

    m_steps = new QStackedWidget(wizard);
    m_business = new OrganizationBusinessPage;
    m_owners = new OwnerPanelsPage;
    // The order of these two calls fixes the step numbers, because setStep uses m_step directly as
    // the stack index: 0 is business, 1 is owners.
    m_steps->addWidget(scrolled(m_business, m_steps));
    m_steps->addWidget(scrolled(m_owners, m_steps));
    column->addWidget(m_steps, 1);
    // The second step's label depends on the chosen industry, so a change of industry has to
    // redraw the header.
    connect(m_business, &OrganizationBusinessPage::industryChanged, this,
        &CreateOrganizationScreen::updateHeader);

    auto *buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept as a member because resizeEvent changes the row's direction on narrow windows.
    m_buttons = buttons;
    m_previous = new QPushButton(QStringLiteral("←  Previous"), wizard);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    connect(m_previous, &QPushButton::clicked, this, &CreateOrganizationScreen::previousPage);
    m_primary = new QPushButton(wizard);
    m_primary->setObjectName(QStringLiteral("primaryButton"));
    m_primary->setProperty("look", "onboardingPrimary");
    connect(m_primary, &QPushButton::clicked, this, &CreateOrganizationScreen::pressPrimary);
    // The stretches set the proportions. With "Previous" hidden on the first step, the primary
    // button gets 2 of 4 parts, about half the row; on the second step the parts are 1, 1, 2 and
    // 1.
    buttons->addStretch(1);
    buttons->addWidget(m_previous, 1);
    buttons->addWidget(m_primary, 2);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_root->addWidget(wizard);

    m_loadingOverlay = makeLoadingOverlay(this);
    // Restoring comes last because it fills both pages, and a restored industry may trigger
    // updateHeader, which touches the step labels and both buttons. setStep then puts the wizard
    // on its first page whatever was restored.
    restorePreservedData();
    setStep(0);
}

// The pages can still be read here: child widgets are deleted by the QWidget base destructor,
// which runs after this body.
CreateOrganizationScreen::~CreateOrganizationScreen()
{
    preserveCurrentData();
}

// Joins the two pages into one draft. The business page supplies everything except the owners,
// which are replaced by the list from the owners page, passwords included.
OrganizationDraft CreateOrganizationScreen::draft() const
{
    OrganizationDraft d = m_business->draft();
    d.owners = m_owners->owners();
    return d;
}

// Steps outside 0 and 1 are clamped, so the index is valid for both the page stack and the two
// labels.
void CreateOrganizationScreen::setStep(int step)
{
    m_step = std::clamp(step, 0, 1);
    m_steps->setCurrentIndex(m_step);
    updateHeader();
}

// Redraws everything that depends on the step, the loading state, the industry or the window
// width. It reads the current members and changes none of them, so it can be called again after
// any of these change.
void CreateOrganizationScreen::updateHeader()
{
    m_headerButton->setText(m_step == 0 ? QStringLiteral("✕") : QStringLiteral("←"));
    m_headerButton->setAccessibleName(
        m_step == 0 ? QStringLiteral("Close") : QStringLiteral("Back"));
    m_previous->setVisible(m_step == 1);
    m_primary->setEnabled(!m_isLoading);
    m_primary->setText(m_isLoading ? QStringLiteral("…")
            : m_step == 0          ? QStringLiteral("Next  →")
                                   : QStringLiteral("✓  Create Organization"));
    const bool ca = m_business->draft().industryType == DefaultIndustries::kCharteredAccountant;
    const QString names[2]
        = {QStringLiteral("Setup"), ca ? QStringLiteral("CA Details") : QStringLiteral("Owners")};
    // On the second step a wide window shows "✓ Setup" and "● Owners"; a narrow one shows "●" and
    // "▬", the bar marking the current step. Steps up to and including the current one are bold
    // and purple.
    for (int i = 0; i < 2; ++i) {
        const bool passed = i < m_step;
        m_stepLabels[i]->setText(m_mobile
                ? (i == m_step ? QStringLiteral("▬") : QStringLiteral("●"))
                : (passed ? QStringLiteral("✓ ") : QStringLiteral("● "))
                    + (m_mobile ? QString() : names[i]));
        AppStyleSheet::setState(m_stepLabels[i], "ink", i <= m_step ? "deepPurple" : "muted");
        AppStyleSheet::setState(m_stepLabels[i], "bold", i <= m_step);
    }
}

// Moves forward only when the current step passes its checks. The loading test comes first so that
// a second press cannot start another creation while one is running.
void CreateOrganizationScreen::pressPrimary()
{
    if (m_isLoading)
        return;
    if (m_step == 0) {
        const OrganizationDraft d = m_business->draft();
        // The checks run in order and stop at the first failure, so the user sees one message at a
        // time and the focus goes to the field it concerns.
        auto failure = OrganizationFormRules::checkOrganizationInfo(d);
        if (!failure)
            failure = OrganizationFormRules::checkIndustryDetails(d);
        if (!failure)
            failure = OrganizationFormRules::checkGst(d);
        if (failure) {
            showFloatingMessage(failure->message, true);
            m_business->focusField(failure->field);
            return;
        }
        setStep(1);
        return;
    }
    if (const auto failure = OrganizationFormRules::checkOwners(m_owners->owners())) {
        showFloatingMessage(failure->message, true);
        return;
    }
    showCredentialsSheet();
}

void CreateOrganizationScreen::previousPage()
{
    if (m_step > 0)
        setStep(m_step - 1);
}

void CreateOrganizationScreen::showFloatingMessage(const QString &text, bool isError)
{
    if (isError)
        MessageComponent::error(this, text, 3000);
    else
        MessageComponent::success(this, text, 3000);
}

// The overlay follows every resize, but the rest is redone only when the width crosses 600: 599 is
// narrow, 600 is wide. This avoids laying out the buttons and the header again on each step of a
// drag.
void CreateOrganizationScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_loadingOverlay->setGeometry(rect());
    const bool mobile = width() < 600;
    if (mobile != m_mobile) {
        m_mobile = mobile;
        // Stacked from the bottom up, so the primary button lies above "Previous".
        m_buttons->setDirection(mobile ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
        m_subtitle->setText(mobile ? QStringLiteral("Setup your business")
                                   : QStringLiteral("Set up your business profile"));
        updateHeader();
    }
}

// Switches the overlay and the primary button together. The geometry is set before showing, and
// raising puts the overlay above the screen's other children. Every call with true needs a later
// call with false, which creationEnded makes for both outcomes.
void CreateOrganizationScreen::setLoading(bool loading)
{
    m_isLoading = loading;
    m_loadingOverlay->setGeometry(rect());
    m_loadingOverlay->setVisible(loading);
    m_loadingOverlay->raise();
    updateHeader();
}

// Opens the sheet with the form's email filled in and hands what the user enters to create. It is
// reached from the last wizard step and again from the error dialog; the sheet is kept in
// m_credentials so that create can mark it busy and creationEnded can close it.
void CreateOrganizationScreen::showCredentialsSheet()
{
    auto *content = new OrganizationCredentialsSheet(m_business->draft().email,
        [this](const QString &email, const QString &password, const QString &digits) {
            create(email, password, digits);
        });
    m_credentials = BottomSheet::open(this, content, {.dismissible = false});
}

// Checks the credentials, then starts the creation. A rejected entry returns before anything
// changes, so the sheet stays open and usable for a correction.
void CreateOrganizationScreen::create(
    const QString &email, const QString &accountPassword, const QString &organizationPassword)
{
    if (const auto problem
        = OrganizationFormRules::credentialsProblem(email, accountPassword, organizationPassword)) {
        showFloatingMessage(*problem, true);
        return;
    }
    // The trimmed email goes back into the form before the request is built, so the draft is read
    // from the updated page and a sheet reopened after a failure starts from this address.
    OrganizationDraft businessDraft = m_business->draft();
    businessDraft.email = email.trimmed();
    m_business->setDraft(businessDraft);
    if (m_credentials)
        if (auto *sheet = m_credentials->findChild<OrganizationCredentialsSheet *>())
            sheet->setBusy(true);
    setLoading(true);

    OrganizationCreationService::Request request;
    request.draft = draft();
    request.email = email;
    request.accountPassword = accountPassword;
    request.organizationPassword = organizationPassword;
    // A second draft without the owners' passwords. The completion callback holds this one, as it
    // needs only names and details for the progress view.
    OrganizationDraft shown = request.draft;
    for (OwnerDraft &owner : shown.owners)
        owner.password.clear();
    // The job works on its own copy of the request and so never reads the widgets. The lambda is
    // mutable because otherwise the captured copy would be const and could not be moved from.
    runAsync(
        this,
        [request]() mutable { return OrganizationCreationService::create(std::move(request)); },
        [this, shown](const AsyncResult<OrganizationCreationService::Result> &outcome) {
            OrganizationCreationService::Result result;
            if (outcome.ok()) {
                result = outcome.value();
            } else {
                // A job that ended without a result is turned into an ordinary failed result of
                // kind Other, so creationEnded has one path for failures and shows the dialog for
                // this case.
                result.error = outcome.error();
                result.failureKind = OrganizationCreationService::FailureKind::Other;
            }
            creationEnded(shown, result);
        });
}

// Closes the sheet and lifts the overlay whatever the outcome, then splits. On failure it returns
// before the passwords are cleared, so the owners page keeps them for another attempt.
void CreateOrganizationScreen::creationEnded(
    const OrganizationDraft &shown, const OrganizationCreationService::Result &result)
{
    if (m_credentials)
        m_credentials->finish(QVariant());
    setLoading(false);
    if (!result.success) {
        // Input errors get a brief message, as the user can correct the form at once; other
        // failures open the dialog, from which the credentials sheet can be opened again.
        if (result.failureKind == OrganizationCreationService::FailureKind::Input)
            showFloatingMessage(result.error, true);
        else
            showErrorDialog(result);
        return;
    }
    // The passwords are hashed and stored; nothing keeps them now.
    m_owners->clearPasswords();
    QString profileError;
    MultiUserState *users = AppState::multiUser();
    if (result.profile) {
        users->addProfile(*result.profile);
        // Whether the profile was accepted is judged by reading the active profile back and
        // comparing user ids. A mismatch does not undo the creation: it is logged and passed on to
        // the progress view's entries.
        const auto active = users->activeProfile();
        if (!active || active->userId != result.userId)
            profileError = QStringLiteral("the saved profiles refused it");
    } else {
        profileError = QStringLiteral("no signed-in session");
    }
    if (!profileError.isEmpty())
        Console::warning(QStringLiteral("Failed to save user profile: %1").arg(profileError));

    m_isInitializing = true;
    Navigator *navigator = Navigator::of(this);
    m_progress = new InitializationProgressView(
        InitializationProgressView::entriesFor(shown, result, profileError, QDate::currentDate()),
        result.kbzId, shown.organizationName.trimmed(), navigator ? navigator->clock() : nullptr,
        m_root);
    m_root->addWidget(m_progress);
    m_root->setCurrentWidget(m_progress);
    const QString kbzId = result.kbzId;
    // The id is copied into the lambda because result is only a reference, and this runs long
    // after creationEnded has returned. The connection is made before start, so the end of the run
    // cannot be missed.
    connect(m_progress, &InitializationProgressView::done, this, [this, kbzId] {
        m_isInitializing = false;
        if (Navigator *nav = Navigator::of(this))
            nav->replace(new DataSavedScreen(kbzId));
    });
    m_progress->start();
}

void CreateOrganizationScreen::showErrorDialog(const OrganizationCreationService::Result &result)
{
    // The dialog's callback holds a guarded pointer, which becomes null if the screen is destroyed
    // first; the callback then does nothing.
    QPointer<CreateOrganizationScreen> self(this);
    BottomSheet::open(this,
        new CreationErrorDialog(result.error, result.failureKind,
            [self] {
                if (self)
                    self->showCredentialsSheet();
            }),
        {.dismissible = false, .placement = BottomSheet::Placement::Center, .maxWidth = 450});
}

// Writes the form to the store in four parts: single texts under their own keys, then the GST, CA
// and owner maps. A field added here is lost on return unless restorePreservedData reads the same
// key.
void CreateOrganizationScreen::preserveCurrentData() const
{
    const OrganizationDraft d = draft();
    const QList<QPair<const char *, QString>> texts = {{"organization_name", d.organizationName},
        {"print_name", d.printName}, {"address", d.address}, {"pincode", d.pincode},
        {"tel_no", d.telNo}, {"email_redodivu", d.email}, {"city", d.city}, {"website", d.website},
        {"pan_number", d.panNumber}, {"establishment_date", d.establishmentDate},
        {"financial_year_start_date", d.financialYearStartDate},
        {"currency_symbol", d.currencySymbol}, {"selected_industry_type", d.industryType},
        {"selected_country", QStringLiteral("India")}, {"selected_state", d.state},
        {"financial_year_month", d.financialYearMonth}};
    for (const auto &[key, value] : texts)
        Store::preserveControllerData(QLatin1String(key), value);
    Store::preserveFormData(QStringLiteral("gst_data"),
        {{"enable_gst", flag(d.enableGst)}, {"gstin_number", d.gstinNumber},
            {"gst_category", d.gstCategory}, {"gst_registration_type", d.gstRegistrationType},
            {"is_composition_dealer", flag(d.isCompositionDealer)},
            {"composition_percentage", d.compositionPercentage},
            {"is_ecommerce_operator", flag(d.isEcommerceOperator)},
            {"ecommerce_gstin", d.ecommerceGstin}, {"fssai_license_number", d.fssaiLicenseNumber}});
    Store::preserveFormData(QStringLiteral("ca_data"),
        {{"ca_registration_number", d.caRegistrationNumber},
            {"ca_certificate_number", d.caCertificateNumber},
            {"practice_certificate_number", d.practiceCertificateNumber},
            {"icai_membership_type", d.icaiMembershipType}, {"zca_key", d.zcaKey},
            {"selected_industry_type", d.industryType}});
    // Owner passwords are never kept beyond the form.
    Store::TextMap owners {{"owner_count", QString::number(d.owners.size())}};
    // Owners are stored flat under numbered keys, counted from 0: two owners give "owner_0_name"
    // to "owner_1_id", with owner_count "2".
    for (int i = 0; i < d.owners.size(); ++i) {
        owners.insert(QStringLiteral("owner_%1_name").arg(i), d.owners[i].name);
        owners.insert(QStringLiteral("owner_%1_phone").arg(i), d.owners[i].phone);
        owners.insert(QStringLiteral("owner_%1_id").arg(i), d.owners[i].id);
    }
    Store::preserveFormData(QStringLiteral("owners_data"), owners);
}

// Starts from the page's current draft, lays the saved values over it and writes it back once, so
// fields without a saved value keep their defaults.
void CreateOrganizationScreen::restorePreservedData()
{
    OrganizationDraft d = m_business->draft();
    const auto text = [](const char *key, QString &into) {
        const auto kept = Store::getPreservedControllerData(QLatin1String(key));
        // An empty saved text is skipped, so it cannot wipe a default that the page already holds.
        if (kept && !kept->isEmpty())
            into = *kept;
    };
    text("organization_name", d.organizationName);
    text("print_name", d.printName);
    text("address", d.address);
    text("pincode", d.pincode);
    text("tel_no", d.telNo);
    text("email_redodivu", d.email);
    text("city", d.city);
    text("website", d.website);
    text("pan_number", d.panNumber);
    text("establishment_date", d.establishmentDate);
    text("financial_year_start_date", d.financialYearStartDate);
    text("currency_symbol", d.currencySymbol);
    text("selected_industry_type", d.industryType);
    text("selected_state", d.state);
    text("financial_year_month", d.financialYearMonth);
    if (const auto gst = Store::getPreservedFormData(QStringLiteral("gst_data"))) {
        // The maps are treated differently from the single texts: once a map exists its values
        // replace the draft's even when empty, and a missing flag counts as false.
        d.enableGst = gst->value("enable_gst") == QLatin1String("true");
        d.isCompositionDealer = gst->value("is_composition_dealer") == QLatin1String("true");
        d.isEcommerceOperator = gst->value("is_ecommerce_operator") == QLatin1String("true");
        d.gstinNumber = gst->value("gstin_number");
        d.compositionPercentage = gst->value("composition_percentage");
        d.ecommerceGstin = gst->value("ecommerce_gstin");
        d.fssaiLicenseNumber = gst->value("fssai_license_number");
        d.gstCategory = gst->value("gst_category", QStringLiteral("Regular"));
        d.gstRegistrationType = gst->value("gst_registration_type", QStringLiteral("Normal"));
    }
    if (const auto ca = Store::getPreservedFormData(QStringLiteral("ca_data"))) {
        d.caRegistrationNumber = ca->value("ca_registration_number");
        d.caCertificateNumber = ca->value("ca_certificate_number");
        d.practiceCertificateNumber = ca->value("practice_certificate_number");
        d.zcaKey = ca->value("zca_key");
        d.icaiMembershipType = ca->value("icai_membership_type", QStringLiteral("Associate (ACA)"));
        // Read after the single text of the same name, so this value wins when both exist.
        d.industryType = ca->value("selected_industry_type", DefaultIndustries::all().first().name);
    }
    m_business->setDraft(d);
    if (const auto kept = Store::getPreservedFormData(QStringLiteral("owners_data"))) {
        bool ok = false;
        int count = kept->value("owner_count").toInt(&ok);
        // A missing, unreadable or zero count becomes 1, so the page is given at least one owner,
        // blank if nothing was saved for it. Passwords come back empty and have to be typed again.
        if (!ok || count < 1)
            count = 1;
        QList<OwnerDraft> owners;
        for (int i = 0; i < count; ++i)
            owners << OwnerDraft {kept->value(QStringLiteral("owner_%1_name").arg(i)),
                kept->value(QStringLiteral("owner_%1_phone").arg(i)),
                kept->value(QStringLiteral("owner_%1_id").arg(i)), QString()};
        m_owners->setOwners(owners);
    }
}

} // namespace torvane
