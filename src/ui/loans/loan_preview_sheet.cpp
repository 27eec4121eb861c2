/*
 * Renders a loan draft and its worked-out figures as read-only text in a sheet. show() builds the
 * widget and gives it to BottomSheet, the constructor makes one label for each entry of
 * sections(), and the Close button finishes the sheet. The text is made once in the constructor,
 * so later changes to the draft do not reach an open preview.
 */
#include "ui/loans/loan_preview_sheet.h"

#include "core/date_format.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

// Needs no widget, so the texts can be had without opening a sheet.
QList<QPair<QString, QStringList>> LoanPreviewSheet::sections(
    const LoanDraft &d, const std::optional<LoanTerms::Figures> &figures)
{
    // Without figures both amounts read "0.00", so the EMI and payable lines are still there.
    const QString emi = figures ? figures->emi.toString() : QStringLiteral("0.00");
    const QString total = figures ? figures->totalPayable.toString() : QStringLiteral("0.00");
    // Amount and rate are the typed texts, trimmed but not parsed: " 50000 " shows as "₹50000",
    // and an empty rate leaves only "%". Empty lender fields leave the caption alone, while the
    // borrower lines are fixed.
    return {
        {QStringLiteral("Loan Details"),
            {QStringLiteral("Voucher No: ") + d.voucherNo,
                QStringLiteral("Start Date: ") + DateFormat::dashed(d.startDate),
                QStringLiteral("Loan Type: ") + d.loanType,
                QStringLiteral("Security Type: ") + d.securityType,
                QStringLiteral("Loan Amount: ₹") + d.amountText.trimmed(),
                QStringLiteral("Interest Rate: ") + d.rateText.trimmed() + u'%',
                QStringLiteral("Tenure: ")
                    + LoanTerms::tenureText(d.tenureType, d.tenureValue, d.customTenure),
                QStringLiteral("EMI: ₹") + emi, QStringLiteral("Final Payable: ₹") + total}},
        {QStringLiteral("Borrower Details"),
            {QStringLiteral("Name: Self (You)"), QStringLiteral("Phone: N/A"),
                QStringLiteral("Email: N/A"), QStringLiteral("Address: N/A")}},
        {QStringLiteral("Lender Details"),
            {QStringLiteral("Lender Name: ") + d.lenderName.trimmed(),
                QStringLiteral("Lender Phone: ") + d.lenderPhone.trimmed(),
                QStringLiteral("Lender Email: ") + d.lenderEmail.trimmed(),
                QStringLiteral("Lender Address: ") + d.lenderAddress.trimmed()}},
        {QStringLiteral("Purpose"), {QStringLiteral("Purpose: ") + d.purpose.trimmed()}},
    };
}

BottomSheet *LoanPreviewSheet::show(
    QWidget *context, const LoanDraft &draft, const std::optional<LoanTerms::Figures> &figures)
{
    return BottomSheet::open(context, new LoanPreviewSheet(draft, figures),
        {.placement = BottomSheet::Placement::Center});
}

LoanPreviewSheet::LoanPreviewSheet(
    const LoanDraft &draft, const std::optional<LoanTerms::Figures> &figures, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("loanPreviewSheet");
    setMinimumWidth(460);
    auto *column = new QVBoxLayout(this);
    column->addLayout(makeSheetHeader(
        this, QStringLiteral("🔍  Loan Details Preview"), QStringLiteral("closePreviewButton")));
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setSpacing(16);
    for (const auto &[title, lines] : sections(draft, figures)) {
        auto *section = new GlyphLabel;
        section->setObjectName("previewSection");
        // The lines hold typed text, so plain format keeps something like "<b>" visible as
        // characters.
        section->setTextFormat(Qt::PlainText);
        section->setText(title + u'\n' + lines.join(u'\n'));
        section->setWordWrap(true);
        section->setProperty("look", "loanPreviewSection");
        bodyColumn->addWidget(section);
    }
    auto *scroll = new QScrollArea;
    // Lets the body follow the width of the view, which the word wrap of the sections depends on.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    scroll->setMinimumHeight(420);
    column->addWidget(scroll, 1);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName("previewCloseButton");
    // The sheet is looked up on the click because this widget is not yet inside one while it is
    // being constructed. Outside a sheet the button does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    column->addWidget(close, 0, Qt::AlignRight);
}

} // namespace torvane
