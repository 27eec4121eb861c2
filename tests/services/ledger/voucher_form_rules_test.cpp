/*
 * Checks the rules behind the voucher entry form for receipts, payments, journals and contras:
 * cleaning typed amounts, validating rows, proposing numbers, building lines to post and refilling
 * rows from saved data. Small helpers build draft rows, and the traits looked up for a kind select
 * the variant of a rule under test. The rules are called as static functions on plain values, so
 * the tests share no state and can run in any order. Many are tables whose cases give the same
 * input to several kinds to show where they differ.
 */
#include "services/ledger/voucher_form_rules.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Kind = CashVoucherKind;

const CashVoucherTraits &traitsOf(Kind kind)
{
    return CashVoucherTraits::of(kind);
}

// Fills the draft by position. Debit and credit text have the same type, so if the field order of
// VoucherRowDraft changes, this line must follow, or the two could swap without a compile error.
VoucherRowDraft formRow(std::optional<DCOption> side, const QString &account,
    const QString &debit = {}, const QString &credit = {})
{
    return VoucherRowDraft {side, account, {}, debit, credit, {}};
}

VoucherRowDraft debitRow(const QString &account, const QString &amount)
{
    return formRow(DCOption::Debit, account, amount);
}

VoucherRowDraft creditRow(const QString &account, const QString &amount)
{
    // The empty debit has to be passed, because without it the amount would land in the debit text
    // and turn the row into a debit.
    return formRow(DCOption::Credit, account, {}, amount);
}

