/*
 * Collects an organization's business details and converts them to and from an OrganizationDraft.
 * Typed text lives in the fields themselves, while values picked from sheets live in m_values.
 * Each choose method updates m_values and then calls refresh(), which copies the picks into the
 * read-only fields and shows or hides the industry sections. draft() joins both halves again, and
 * setDraft() splits a draft back into them. Fields are found by object name, so those names tie
 * the constructor to the other methods.
 */
#include "organization_business_page.h"

#include "industry_selection_bottom_sheet.h"
#include "onboarding_fields.h"
#include "state_selection_bottom_sheet.h"

#include "services/base/indian_state.h"
#include "services/organization/default_industries.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/sheet_header.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Only "01-04" reads as April to March; any other value, an empty one included, shows as January
// to December.
QString yearTypeText(const QString &month)
{
    return month == QLatin1String("01-04") ? QStringLiteral("April to March")
                                           : QStringLiteral("January to December");
}

// PAN and GSTIN are written in capitals; typing them in lower case is no mistake.
void upperCaseAsTyped(QLineEdit *edit)
{
    // textEdited fires for the user's edits but not for setText(), so the correction below does
    // not call this handler again. Text set by the program is therefore left as it is.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText() moves the cursor to the end, which would disturb typing in the middle. Typing
        // "b" between the letters of "AC" gives "AbC" with the cursor at 2; the text becomes "ABC"
        // and the cursor goes back from 3 to 2.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

// Builds all sections once, including those an industry may hide, so that draft() and setDraft()
// can reach every field at any time. The signal connections and the first refresh() come last
// because they need the finished fields and both section pointers.
OrganizationBusinessPage::OrganizationBusinessPage(QWidget *parent)
    : QWidget(parent)
    , m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("organizationBusinessPage"));
    using F = OnboardingFields;
    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    // Ties the page's minimum size to its layout, so it grows when a hidden section appears
    // instead of squeezing the rows.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    auto *industry
        = F::tapField("industryTypeField", "Industry Type", "Select your industry type", [this] {
              // The sheet's callback may run after this page is gone, so it holds a QPointer and
              // does nothing once that has become null. The state sheet below follows the same
              // rule.
              IndustrySelectionBottomSheet::show(
                  this, DefaultIndustries::all(),
                  [self = QPointer(this)](const QString &name) {
                      if (self)
                          self->chooseIndustry(name);
                  },
                  m_values.industryType);
          });
    auto *name = F::field(
        "organizationNameField", "Organization Name", "Enter your organization name", true);
    auto *print = F::field("printNameField", "Print Name", "Name for printing documents");
    column->addWidget(F::section("basicSection", "Basic Information", {industry, name, print}));

    auto *address = F::field("addressField", "Address", "Enter your business address");
    auto *city = F::field("cityField", "City", "Enter your city");
    auto *pincode = F::field("pincodeField", "Pincode", "Enter pincode");
    auto *country = new CentralizedTextField(
        {.label = "Country", .hint = "India", .readOnly = true, .objectName = "countryField"});
    // This text is for display: draft() does not read the field and setDraft() does not write it.
    country->setText(QStringLiteral("India"));
    auto *state = F::tapField("stateField", "State", "Select state", [this] {
        StateSelectionBottomSheet::show(
            this, IndianState::names(),
            [self = QPointer(this)](const QString &chosen) {
                if (self)
                    self->chooseState(chosen);
            },
            m_values.state);
    });
    column->addWidget(F::section(
        "addressSection", "Address Information", {address, city, pincode, country, state}));

    auto *phone = F::field("phoneField", "Phone Number", "Enter phone number", true);
    auto *email = F::field("emailField", "Duroriro Email", "Enter business email");
    auto *website = F::field("websiteField", "Website URL", "Enter website URL (optional)");
    column->addWidget(F::section("contactSection", "Contact Information", {phone, email, website}));

    auto *yearType = F::tapField(
        "financialYearTypeField", "Financial Year Type", "Select financial year type", [this] {
            // The sheet hands back the label the user clicked, so the text compared below must
            // match the option's text exactly. It is turned into the day and month form that
            // m_values keeps: "April to March" gives "01-04", the other choice "01-01".
            openOptions(QStringLiteral("Select Financial Year Type"),
                {{"April to March", "Standard Indian Financial Year"},
                    {"January to December", "Calendar Year"}},
                [this](const QString &chosen) {
                    chooseFinancialYearType(chosen == QLatin1String("April to March")
                            ? QStringLiteral("01-04")
                            : QStringLiteral("01-01"));
                });
        });
    auto *start = F::tapField("financialYearStartField", "Financial Year Start Date",
        "Select start date", [this] { openDatePicker(); });
    auto *currency = new CentralizedTextField({.label = "Currency Symbol",
        .hint = "Currency symbol",
        .readOnly = true,
        .objectName = "currencySymbolField"});
    column->addWidget(F::section(
        "financialSection", "Financial Year Configuration", {yearType, start, currency}));

    auto *pan = F::field("panField", "PAN Number", "Enter PAN number (optional)");
    auto *gstin = F::field("gstinField", "GSTIN Number", "Enter GSTIN number");
    auto *category = F::tapField("gstCategoryField", "GST Category", "Select GST category", [this] {
        openOptions(QStringLiteral("Select GST Category"),
            {{"Regular", ""}, {"Composition", ""}, {"Unregistered", ""}, {"Exempt", ""}},
            [this](const QString &chosen) { chooseGstCategory(chosen); });
    });
    auto *registration = F::tapField(
        "registrationTypeField", "Registration Type", "Select registration type", [this] {
            openOptions(QStringLiteral("Select Registration Type"),
                {{"Normal", ""}, {"Casual", ""}, {"Non-Resident", ""}},
                [this](const QString &chosen) { chooseRegistrationType(chosen); });
        });
    column->addWidget(
        F::section("gstSection", "GST/VAT & Documentation", {pan, gstin, category, registration}));

    // The label already carries its mark; passing true still matters, since it also sets the
    // field's ink property.
    auto *caReg = F::field(
        "caRegistrationField", "CA Registration Number *", "Enter ICAI Registration Number", true);
    auto *caCert = F::field(
        "caCertificateField", "CA Certificate Number *", "Enter CA Certificate Number", true);
    auto *practice = F::field("practiceCertificateField", "Practice Certificate Number *",
        "Enter current year practice certificate", true);
    // Read-only because the key is derived: regenerateZcaKey() fills it, and setDraft() can put a
    // stored one in its place.
    auto *zca = new CentralizedTextField({.label = "ZCA Key",
        .hint = "Auto-generated ZCA key",
        .readOnly = true,
        .objectName = "zcaKeyField"});
    auto *membership = F::tapField(
        "icaiMembershipField", "ICAI Membership Type", "Select membership type", [this] {
            openOptions(QStringLiteral("Select ICAI Membership Type"),
                {{"Associate (ACA)", ""}, {"Fellow (FCA)", ""}},
                [this](const QString &chosen) { chooseMembership(chosen); });
        });
    // The section is kept as a member so that refresh() can switch its visibility when the
    // industry changes.
    m_caSection = F::section("caSection", "CA Details", {caReg, caCert, practice, zca, membership});
    column->addWidget(m_caSection);

    auto *fssai = F::field("fssaiField", "FSSAI License Number *",
        "Enter FSSAI license number (required for restaurants)", true);
    m_restaurantSection = F::section("restaurantSection", "Restaurant License", {fssai});
    column->addWidget(m_restaurantSection);
    column->addStretch();

    // Enter walks the typed fields in reading order.
    const QList<QPair<CentralizedTextField *, CentralizedTextField *>> chain
        = {{name, print}, {print, address}, {address, city}, {city, pincode}, {pincode, phone},
            {phone, email}, {email, website}};
    // The target field is the context object, so a connection ends when its target is destroyed.
    // Read-only fields are not in the chain: Enter in the pincode goes past country and state
    // straight to the phone number.
    for (const auto &[from, to] : chain)
        connect(from->lineEdit(), &QLineEdit::returnPressed, to,
            [to = to] { to->lineEdit()->setFocus(Qt::OtherFocusReason); });
    for (CentralizedTextField *code : {pan, gstin})
        upperCaseAsTyped(code->lineEdit());
    // Lets the user type digits only, with no limit on their number; an empty pincode is accepted
    // too.
    pincode->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), pincode));
    // textChanged also fires for text set by the program, unlike textEdited. That is why
    // setDraft() has to write the stored key after the name and phone.
    for (CentralizedTextField *trigger : {name, phone})
        connect(trigger->lineEdit(), &QLineEdit::textChanged, this,
            &OrganizationBusinessPage::regenerateZcaKey);

    // Gives the page a valid start before anything is picked. It uses the default clock, and a
    // later setToday() does not work it out again.
    m_values.financialYearStartDate
        = OrganizationFormRules::firstFinancialYearStart(m_today(), m_values.financialYearMonth);
    currency->setText(m_values.currencySymbol);
    refresh();
}

