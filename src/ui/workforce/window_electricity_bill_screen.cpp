/*
 * Builds a two-tab screen for electricity bills that lives wholly in memory. The constructor
 * creates both pages first, which fills the field, date box and switch members that the redraw
 * methods rely on, then seeds two example bills. Submitting validates the form, turns it into a
 * row, appends that to the bill list, redraws the cards, empties the form and moves to the second
 * tab. The widgets are not bound to the data: after a change to the dates, the open section or the
 * bill list, the matching redraw method has to be called.
 */
#include "ui/workforce/window_electricity_bill_screen.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/gst/gst_return_views.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Thirty days in seconds, 2,592,000. The constructor and resetForm() add it to the bill date, so a
// bill dated 1 March gets 31 March as its due date.
constexpr qint64 kDueAfterSeconds = 30 * 24 * 3600;
// The text fields resetForm() empties. Each key must have been registered through text(), because
// field() returns null for an unknown key and resetForm() uses the result unchecked.
const QStringList kClearedKeys {
    "billNumber", "name", "mobile", "email", "reference", "reminderDays"};

// Pads day and month to two digits, so 5 March 2024 becomes "05-03-2024", the same form the
// example bills carry as plain text. An invalid date gives an empty string.
QString dashed(const QDateTime &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

// The card has no parent yet; the layout it is added to takes ownership. Callers must therefore
// place the result.
QFrame *whiteCard(const QString &objectName)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", "card");
    return card;
}

QWidget *sectionHeader(const QString &glyph, const QString &title)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new GlyphLabel(glyph);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "iconTile");
    icon->setProperty("wash", "link");
    auto *label = TextLook::label(title, TypeScale::Size::Title, "text", true);
    row->addWidget(icon);
    row->addWidget(label, 1);
    return box;
}

// The value label is named after its caption, for example "billInfo:Due Date". Every bill card
// repeats these names, so a lookup has to start from one card rather than from the whole screen.
QWidget *infoItem(const QString &glyph, const QString &label, const QString &value)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlyphLabel(glyph));
    auto *texts = new QVBoxLayout;
    auto *caption = TextLook::label(label, TypeScale::Size::Caption, "muted");
    auto *shown = new GlyphLabel(value);
    shown->setObjectName(QStringLiteral("billInfo:") + label);
    texts->addWidget(caption);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return box;
}

// Returns the value of the first key that is not null, so the order of the keys is their priority.
// Only null counts as unset: a text that is set but empty ends the search and is returned. With no
// match the result is an invalid variant, which callers see as null or as empty text.
QVariant firstSet(const Row &organization, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QVariant value = organization.value(QLatin1String(key));
        if (!value.isNull())
            return value;
    }
    return {};
}

// Uses the same keys billCard() reads, so example bills and entered bills share one drawing path.
// Amount and units are stored here but not drawn on the card, and rows from billFromForm() do not
// have them.
Row sampleBill(const char *number, double amount, int units, const char *kNumber,
    const char *billDate, const char *dueDate, const char *status)
{
    return Row {{"billNumber", number}, {"amount", amount}, {"units", units}, {"kNumber", kNumber},
        {"billDate", billDate}, {"dueDate", dueDate}, {"status", status}};
}

} // namespace

// The list is built on the first call and lives until the program ends, so references to it or to
// its entries stay valid. Its order is the order of the choices in the form, and the first entry
// is the default.
const QStringList &WindowElectricityBillScreen::expenseAccounts()
{
    static const QStringList accounts {"Water & Electricity Expenses",
        "Office Maintenance Expenses", "Miscellaneous Expenses", "Office Rent",
        "Telephone Expenses", "Internet Expenses", "Other Expenses"};
    return accounts;
}

// Refers to an entry inside the static list above, which must therefore never be empty.
const QString &WindowElectricityBillScreen::defaultExpenseAccount()
{
    return expenseAccounts().first();
}

