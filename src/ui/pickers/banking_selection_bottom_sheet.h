#pragma once

#include "core/models/account_model.h"
#include "ui/pickers/picker_frame.h"

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// Chooses one of the organization's bank accounts. The search looks at the account name, the
// bank name and the account number; the type tags (All, Savings, Current, Fixed) keep the
// accounts whose bank account type contains the tag's key. Chosen by a click.
class BankingSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    // Null, with "No bank accounts available", when `accounts` is empty.
    static BottomSheet *show(QWidget *context, const QList<AccountModel> &accounts,
        std::function<void(const AccountModel &)> onSelected,
        const std::optional<AccountModel> &selected, const QString &label);

    BankingSelectionBottomSheet(const QList<AccountModel> &accounts,
        std::function<void(const AccountModel &)> onSelected,
        const std::optional<AccountModel> &selected, const QString &label,
        QWidget *parent = nullptr);

    // "Balance: -250.00": two decimals, no currency sign, no grouping.
    static QString balanceText(double balance);
    QStringList shownNames() const;

protected:
    void searchChanged(const QString &text) override;

private:
    void filterAccounts();
    void redraw();

    QList<AccountModel> m_accounts;
    QList<AccountModel> m_shown;
    std::function<void(const AccountModel &)> m_onSelected;
    std::optional<AccountModel> m_selected;
    std::optional<QString> m_typeFilter;
};

} // namespace torvane
