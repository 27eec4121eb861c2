/*
 * Keeps a rental being entered or edited in one set of values, m_values, and shows it on four
 * stacked cards. Picker callbacks write their choice into those values and then call refresh(),
 * which repaints the widgets from them; the two deposit amounts are the exception, since they are
 * synchronised directly as they are typed. Pricing and quantity changes also recompute the final
 * amount. Nothing is stored here: the save button emits a signal, and the receiver can run
 * validate() and depositError() before taking rentalRow() for a new rental or updateRow() for an
 * edited one.
 */
#include "ui/rentals/rental_agreement_form.h"

#include "core/money.h"
#include "core/number_text.h"
#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_figures.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/type_scale.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/pricing_controller_bottom_sheet.h"
#include "ui/pickers/product_selection_bottom_sheet.h"
#include "ui/pickers/quantity_controller_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Used both to show dates and to write the pricing dates held as text, so readDate() has to parse
// the same pattern that pricingEndFor() produces.
const QString kDate = QStringLiteral("dd/MM/yyyy");

// Stacks a caption, the input and, when given, an error label beneath it. The layout makes the
// returned box the parent of all of them, and the caller has to place that box in a layout of its
// own.
QWidget *labelled(const QString &label, QWidget *input, QLabel *error = nullptr)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *caption = new GlyphLabel(label);
    caption->setProperty("textSize", TypeScale::name(TypeScale::Size::Body));
    column->addWidget(caption);
    column->addWidget(input);
    if (error)
        column->addWidget(error);
    return box;
}

// The button starts without text; refresh() later fills in either the chosen value or a prompt.
QPushButton *selector(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setProperty("look", "rentalSelector");
    return button;
}

QLineEdit *amountField(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    return field;
}

// The equal stretch of 1 shares the width evenly between the widgets. The layout comes back
// without a parent, so the caller must attach it to a box or another layout, which then adopts the
// widgets.
QHBoxLayout *rowOf(const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w, 1);
    return row;
}

// Wraps a layout where a widget is required. Margins are zeroed so that nested rows line up with
// their neighbours, and the box takes ownership of the layout.
QWidget *boxOf(QLayout *layout)
{
    auto *box = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    box->setLayout(layout);
    return box;
}

// Reads an amount as displayed or typed: the rupee sign, commas and outer spaces are dropped
// first, so "₹1,500" gives 1500. Empty or non-numeric text gives the fallback, which callers
// choose to suit the case: 0 for money, 1 for a quantity to multiply by, -1 to tell "no figure"
// from zero.
double numberIn(const QString &text, double fallback)
{
    bool ok = false;
    QString plain = text;
    const double value = plain.remove(QStringLiteral("₹")).remove(u',').trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

// Accepts the form's own day-first text and, failing that, an ISO date or date-time, of which the
// date part is kept. Text in neither format gives an invalid date.
QDate readDate(const QString &text)
{
    const QDate date = QDate::fromString(text, kDate);
    return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODate).date();
}

} // namespace

RentalAgreementForm::RentalAgreementForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rentalAgreementForm"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(invoiceCard());
    column->addWidget(depositCard());
    column->addWidget(productCard());
    column->addWidget(actionBar());
    column->addStretch(1);
    // Has to come after the four cards, because refresh() dereferences widgets that those
    // functions create.
    refresh();
}

QWidget *RentalAgreementForm::invoiceCard()
{
    m_voucherNo = new QLineEdit;
    m_voucherNo->setObjectName(QStringLiteral("rentalVoucherNo"));
    m_voucherNo->setReadOnly(true);
    m_voucherNo->setPlaceholderText(QStringLiteral("Auto Generated"));
    m_voucherNo->setProperty("look", "rentalReadOnly");
    m_voucherDate = selector(QStringLiteral("rentalVoucherDate"));
    m_party = selector(QStringLiteral("rentalParty"));
    connect(m_voucherDate, &QPushButton::clicked, this, &RentalAgreementForm::pickVoucherDate);
    connect(m_party, &QPushButton::clicked, this, &RentalAgreementForm::pickParty);
    return new SectionBodyContainer(QStringLiteral("Invoice Details"), QIcon(),
        {boxOf(rowOf({labelled(QStringLiteral("Voucher No."), m_voucherNo),
             labelled(QStringLiteral("Voucher Date"), m_voucherDate)})),
            labelled(QStringLiteral("Party Name"), m_party)});
}