// Looks a field up among all descendants by its object name. An unknown name gives null, and the
// callers use the result unchecked, so renaming a field in the constructor means changing each
// lookup as well.
CentralizedTextField *OrganizationBusinessPage::text(const char *objectName) const
{
    return findChild<CentralizedTextField *>(QLatin1String(objectName));
}

OrganizationDraft OrganizationBusinessPage::draft() const
{
    // Starting from the picked values carries over what has no typed field, such as the start
    // date, the state and the composition flag. The typed texts are then laid over the copy.
    OrganizationDraft d = m_values;
    d.owners.clear();
    d.organizationName = text("organizationNameField")->text();
    d.printName = text("printNameField")->text();
    d.address = text("addressField")->text();
    d.city = text("cityField")->text();
    d.pincode = text("pincodeField")->text();
    d.telNo = text("phoneField")->text();
    d.email = text("emailField")->text();
    d.website = text("websiteField")->text();
    d.panNumber = text("panField")->text();
    d.gstinNumber = text("gstinField")->text();
    // Worked out anew on each call, replacing whatever flag m_values held. The rule sees the draft
    // as filled so far, so PAN and GSTIN must be read before this line.
    d.enableGst = OrganizationFormRules::gstEnabled(d);
    d.caRegistrationNumber = text("caRegistrationField")->text();
    d.caCertificateNumber = text("caCertificateField")->text();
    d.practiceCertificateNumber = text("practiceCertificateField")->text();
    d.fssaiLicenseNumber = text("fssaiField")->text();
    d.zcaKey = text("zcaKeyField")->text();
    return d;
}

