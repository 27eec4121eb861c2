/*
 * Shows a rental in a bottom sheet and collects what is needed to take it back: return date and
 * time, overdue and damage charges, remarks. The constructor reads the rental's times first, then
 * builds the cards, which create the labels and fields kept as members, and only then calls
 * refresh, which writes into them. Edits to either charge run refresh again, and an hourly rental
 * also gets a countdown that renews itself each second. Times are measured against the injected
 * clock. Nothing is stored here: confirm closes the sheet and hands a copy of the rental with the
 * entered values to the caller's callback.
 */
#include "ui/rentals/get_rental_back_panel.h"

#include "core/clock.h"
#include "core/row_values.h"
#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_figures.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Milliseconds, the unit of msecsTo. A day is 24 * 3,600,000 = 86,400,000, and dividing a span by
// either constant drops the unfinished hour or day.
constexpr qint64 kPanelHour = 3'600'000;
constexpr qint64 kPanelDay = 24 * kPanelHour;

// The ledger's tones in the application's sheet.
constexpr const char *kLedgerPurple = "rental";
// Besides colouring the ledger, the green, orange and red names are what progressTone returns for
// the bar's "band", so changing one affects both places.
constexpr const char *kLedgerGreen = "positive";
constexpr const char *kLedgerRed = "negative";
constexpr const char *kLedgerOrange = "warning";
constexpr const char *kLedgerGrey = "muted";

// `look` is a look of the application's sheet, or none.
QLabel *label(const QString &text, const char *look = nullptr, const QString &name = {})
{
    auto *l = new GlyphLabel(text);
    if (look)
        l->setProperty("look", look);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Stacks a small muted caption over a value or an input. The margins are zero so that boxes placed
// next to each other by side, or directly in a section, line up.
QWidget *box(const QString &caption, QWidget *value)
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(TextLook::label(caption, TypeScale::Size::Small, "muted"));
    column->addWidget(value);
    return w;
}

// The object name goes on the value label and not on the surrounding box, so a lookup by name
// reaches the text itself.
QWidget *readOnly(const QString &caption, const QString &value, const QString &name = {})
{
    return box(caption, label(value, "rentalValue", name));
}

// Each widget gets stretch 1, so the row is shared out evenly. An empty QWidget in the list
// therefore works as a spacer column, as in the last row of returnCard.
QWidget *side(const QList<QWidget *> &widgets)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *part : widgets)
        row->addWidget(part, 1);
    return w;
}

// An hourly rental can start and end on the same day, so its dates show the time and leave out the
// year. Other periods show the year and no time.
QString periodDate(const QDateTime &time, const QString &period)
{
    return time.toString(
        period == u"Per Hour" ? QStringLiteral("dd MMM HH:mm") : QStringLiteral("dd MMM yyyy"));
}