// Builds the deposit rows inside one container, so that refresh() can show or hide them together
// according to the switch.
QWidget *RentalAgreementForm::depositCard()
{
    m_depositSwitch = new QCheckBox;
    m_depositSwitch->setObjectName(QStringLiteral("rentalDepositSwitch"));
    m_debitFrom = new GlyphLabel;
    m_debitFrom->setObjectName(QStringLiteral("rentalDebitFrom"));
    m_debitFrom->setProperty("look", "rentalReadOnly");
    // Both amount boxes must exist before the connections below, as each handler writes to the
    // other box.
    m_debit
        = amountField(QStringLiteral("rentalDebitAmount"), QStringLiteral("Enter debit amount"));
    m_credit
        = amountField(QStringLiteral("rentalCreditAmount"), QStringLiteral("Enter credit amount"));
    m_creditAccount = selector(QStringLiteral("rentalCreditAccount"));
    m_depositRows = boxOf(new QVBoxLayout);
    auto *rows = static_cast<QVBoxLayout *>(m_depositRows->layout());
    rows->addLayout(rowOf({labelled(QStringLiteral("Debit From"), m_debitFrom),
        labelled(QStringLiteral("Debit Amount"), m_debit)}));
    rows->addLayout(rowOf({labelled(QStringLiteral("Credit To"), m_creditAccount),
        labelled(QStringLiteral("Credit Amount"), m_credit)}));
    // The two amounts of the deposit voucher are one figure typed in either box.
    connect(m_debit, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_values.debitAmount = m_values.creditAmount = text;
        m_credit->setText(text);
    });
    connect(m_credit, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_values.debitAmount = m_values.creditAmount = text;
        m_debit->setText(text);
    });
    // toggled also fires when refresh() sets the switch from loaded values. That leads to one
    // nested refresh(), which ends there because the switch already has the value and emits
    // nothing more.
    connect(m_depositSwitch, &QCheckBox::toggled, this, [this](bool on) {
        m_values.deposit = on;
        refresh();
    });
    // The form opens no picker for this account. It passes the request on as a signal, and the
    // answer comes back through setCreditAccount().
    connect(
        m_creditAccount, &QPushButton::clicked, this, &RentalAgreementForm::creditAccountRequested);
    return new SectionBodyContainer(
        QStringLiteral("Deposit Details"), QIcon(), {m_depositRows}, m_depositSwitch);
}

QWidget *RentalAgreementForm::productCard()
{
    m_product = selector(QStringLiteral("rentalProduct"));
    m_quantity = selector(QStringLiteral("rentalQuantity"));
    m_quantityError = new GlyphLabel;
    m_quantityError->setObjectName(QStringLiteral("rentalQuantityError"));
    m_quantityError->setProperty("look", "error");
    // Stays hidden until validate() finds a problem, so an untouched form does not open with an
    // error.
    m_quantityError->hide();
    m_pricing = selector(QStringLiteral("rentalPricing"));
    m_final = new GlyphLabel;
    m_final->setObjectName(QStringLiteral("rentalFinalAmount"));
    m_final->setProperty("look", "rentalReadOnly");
    connect(m_product, &QPushButton::clicked, this, &RentalAgreementForm::pickProduct);
    connect(m_quantity, &QPushButton::clicked, this, &RentalAgreementForm::pickQuantity);
    connect(m_pricing, &QPushButton::clicked, this, &RentalAgreementForm::pickPricing);
    return new SectionBodyContainer(QStringLiteral("Product Details"), QIcon(),
        {boxOf(rowOf({labelled(QStringLiteral("Product Name"), m_product),
             labelled(QStringLiteral("Product Quantity"), m_quantity, m_quantityError),
             labelled(QStringLiteral("Rate Pricing"), m_pricing)})),
            labelled(QStringLiteral("Final Amount"), m_final)});
}

