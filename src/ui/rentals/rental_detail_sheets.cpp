/*
 * Builds the bottom sheets that show one rental row, and the two that warn or ask while a rental
 * is being edited or saved. The read-only sheets share one path: the row becomes label and value
 * lines, and a single builder lays them out under a handle and a header and opens them over the
 * context widget. The restriction and stock sheets lay out their own content and end when a button
 * finishes the sheet with a bool. No state is kept between calls, so a sheet shows the row as it
 * was at opening and has to be opened again to show later changes.
 */
#include "ui/rentals/rental_detail_sheets.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_figures.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

QString twoDecimals(const QVariant &value)
{
    return NumberText::rupees(value.toString().toDouble());
}

QString decimalText(double value)
{
    // Fifteen significant digits hide binary rounding noise: the sum 0.1 + 0.2 prints as 0.3, not
    // as 0.30000000000000004.
    QString t = QString::number(value, 'g', 15);
    // A whole number gets a decimal part, so 5 reads "5.0" while 2.5 stays as it is. The test for
    // "e" keeps a very large value from turning into "1e+20.0".
    if (!t.contains(u'.') && !t.contains(u'e'))
        t += QStringLiteral(".0");
    return t;
}

// `ink` is a tone of the application's sheet.
QLabel *styled(
    const QString &text, const char *ink = "text", bool bold = false, const QString &name = {})
{
    // The label starts without a parent. The caller has to put it into a layout, which then hands
    // it to the widget the layout belongs to.
    auto *label = new GlyphLabel(text);
    TextLook::set(label, ink, bold);
    label->setWordWrap(true);
    // The object name is the handle by which findChild or a style sheet can reach one particular
    // label; without a name given, the label stays anonymous.
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLabel *sizedStyled(const QString &text, TypeScale::Size size, const char *ink, bool bold)
{
    QLabel *label = styled(text, ink, bold);
    // The size is carried as a dynamic property and set before the label is shown. Qt does not
    // restyle a widget by itself when a property changes later.
    label->setProperty("textSize", TypeScale::name(size));
    return label;
}

// The timeline of the details sheet: dates, progress and the status text, fixed at opening.
QWidget *timeline(const Row &rental)
{
    const Row timing = RentalCalculatorService::parseRentalData(rental);
    // Used as a fraction from here on: 0.5 fills half of the bar and reads "50% Complete". A
    // missing value counts as 0.
    const double progress = timing.value(QStringLiteral("progress")).toDouble();
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->addWidget(styled(QStringLiteral("Start Date"), "muted"), 0, 0);
    grid->addWidget(styled(QStringLiteral("End Date"), "muted"), 0, 1, Qt::AlignRight);
    // An invalid date formats to an empty string, so a rental without a usable start or end leaves
    // the label blank.
    grid->addWidget(styled(timing.value(QStringLiteral("startDate"))
                               .toDateTime()
                               .toString(QStringLiteral("dd MMM yyyy")),
                        "positive", true, QStringLiteral("rentalStartDate")),
        1, 0);
    grid->addWidget(styled(timing.value(QStringLiteral("endDate"))
                               .toDateTime()
                               .toString(QStringLiteral("dd MMM yyyy")),
                        "negative", true, QStringLiteral("rentalEndDate")),
        1, 1, Qt::AlignRight);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("rentalProgress"));
    // A range of 1000 lets the bar move in tenths of a percent: a progress of 0.1234 sets it to
    // 123, while the text beneath says 12%.
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(progress * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setProperty("look", "rentalTimeline");
    // Both limits are exclusive: exactly 0.8 is still "warning" and exactly 0.5 still "positive",
    // while 0.81 is "negative". The text below uses the same 0.8 limit, so change the two
    // together.
    bar->setProperty("band", progress > 0.8 ? "negative" : progress > 0.5 ? "warning" : "positive");
    grid->addWidget(bar, 2, 0, 1, 2);
    // Only a remainder below zero counts as late; zero or a missing value keeps the muted tone.
    const bool late = timing.value(QStringLiteral("remainingDuration")).toLongLong() < 0;
    // The cast cuts off instead of rounding, so 0.999 reads 99% and 100% appears only once
    // progress has reached 1.
    grid->addWidget(
        styled(QStringLiteral("%1% Complete").arg(static_cast<int>(progress * 100)),
            progress > 0.8 ? "negative" : "rental", false, QStringLiteral("rentalProgressText")),
        3, 0);
    grid->addWidget(styled(timing.value(QStringLiteral("statusText")).toString(),
                        late ? "negative" : "muted", false, QStringLiteral("rentalStatusText")),
        3, 1, Qt::AlignRight);
    return box;
}

} // namespace

