#pragma once

#include "services/trade/trade_kind.h"
#include "ui/trade/trade_list_tab.h"

#include <QString>
#include <QStringList>

namespace torvane {

// What sets the sales screen apart from the purchase screen in its words, its pickers, its list
// and the steps around a save and a delete. What needs more than words and flags is the
// screens' own (TradeVoucherScreen's hooks).
struct TradeScreenTraits
{
    TradeKind kind;
    QString formTab; // "Add Sales"
    QString listTab; // "Sales List"
    QString headerTitle;
    QString shortTitle;
    TradeListTab::Texts listTexts;

    // The form.
    QStringList keyHints; // before the save and back keys
    QString partyLabel;
    QString partyHint;
    QString partyField; // its object name
    QString numberRequiredText; // the voucher-number box's own refusal; empty: none
    QString numberTakenText; // under the voucher-number box, with the number, once it is taken
    bool dateFieldOpensParty; // a date chosen from the date box opens the party picker too
    QString dateTitle;
    QString itemsTitle;
    QString grandTotalLabel;
    bool colorsSundryTotal; // red below zero, else green

    // The row pickers.
    bool preselectsFirstProduct; // a row naming no listed product offers the first one
    bool stockLineByStock; // success or error by the stock for 3 s, else an information line
    int quantityAfterProductMs; // the quantity sheet opens this long after a product is chosen
    bool unitPickerNamesCompany;

    // The list.
    bool listReloadsOnItsTab; // else it only redraws
    bool reloadClearsSearch;
    bool sortKeepsWholeList; // sorting without a search sorts the list it searches too
    bool marksDeletingRow;
    QString totalsPartyText; // the totals row's party cell
    // How a voucher as loaded is read (TradeRowFields): the key read before `account` for the
    // party, the item rows (else `items`), the bill sundries' stated figure and their rows.
    QString listedPartyKey;
    QString listedItemsKey;
    QString statedSundryKey;
    QString sundryRowsKey;
    bool sundryFromTotal; // without a stated figure, the total less the items where above 0
    // How the list sorts and searches (TradeListFigures).
    bool sortsByDay; // dates by calendar day, else by time
    bool sortsNumbersNaturally; // voucher numbers by the value of their digits, else as text
    bool sortsQuantity; // the quantity column by its value, else as text
    bool searchesQuantityForNumbersOnly; // a text no number can hold skips the quantities

    // A save and a delete.
    bool confirmsSave;
    QString savedText; // when the result brings no message
    QString saveFailedText; // the same for a failure
    QString saveErrorText; // a save that raised, with its error
    bool afterSaveShowsList;
    QString deleteTitle;
    QStringList idKeys; // where a listed row keeps the id a delete goes to, in order
    QString missingIdText;
    QString deleteFailedText; // when the service says nothing
    QString deletedText; // with the voucher number
    QString activityType; // the activity trail's; empty: no trail
    QString activityScreen;

    static const TradeScreenTraits &of(TradeKind kind);
};

} // namespace torvane