QWidget *RentalAgreementForm::actionBar()
{
    m_cancelEdit = new QPushButton(QStringLiteral("Cancel Edit"));
    m_cancelEdit->setObjectName(QStringLiteral("rentalCancelEdit"));
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("rentalSave"));
    m_save->setProperty("look", "rentalCreate");
    m_save->setProperty("size", "large");
    // Leaving an edit is a full reset: the defaults have editMode off, which also hides this
    // button again.
    connect(m_cancelEdit, &QPushButton::clicked, this, &RentalAgreementForm::reset);
    connect(m_save, &QPushButton::clicked, this, &RentalAgreementForm::saveRequested);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancelEdit);
    row->addWidget(m_save);
    return boxOf(row);
}

// Replaces the whole state, for example to load a rental for editing. The deposit amounts are
// written here because refresh() leaves those two boxes alone; setText() does not run their typing
// handlers, so amounts that differ are kept as given.
void RentalAgreementForm::setValues(const RentalFormValues &values)
{
    m_values = values;
    m_debit->setText(m_values.debitAmount);
    m_credit->setText(m_values.creditAmount);
    refresh();
}

void RentalAgreementForm::setVoucherNumber(const QString &number)
{
    m_values.voucherNo = number;
    refresh();
}

// While saving is on, refresh() disables the save button and changes its text, which keeps a
// second click from sending another request. The caller must switch it off again when the save
// ends, whether or not it succeeded.
void RentalAgreementForm::setSaving(bool saving)
{
    m_saving = saving;
    refresh();
}

// Goes back to the defaults of RentalFormValues: today's date, a rent of 1000 per month, and no
// party, product or quantity. The party and product lists and the saving flag are kept.
void RentalAgreementForm::reset()
{
    setValues({});
    // refresh() does not touch the error label, so an old message has to be hidden separately.
    m_quantityError->hide();
    // Emitted last, so that a receiver which sets a new voucher number is not overwritten by the
    // defaults.
    emit cleared();
}

// Shows or clears the quantity message and also requires a valid voucher date. The deposit is not
// covered here; depositError() checks it separately.
bool RentalAgreementForm::validate()
{
    const QString error = quantityError();
    m_quantityError->setText(error);
    m_quantityError->setVisible(!error.isEmpty());
    return error.isEmpty() && m_values.voucherDate.isValid();
}

// Paints the widgets from m_values, with a prompt where a value is empty. Code that changes
// m_values must call this afterwards, or the screen keeps showing the old state.
void RentalAgreementForm::refresh()
{
    const RentalFormValues &v = m_values;
    m_voucherNo->setText(v.voucherNo);
    m_voucherDate->setText(v.voucherDate.isValid() ? v.voucherDate.toString(kDate) : QString());
    m_party->setText(v.party.isEmpty() ? QStringLiteral("Select party from accounts") : v.party);
    m_depositSwitch->setChecked(v.deposit);
    m_depositRows->setVisible(v.deposit);
    m_debitFrom->setText(v.party.isEmpty() ? QStringLiteral("No party selected") : v.party);
    m_creditAccount->setText(
        v.creditAccount.isEmpty() ? QStringLiteral("Select credit account") : v.creditAccount);
    m_product->setText(v.product ? v.product->productName : QStringLiteral("Select product"));
    m_quantity->setText(
        v.quantity.isEmpty() ? QStringLiteral("Tap to configure quantity") : v.quantity);
    // The prompt appears only while nothing suggests a price: no dates, no edit and no final
    // amount. The final amount counts because hourly pricing supplies no dates. Otherwise the text
    // reads like "₹1000 Per Month".
    m_pricing->setText(
        v.pricingStart.isEmpty() && v.pricingEnd.isEmpty() && !v.editMode && v.finalAmount.isEmpty()
            ? QStringLiteral("Tap to configure pricing")
            : QStringLiteral("₹%1 %2").arg(v.rent, v.period));
    m_final->setText(
        v.finalAmount.isEmpty() ? QStringLiteral("Final calculated amount") : v.finalAmount);
    m_cancelEdit->setVisible(v.editMode);
    m_save->setEnabled(!m_saving);
    m_save->setText(m_saving ? QStringLiteral("Saving...")
            : v.editMode     ? QStringLiteral("Update Rental")
                             : QStringLiteral("Save Rental"));
}