// The due date is computed from the bill date in the initializer list. This works because the
// header declares m_billDate before m_dueDate, and members are initialized in the order of
// declaration.
WindowElectricityBillScreen::WindowElectricityBillScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_billDate(QDateTime::currentDateTime())
    , m_dueDate(m_billDate.addSecs(kDueAfterSeconds))
{
    setObjectName("windowElectricityBillScreen");
    // Both pages must exist before the frame, which takes them as tabs, and before the redraw
    // calls below, which use widgets created while the pages are built.
    QWidget *add = addBillPage();
    QWidget *existing = existingBillsPage();
    MasterFrame::Layout layout {.shortTitle = QStringLiteral("Electricity Bill Management"),
        .wideMargin = 24,
        .sidebarOrganizationWhenEmpty
        = Row {{"organizationName", QStringLiteral("Zamko")}, {"dataPath", QString()}}};
    // The order of the tabs matters: submitBill() moves to index 1 to show the new bill.
    m_frame = new MasterFrame(organization, layout, {"Add Bill", {}, add, "💳", "addBillTab"},
        {"Existing Bills", {}, existing, "🧾", "existingBillsTab"}, this);
    m_frame->tabBar()->setProperty("look", "billTabs");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    m_bills = {sampleBill("EB-001", 2500.0, 150, "12345", "15-01-2024", "15-02-2024", "Paid"),
        sampleBill("EB-002", 3200.0, 180, "12346", "15-02-2024", "15-03-2024", "Pending")};
    // Example bills are recognized by position alone: a row with an index below this count gets
    // the badge. New bills must therefore go behind them, and the count must be taken before the
    // first one is added.
    m_sampleCount = int(m_bills.size());
    redrawDates();
    redrawSections();
    redrawBills();
}

QString WindowElectricityBillScreen::nameError(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Name is required") : QString();
}

// Accepts exactly ten digits and nothing around them, so a number typed with spaces, dashes or a
// leading "+" is rejected. Empty text is tested first to get its own message instead of the one
// about the length.
QString WindowElectricityBillScreen::mobileError(const QString &text)
{
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    if (text.isEmpty())
        return QStringLiteral("Mobile number is required");
    return tenDigits.match(text).hasMatch() ? QString()
                                            : QStringLiteral("Mobile number must be 10 digits");
}

// The part before the at sign may hold word characters, dots and hyphens. The domain needs at
// least one dot, and its last part must be two to four characters long: "info" passes, "online"
// does not.
QString WindowElectricityBillScreen::emailError(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral("^[\\w\\-.]+@([\\w\\-]+\\.)+[\\w\\-]{2,4}$"));
    if (text.isEmpty())
        return QStringLiteral("Email is required");
    return address.match(text).hasMatch() ? QString() : QStringLiteral("Enter valid email");
}

// Once the reminder is on there is always a number: "3" gives 3 and "0" stays 0, while empty text,
// "2.5" or a value too large for an int gives 1.
std::optional<int> WindowElectricityBillScreen::reminderDays(bool enabled, const QString &text)
{
    if (!enabled)
        return std::nullopt;
    bool ok = false;
    const int days = text.toInt(&ok);
    return ok ? days : 1;
}

// Creates a field and registers it under its key, which is how field(), validation and reset find
// it later. Keys must be unique, since a second field with the same key would replace the first in
// the hash while both stayed on the page. The object name is the key plus "Field", as in
// "mobileField".
CentralizedTextField *WindowElectricityBillScreen::text(const QString &key, const QString &label,
    const QString &hint, std::function<QString(const QString &)> validator,
    Qt::InputMethodHints hints)
{
    auto *field = new CentralizedTextField({.label = label,
        .hint = hint,
        .validator = std::move(validator),
        .inputHints = hints,
        .objectName = key + "Field"});
    m_fields.insert(key, field);
    return field;
}

QWidget *WindowElectricityBillScreen::addBillPage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(20);
    // The scroll page may not squeeze the cards below their natural height.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(addCard());
    column->addWidget(payCard());
    column->addStretch(1);
    return LedgerMasterParts::scrollPage(content);
}

