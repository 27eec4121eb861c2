#pragma once

#include "services/analytics/account_analysis_figures.h"
#include "ui/analytics/analysis_tab_page.h"

namespace torvane {

// The third tab of the account analysis: the account's entries by voucher type as a ring with
// its legend, four totals, and one card per type in the order the types first occur.
class AccountVoucherTab : public AnalysisTabPage
{
    Q_OBJECT

public:
    explicit AccountVoucherTab(QWidget *parent = nullptr);

protected:
    void build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark) override;

private:
    static QWidget *distribution(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *summary(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *typeCard(const AccountAnalysisFigures::VoucherType &type, bool dark);
};

} // namespace torvane