double RentalAgreementForm::rentValue() const
{
    return numberIn(m_values.rent, 0);
}

// A missing or unreadable quantity counts as 1, so that pricing chosen before the quantity still
// gives an amount for a single unit.
double RentalAgreementForm::quantityValue() const
{
    return numberIn(m_values.quantity, 1);
}

double RentalAgreementForm::finalAmountValue() const
{
    return numberIn(m_values.finalAmount, 0);
}

// Here unreadable text counts as 0, not as 1 as in quantityValue(), so that it fails the check.
// Writing the test as "not greater than 0" also rejects a value that is not a number.
QString RentalAgreementForm::quantityError() const
{
    if (m_values.quantity.isEmpty())
        return QStringLiteral("Product quantity is required");
    if (!(numberIn(m_values.quantity, 0) > 0))
        return QStringLiteral("Please enter a valid quantity (greater than 0)");
    return {};
}

// Stores the quantity first, because quantityValue() reads it back for the new amount. With a rent
// of 1000, 3 periods and a quantity of 2, the final amount becomes 6000. If both the rent and the
// current amount are 0, the amount is left as it is.
void RentalAgreementForm::applyQuantity(const QString &quantity)
{
    m_values.quantity = quantity;
    m_quantityError->hide();
    // The periods stay as priced: rent × periods × quantity, whichever changed last.
    if (finalAmountValue() > 0 || rentValue() > 0)
        m_values.finalAmount = RentalFigures::rupees(
            RentalFigures::finalAmount(rentValue(), m_values.periods, quantityValue()));
    refresh();
}

// Weeks, months and years are counted by the calculator service; another period name gives a flat
// 30 days whatever the count, so 1 March leads to 31 March.
QString RentalAgreementForm::pricingEndFor(const QString &period, const QDate &today, int periods)
{
    const QDateTime start(today, QTime(0, 0));
    const QDateTime end = period == u"Per Week" || period == u"Per Month" || period == u"Per Year"
        ? RentalCalculatorService::calculateEndDate(start, period, periods)
        : start.addDays(30);
    return end.date().toString(kDate);
}

// The total is the price of one unit over the whole term. A rent of 500 with a total of 1500 means
// 3 periods, and with a quantity of 2 the final amount is 3000.
void RentalAgreementForm::applyPricing(const QString &period, const QString &rent,
    const QString &total, const QString &start, const QString &end)
{
    m_values.period = period;
    m_values.rent = rent;
    const double rentNumber = numberIn(rent, 0);
    const double totalNumber = numberIn(total, 0);
    // Rounding, not truncating, keeps a quotient such as 2.9999 from losing a period. A rent of 0
    // cannot be divided by, so it counts as one period.
    m_values.periods = rentNumber > 0 ? static_cast<int>(std::round(totalNumber / rentNumber)) : 1;
    // The start and end passed in are used for daily pricing alone. Weekly, monthly and yearly
    // terms start today and get their end from the period count, which is why the count is set
    // above.
    if (period == u"Per Day") {
        m_values.pricingStart = start;
        m_values.pricingEnd = end;
    } else if (period != u"Per Hour") {
        const QDate today = QDate::currentDate();
        m_values.pricingStart = today.toString(kDate);
        m_values.pricingEnd = pricingEndFor(period, today, m_values.periods);
    }
    m_values.finalAmount = RentalFigures::rupees(totalNumber * quantityValue());
    refresh();
}