QWidget *WindowElectricityBillScreen::addCard()
{
    QFrame *card = whiteCard("addBillCard");
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->addWidget(sectionHeader(QStringLiteral("🔌"), QStringLiteral("Add Electricity Bill")), 1);
    auto *defaults = new QPushButton(QStringLiteral("🏢 Get Default Organization Detail"));
    defaults->setObjectName("defaultOrganizationButton");
    defaults->setProperty("look", "billDefaults");
    connect(defaults, &QPushButton::clicked, this, [this] { loadOrganizationDetails(); });
    head->addWidget(defaults);
    m_addSwitch = new QCheckBox;
    m_addSwitch->setObjectName("addBillSwitch");
    // Reacts to toggled, which also fires when code changes the switch. That is why
    // redrawSections() blocks the signals of both switches while it sets them.
    connect(m_addSwitch, &QCheckBox::toggled, this, [this](bool on) { switchAddSection(on); });
    head->addWidget(m_addSwitch);
    column->addLayout(head);

    m_addBody = new QWidget;
    auto *body = new QVBoxLayout(m_addBody);
    body->setContentsMargins(0, 0, 0, 0);
    // The boxes receive pointers to the date members themselves, so a picked date is written
    // straight into the screen's state.
    body->addWidget(MasterWidgets::sideBySide(dateBox("Bill Date", "billDateBox", &m_billDate),
        dateBox("Due Date", "dueDateBox", &m_dueDate)));
    body->addWidget(text("name", "Name", "Enter full name", nameError));
    body->addWidget(MasterWidgets::sideBySide(text("mobile", "Mobile No.", "Enter mobile number",
                                                  mobileError, Qt::ImhDialableCharactersOnly),
        text("email", "Email", "Enter email address", emailError, Qt::ImhEmailCharactersOnly)));
    // These two fields have no validator and submitBill() does not check them, so a bill can be
    // added with both left empty.
    body->addWidget(MasterWidgets::sideBySide(
        text("billNumber", "Bill No. / K. No.", "Enter Bill Number or K. Number"),
        text("reference", "Reference Type", "Enter reference (e.g., Home, Office)")));
    body->addWidget(new GlyphLabel(QStringLiteral("Default Expense Account")));
    m_expense = new QComboBox;
    m_expense->setObjectName("expenseAccountChoice");
    m_expense->addItems(expenseAccounts());
    body->addWidget(m_expense);
    auto *reminderRow = new QHBoxLayout;
    m_reminder = new QCheckBox(QStringLiteral("Set Reminder"));
    m_reminder->setObjectName("reminderSwitch");
    reminderRow->addWidget(m_reminder);
    CentralizedTextField *days = text("reminderDays", "Days Before Due Date",
        "Enter days (e.g., 1, 2, 3)", {}, Qt::ImhDigitsOnly);
    reminderRow->addWidget(days, 1);
    // The reminder starts unchecked and toggled fires only on a change, so the days field has to
    // be hidden by hand once. From then on the connection below keeps it in step, also when
    // resetForm() switches the reminder off.
    days->setVisible(false);
    connect(m_reminder, &QCheckBox::toggled, days, &QWidget::setVisible);
    body->addLayout(reminderRow);
    auto *submit = new QPushButton(QStringLiteral("💾 Add Bill"));
    submit->setObjectName("addBillButton");
    submit->setMinimumHeight(48);
    submit->setProperty("look", "billSubmit");
    connect(submit, &QPushButton::clicked, this, [this] { submitBill(); });
    body->addWidget(submit);
    column->addWidget(m_addBody);
    return card;
}

// Only the header and its switch are active here. The body is a fixed notice that redrawSections()
// shows while the add section is closed.
QWidget *WindowElectricityBillScreen::payCard()
{
    QFrame *card = whiteCard("payBillCard");
    auto *column = new QVBoxLayout(card);
    auto *caption = new GlyphLabel(QStringLiteral("Pay Electricity Bill"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setProperty("look", "billCaption");
    column->addWidget(caption);
    auto *head = new QHBoxLayout;
    head->addWidget(sectionHeader(QStringLiteral("💳"), QStringLiteral("Pay Electricity Bill")), 1);
    m_paySwitch = new QCheckBox;
    m_paySwitch->setObjectName("payBillSwitch");
    connect(m_paySwitch, &QCheckBox::toggled, this, [this](bool on) { switchPaySection(on); });
    head->addWidget(m_paySwitch);
    column->addLayout(head);
    m_payBody = new QFrame;
    m_payBody->setObjectName("paymentComingSoon");
    auto *soon = new QVBoxLayout(m_payBody);
    auto *title = new GlyphLabel(QStringLiteral("🚧 Payment Feature Coming Soon"));
    TextLook::set(title, "warning", true);
    soon->addWidget(title);
    soon->addWidget(new GlyphLabel(
        QStringLiteral("Online bill payment functionality will be available in the next update.")));
    column->addWidget(m_payBody);
    return card;
}

// The date pointer is kept by the click handler, so it must point to something that lives as long
// as the button, as the two date members do. The button has no text until redrawDates() composes
// it from the stored label property. The object name is also the key by which redrawDates() finds
// the box, so the two must agree.
QWidget *WindowElectricityBillScreen::dateBox(
    const QString &label, const QString &objectName, QDateTime *date)
{
    auto *box = new QPushButton;
    box->setObjectName(objectName);
    box->setMinimumHeight(56);
    box->setProperty("label", label);
    box->setProperty("look", "fieldFace");
    connect(box, &QPushButton::clicked, this, [this, date] { openDatePicker(date); });
    m_dateBoxes.insert(objectName, box);
    return box;
}

// Opens the picker on the current value, limited to 1 January 2020 through 1 January 2030. The
// title is chosen by comparing the pointer with the bill date member, so anything else is titled
// as the due date.
void WindowElectricityBillScreen::openDatePicker(QDateTime *date)
{
    BottomSheet *sheet = DatePickerBottomSheet::show(this, *date,
        date == &m_billDate ? QStringLiteral("Bill Date") : QStringLiteral("Due Date"),
        {QDate(2020, 1, 1), QDate(2030, 1, 1)});
    if (sheet)
        connect(sheet, &BottomSheet::finished, this, [this, date](const QVariant &value) {
            // An invalid value means the sheet closed without a choice, and the old date stays. A
            // new bill date does not move the due date; only the one member behind the pointer
            // changes.
            if (!value.isValid())
                return;
            *date = value.toDateTime();
            redrawDates();
        });
}

QWidget *WindowElectricityBillScreen::existingBillsPage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *banner = new QFrame;
    banner->setObjectName("billsBanner");
    banner->setProperty("look", "billsBanner");
    auto *texts = new QVBoxLayout(banner);
    auto *title = new GlyphLabel(QStringLiteral("🔌 Electricity Bills"));
    TextLook::set(title, TypeScale::Size::Headline, "onFill", true);
    texts->addWidget(title);
    texts->addWidget(new GlyphLabel(QStringLiteral("Track all your electricity bills")));
    auto *note = new GlyphLabel(QStringLiteral(
        "Bills added here are kept only while this screen is open; nothing is saved."));
    note->setObjectName("billsNotSavedNote");
    texts->addWidget(note);
    column->addWidget(banner);
    // The cards get a container of their own, so redrawBills() can empty that layout completely
    // without touching the banner or the stretch around it.
    auto *cards = new QWidget;
    m_billColumn = new QVBoxLayout(cards);
    m_billColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cards);
    column->addStretch(1);
    return LedgerMasterParts::scrollPage(content);
}