void OrganizationBusinessPage::setDraft(const OrganizationDraft &d)
{
    // Comes before the fields are filled: setting the name regenerates the key, which reads the
    // industry from m_values. Owners are dropped because this page does not edit them.
    m_values = d;
    m_values.owners.clear();
    text("organizationNameField")->setText(d.organizationName);
    text("printNameField")->setText(d.printName);
    text("addressField")->setText(d.address);
    text("cityField")->setText(d.city);
    text("pincodeField")->setText(d.pincode);
    text("phoneField")->setText(d.telNo);
    text("emailField")->setText(d.email);
    text("websiteField")->setText(d.website);
    text("panField")->setText(d.panNumber);
    text("gstinField")->setText(d.gstinNumber);
    text("caRegistrationField")->setText(d.caRegistrationNumber);
    text("caCertificateField")->setText(d.caCertificateNumber);
    text("practiceCertificateField")->setText(d.practiceCertificateNumber);
    text("fssaiField")->setText(d.fssaiLicenseNumber);
    // The name and phone above made a new key on the way; the kept one wins.
    text("zcaKeyField")->setText(d.zcaKey);
    text("currencySymbolField")->setText(d.currencySymbol);
    // Brings the read-only fields and the section visibility in line with the new picks.
    // industryChanged is not emitted on this path.
    refresh();
}