// The status is worked out for the moment of the call, so lines built later from the same row can
// differ. The other values come from the row itself, with fallback words for those that are not
// filled.
RentalDetailSheets::Lines RentalDetailSheets::detailLines(const Row &rental)
{
    Lines lines {{QStringLiteral("Rent Amount"),
                     RentalFigures::rupees(rental.value(QStringLiteral("rent_amount")).toDouble())},
        {QStringLiteral("Total Amount"),
            RentalFigures::rupees(
                rental.value(QStringLiteral("total_rental_amount")).toString().toDouble())},
        {QStringLiteral("Period"),
            RowValues::filledText(rental, "rental_period", QStringLiteral("Per Month"))},
        {QStringLiteral("Status"), RentalFigures::timeStatus(rental, QDateTime::currentDateTime())},
        {QStringLiteral("Name"),
            RowValues::filledText(rental, "account_name", QStringLiteral("Unknown"))},
        {QStringLiteral("Voucher Date"),
            RentalFigures::displayDate(rental.value(QStringLiteral("voucher_date")))}};
    // A null product name is treated like an absent one, and both product lines are then left out
    // together.
    if (rental.contains(QStringLiteral("product_name"))
        && !rental.value(QStringLiteral("product_name")).isNull()) {
        lines.append(
            {QStringLiteral("Product"), RowValues::filledText(rental, "product_name", {})});
        lines.append(
            {QStringLiteral("Quantity"), RowValues::filledText(rental, "product_quantity", "1")});
    }
    return lines;
}

RentalDetailSheets::Lines RentalDetailSheets::additionalLines(const Row &rental)
{
    return {{QStringLiteral("Rental Type"),
                RowValues::filledText(rental, "type", QStringLiteral("Not Set"))},
        {QStringLiteral("Description"),
            RowValues::filledText(rental, "description", QStringLiteral("Not Set"))},
        {QStringLiteral("Rental End Time"),
            RentalFigures::displayDate(rental.value(QStringLiteral("rental_end_time")))}};
}

RentalDetailSheets::Lines RentalDetailSheets::pricingLines(const Row &rental)
{
    // The total is summed here from rent and deposit and is not the row's total_rental_amount,
    // which detailLines shows under the same label. Rent 1000 and deposit 500 give 1500; the debit
    // and credit amounts below do not enter into it.
    const double total = rental.value(QStringLiteral("rent_amount")).toDouble()
        + rental.value(QStringLiteral("security_deposit")).toDouble();
    return {{QStringLiteral("Rent Amount"), twoDecimals(rental.value("rent_amount"))},
        {QStringLiteral("Security Deposit"), twoDecimals(rental.value("security_deposit"))},
        {QStringLiteral("Debit Amount"), twoDecimals(rental.value("debit_amount"))},
        {QStringLiteral("Credit Amount"), twoDecimals(rental.value("credit_amount"))},
        {QStringLiteral("Total Amount"), twoDecimals(total)}};
}