// Text that is empty or not a number reads as 0, so clearing a field or having typed just "-"
// gives a charge of 0 and no error. Surrounding spaces are ignored, and " 250.5 " gives 250.5.
double fieldNumber(const QLineEdit *field)
{
    bool ok = false;
    const double value = field->text().trimmed().toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

const char *GetRentalBackPanel::progressTone(double used)
{
    if (used > 0.8)
        return kLedgerRed;
    if (used > 0.5)
        return kLedgerOrange;
    return kLedgerGreen;
}

// The order of the body matters. The times and the return date must be set before the cards are
// built, because the cards print them, and the cards must exist before the charge fields are
// filled and refresh runs, because they create those widgets.
GetRentalBackPanel::GetRentalBackPanel(
    const Row &rental, const Row &organization, Clock *clock, ReturnFn onReturn, QWidget *parent)
    : QWidget(parent)
    , m_rental(rental)
    , m_organization(organization)
    , m_clock(Clock::orSystem(clock))
    , m_onReturn(std::move(onReturn))
{
    setObjectName(QStringLiteral("rentalReturnPanel"));
    const QDateTime now = m_clock->now();
    // Reads a stored ISO time as local time. A missing or unreadable one becomes the opening
    // moment; if both are, start and end coincide, the rental is not overdue and refresh shows 0%
    // used.
    const auto timeOf = [&](const char *key) {
        const QString stored = rental.value(QLatin1String(key)).toString();
        const QDateTime t = QDateTime::fromString(stored, Qt::ISODateWithMs);
        return t.isValid() ? t.toLocalTime() : now;
    };
    m_start = timeOf("rental_start_time");
    m_end = timeOf("rental_end_time");
    // Decided once, at opening, and not changed later. The proposed charge, the status chip and
    // the overdue lines rest on this flag, while the length of the delay is read from the clock
    // again at each refresh.
    m_isOverdue = now > m_end;
    m_returnDate = now;

    auto *column = new QVBoxLayout(this);
    column->addWidget(header());
    auto *body = new QWidget;
    auto *parts = new QVBoxLayout(body);
    parts->addWidget(periodCard());
    parts->addWidget(detailsRow());
    parts->addWidget(side({ledgerCard(), billingCard()}));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    column->addWidget(footer());

    // The proposal is fixed at opening; the user may change it.
    const double proposed = m_isOverdue
        ? RentalFigures::overdueUnits(
              RowValues::filledText(rental, "rental_period", "Per Month"), overdueMs())
            * RowValues::number(rental, "rent_amount")
        : 0;
    // Rounded to a whole number, so 751.2 is proposed as 751. Going through an integer also avoids
    // the exponent form that QString::number gives large doubles. The text is set before the
    // signals are connected, so filling it in does not run refresh on its own.
    m_overdue->setText(QString::number(std::llround(proposed)));
    connect(m_overdue, &QLineEdit::textChanged, this, &GetRentalBackPanel::refresh);
    connect(m_damage, &QLineEdit::textChanged, this, &GetRentalBackPanel::refresh);
    // The first fill of the labels that the cards left empty. It needs all the cards in place,
    // since it writes to widgets from periodCard, returnCard and billingCard.
    refresh();
    // Starts the countdown for the one period whose countdown label periodCard leaves visible. A
    // rental without a period falls back to an empty text here and gets no timer.
    if (RowValues::filledText(rental, "rental_period", {}) == u"Per Hour")
        tick();
}

// Opens the panel in a sheet and returns it, or null if no sheet opened. Without a navigator the
// clock is null, which the constructor passes through Clock::orSystem.
QWidget *GetRentalBackPanel::show(
    QWidget *context, const Row &rental, const Row &organization, ReturnFn onReturn)
{
    Navigator *navigator = Navigator::of(context);
    auto *panel = new GetRentalBackPanel(
        rental, organization, navigator ? navigator->clock() : nullptr, std::move(onReturn));
    return BottomSheet::open(context, panel, {.maxWidth = 1600}) ? panel : nullptr;
}

QWidget *GetRentalBackPanel::header()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        TextLook::label(QStringLiteral("Get Rental Back"), TypeScale::Size::Title, "text", true));
    titles->addWidget(
        label(QStringLiteral("Voucher: ") + RowValues::filledText(m_rental, "voucher_no", "N/A"),
            "muted"));
    row->addLayout(titles, 1);
    auto *share = new QPushButton(QStringLiteral("⇪"));
    share->setObjectName(QStringLiteral("rentalShare"));
    share->setToolTip(QStringLiteral("Share"));
    share->setAccessibleName(share->toolTip());
    connect(share, &QPushButton::clicked, this, [this] {
        UnifiedSharingWidget::show(this,
            {.shareType = ShareType::rentalVoucher,
                .voucherData = m_rental,
                .items = RowList {},
                .companyInfo = m_organization});
    });
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName(QStringLiteral("rentalReturnClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    // Finishes with an empty result, unlike confirm, which finishes with true, so whoever listens
    // to the sheet can tell a dismissal from a return. Outside a sheet the button does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    row->addWidget(share);
    row->addWidget(close);
    return w;
}

// Creates the chip, bar, percentage and countdown without content. refresh fills the first three
// and tick the last.
QWidget *GetRentalBackPanel::periodCard()
{
    const QString period = RowValues::filledText(m_rental, "rental_period", "Per Month");
    m_status = label({}, "rentalChip", QStringLiteral("rentalStatusChip"));
    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName(QStringLiteral("rentalProgressBar"));
    // The bar counts in thousandths to move more finely than whole percents: refresh turns a share
    // of 0.375 into 375.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(8);
    m_progressBar->setProperty("look", "rentalBar");
    m_progress = label({}, nullptr, QStringLiteral("rentalProgress"));
    TextLook::set(m_progress, kLedgerPurple, true);
    m_countdown = label({}, "rentalCountdown", QStringLiteral("rentalCountdown"));
    // Must use the same condition as the start of tick in the constructor, otherwise an empty
    // label shows or a hidden one is updated every second.
    m_countdown->setVisible(period == u"Per Hour");
    auto *middle = new QWidget;
    auto *stack = new QVBoxLayout(middle);
    stack->addWidget(m_progressBar);
    auto *used = new QHBoxLayout;
    used->addStretch(1);
    QLabel *mark = label(QStringLiteral("📈"));
    TextLook::set(mark, kLedgerPurple);
    used->addWidget(mark);
    used->addWidget(m_progress);
    used->addStretch(1);
    stack->addLayout(used);
    stack->addWidget(m_countdown, 0, Qt::AlignCenter);
    return new SectionBodyContainer(QStringLiteral("Rental Period"), QIcon(),
        {side({readOnly(QStringLiteral("Start Date"), periodDate(m_start, period)), middle,
            readOnly(QStringLiteral("End Date"), periodDate(m_end, period))})},
        m_status);
}

// Collects the cards in one list and splits it by position: tenant and product above, the rest
// below. A new card must be added with that split in mind.
QWidget *GetRentalBackPanel::detailsRow()
{
    const Row &r = m_rental;
    QList<QWidget *> cards {
        new SectionBodyContainer(QStringLiteral("Tenant Details"), QIcon(),
            {side({readOnly(
                       QStringLiteral("Voucher No"), RowValues::filledText(r, "voucher_no", "N/A")),
                 readOnly(QStringLiteral("Voucher Date"),
                     RentalFigures::displayDate(r.value(QStringLiteral("voucher_date"))))}),
                readOnly(QStringLiteral("Tenant Name"),
                    RowValues::filledText(r, "account_name", "N/A"))}),
        new SectionBodyContainer(QStringLiteral("Product Details"), QIcon(),
            {readOnly(
                 QStringLiteral("Product Name"), RowValues::filledText(r, "product_name", "N/A")),
                side({readOnly(QStringLiteral("Quantity"),
                          RowValues::filledText(r, "product_quantity", "0")),
                    readOnly(QStringLiteral("Period"),
                        RowValues::filledText(r, "rental_period", "Per Month"))})}),
        new SectionBodyContainer(QStringLiteral("Rental Details"), QIcon(),
            {side({readOnly(QStringLiteral("Rent Amount"),
                       RentalFigures::rupees(RowValues::number(r, "rent_amount"))),
                 readOnly(QStringLiteral("Total Amount"),
                     RentalFigures::rupees(RowValues::number(r, "total_rental_amount")))}),
                side({readOnly(QStringLiteral("Start Date"),
                          m_start.toString(QStringLiteral("dd MMM yyyy"))),
                    readOnly(QStringLiteral("End Date"),
                        m_end.toString(QStringLiteral("dd MMM yyyy")))}),
                readOnly(QStringLiteral("Status"), RowValues::filledText(r, "status", "Active"))})};
    // The deposit card appears only for a rental with a deposit, so the lower row holds three
    // cards with it and two without.
    if (RentalFigures::hasSecurityDeposit(r)) {
        const QString amount = RentalFigures::rupees(RentalFigures::deposit(r));
        // Deposit accounts that were not stored separately fall back to the rental's own: the
        // debit side to its credit account, the credit side to the tenant's account. "N/A" shows
        // when those are empty too.
        QList<QWidget *> rows {side({readOnly(QStringLiteral("Debit Account"),
                                         RowValues::filledText(r, "deposit_debit_account",
                                             RowValues::filledText(r, "credit_account", "N/A"))),
                                   readOnly(QStringLiteral("Debit Amount"), amount)}),
            side({readOnly(QStringLiteral("Credit Account"),
                      RowValues::filledText(r, "deposit_credit_account",
                          RowValues::filledText(r, "account_name", "N/A"))),
                readOnly(QStringLiteral("Credit Amount"), amount)})};
        if (!RowValues::filledText(r, "deposit_narration", {}).isEmpty())
            rows.append(readOnly(
                QStringLiteral("Narration"), RowValues::filledText(r, "deposit_narration", {})));
        auto *deposit = new SectionBodyContainer(QStringLiteral("Rental Deposit"), QIcon(), rows);
        deposit->setObjectName(QStringLiteral("rentalDepositCard"));
        cards.append(deposit);
    }
    // Added last to stay at the right end of the lower row, whether or not there is a deposit
    // card.
    cards.append(returnCard());
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(side(cards.mid(0, 2)));
    column->addWidget(side(cards.mid(2)));
    return w;
}

// Creates the input fields that overdueValue, damageValue and confirm read. The overdue field is
// left empty for the constructor, which puts in the proposed charge; damage starts at 0.
QWidget *GetRentalBackPanel::returnCard()
{
    m_returnDateButton = new QPushButton(m_returnDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_returnDateButton->setObjectName(QStringLiteral("rentalReturnDate"));
    connect(m_returnDateButton, &QPushButton::clicked, this, [this] {
        BottomSheet *sheet = DatePickerBottomSheet::show(this, m_returnDate,
            QStringLiteral("Return Date"), {QDate(2000, 1, 1), QDate(2100, 1, 1)});
        if (!sheet)
            return;
        connect(sheet, &BottomSheet::finished, this, [this](const QVariant &picked) {
            // An invalid result means the picker was closed without a choice, and the earlier date
            // stays.
            if (!picked.isValid())
                return;
            // Keeps the day alone, at midnight, because the time of day comes from the time field
            // and is passed on separately. A new date changes the button and what confirm hands
            // over; the overdue figures keep following the clock.
            m_returnDate = QDateTime(picked.toDateTime().date(), QTime(0, 0));
            m_returnDateButton->setText(m_returnDate.toString(QStringLiteral("dd/MM/yyyy")));
        });
    });
    m_returnTime = new QTimeEdit(m_clock->now().time());
    m_returnTime->setObjectName(QStringLiteral("rentalReturnTime"));
    m_returnTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_overdueTime = label({}, "rentalValue", QStringLiteral("rentalOverdueTime"));
    m_overdue = new QLineEdit;
    m_overdue->setObjectName(QStringLiteral("rentalOverdueCharge"));
    m_damage = new QLineEdit(QStringLiteral("0"));
    m_damage->setObjectName(QStringLiteral("rentalDamageCharges"));
    m_remarks = new QLineEdit;
    m_remarks->setObjectName(QStringLiteral("rentalRemarks"));
    m_chargeError = label({}, "error", QStringLiteral("rentalChargeError"));
    return new SectionBodyContainer(QStringLiteral("Return Details"), QIcon(),
        {side({box(QStringLiteral("Return Date"), m_returnDateButton),
             box(QStringLiteral("Return Time"), m_returnTime)}),
            side({box(QStringLiteral("Overdue Time"), m_overdueTime),
                box(QStringLiteral("OverDue Charge"), m_overdue)}),
            side({box(QStringLiteral("Damage Charges"), m_damage),
                box(QStringLiteral("Remarks"), m_remarks), new QWidget}),
            m_chargeError});
}

// Previews the tenant's ledger with a running balance. With a deposit of 5000 and a total of 3000,
// the first row debits 5000 and leaves 5000, and the second credits 3000 and leaves 2000 in green.
// Without a deposit there is just the rental row, ending at -3000 in red.
QWidget *GetRentalBackPanel::ledgerCard()
{
    const double deposit = RentalFigures::deposit(m_rental);
    const double total = RowValues::number(m_rental, "total_rental_amount");
    // Today's date stands in only when the row has no voucher date key at all. A key that is
    // present goes to displayDate whatever its value.
    const QString date = m_rental.contains(QStringLiteral("voucher_date"))
        ? RentalFigures::displayDate(m_rental.value(QStringLiteral("voucher_date")))
        : m_clock->now().toString(QStringLiteral("dd/MM/yyyy"));
    const QString voucher = RowValues::filledText(m_rental, "voucher_no", "N/A");
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("rentalLedgerPreview"));
    auto *grid = new QGridLayout(table);
    const QStringList heads {QStringLiteral("Date"), QStringLiteral("Voucher"),
        QStringLiteral("Type"), QStringLiteral("Debit"), QStringLiteral("Credit"),
        QStringLiteral("Balance")};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(TextLook::label(heads[c], TypeScale::Size::Body, "text", true), 0, c);
    grid->setSpacing(0);
    int row = 1;
    // Each cell's colour: the voucher purple, the type in its own colour, an amount of 0 grey,
    // a debit green, a credit red, the balance green unless it is below 0.
    const auto addRow = [&](const QString &type, const char *typeColor, double debit, double credit,
                            double balance) {
        const QStringList cells {date, voucher, type, RentalFigures::rupees(debit),
            RentalFigures::rupees(credit), RentalFigures::rupees(balance)};
        // Runs parallel to the cells above: the loop uses one index for both, so a column added to
        // one must be added to the other and to the headings.
        const char *const colors[] {"text", kLedgerPurple, typeColor,
            debit > 0 ? kLedgerGreen : kLedgerGrey, credit > 0 ? kLedgerRed : kLedgerGrey,
            balance < 0 ? kLedgerRed : kLedgerGreen};
        for (int c = 0; c < cells.size(); ++c) {
            // The name joins the row type and the column, so "ledger:RENTAL:5" is the balance of
            // the rental row.
            QLabel *cell = label(
                cells[c], "rentalLedgerCell", QStringLiteral("ledger:%1:%2").arg(type).arg(c));
            TextLook::set(cell, colors[c], c >= 2);
            // Columns 3 to 5 are debit, credit and balance, right-aligned so the amounts can be
            // compared.
            if (c >= 3)
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(cell, row, c);
        }
        ++row;
    };
    if (deposit > 0)
        addRow(QStringLiteral("DEPOSIT"), kLedgerPurple, deposit, 0, deposit);
    addRow(QStringLiteral("RENTAL"), kLedgerOrange, 0, total, (deposit > 0 ? deposit : 0) - total);
    // After the last addRow, row is the first unused grid row. Giving it the stretch lets it take
    // the spare height and keeps the entries together at the top.
    grid->setRowStretch(row, 1);
    return new SectionBodyContainer(QStringLiteral("Party Rental Ledger"), QIcon(), {table});
}

// Lines that depend only on the rental are written once here. The overdue, damage, calculation and
// final labels stay empty and are kept as members, because refresh rewrites them as the charges
// change.
QWidget *GetRentalBackPanel::billingCard()
{
    const Row &r = m_rental;
    const double rent = RowValues::number(r, "rent_amount");
    // A rental without a quantity key counts as one unit, so its amount equals the rent. A rent of
    // 500 with a quantity of 3 gives 1500.
    const double quantity = r.contains(QStringLiteral("product_quantity"))
        ? RowValues::number(r, "product_quantity")
        : 1;
    const auto line = [](const QString &caption, QLabel *value) {
        auto *w = new QWidget;
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(label(caption));
        row->addStretch(1);
        row->addWidget(value);
        return w;
    };
    m_overdueRow = label({}, nullptr, QStringLiteral("billingOverdue"));
    m_damageRow = label({}, nullptr, QStringLiteral("billingDamage"));
    m_calculation = label({}, nullptr, QStringLiteral("billingCalculation"));
    m_final = TextLook::label(
        {}, TypeScale::Size::Subtitle, "positive", true, QStringLiteral("billingFinalAmount"));
    return new SectionBodyContainer(QStringLiteral("Billing Information"), QIcon(),
        {line(QStringLiteral("Product"), label(RowValues::filledText(r, "product_name", "N/A"))),
            line(QStringLiteral("Quantity"),
                label(RowValues::filledText(r, "product_quantity", "0"))),
            line(QStringLiteral("Pr. Rent Amount"), label(RentalFigures::rupees(rent))),
            line(QStringLiteral("Amount"), label(RentalFigures::rupees(rent * quantity))),
            line(QStringLiteral("Rental Period Amount"),
                label(RentalFigures::rentalPeriodCalculation(
                    RowValues::filledText(r, "rental_period", "Per Month"), rent,
                    RowValues::number(r, "total_rental_amount")))),
            line(QStringLiteral("Deposit Amount"),
                label(QStringLiteral("-") + RentalFigures::rupees(RentalFigures::deposit(r)),
                    "negative", QStringLiteral("billingDeposit"))),
            line(QStringLiteral("OverDue Charge"), m_overdueRow),
            line(QStringLiteral("Damage Charge"), m_damageRow),
            line(QStringLiteral("Calculation"), m_calculation),
            line(QStringLiteral("Final Amount"), m_final)});
}

QWidget *GetRentalBackPanel::footer()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("rentalReturnCancel"));
    connect(close, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    // Compared in lower case, so "Completed" matches as well. Such a rental already has its
    // receipt, and the disabled button keeps it from being confirmed a second time.
    const bool receipted = RowValues::filledText(m_rental, "status", {}).toLower() == u"completed";
    m_confirm = new QPushButton(
        receipted ? QStringLiteral("Receipted") : QStringLiteral("Confirm Return"));
    m_confirm->setObjectName(QStringLiteral("rentalConfirmReturn"));
    m_confirm->setEnabled(!receipted);
    m_confirm->setProperty("look", "rentalConfirm");
    connect(m_confirm, &QPushButton::clicked, this, &GetRentalBackPanel::confirm);
    row->addWidget(close, 1);
    row->addWidget(m_confirm, 1);
    return w;
}