// A pricing end, when there is one, decides the return, at local midnight as that day begins.
// Without one, the number of periods is worked back from the rent, quantity and final amount, and
// counted from the present moment.
QString RentalAgreementForm::expectedReturnTime() const
{
    if (!m_values.pricingEnd.isEmpty())
        return RentalCalculatorService::formatForDatabase(
            QDateTime(readDate(m_values.pricingEnd), QTime(0, 0)));
    const int periods = RentalFigures::periodsOf(rentValue(), quantityValue(), finalAmountValue());
    return RentalCalculatorService::formatForDatabase(RentalCalculatorService::calculateEndDate(
        QDateTime::currentDateTime(), m_values.period, periods));
}

// Builds the row for a new rental: its status is Active, it starts at the moment of the call and
// it has no overdue charges. Two calls can therefore give different start times.
Row RentalAgreementForm::rentalRow() const
{
    const RentalFormValues &v = m_values;
    // The fallback of -1 separates a missing amount from a real zero: "₹0" is stored as 0, while
    // blank text is replaced by quantity times rent, such as 2 × 1000 = 2000.
    const double finalAmount = numberIn(v.finalAmount, -1);
    // A description of nothing but spaces ends up empty and is stored as a null value, not as an
    // empty string.
    const QString description = v.description.trimmed();
    return {{QStringLiteral("voucher_no"), v.voucherNo.trimmed()},
        {QStringLiteral("voucher_date"),
            (v.voucherDate.isValid() ? v.voucherDate : QDate::currentDate()).toString(Qt::ISODate)},
        {QStringLiteral("account_name"), v.party}, {QStringLiteral("rent_amount"), rentValue()},
        {QStringLiteral("total_rental_amount"),
            finalAmount >= 0 && !v.finalAmount.isEmpty() ? finalAmount
                                                         : quantityValue() * rentValue()},
        {QStringLiteral("security_deposit"), numberIn(v.securityDeposit.toString(), 0)},
        {QStringLiteral("debit_amount"), numberIn(v.debitAmount, 0)},
        {QStringLiteral("credit_amount"), numberIn(v.creditAmount, 0)},
        {QStringLiteral("deposit_expanded"), v.deposit},
        {QStringLiteral("debit_account"), QString()},
        {QStringLiteral("credit_account"), v.creditAccount},
        {QStringLiteral("status"), QStringLiteral("Active")},
        {QStringLiteral("product_name"), v.product ? v.product->productName : QString()},
        {QStringLiteral("product_quantity"), quantityValue()},
        {QStringLiteral("rental_period"), v.period},
        {QStringLiteral("description"), description.isEmpty() ? QVariant() : description},
        {QStringLiteral("rental_start_time"),
            RentalCalculatorService::formatForDatabase(QDateTime::currentDateTime())},
        {QStringLiteral("rental_end_time"), expectedReturnTime()},
        {QStringLiteral("is_overdue"), false}, {QStringLiteral("overdue_charges"), 0.0}};
}

// Starts from the full row and drops the fields an edit must not rewrite. If they stayed, saving
// an edit would move the rental's start to now, make it Active again and wipe its overdue state.
// The expected return is kept and so does get rewritten.
Row RentalAgreementForm::updateRow() const
{
    Row row = rentalRow();
    for (const char *kept :
        {"status", "rental_start_time", "is_overdue", "overdue_charges", "voucher_no"})
        row.remove(QLatin1String(kept));
    return row;
}

// Checks run in order and the first failure is reported: a credit account, a credit above zero,
// then equal amounts. With the deposit switched off nothing is checked, even if amounts remain in
// the hidden boxes.
QString RentalAgreementForm::depositError() const
{
    const RentalFormValues &v = m_values;
    if (!v.deposit)
        return {};
    if (v.creditAccount.isEmpty())
        return QStringLiteral("Please select a credit account for deposit transaction");
    // The amounts are compared as Money, not as raw doubles. Typing keeps the two boxes equal, but
    // values loaded through setValues() can differ: a debit of 500 against a credit of 450 is
    // refused.
    const Money credit = Money::fromDouble(numberIn(v.creditAmount, 0));
    const Money debit = Money::fromDouble(numberIn(v.debitAmount, 0));
    if (!(credit > Money()))
        return QStringLiteral("Please enter a valid credit amount greater than 0");
    if (debit != credit)
        return QStringLiteral("Debit amount (₹%1) must equal credit amount (₹%2)")
            .arg(NumberText::twoDecimals(debit.toDouble()),
                NumberText::twoDecimals(credit.toDouble()));
    return {};
}