QWidget *WindowElectricityBillScreen::billCard(const Row &bill, bool sample)
{
    QFrame *card = whiteCard("billCard");
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    auto *icon = new GlyphLabel(QStringLiteral("🔌"));
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "iconTile");
    icon->setProperty("wash", "link");
    head->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *number = new GlyphLabel(bill.value("billNumber").toString());
    number->setObjectName("billNumber");
    TextLook::set(number, "text", true);
    titles->addWidget(number);
    auto *kNumber
        = new GlyphLabel(QStringLiteral("K. Number: ") + bill.value("kNumber").toString());
    kNumber->setObjectName("billKNumber");
    titles->addWidget(kNumber);
    head->addLayout(titles, 1);
    if (sample)
        head->addWidget(GstReturnViews::sampleBadge());
    const QString status = bill.value("status").toString();
    auto *chip = new GlyphLabel(status);
    chip->setObjectName("billStatus");
    chip->setProperty("look", "summaryChip");
    // Only the exact text "Paid" gets the positive fill. Any other status, including an empty one,
    // is drawn as a warning.
    chip->setProperty("fill", status == QLatin1String("Paid") ? "positive" : "warning");
    head->addWidget(chip);
    column->addLayout(head);
    column->addWidget(infoItem(
        QStringLiteral("🎫"), QStringLiteral("K. Number"), bill.value("kNumber").toString()));
    column->addWidget(
        MasterWidgets::sideBySide(infoItem(QStringLiteral("📅"), QStringLiteral("Bill Date"),
                                      bill.value("billDate").toString()),
            infoItem(QStringLiteral("⏰"), QStringLiteral("Due Date"),
                bill.value("dueDate").toString())));
    return card;
}

QString WindowElectricityBillScreen::expenseAccount() const
{
    return m_expense->currentText();
}

// The combo box is not editable, so a name that is not among its choices leaves the current
// selection unchanged.
void WindowElectricityBillScreen::setExpenseAccount(const QString &account)
{
    m_expense->setCurrentText(account);
}

bool WindowElectricityBillScreen::reminderEnabled() const
{
    return m_reminder->isChecked();
}

void WindowElectricityBillScreen::setReminderEnabled(bool enabled)
{
    m_reminder->setChecked(enabled);
}

// Redraws even when nothing changed. Clicking the open section's switch has already cleared its
// check mark, and the redraw sets it again from m_addOpen.
void WindowElectricityBillScreen::switchAddSection(bool on)
{
    if (on)
        m_addOpen = true;
    redrawSections();
}

// Mirrors switchAddSection() on the same flag: opening the payment section means closing the add
// section.
void WindowElectricityBillScreen::switchPaySection(bool on)
{
    if (on)
        m_addOpen = false;
    redrawSections();
}