TEST(VoucherFormRules, AmountFieldsKeepTheLeadingNumber)
{
    // What survives is a run of digits from the very start, with at most one dot and the digits
    // after it. Thus "12.5.3" stops before its second dot and "1,500.50" at the comma, while "-5"
    // and ".5" keep nothing because they do not begin with a digit. A single trailing dot stays,
    // so "12." can still grow into "12.5".
    const struct
    {
        const char *typed, *kept;
    } cases[] = {
        {"1,500.50", "1"},
        {"12.5.3", "12.5"},
        {"12.5.", "12.5"},
        {"-5", ""},
        {".5", ""},
        {"12.", "12."},
        {"0.125", "0.125"},
        {"007", "007"},
        {"abc", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VoucherFormRules::keepAmount(c.typed), c.kept) << c.typed;
}

TEST(VoucherFormRules, TotalsAreSummedInPaise)
{
    // As doubles 0.1 + 0.2 is not exactly 0.3, but 10 + 20 paise is exactly 30. The credit that is
    // not a number adds nothing, so both sides still come to 30.
    const QList<VoucherRowDraft> rows {debitRow("Cash", "0.1"), debitRow("Bank", "0.2"),
        creditRow("Sales", "0.3"), formRow(DCOption::Credit, "Other", {}, "not a number")};
    EXPECT_EQ(VoucherFormRules::totalDebit(rows), Money::fromPaise(30));
    EXPECT_EQ(VoucherFormRules::totalDebit(rows), VoucherFormRules::totalCredit(rows));
    // An empty result means the form passes. The slice drops the row without a readable amount,
    // leaving two debits and one credit of 30 paise a side.
    EXPECT_FALSE(VoucherFormRules::check(traitsOf(Kind::Receipt), true, true, rows.mid(0, 3)));
}

TEST(VoucherFormRules, ChecksRunInEachKindsOrder)
{
    const QList<VoucherRowDraft> fine {debitRow("Cash", "100"), creditRow("Sales", "100")};
    // Credit A, debit B, credit B, debit A: the pairs name A first, the journal's debit rows B.
    const QList<VoucherRowDraft> crossed {
        creditRow("A", "10"), debitRow("B", "10"), creditRow("B", "10"), debitRow("A", "10")};
    // Inputs of one check and the message it must give; accounts and date say whether the form has
    // any accounts to offer and a chosen date.
    struct Case
    {
        Kind kind;
        bool accounts;
        bool date;
        QList<VoucherRowDraft> rows;
        const char *message; // empty: passes
    };
    // Several cases break more than one rule at once, so the expected message shows which check
    // comes first. The first has no accounts, date or rows, yet reports the accounts; the journal
    // with the same gap passes, as it does not ask for them. The receipt with 5 in both texts of
    // row 1 totals 5 on either side, which lets it get past the balance check to the row's own
    // error. A typed "0" counts as an amount, so the last case passes while an empty text would
    // not.
    const Case cases[] = {
        {Kind::Receipt, false, false, {}, "No accounts available. Please add accounts first."},
        {Kind::Journal, false, true, fine, ""},
        {Kind::Receipt, true, false, {}, "Please select a date"},
        {Kind::Payment, true, true, {}, "Please add at least one payment entry"},
        {Kind::Contra, true, true, {formRow({}, ""), debitRow("", "1")},
            "Please select D/C for all contra entries"},
        {Kind::Receipt, true, true, {debitRow("", "5"), formRow({}, "Cash")},
            "Please select D/C for all receipt entries"},
        // The payment goes row by row: the first row's account is asked for first.
        {Kind::Payment, true, true, {debitRow("", "5"), formRow({}, "Cash")},
            "Row 1: Please select an account"},
        {Kind::Receipt, true, true, {debitRow("Cash", "5"), creditRow("", "5")},
            "Row 2: Please select an account"},
        {Kind::Receipt, true, true, crossed,
            "Same account \"A\" cannot be used in both Debit and Credit"},
        {Kind::Journal, true, true, crossed,
            "Same account \"B\" cannot be used in both Debit and Credit"},
        {Kind::Payment, true, true,
            {debitRow("Rent", "5"), debitRow("Rent", "5"), creditRow("Cash", "10")}, ""},
        {Kind::Receipt, true, true,
            {debitRow("Cash", "0.1"), debitRow("Bank", "0.2"), creditRow("Sales", "0.31")},
            "Total Debit must equal Total Credit"},
        // Balance comes before amounts, except on the journal.
        {Kind::Receipt, true, true, {debitRow("Cash", "5"), creditRow("Sales", "")},
            "Total Debit must equal Total Credit"},
        {Kind::Journal, true, true, {debitRow("Cash", "5"), creditRow("Sales", "")},
            "Row 2: Please enter an amount"},
        {Kind::Contra, true, true,
            {debitRow("Cash", "5"), creditRow("Bank", "5"), formRow(DCOption::Debit, "X")},
            "Row 3: Please enter an amount in Debit or Credit"},
        {Kind::Receipt, true, true,
            {formRow(DCOption::Debit, "Cash", "5", "5"), formRow(DCOption::Credit, "Sales", "0")},
            "Row 1: Enter either Debit or Credit (not both)"},
        {Kind::Receipt, true, true, {debitRow("Cash", "0"), creditRow("Sales", "0")}, ""},
    };
    for (const Case &c : cases) {
        const auto failure = VoucherFormRules::check(traitsOf(c.kind), c.accounts, c.date, c.rows);
        // A passing check becomes an empty string, which equals the "" of the passing cases, so
        // one comparison covers both outcomes.
        EXPECT_EQ(failure ? failure->message : QString(), QString::fromUtf8(c.message))
            << c.message;
        if (failure) {
            // The flag must be set for the balance message and clear for other failures. It is
            // read inside the condition because a passing check has no failure to look into.
            EXPECT_EQ(failure->unbalanced,
                failure->message == QLatin1String("Total Debit must equal Total Credit"));
        }
    }
}

TEST(VoucherFormRules, ProposedNumbersFollowTheSavedOnes)
{
    struct Case
    {
        Kind kind;
        QStringList saved;
        const char *proposed;
    };
    // The next number is one above the higher saved one of the same prefix: 1005 and 1002 give
    // 1006, and RV_5000 does not move the payments. Proposals do not fall below 1001, so RV_12
    // still gives 1001. A suffixed RV_1005_2 is ignored for receipts, whereas the journal reads
    // 1005 from JV_1005_2. Going from 9999 to 10000 shows that the number may gain a digit.
    const Case cases[] = {
        {Kind::Receipt, {}, "RV_1001"},
        {Kind::Payment, {}, "PV_1001"},
        {Kind::Journal, {}, "JV_1001"},
        {Kind::Contra, {}, "CV_1001"},
        {Kind::Receipt, {"RV_1005", "RV_1002"}, "RV_1006"},
        {Kind::Receipt, {"RV_12"}, "RV_1001"},
        {Kind::Receipt, {"RV_ABC"}, "RV_1001"},
        {Kind::Receipt, {"RV_1005_2"}, "RV_1001"},
        {Kind::Journal, {"JV_1005_2"}, "JV_1006"},
        {Kind::Payment, {"PV_12", "RV_5000"}, "PV_1001"},
        {Kind::Payment, {"PV_1001"}, "PV_1002"},
        {Kind::Receipt, {"RV_9999"}, "RV_10000"},
        {Kind::Contra, {"CV_10000"}, "CV_10001"},
    };
    for (const Case &c : cases) {
        RowList saved;
        for (const QString &number : c.saved)
            saved.append(Row {{"voucher_no", number}});
        EXPECT_EQ(VoucherFormRules::proposedNumber(traitsOf(c.kind), saved), c.proposed)
            << c.proposed;
    }
}

TEST(VoucherFormRules, PostingLinesCarryWhatEachKindsServiceReads)
{
    // Cash carries its own id 7 while the name lookup says 70, so the id in a posted line reveals
    // which source was used.
    VoucherRowDraft kept = debitRow("Cash", "1500");
    kept.accountId = "7";
    kept.narration = "  till  ";
    const QList<VoucherRowDraft> rows {kept, creditRow("Sales", "1500.")};
    const QHash<QString, QString> ids {{"Cash", "70"}, {"Sales", "80"}};

    // A receipt prefers the row's own id and falls back to the name for Sales, which has none. The
    // narration loses its outer spaces, and "1500." is read as 1500.
    const RowList receipt = VoucherFormRules::postingLines(traitsOf(Kind::Receipt), rows, ids);
    EXPECT_EQ(receipt[0].value("account_id"), "7");
    EXPECT_EQ(receipt[1].value("account_id"), "80");
    EXPECT_EQ(receipt[0].value("shortNarration"), "till");
    EXPECT_DOUBLE_EQ(receipt[0].value("debitAmount").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(receipt[1].value("creditAmount").toDouble(), 1500);
    EXPECT_FALSE(receipt[0].contains("dcOption"));

    // Journal lines leave out the account id altogether and state the side in dcOption, which the
    // receipt lines lack.
    const RowList journal = VoucherFormRules::postingLines(traitsOf(Kind::Journal), rows, ids);
    EXPECT_FALSE(journal[0].contains("account_id"));
    EXPECT_EQ(journal[0].value("dcOption"), "Debit");
    EXPECT_EQ(journal[1].value("dcOption"), "Credit");

    // Contra lines take the id by name even where the row holds one, so Cash gets 70, not 7.
    // Nobody is not in the lookup, and its line is still produced, with an id that reads as null.
    const RowList contra = VoucherFormRules::postingLines(
        traitsOf(Kind::Contra), rows + QList {debitRow("Nobody", "0")}, ids);
    EXPECT_EQ(contra[0].value("account_id"), "70");
    EXPECT_TRUE(contra[2].value("account_id").isNull());
    EXPECT_EQ(contra[0].value("dcOption"), "Debit");
}

TEST(VoucherFormRules, DebitsOfOneAccountAreSummed)
{
    // Only Rent should remain. Its debits of 60 and 60.005 come to 12001 paise, the half paisa
    // being rounded up, and its credit of 1 is not subtracted. Unknown has no id and Power has a
    // debit of 0, so neither gets an entry.
    const QList<VoucherRowDraft> rows {debitRow("Rent", "60"), debitRow("Unknown", "500"),
        creditRow("Rent", "1"), debitRow("Rent", "60.005"), debitRow("Power", "0")};
    // When a name occurs twice, idsByName keeps the first id, here 4 rather than 9. The account
    // lists offered on the form do the opposite and keep the later one.
    const auto sums = VoucherFormRules::debitsByAccount(rows,
        VoucherFormRules::idsByName(
            {Row {{"account_name", "Rent"}, {"id", 4}}, Row {{"account_name", "Rent"}, {"id", 9}},
                Row {{"account_name", "Power"}, {"accountId", "5"}}}));
    ASSERT_EQ(sums.size(), 1);
    EXPECT_EQ(sums[0].first, "4");
    EXPECT_EQ(sums[0].second, Money::fromPaise(12001));
}

TEST(VoucherFormRules, SavedVouchersFillTheRows)
{
    // The same entries go through both loaders below, which differ in number format, in the side
    // of an entry without amounts and in what an empty voucher yields.
    const QVariantList entries {
        Row {{"account", "Cash"}, {"account_id", 3}, {"debit_amount", 1500.0},
            {"credit_amount", 0.0}, {"short_narration", "in"}},
        Row {{"account", "Party"}, {"debit_amount", 0}, {"credit_amount", 99.5}},
        Row {{"account", "Zero"}, {"debit_amount", 0}, {"credit_amount", 0}},
    };
    // Handed-over rows show one decimal for a whole amount, leave the side unset when both amounts
    // are 0, and stay empty for a voucher without entries.
    const auto handed = VoucherFormRules::handOverRows(entries);
    ASSERT_EQ(handed.size(), 3);
    EXPECT_EQ(handed[0].side, DCOption::Debit);
    EXPECT_EQ(handed[0].debitText, "1500.0");
    EXPECT_EQ(handed[0].accountId, "3");
    EXPECT_EQ(handed[0].narration, "in");
    EXPECT_EQ(handed[1].side, DCOption::Credit);
    EXPECT_EQ(handed[1].creditText, "99.5");
    EXPECT_TRUE(handed[1].accountId.isEmpty());
    EXPECT_FALSE(handed[2].side.has_value());
    EXPECT_TRUE(handed[2].debitText.isEmpty() && handed[2].creditText.isEmpty());
    EXPECT_TRUE(VoucherFormRules::handOverRows({}).isEmpty());

    const auto picked = VoucherFormRules::savedRows(entries);
    EXPECT_EQ(picked[0].debitText, "1500.00");
    EXPECT_EQ(picked[1].creditText, "99.50");
    EXPECT_EQ(picked[2].side, DCOption::Credit); // no amount and no dcOption
    // A saved voucher without entries still opens with two rows, one debit and one credit, instead
    // of an empty form.
    const auto empty = VoucherFormRules::savedRows(QVariantList {});
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(empty[0].side, DCOption::Debit);
    EXPECT_EQ(empty[1].side, DCOption::Credit);
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST(VoucherFormRules, AccountsOfferedFollowTheKind)
{
    // The rows differ in one troublesome way or another: a padded name, a disabled account, a
    // missing id, a blank name, a balance that is not a number and a repeated name.
    const RowList rows {
        Row {{"account_name", " Cash "}, {"id", 1}, {"group_account", "Cash-in-hand"},
            {"is_enabled", 1}, {"balance", "12.5"}},
        Row {{"account_name", "Old"}, {"id", 2}, {"is_enabled", false}},
        Row {{"account_name", "No Id"}, {"is_enabled", true}, {"opening_balance", 800}},
        Row {{"account_name", "  "}, {"id", 3}, {"is_enabled", 1}},
        Row {{"account_name", "Bank"}, {"id", 4}, {"group_account", "bank accounts"},
            {"is_enabled", true}, {"balance", "x"}},
        Row {{"account_name", "Cash"}, {"id", 5}, {"group_account", "Cash-in-hand"},
            {"is_enabled", 1}, {"balance", 7}},
    };
    // Receipts drop disabled accounts and those without an id, payments drop just the latter,
    // contras just the former, and journals keep both. The blank name is never offered, and Cash
    // appears once although two rows carry it. The cash and bank list is filled for receipts
    // alone, and there the group "bank accounts" does not bring Bank in.
    const struct
    {
        CashVoucherKind kind;
        QStringList names;
        QStringList cashBank;
        // A negative value means the kind does not offer this account, so its balance is not
        // compared. The journal takes the 800 from opening_balance, while the contra gives 0.
        double noIdBalance;
    } cases[] = {
        {CashVoucherKind::Receipt, {"Cash", "Bank"}, {"Cash"}, -1},
        {CashVoucherKind::Payment, {"Cash", "Old", "Bank"}, {}, -1},
        {CashVoucherKind::Journal, {"Cash", "Old", "No Id", "Bank"}, {}, 800},
        {CashVoucherKind::Contra, {"Cash", "No Id", "Bank"}, {}, 0},
    };
    for (const auto &c : cases) {
        const VoucherAccounts offered = VoucherFormRules::accountsOf(traitsOf(c.kind), rows);
        EXPECT_EQ(offered.names, c.names);
        EXPECT_EQ(offered.cashBankNames, c.cashBank);
        EXPECT_EQ(offered.ids.value("Cash"), "5"); // the later row of a name
        EXPECT_DOUBLE_EQ(offered.balances.value("Cash"), 7);
        EXPECT_DOUBLE_EQ(offered.balances.value("Bank"), 0);
        if (c.noIdBalance >= 0) {
            EXPECT_DOUBLE_EQ(offered.balances.value("No Id"), c.noIdBalance);
        }
    }
}

} // namespace
} // namespace torvane