// Accepts a name only if it is among the accounts given to setParties(); an unknown name leaves
// the current party unchanged.
void RentalAgreementForm::chooseParty(const QString &name)
{
    for (const Row &party : m_parties) {
        if (party.value(QStringLiteral("account_name")).toString() == name) {
            m_values.party = name;
            refresh();
            return;
        }
    }
}

// A newly chosen product starts at a quantity of 1, replacing whatever quantity was set before.
void RentalAgreementForm::chooseProduct(const ProductModel &product)
{
    m_values.product = product;
    m_values.quantity = QStringLiteral("1");
    refresh();
}

// Opens the sheet on the current voucher date, or on today if that is invalid. The function
// returns at once, and the choice arrives later through the finished signal.
void RentalAgreementForm::pickVoucherDate()
{
    BottomSheet *sheet = DatePickerBottomSheet::show(this,
        QDateTime(m_values.voucherDate.isValid() ? m_values.voucherDate : QDate::currentDate(),
            QTime(0, 0)),
        QStringLiteral("Voucher Date"), {QDate(2020, 1, 1), QDate(2030, 1, 1)});
    if (!sheet)
        return;
    // An invalid result means no date was picked, so the old one stays. Passing the form as
    // context drops the connection if the form is destroyed while the sheet is open.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &picked) {
        if (!picked.isValid())
            return;
        m_values.voucherDate = picked.toDateTime().date();
        refresh();
    });
}

// Fills the caller's list with the names in account order, appending to what it already holds, and
// returns groups and balances keyed by name. If two accounts share a name, the list shows both but
// the later one's group and balance apply to each.
AccountPickerOptions RentalAgreementForm::pickerOptions(
    const RowList &accounts, const QString &selected, QStringList *names)
{
    QHash<QString, QString> groups;
    QHash<QString, double> balances;
    for (const Row &account : accounts) {
        const QString name = account.value(QStringLiteral("account_name")).toString();
        names->append(name);
        const QString group = account.value(QStringLiteral("group_account")).toString();
        groups.insert(name, group.isEmpty() ? QStringLiteral("No Group") : group);
        balances.insert(name, account.value(QStringLiteral("balance")).toDouble());
    }
    AccountPickerOptions options;
    options.accountGroups = groups;
    options.accountBalances = balances;
    // The selection is left unset when there is none, instead of passing an empty name as though
    // it were an account.
    if (!selected.isEmpty())
        options.selectedValue = selected;
    return options;
}

void RentalAgreementForm::pickParty()
{
    QStringList names;
    AccountPickerOptions options = pickerOptions(m_parties, m_values.party, &names);
    AccountSelectionBottomSheet::show(
        this, names, [this](const QString &name) { chooseParty(name); }, QStringLiteral("Party"),
        options);
}

void RentalAgreementForm::pickProduct()
{
    ProductSelectionBottomSheet::show(
        this, m_products, [this](const ProductModel &p) { chooseProduct(p); }, m_values.product,
        QStringLiteral("Product"));
}

// The sheet answers with three texts, of which only the second, the value, is used. It goes
// through applyQuantity() so that the final amount follows.
void RentalAgreementForm::pickQuantity()
{
    QuantityControllerBottomSheet::show(
        this,
        [this](const QString &, const QString &value, const QString &) { applyQuantity(value); },
        m_values.quantity, QStringLiteral("Product Quantity"));
}

void RentalAgreementForm::pickPricing()
{
    // Turns an empty date text into "no value", so the sheet can tell a rental without pricing
    // dates from one that has them.
    const auto orNone = [](const QString &text) {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    PricingControllerBottomSheet::show(
        this,
        [this](const QString &period, const QString &rent, const QString &total,
            const QString &start,
            const QString &end) { applyPricing(period, rent, total, start, end); },
        m_values.period, m_values.rent, orNone(m_values.pricingStart), orNone(m_values.pricingEnd));
}

} // namespace torvane
