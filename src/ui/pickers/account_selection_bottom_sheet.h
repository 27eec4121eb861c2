#pragma once

#include "core/row.h"
#include "ui/pickers/picker_frame.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// What an account picker shows beyond its items.
struct AccountPickerOptions
{
    std::optional<QHash<QString, double>> accountBalances;
    std::optional<QHash<QString, QString>> accountGroups;
    std::optional<Row> company;
    QSet<QString> connectedAccounts;
    bool isSalesScreen = false;
    std::optional<QString> selectedValue;
    // Group names of the signed-in account; by default read from the cloud (off the UI
    // thread). Only asked when accountGroups is given and somebody is signed in.
    std::function<QStringList()> loadGroupNames;
    // Opens the account master for the organization; by default an empty page is pushed.
    std::function<void(QWidget *context, const Row &company)> openAccountMaster;
};

// Chooses one text from a list the caller hands in (accounts above all, but also units, types,
// organizations...). Rows can show a group line, a balance and a "CONNECTED" badge (connected
// rows cannot be chosen); group chips narrow the list; a sales screen hides cash, bank and
// similar accounts. Up/Down in the search field move the focused row, Enter chooses it.
class AccountSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxGroupChips = 6;

    using Options = AccountPickerOptions;

    // Null, with "No <label> available", when `items` is empty.
    static BottomSheet *show(QWidget *context, const QStringList &items,
        std::function<void(const QString &)> onSelected, const QString &label,
        Options options = {});

    AccountSelectionBottomSheet(const QStringList &items,
        std::function<void(const QString &)> onSelected, const QString &label, Options options,
        QWidget *parent = nullptr);

    // The items a sales screen may offer as a party: those whose group holds none of the
    // exclusion words.
    static QStringList salesFiltered(
        const QStringList &items, const std::optional<QHash<QString, QString>> &groups);
    static QString balanceText(double balance);
    bool isLoadingGroups() const { return m_loadingGroups; }
    QStringList shownItems() const { return m_shown; }

protected:
    void searchChanged(const QString &text) override;
    bool handleKey(QKeyEvent *event) override;

private:
    void filterItems(const QString &text);
    void applyGroups(const QStringList &names);
    void redraw();
    void choose(int index);

    QStringList m_items;
    std::function<void(const QString &)> m_onSelected;
    Options m_options;
    QStringList m_shown;
    std::optional<QString> m_chosenGroup;
    QStringList m_availableGroups;
    bool m_loadingGroups = true;
};

} // namespace torvane
