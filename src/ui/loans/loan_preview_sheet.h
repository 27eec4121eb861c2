#pragma once

#include "services/masters/loan_service.h"
#include "services/masters/loan_terms.h"

#include <QStringList>
#include <QWidget>

#include <optional>

namespace torvane {

class BottomSheet;

// "Loan Details Preview": the loan, borrower, lender and purpose as the form holds them, in a
// centred card with one "Close" button. It saves nothing.
class LoanPreviewSheet : public QWidget
{
    Q_OBJECT

public:
    static BottomSheet *show(
        QWidget *context, const LoanDraft &draft, const std::optional<LoanTerms::Figures> &figures);

    // The section titles and their lines, in order.
    static QList<QPair<QString, QStringList>> sections(
        const LoanDraft &draft, const std::optional<LoanTerms::Figures> &figures);

    LoanPreviewSheet(const LoanDraft &draft, const std::optional<LoanTerms::Figures> &figures,
        QWidget *parent = nullptr);
};

} // namespace torvane