// Positive after the end of the rental and negative before it. With an end at 10:00 and the clock
// at 12:30 it is 9,000,000. It is read afresh at each call, so two calls can differ.
qint64 GetRentalBackPanel::overdueMs() const
{
    return m_end.msecsTo(m_clock->now());
}

// The charge as it now stands in the field, which may differ from the one proposed at opening.
double GetRentalBackPanel::overdueValue() const
{
    return fieldNumber(m_overdue);
}

double GetRentalBackPanel::damageValue() const
{
    return fieldNumber(m_damage);
}

// Empty text means the charges are acceptable. refresh shows the message and confirm refuses to go
// on while there is one, so both follow the same rule.
QString GetRentalBackPanel::chargeError() const
{
    if (overdueValue() < 0 || damageValue() < 0)
        return QStringLiteral("Charges cannot be below 0");
    return {};
}

// Recomputes the changing parts of the panel from the clock and the two charge fields. It writes
// to no input field, so it cannot set itself off again through textChanged.
void GetRentalBackPanel::refresh()
{
    const QString period = RowValues::filledText(m_rental, "rental_period", "Per Month");
    const double rent = RowValues::number(m_rental, "rent_amount");
    const double total = RowValues::number(m_rental, "total_rental_amount");
    const double deposit = RentalFigures::deposit(m_rental);
    const qint64 late = overdueMs();
    const qint64 left = -late;
    // Whole units only, the rest cut off: 50 hours late reads "Overdue: 2 days", 30 hours left
    // reads "1 days left", and below one day it changes to hours, so five and a half hours read
    // "5h left".
    if (m_isOverdue)
        m_status->setText(
            QStringLiteral("Overdue: %1 days").arg(std::max<qint64>(late, 0) / kPanelDay));
    else
        m_status->setText(left < kPanelDay ? QStringLiteral("%1h left").arg(left / kPanelHour)
                                           : QStringLiteral("%1 days left").arg(left / kPanelDay));
    AppStyleSheet::setState(m_status, "fill", m_isOverdue ? "negative" : "accent");
    // A period of no or negative length would make the division meaningless, so it counts as 0
    // used. The clamp keeps the share at 0 before the start and at 1 after the end.
    const qint64 span = m_start.msecsTo(m_end);
    const double p = span > 0
        ? std::clamp(static_cast<double>(m_start.msecsTo(m_clock->now())) / span, 0.0, 1.0)
        : 0.0;
    m_progressBar->setValue(int(std::lround(p * 1000)));
    AppStyleSheet::setState(m_progressBar, "band", progressTone(p));
    // Cut off, not rounded, so 0.999 reads 99% and the text reaches 100% only when the period is
    // over. The bar rounds, but to thousandths.
    m_progress->setText(QStringLiteral("%1%").arg(static_cast<int>(p * 100)));
    // The percentage turns red at the same limit as the bar but has no orange step: at 0.6 the bar
    // is orange and the text still purple.
    AppStyleSheet::setState(m_progress, "ink", p > 0.8 ? kLedgerRed : kLedgerPurple);
    m_overdueTime->setText(
        m_isOverdue ? RentalFigures::overdueTimeText(period, late) : QStringLiteral("On Time"));
    // Explains the charge worked out from the delay and the rent. It does not follow the overdue
    // field; the calculation and the final amount below use what the user has entered.
    m_overdueRow->setText(m_isOverdue
            ? RentalFigures::overdueChargeCalculation(period, late, rent, total)
            : QStringLiteral("₹0"));
    m_damageRow->setText(RentalFigures::rupees(damageValue()));
    m_calculation->setText(
        QStringLiteral("-%1 + %2 + %3")
            .arg(RentalFigures::rupees(deposit), RentalFigures::rupees(overdueValue()),
                RentalFigures::rupees(damageValue())));
    m_final->setText(RentalFigures::rupees(
        RentalFigures::returnAmount(total, deposit, overdueValue(), damageValue())));
    // The message label is hidden when there is nothing to report, so it takes no room in the
    // card.
    const QString error = chargeError();
    m_chargeError->setText(error);
    m_chargeError->setVisible(!error.isEmpty());
}