// Unlike detailLines, this keeps all of its lines for a rental without a product and fills the
// gaps with "No Product" and "0".
RentalDetailSheets::Lines RentalDetailSheets::productLines(const Row &rental)
{
    return {{QStringLiteral("Product Name"),
                RowValues::filledText(rental, "product_name", QStringLiteral("No Product"))},
        {QStringLiteral("Quantity Rented"), RowValues::filledText(rental, "product_quantity", "0")},
        {QStringLiteral("Rental Period"),
            RowValues::filledText(rental, "rental_period", QStringLiteral("Per Month"))},
        {QStringLiteral("Rent Amount"), twoDecimals(rental.value("rent_amount"))}};
}

RentalDetailSheets::Lines RentalDetailSheets::depositLines(const Row &rental)
{
    Lines lines {{QStringLiteral("Debit Amount"), twoDecimals(rental.value("debit_amount"))},
        {QStringLiteral("Credit Amount"), twoDecimals(rental.value("credit_amount"))}};
    // An empty fallback turns filledText into a test for whether the account is set. The amounts
    // always have a line, the accounts only when named, so a rental with no accounts gives two
    // lines.
    if (!RowValues::filledText(rental, "debit_account", {}).isEmpty())
        lines.append(
            {QStringLiteral("Debit Account"), RowValues::filledText(rental, "debit_account", {})});
    if (!RowValues::filledText(rental, "credit_account", {}).isEmpty())
        lines.append({QStringLiteral("Credit Account"),
            RowValues::filledText(rental, "credit_account", {})});
    return lines;
}

// Common path of the read-only sheets. An empty `subtitle` or a null `top` takes no room. `top`
// becomes part of the content, so pass a freshly made widget and do not delete it or use it in a
// second sheet.
BottomSheet *RentalDetailSheets::showLines(QWidget *context, const QString &name,
    const QString &title, const QString &subtitle, const Lines &lines, QWidget *top)
{
    auto *content = new QWidget;
    content->setObjectName(name);
    // The layout is installed on `content`, so every widget added to it, directly or through the
    // nested grid, becomes a child of `content` and is destroyed with it. The order of the calls
    // below is the order from top to bottom.
    auto *column = new QVBoxLayout(content);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(content, title, QStringLiteral("rentalSheetClose")));
    if (!subtitle.isEmpty())
        column->addWidget(styled(subtitle, "muted"));
    if (top)
        column->addWidget(top);
    auto *grid = new QGridLayout;
    for (int i = 0; i < lines.size(); ++i) {
        auto *label = styled(lines[i].first, "muted");
        // One fixed width makes the values start at the same place on each line; a longer label
        // wraps, since styled() turns word wrap on.
        label->setFixedWidth(130);
        grid->addWidget(label, i, 0);
        // The value label is named after its caption, for example "value:Rent Amount". Rewording a
        // caption in one of the line functions therefore changes this object name too.
        grid->addWidget(
            styled(lines[i].second, "text", true, QStringLiteral("value:") + lines[i].first), i, 1);
    }
    column->addLayout(grid);
    // The stretch takes up spare height, which keeps the lines together at the top instead of
    // spread over a tall sheet.
    column->addStretch(1);
    return BottomSheet::open(context, content);
}

BottomSheet *RentalDetailSheets::showDetails(QWidget *context, const Row &rental)
{
    // The title falls back in two steps: the product name, then the account name, then "Rental
    // Agreement". The inner call is worked out first and serves as the fallback of the outer one.
    return showLines(context, QStringLiteral("rentalDetailsSheet"),
        RowValues::filledText(rental, "product_name",
            RowValues::filledText(rental, "account_name", QStringLiteral("Rental Agreement"))),
        RowValues::filledText(rental, "voucher_no", QStringLiteral("N/A")), detailLines(rental),
        timeline(rental));
}

BottomSheet *RentalDetailSheets::showAdditional(QWidget *context, const Row &rental)
{
    return showLines(context, QStringLiteral("rentalAdditionalSheet"),
        QStringLiteral("Additional Details"), {}, additionalLines(rental));
}

BottomSheet *RentalDetailSheets::showPricing(QWidget *context, const Row &rental)
{
    return showLines(context, QStringLiteral("rentalPricingSheet"),
        QStringLiteral("Pricing Configuration"), {}, pricingLines(rental));
}

