#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace torvane {

class BottomSheet;

// The choice sheets of the loan form. Each marks the current value and hands the one tapped to
// the callback; closing it otherwise chooses nothing.
class LoanOptionSheets
{
public:
    using Chosen = std::function<void(const QString &)>;

    static const QStringList &securityTypes();
    static const QStringList &tenureTypes();
    static const QStringList &depositTypes();
    // "1" to "60" for months, "1" to "25" for years.
    static QStringList tenureValues(const QString &tenureType);

    static BottomSheet *showLoanType(QWidget *context, const QString &current, Chosen onChosen);
    static BottomSheet *showSecurityType(QWidget *context, const QString &current, Chosen onChosen);
    static BottomSheet *showTenureType(QWidget *context, const QString &current, Chosen onChosen);
    static BottomSheet *showTenureValue(
        QWidget *context, const QString &tenureType, const QString &current, Chosen onChosen);
    static BottomSheet *showDepositType(QWidget *context, const QString &current, Chosen onChosen);
    // The cash or bank accounts with their balances; "No <type> accounts found" and no sheet
    // when there are none. The callback receives the chosen entry.
    static BottomSheet *showDepositAccount(QWidget *context, const QString &depositType,
        const RowList &accounts, const std::optional<QString> &current,
        std::function<void(const Row &)> onChosen);
    // The lender accounts of the security type's group; "No lender accounts found" and no sheet
    // when there are none.
    static BottomSheet *showLender(QWidget *context, const QString &securityType,
        const RowList &lenders, const std::optional<QString> &current, Chosen onChosen);

    // "Balance: ₹<two decimals>".
    static QString balanceText(double balance);
};

} // namespace torvane