// Derives both switches and both bodies from m_addOpen, so exactly one section is open. The
// blockers last until the method returns; without them setChecked() would call the switch handlers
// again from inside this redraw.
void WindowElectricityBillScreen::redrawSections()
{
    const QSignalBlocker addBlocker(m_addSwitch);
    const QSignalBlocker payBlocker(m_paySwitch);
    m_addSwitch->setChecked(m_addOpen);
    m_paySwitch->setChecked(!m_addOpen);
    m_addBody->setVisible(m_addOpen);
    m_payBody->setVisible(!m_addOpen);
}

void WindowElectricityBillScreen::redrawDates()
{
    for (auto [name, date] : {std::pair {QStringLiteral("billDateBox"), m_billDate},
             std::pair {QStringLiteral("dueDateBox"), m_dueDate}}) {
        QPushButton *box = m_dateBoxes.value(name);
        // Both placeholders are filled in a single pass, giving for example "Bill Date" on the
        // first line and "05-03-2024" on the second.
        box->setText(
            QStringLiteral("📅 %1\n%2").arg(box->property("label").toString(), dashed(date)));
    }
}

void WindowElectricityBillScreen::redrawBills()
{
    // takeAt() only detaches the item, so the card and its layout item must both be deleted here.
    // The card goes first because the item is what leads to it.
    while (QLayoutItem *item = m_billColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // With two examples, indexes 0 and 1 get the badge and the first entered bill, at index 2,
    // does not.
    for (int i = 0; i < m_bills.size(); ++i)
        m_billColumn->addWidget(billCard(m_bills.at(i), i < m_sampleCount));
}

// The single number field serves as both bill number and K. number. Dates are stored as text, so a
// later reset of the date members cannot alter a bill already added. The reminder days are a null
// variant when the reminder is off, which keeps "no reminder" distinct from 0 days.
Row WindowElectricityBillScreen::billFromForm() const
{
    const QString number = field("billNumber")->text();
    const std::optional<int> days = reminderDays(reminderEnabled(), field("reminderDays")->text());
    return Row {{"billNumber", number}, {"kNumber", number}, {"name", field("name")->text()},
        {"mobile", field("mobile")->text()}, {"email", field("email")->text()},
        {"reference", field("reference")->text()}, {"expenseAccount", expenseAccount()},
        {"reminderEnabled", reminderEnabled()},
        {"reminderDays", days ? QVariant(*days) : QVariant()}, {"billDate", dashed(m_billDate)},
        {"dueDate", dashed(m_dueDate)}, {"status", QStringLiteral("Pending")}};
}

// The dates restart from the current moment rather than from the time the screen was opened.
// Switching the reminder off also hides the days field through its toggled connection.
void WindowElectricityBillScreen::resetForm()
{
    for (const QString &key : kClearedKeys)
        field(key)->setText({});
    setExpenseAccount(defaultExpenseAccount());
    setReminderEnabled(false);
    m_billDate = QDateTime::currentDateTime();
    m_dueDate = m_billDate.addSecs(kDueAfterSeconds);
    redrawDates();
}

void WindowElectricityBillScreen::submitBill()
{
    bool valid = true;
    // validate() stands before "&& valid" so that it runs for all three fields. The other way
    // round, an empty name would end the evaluation and leave mobile and email unchecked.
    for (const char *key : {"name", "mobile", "email"})
        valid = field(key)->validate() && valid;
    if (!valid)
        return;
    // The row is taken before resetForm() empties the fields, and the message below reads the
    // number from this copy for the same reason.
    const Row bill = billFromForm();
    m_bills.append(bill);
    redrawBills();
    resetForm();
    MessageComponent::success(this,
        QStringLiteral("Bill %1 added successfully!").arg(bill.value("billNumber").toString()));
    m_frame->setCurrentIndex(1);
}

// Overwrites name, email, mobile and reference, whatever was typed there, and leaves bill number,
// dates and reminder alone. The values still have to pass validation on submit, so a phone number
// with an area code dash would be refused.
void WindowElectricityBillScreen::loadOrganizationDetails()
{
    // Without the organization's own e-mail or number the field is left empty, not invented.
    const QVariant name = firstSet(m_organization, {"organizationName", "printName"});
    field("name")->setText(
        name.isNull() ? QStringLiteral("Default Organization") : name.toString());
    field("email")->setText(firstSet(m_organization, {"redodivuEmail", "email"}).toString());
    field("mobile")->setText(firstSet(m_organization, {"telNo", "phone"}).toString());
    field("reference")->setText(QStringLiteral("Organization"));
    MessageComponent::success(this, QStringLiteral("Organization details loaded successfully!"));
}

} // namespace torvane