BottomSheet *RentalDetailSheets::showProduct(QWidget *context, const Row &rental)
{
    return showLines(context, QStringLiteral("rentalProductSheet"),
        QStringLiteral("Product Details"), {}, productLines(rental));
}

BottomSheet *RentalDetailSheets::showDeposit(QWidget *context, const Row &rental)
{
    return showLines(context, QStringLiteral("rentalDepositSheet"),
        QStringLiteral("Deposit Transaction"), {}, depositLines(rental));
}

// Takes no row, since the text is the same for each rental; the caller decides when a rental may
// not be edited.
BottomSheet *RentalDetailSheets::showRestriction(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("rentalRestrictionSheet"));
    auto *column = new QVBoxLayout(content);
    column->addWidget(sizedStyled(QStringLiteral("🔒"), TypeScale::Size::Display, "negative", false),
        0, Qt::AlignCenter);
    column->addWidget(sizedStyled(
        QStringLiteral("Cannot Edit Completed Rental"), TypeScale::Size::Headline, "text", true));
    auto *message = styled(QStringLiteral("This rental agreement has been marked as completed and "
                                          "cannot be edited. You should delete this or create a "
                                          "new rental agreement."),
        "muted");
    message->setProperty("textSize", TypeScale::name(TypeScale::Size::Body));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    auto *gotIt = new QPushButton(QStringLiteral("Got It"));
    gotIt->setObjectName(QStringLiteral("rentalGotIt"));
    gotIt->setProperty("look", "rentalDanger");
    // The sheet does not exist yet when this is connected, so it is looked up from `content` at
    // the click. With `content` as the context object, the connection ends when the content is
    // destroyed.
    QObject::connect(gotIt, &QPushButton::clicked, content,
        [content] { BottomSheet::of(content)->finish(true); });
    column->addWidget(gotIt);
    return BottomSheet::open(context, content);
}

// Only shows the figures and does not compare them; the caller has already found that `required`
// exceeds `available`. The call returns at once, and the answer comes later through the sheet's
// finished signal.
BottomSheet *RentalDetailSheets::showInsufficientStock(
    QWidget *context, const QString &product, double available, double required)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("insufficientStockSheet"));
    auto *column = new QVBoxLayout(content);
    column->addWidget(sizedStyled(QStringLiteral("⚠"), TypeScale::Size::Display, "warning", false),
        0, Qt::AlignCenter);
    column->addWidget(
        sizedStyled(QStringLiteral("Insufficient Stock"), TypeScale::Size::Headline, "text", true));
    column->addWidget(
        styled(product.isEmpty() ? QStringLiteral("Unknown Product") : product, "text", true));
    auto *figures = new QHBoxLayout;
    figures->addWidget(styled(QStringLiteral("Available\n") + decimalText(available), "text", false,
        QStringLiteral("stockAvailable")));
    figures->addWidget(styled(QStringLiteral("Required\n") + decimalText(required), "text", false,
        QStringLiteral("stockRequired")));
    column->addLayout(figures);
    auto *buttons = new QHBoxLayout;
    // One loop makes both buttons from caption and answer. The caption also forms the object name,
    // "stockStop" or "stockContinue", so a new caption renames the button as well.
    for (const auto &[label, answer] :
        {std::pair {QStringLiteral("Stop"), false}, std::pair {QStringLiteral("Continue"), true}}) {
        auto *button = new QPushButton(label);
        button->setObjectName(QStringLiteral("stock") + label);
        // The answer is copied into the handler because the list of pairs is gone long before a
        // click. The init capture is needed for compilers where a structured binding cannot be
        // captured directly, as was the rule before C++20.
        QObject::connect(button, &QPushButton::clicked, content,
            [content, answer = answer] { BottomSheet::of(content)->finish(answer); });
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    return BottomSheet::open(context, content);
}

} // namespace torvane
