#pragma once

#include "dc_option.h"

#include <QString>

#include <optional>

namespace torvane {

enum class CashVoucherKind { Receipt, Payment, Journal, Contra };

// What sets the receipt, payment, journal and contra screens apart: their words, numbering,
// checks, list and the steps around a save. Everything not here is the same on all four.
struct CashVoucherTraits
{
    enum class NumberPiece { Last, Second };
    enum class CheckOrder {
        // sides over all rows, accounts, pairs, balance, amounts
        Standard,
        // side and account row by row, then pairs, balance, amounts
        RowByRow,
        // no account list check; sides, accounts, pairs, amounts in two passes, balance
        Journal,
    };
    enum class ListOrder { AsLoaded, OldestFirst, NewestFirst };
    enum class AccountCells { AllNames, FirstOnly, FirstOrNamedNone };
    enum class DateReading { IsoDashSlash, IsoOrDayMonthYear, IsoOnly };

    CashVoucherKind kind;
    QString word; // "Receipt"
    QString voucherType; // "RECEIPT"
    QString headerTitle; // "Dud - Receipt Management"
    QString createSubtitle; // "Create a new Receipt transaction"
    QString detailsTitle; // "Receipt Information"
    QString searchHint;

    // Numbering: the prefix, which piece of a stored number counts, the start and the padding.
    QString prefix;
    NumberPiece numberPiece;
    int numberStart;
    int numberDigits;
    QString initialNumber; // the field before the first proposal

    std::optional<DCOption> addedRowSide;
    QString onlyRowMessage;
    bool enabledAccountsOnly;
    bool accountsNeedId;
    bool balanceFallbacks; // `opening_balance` and `initialBalance` stand in for `balance`
    bool cashBankGate; // a debit row's picker waits for a cash or bank account
    bool pickerWhenNoAccounts; // else "No accounts available"
    bool pickerGetsOrganization; // on every row (the receipt: debit rows only)
    bool focusAfterChoice;
    bool narrationEnterOpensPicker; // else it moves the focus to the next amount
    bool dateCancelUnsets;
    bool takesHandOver;

    CheckOrder checkOrder;
    bool balanceBanner;
    bool budgetQuestion;
    bool budgetNamesAccount; // else the sheet is given an empty name
    bool resetEndsEdit;
    bool afterSaveShowsList;
    QString savedMessage; // shown after a save; empty: none
    QString resetNotice; // shown after a form reset; empty: none
    bool failureAsMessage; // else in the error sheet
    // A failed save whose cause names no duplicate number; empty: the failure's own text.
    QString failureText;

    QString activityType; // empty: no activity row
    QString activityTypeOnCreate; // empty: activityType
    bool activityNamesWord; // "Receipt voucher RV_1001", else the number alone
    QString activityScreen;

    ListOrder listOrder;
    AccountCells accountCells;
    DateReading listDates;
    DateReading editDates;
    bool viewTogglesSelection;
    QString deletedMessage;
    QString deleteFailureSheet; // empty: the service's text as a message

    static const CashVoucherTraits &of(CashVoucherKind kind);

    QString lower() const { return word.toLower(); }
    QString managementTitle() const { return word + QStringLiteral(" Management"); }
    QString particulars() const { return word + QStringLiteral(" Transaction"); }
    QString dateLabel() const { return word + QStringLiteral(" Date *"); }
    QString noRowsMessage() const;
    QString noSideMessage() const;
};

} // namespace torvane
