/*
 * Opens the selection sheets for the loan form and turns the picked item back into the type the
 * caller wants. Plain texts go through showTexts() and account rows through showAccounts(); both
 * wrap the entries as QVariant for GenericSelectionBottomSheet and unwrap them for the label, the
 * subtitle and the callback. No state is kept between calls. The two account sheets warn and
 * return null when their list is empty, so their callers must allow for that.
 */
#include "ui/loans/loan_option_sheets.h"

#include "core/number_text.h"
#include "services/masters/loan_service.h"
#include "ui/foundation/message_component.h"
#include "ui/loans/loan_types.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"

#include <QVariantList>

namespace torvane {

namespace {

// The lambdas capture `subtitle` and `onChosen` by value, because the parameters are gone once
// this function returns while the sheet may still need them.
BottomSheet *showTexts(QWidget *context, const QString &title, const QStringList &options,
    const QString &current, const std::function<QString(const QString &)> &subtitle,
    LoanOptionSheets::Chosen onChosen)
{
    QVariantList items;
    for (const QString &option : options)
        items.append(option);
    return GenericSelectionBottomSheet::show(
        context, [](const QVariant &v) { return v.toString(); },
        [subtitle](const QVariant &v) { return subtitle(v.toString()); }, items,
        [onChosen](const QVariant &v) { onChosen(v.toString()); }, QVariant(current), title);
}

// The subtitle function for lists whose entries need no second line.
QString none(const QString &)
{
    return {};
}

BottomSheet *showAccounts(QWidget *context, const QString &title, const RowList &accounts,
    const std::optional<QString> &current, const std::function<QString(const Row &)> &subtitle,
    std::function<void(const Row &)> onChosen)
{
    QVariantList items;
    for (const Row &account : accounts)
        items.append(account);
    // Labels come from the account_name key, while the callback gets the whole row back.
    return GenericSelectionBottomSheet::show(
        context, [](const QVariant &v) { return v.toMap().value("account_name").toString(); },
        [subtitle](const QVariant &v) { return subtitle(v.toMap()); }, items,
        [onChosen](const QVariant &v) { onChosen(v.toMap()); },
        current ? std::optional<QVariant>(Row {{"account_name", *current}}) : std::nullopt, title);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. "Secured" is also compared literally in showSecurityType() and in the loan cards; a new
// spelling must be changed there too.
const QStringList &LoanOptionSheets::securityTypes()
{
    static const QStringList types {QStringLiteral("Secured"), QStringLiteral("Unsecured")};
    return types;
}

const QStringList &LoanOptionSheets::tenureTypes()
{
    static const QStringList types {
        QStringLiteral("Months"), QStringLiteral("Years"), QStringLiteral("Custom")};
    return types;
}

// showDepositAccount() tests for "Cash" literally, so that text must stay the same in both.
const QStringList &LoanOptionSheets::depositTypes()
{
    static const QStringList types {QStringLiteral("Cash"), QStringLiteral("Bank Account")};
    return types;
}

// Only the exact text "Months" gives 60 entries; each other type, "Custom" included, gives 25.
QStringList LoanOptionSheets::tenureValues(const QString &tenureType)
{
    QStringList values;
    const int last = tenureType == QLatin1String("Months") ? 60 : 25;
    for (int n = 1; n <= last; ++n)
        values.append(QString::number(n));
    return values;
}

QString LoanOptionSheets::balanceText(double balance)
{
    return QStringLiteral("Balance: ₹") + NumberText::twoDecimals(balance);
}

BottomSheet *LoanOptionSheets::showLoanType(
    QWidget *context, const QString &current, Chosen onChosen)
{
    return showTexts(
        context, QStringLiteral("Loan Type"), LoanTypes::names(), current,
        [](const QString &type) { return LoanTypes::glyph(type); }, std::move(onChosen));
}

BottomSheet *LoanOptionSheets::showSecurityType(
    QWidget *context, const QString &current, Chosen onChosen)
{
    return showTexts(
        context, QStringLiteral("Security Type"), securityTypes(), current,
        [](const QString &type) {
            return type == QLatin1String("Secured")
                ? QStringLiteral("Lower interest, collateral required")
                : QStringLiteral("Higher interest, no collateral");
        },
        std::move(onChosen));
}

BottomSheet *LoanOptionSheets::showTenureType(
    QWidget *context, const QString &current, Chosen onChosen)
{
    return showTexts(
        context, QStringLiteral("Tenure Type"), tenureTypes(), current, none, std::move(onChosen));
}

// The tenure type serves as title and as unit: under "Months" the value "12" has the subtitle "12
// months". The callback receives just "12".
BottomSheet *LoanOptionSheets::showTenureValue(
    QWidget *context, const QString &tenureType, const QString &current, Chosen onChosen)
{
    return showTexts(
        context, tenureType, tenureValues(tenureType), current,
        [tenureType](const QString &value) { return value + u' ' + tenureType.toLower(); },
        std::move(onChosen));
}

BottomSheet *LoanOptionSheets::showDepositType(
    QWidget *context, const QString &current, Chosen onChosen)
{
    return showTexts(context, QStringLiteral("Deposit Account Type"), depositTypes(), current, none,
        std::move(onChosen));
}

BottomSheet *LoanOptionSheets::showDepositAccount(QWidget *context, const QString &depositType,
    const RowList &accounts, const std::optional<QString> &current,
    std::function<void(const Row &)> onChosen)
{
    // With no accounts the user gets a warning such as "No cash accounts found", and onChosen is
    // not called.
    if (accounts.isEmpty()) {
        MessageComponent::warning(context,
            QStringLiteral("No ") + depositType.toLower() + QStringLiteral(" accounts found"),
            4000);
        return nullptr;
    }
    // Each type other than "Cash" is treated as a bank, which adds the bank name and account
    // number to the subtitle.
    const bool bank = depositType != QLatin1String("Cash");
    return showAccounts(
        context, depositType, accounts, current,
        [bank](const Row &account) {
            // Empty parts are left out before joining, so no stray separator appears. Bank
            // "First", number "123" and balance 500 give "First • A/C: 123 • Balance: ₹500.00";
            // without the name the line starts at "A/C:".
            QStringList parts;
            if (bank && !account.value("bank_name").toString().isEmpty())
                parts << account.value("bank_name").toString();
            if (bank && !account.value("account_number").toString().isEmpty())
                parts << QStringLiteral("A/C: ") + account.value("account_number").toString();
            parts << balanceText(account.value("balance").toDouble());
            return parts.join(QStringLiteral(" • "));
        },
        std::move(onChosen));
}

BottomSheet *LoanOptionSheets::showLender(QWidget *context, const QString &securityType,
    const RowList &lenders, const std::optional<QString> &current, Chosen onChosen)
{
    if (lenders.isEmpty()) {
        MessageComponent::warning(context, QStringLiteral("No lender accounts found"), 4000);
        return nullptr;
    }
    // The group is only shown in each subtitle. The lenders are not filtered here, so the caller
    // must pass those that belong to this security type.
    const QString group = LoanService::lenderGroup(securityType);
    return showAccounts(
        context, QStringLiteral("Lender Account"), lenders, current,
        [group](const Row &account) {
            return group + QStringLiteral(" • ") + balanceText(account.value("balance").toDouble());
        },
        [onChosen](const Row &account) { onChosen(account.value("account_name").toString()); });
}

} // namespace torvane