// Updates the countdown and books the next call a second later. Each call from outside would start
// another chain of timers, so the constructor calls it once. Only the countdown is renewed here;
// the chip and the bar wait for the next refresh.
void GetRentalBackPanel::tick()
{
    const qint64 left = m_clock->now().msecsTo(m_end);
    m_countdown->setText(RentalFigures::countdownText(left));
    // True in the last hour and also after the end, when the remaining time is negative, so the
    // countdown stays red from then on.
    const bool urgent = left < kPanelHour;
    AppStyleSheet::setState(m_countdown, "fill", urgent ? "negative" : "accent");
    m_countdown->setProperty("urgent", urgent);
    m_clock->after(1000, this, [this] { tick(); });
}

void GetRentalBackPanel::confirm()
{
    // A charge below 0 would post a receipt whose lines do not balance.
    if (!chargeError().isEmpty()) {
        // Makes sure the reason is visible, then leaves the sheet open so the charge can be
        // corrected.
        refresh();
        return;
    }
    // Read from the fields while the panel still exists. Damage comes before overdue in this list;
    // both are doubles, so swapping them would compile and exchange the two charges.
    const RentalReturnValues values {
        m_returnDate, m_returnTime->time(), damageValue(), overdueValue(), m_remarks->text()};
    // Local copies, like the values above, so that nothing after finish reads a member, even if
    // closing the sheet destroys the panel.
    const Row rental = m_rental;
    const ReturnFn onReturn = m_onReturn;
    // The sheet is closed before the callback runs, so anything the callback opens does not appear
    // over a panel that is still waiting to close.
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish(true);
    if (onReturn)
        onReturn(rental, values);
}

} // namespace torvane