void OrganizationBusinessPage::focusField(OrganizationFormRules::Field field)
{
    // Only these four fields can be focused from here; any other value gives null and leaves the
    // focus where it is.
    const char *name = field == OrganizationFormRules::Field::OrganizationName
        ? "organizationNameField"
        : field == OrganizationFormRules::Field::Phone ? "phoneField"
        : field == OrganizationFormRules::Field::Fssai ? "fssaiField"
        : field == OrganizationFormRules::Field::Gstin ? "gstinField"
                                                       : nullptr;
    if (name)
        text(name)->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Stores the industry first, since both the key and the section visibility depend on it. The
// signal goes out last, so a listener that calls draft() already gets the new industry and the new
// key.
void OrganizationBusinessPage::chooseIndustry(const QString &name)
{
    m_values.industryType = name;
    // The license field is about to be hidden, and draft() reads hidden fields too, so a number
    // typed earlier would otherwise stay in the draft.
    if (name != DefaultIndustries::kRestaurant)
        text("fssaiField")->setText(QString());
    regenerateZcaKey();
    refresh();
    emit industryChanged(name);
}

void OrganizationBusinessPage::chooseState(const QString &name)
{
    m_values.state = name;
    refresh();
}

void OrganizationBusinessPage::chooseFinancialYearType(const QString &month)
{
    // The rule receives the previous start date together with the new month, so the date is
    // adjusted to the new type rather than simply kept. The old value is read before the result
    // overwrites it.
    m_values.financialYearMonth = month;
    m_values.financialYearStartDate
        = OrganizationFormRules::startForType(m_values.financialYearStartDate, month, m_today());
    refresh();
}

void OrganizationBusinessPage::chooseGstCategory(const QString &category)
{
    m_values.gstCategory = category;
    // The flag is derived from the category and set with it, so the two cannot drift apart here:
    // "Composition" gives true, and "Regular" afterwards gives false again.
    m_values.isCompositionDealer = category == QLatin1String("Composition");
    refresh();
}

void OrganizationBusinessPage::chooseRegistrationType(const QString &type)
{
    m_values.gstRegistrationType = type;
    refresh();
}

void OrganizationBusinessPage::chooseMembership(const QString &type)
{
    m_values.icaiMembershipType = type;
    refresh();
}

void OrganizationBusinessPage::pickStartDate(const QDate &date)
{
    // What is stored is the rule's result for the chosen financial year type, not the raw calendar
    // date, so the field may show another day than the one clicked.
    m_values.financialYearStartDate
        = OrganizationFormRules::startForPickedDate(date, m_values.financialYearMonth);
    refresh();
}

// Derives the key from the chosen industry, the current name text and the current year. Runs on
// each change of name or phone and on each choice of industry, replacing the key shown before.
void OrganizationBusinessPage::regenerateZcaKey()
{
    text("zcaKeyField")
        ->setText(OrganizationFormRules::zcaKey(
            m_values.industryType, text("organizationNameField")->text(), m_today().year()));
}

// Copies the picked values into their read-only fields and leaves typed text alone, so it can run
// after any pick without losing input. The currency symbol is not covered; the constructor and
// setDraft() write it.
void OrganizationBusinessPage::refresh()
{
    text("industryTypeField")->setText(m_values.industryType);
    text("stateField")->setText(m_values.state);
    text("financialYearTypeField")->setText(yearTypeText(m_values.financialYearMonth));
    text("financialYearStartField")->setText(m_values.financialYearStartDate);
    text("gstCategoryField")->setText(m_values.gstCategory);
    text("registrationTypeField")->setText(m_values.gstRegistrationType);
    text("icaiMembershipField")->setText(m_values.icaiMembershipType);
    m_caSection->setVisible(m_values.industryType == DefaultIndustries::kCharteredAccountant);
    m_restaurantSection->setVisible(m_values.industryType == DefaultIndustries::kRestaurant);
}

// Shows one button per option, where the second text of a pair is an optional explanatory line.
// {"Calendar", "Jan"} would read as two lines, but the callback and the sheet's result still get
// just "Calendar".
void OrganizationBusinessPage::openOptions(const QString &title,
    const QList<QPair<QString, QString>> &options,
    const std::function<void(const QString &)> &onChosen)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("optionSheet"));
    auto *column = new QVBoxLayout(content);
    column->addLayout(makeSheetHeader(content, title, QStringLiteral("optionSheetClose")));
    for (const auto &[option, line] : options) {
        auto *button = new QPushButton(
            line.isEmpty() ? option : option + QStringLiteral("\n") + line, content);
        button->setObjectName(QStringLiteral("option_") + option);
        button->setProperty("look", "onboardingChoice");
        // The callback is copied into the handler because the reference ends with this call, while
        // the click comes later. The callers' callbacks capture the bare page pointer, so the
        // QPointer check must come before the call.
        connect(button, &QPushButton::clicked, content,
            [content, onChosen, option = option, self = QPointer(this)] {
                if (self)
                    onChosen(option);
                // Finishing comes after the callback, so the page already holds the new value when
                // the sheet closes.
                if (BottomSheet *sheet = BottomSheet::of(content))
                    sheet->finish(option);
            });
        column->addWidget(button);
    }
    BottomSheet::open(this, content);
}

void OrganizationBusinessPage::openDatePicker()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("startDateSheet"));
    auto *column = new QVBoxLayout(content);
    column->addLayout(makeSheetHeader(
        content, QStringLiteral("Select start date"), QStringLiteral("startDateClose")));
    auto *calendar = new QCalendarWidget(content);
    calendar->setObjectName(QStringLiteral("startDateCalendar"));
    // Limits the choice to 1 January 2000 up to 1 January 2101, both included.
    calendar->setDateRange(QDate(2000, 1, 1), QDate(2101, 1, 1));
    QDate current
        = QDate::fromString(m_values.financialYearStartDate, QStringLiteral("dd-MM-yyyy"));
    // A start date that is empty or not in day-month-year form parses to an invalid date; the
    // calendar then opens on today. "01-04-2024" opens on 1 April 2024.
    calendar->setSelectedDate(current.isValid() ? current : m_today());
    column->addWidget(calendar);
    auto *ok = new QPushButton(QStringLiteral("OK"), content);
    ok->setObjectName(QStringLiteral("startDateOk"));
    column->addWidget(ok);
    // Clicking a day only moves the selection; the date is taken over when OK is pressed, so
    // closing the sheet otherwise leaves the old start date.
    connect(ok, &QPushButton::clicked, content, [content, calendar, self = QPointer(this)] {
        if (self)
            self->pickStartDate(calendar->selectedDate());
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(calendar->selectedDate());
    });
    BottomSheet::open(this, content);
}

} // namespace torvane
