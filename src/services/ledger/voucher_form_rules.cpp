/*
 * Checks the typed rows of a voucher form, totals them, proposes the next number and builds the
 * posting lines; it also turns account rows and saved entries into form data. No state is kept
 * between calls: what differs from one voucher kind to another comes in through CashVoucherTraits.
 * check() chains small step functions in an order the kind picks and stops at the first failure.
 * Totals and per-account sums use Money through amountOf(), while posting lines carry plain
 * doubles from lineAmount().
 */
#include "voucher_form_rules.h"

#include "core/row_values.h"
#include "services/base/voucher_columns.h"

#include <algorithm>
#include <charconv>

namespace torvane {

namespace {

using Rows = QList<VoucherRowDraft>;
using Failure = std::optional<VoucherCheckFailure>;

// For the checks other than the balance one, so `unbalanced` stays false.
Failure fail(const QString &message)
{
    return VoucherCheckFailure {message, false};
}

// Messages count rows from 1, so index 0 reads "Row 1: ...".
QString rowText(qsizetype index, const QString &text)
{
    return QStringLiteral("Row %1: %2").arg(index + 1).arg(text);
}

// An empty or unreadable text gives 0 instead of a failure, so bad input has to be caught by
// check() beforehand.
double lineAmount(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// Two passes, so a missing side anywhere is reported before a missing account. With no account in
// row 1 and no side in row 2, the message is the one about the side.
Failure sidesAndFirstAccount(const CashVoucherTraits &traits, const Rows &rows)
{
    for (const VoucherRowDraft &row : rows) {
        if (!row.side)
            return fail(traits.noSideMessage());
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].account.isEmpty())
            return fail(rowText(i, QStringLiteral("Please select an account")));
    }
    return std::nullopt;
}

// One pass, so the earliest faulty row decides. With no account in row 1 and no side in row 2, the
// message is "Row 1: Please select an account".
Failure sideAndAccountRowByRow(const CashVoucherTraits &traits, const Rows &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i].side)
            return fail(traits.noSideMessage());
        if (rows[i].account.isEmpty())
            return fail(rowText(i, QStringLiteral("Please select an account")));
    }
    return std::nullopt;
}

Failure sameAccount(const QString &account)
{
    return fail(
        QStringLiteral("Same account \"%1\" cannot be used in both Debit and Credit").arg(account));
}

// The first pair of rows, in row order, with one account on both sides.
Failure firstPairOnBothSides(const Rows &rows)
{
    // The earlier row of the pair decides which account is named. For credit B, debit A, credit A,
    // debit B this finds B (rows 1 and 4), where firstDebitAlsoCredited() finds A.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            if (rows[i].account == rows[j].account && rows[i].side != rows[j].side)
                return sameAccount(rows[i].account);
        }
    }
    return std::nullopt;
}

// The first debit row's account that also stands on a credit row.
Failure firstDebitAlsoCredited(const Rows &rows)
{
    // The credit accounts are gathered first, so a debit row is matched whether its credit row
    // stands above or below it.
    QStringList credited;
    for (const VoucherRowDraft &row : rows) {
        if (row.side == DCOption::Credit)
            credited.append(row.account);
    }
    for (const VoucherRowDraft &row : rows) {
        if (row.side == DCOption::Debit && credited.contains(row.account))
            return sameAccount(row.account);
    }
    return std::nullopt;
}

// Compares exact Money totals. Rows without any amounts balance at zero and pass here, so
// amounts() has to catch them. This is the one check that sets `unbalanced`.
Failure balance(const Rows &rows)
{
    if (VoucherFormRules::totalDebit(rows) != VoucherFormRules::totalCredit(rows))
        return VoucherCheckFailure {QStringLiteral("Total Debit must equal Total Credit"), true};
    return std::nullopt;
}

// Looks at whether a text is present, not at its value: "0" counts as an amount, and "0" on one
// side with "50" on the other is refused as both.
Failure amounts(const Rows &rows, const QString &noAmount)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool debit = !rows[i].debitText.trimmed().isEmpty();
        const bool credit = !rows[i].creditText.trimmed().isEmpty();
        if (!debit && !credit)
            return fail(rowText(i, noAmount));
        if (debit && credit)
            return fail(rowText(i, QStringLiteral("Enter either Debit or Credit (not both)")));
    }
    return std::nullopt;
}

// An empty row anywhere is reported before a row filled on both sides: with both sides filled in
// row 1 and none in row 2, the message names row 2. After this loop amounts() cannot meet an empty
// row, so the empty message passed to it is not shown.
Failure journalAmounts(const Rows &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].debitText.trimmed().isEmpty() && rows[i].creditText.trimmed().isEmpty())
            return fail(rowText(i, QStringLiteral("Please enter an amount")));
    }
    return amounts(rows, {});
}

// The fold runs left to right, and once `found` holds a failure the remaining steps are not
// called. Later steps can therefore rely on what earlier ones have checked.
template <typename... Steps> Failure firstOf(Steps... steps)
{
    Failure found;
    ((found = found ? found : steps()), ...);
    return found;
}

// Zero and negative amounts give an empty text, so the unused side of a row stays blank; 1500
// gives "1500.00".
QString twoDecimals(double amount)
{
    return amount > 0 ? QString::number(amount, 'f', 2) : QString();
}

// A number as it is, a text read as a decimal number (0 when it is not one), anything else 0.
double balanceValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double read = value.toString().trimmed().toDouble(&ok);
        return ok ? read : 0.0;
    }
    bool ok = false;
    const double read = value.toDouble(&ok);
    return ok ? read : 0.0;
}

double accountBalance(const CashVoucherTraits &traits, const Row &row)
{
    // Without fallbacks only "balance" counts, and a missing one reads as 0.
    if (!traits.balanceFallbacks)
        return balanceValue(row.value(QStringLiteral("balance")).toString());
    // The first key holding a value wins, even if that value is unreadable and so gives 0; later
    // keys stand in only for a missing or null one.
    for (const char *key : {"balance", "opening_balance", "initialBalance"}) {
        const QVariant value = row.value(QLatin1String(key));
        if (value.isValid() && !value.isNull())
            return balanceValue(value);
    }
    return 0.0;
}

// Comparing the text form accepts a stored number 1, a boolean true and the texts "1" and "true"
// alike. A missing column gives an empty text and counts as disabled.
bool isEnabled(const QVariant &value)
{
    const QString text = value.toString();
    return text == QLatin1String("1") || text == QLatin1String("true");
}

} // namespace

VoucherAccounts VoucherFormRules::accountsOf(const CashVoucherTraits &traits, const RowList &rows)
{
    VoucherAccounts out;
    for (const Row &row : rows) {
        const QString name = RowValues::firstText(row, {"account_name", "accountName"}).trimmed();
        const QString id = RowValues::firstText(row, {"id", "accountId"});
        const QString group = RowValues::firstText(row, {"group_account", "groupAccount"});
        if (name.isEmpty() || (traits.accountsNeedId && id.isEmpty())
            || (traits.enabledAccountsOnly && !isEnabled(row.value(QStringLiteral("is_enabled")))))
            continue;
        // A repeated name keeps the place of its first row, while its group and balance are
        // overwritten by later rows.
        if (!out.names.contains(name))
            out.names.append(name);
        out.groups.insert(name, group.isEmpty() ? QStringLiteral("General") : group);
        // A later row without an id leaves the id from an earlier row in place.
        if (!id.isEmpty())
            out.ids.insert(name, id);
        out.balances.insert(name, accountBalance(traits, row));
        // Tests the group as stored, before "General" stands in for an empty one. One matching row
        // is enough to list the name, even if a later row gives it another group.
        const bool cashOrBank
            = group == QLatin1String("Bank Accounts") || group == QLatin1String("Cash-in-hand");
        if (traits.cashBankGate && cashOrBank && !out.cashBankNames.contains(name))
            out.cashBankNames.append(name);
    }
    return out;
}

// "12.5.3" keeps "12.5" and "12." keeps its point, so decimals can still follow. ".5" and "-5"
// give an empty text because a digit must come first. The test against 128 is needed because
// isDigit() also accepts digits of other scripts.
QString VoucherFormRules::keepAmount(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end == 0)
        return {};
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
    }
    return text.left(end);
}

Money VoucherFormRules::amountOf(const QString &text)
{
    return Money::parse(text).value_or(Money());
}

// Adds the debit text of every row whatever its side, so an amount typed on the wrong side still
// counts towards the balance check.
Money VoucherFormRules::totalDebit(const Rows &rows)
{
    Money total;
    for (const VoucherRowDraft &row : rows)
        total += amountOf(row.debitText);
    return total;
}

Money VoucherFormRules::totalCredit(const Rows &rows)
{
    Money total;
    for (const VoucherRowDraft &row : rows)
        total += amountOf(row.creditText);
    return total;
}

std::optional<VoucherCheckFailure> VoucherFormRules::check(
    const CashVoucherTraits &traits, bool hasAccountNames, bool hasDate, const Rows &rows)
{
    using Order = CashVoucherTraits::CheckOrder;
    const auto noAccounts = [&]() -> Failure {
        if (traits.checkOrder != Order::Journal && !hasAccountNames)
            return fail(QStringLiteral("No accounts available. Please add accounts first."));
        return std::nullopt;
    };
    const auto date = [&]() -> Failure {
        return hasDate ? Failure() : fail(QStringLiteral("Please select a date"));
    };
    const auto anyRows
        = [&]() -> Failure { return rows.isEmpty() ? fail(traits.noRowsMessage()) : Failure(); };
    // Must run before the same-account steps: two rows with no account yet on opposite sides would
    // otherwise be reported as one account used twice.
    const auto sides = [&] {
        return traits.checkOrder == Order::RowByRow ? sideAndAccountRowByRow(traits, rows)
                                                    : sidesAndFirstAccount(traits, rows);
    };
    // Journals check amounts before the balance, the other kinds after it. With debit 100 in row 1
    // and nothing in row 2, a journal says "Row 2: Please enter an amount", while the others say
    // that the totals must be equal.
    if (traits.checkOrder == Order::Journal) {
        return firstOf(
            date, anyRows, sides, [&] { return firstDebitAlsoCredited(rows); },
            [&] { return journalAmounts(rows); }, [&] { return balance(rows); });
    }
    return firstOf(
        noAccounts, date, anyRows, sides, [&] { return firstPairOnBothSides(rows); },
        [&] { return balance(rows); },
        [&] { return amounts(rows, QStringLiteral("Please enter an amount in Debit or Credit")); });
}

// Takes the greatest number among the vouchers with the kind's prefix, but at least numberStart,
// and adds one. With prefix "X_", start 0 and four digits, "X_0007" and "X_0012" lead to "X_0013".
// Gaps are not filled, and a number wider than numberDigits is not cut.
QString VoucherFormRules::proposedNumber(const CashVoucherTraits &traits, const RowList &saved)
{
    qint64 greatest = traits.numberStart;
    for (const Row &voucher : saved) {
        const QString number = voucher.value(VoucherColumns::voucherNo).toString();
        if (!number.startsWith(traits.prefix))
            continue;
        const QStringList pieces = number.split(QLatin1Char('_'));
        // The choice matters when a number has several underscores: "X_2024_0007" gives 7 from the
        // last piece and 2024 from the second. value(1) yields an empty text when there is no
        // second piece, which then counts as 0.
        const QString piece = traits.numberPiece == CashVoucherTraits::NumberPiece::Last
            ? pieces.last()
            : pieces.value(1);
        bool ok = false;
        const qint64 value = piece.toLongLong(&ok);
        greatest = std::max(greatest, ok ? value : 0);
    }
    return traits.prefix
        + QString::number(greatest + 1).rightJustified(traits.numberDigits, QLatin1Char('0'));
}

RowList VoucherFormRules::postingLines(
    const CashVoucherTraits &traits, const Rows &rows, const QHash<QString, QString> &idOfName)
{
    const bool sided
        = traits.kind == CashVoucherKind::Journal || traits.kind == CashVoucherKind::Contra;
    const bool withId = traits.kind != CashVoucherKind::Journal;
    using C = VoucherColumns;
    RowList lines;
    for (const VoucherRowDraft &row : rows) {
        Row line {{C::lineAccount.key(), row.account},
            {C::lineDebit.key(), lineAmount(row.debitText)},
            {C::lineCredit.key(), lineAmount(row.creditText)},
            {C::lineNarration.key(), row.narration.trimmed()}};
        // An unset side would be written as "Credit", so the rows should have passed check()
        // first.
        if (sided)
            line.insert(QStringLiteral("dcOption"),
                row.side == DCOption::Debit ? QStringLiteral("Debit") : QStringLiteral("Credit"));
        if (withId) {
            // A contra's ids are those of the account rows; the cash screens keep the row's.
            const QString id = traits.kind == CashVoucherKind::Contra || row.accountId.isEmpty()
                ? idOfName.value(row.account)
                : row.accountId;
            // The key is present even without an id, holding a null value instead of an empty
            // text.
            line.insert(C::lineAccountId.key(), id.isEmpty() ? QVariant() : QVariant(id));
        }
        lines.append(line);
    }
    return lines;
}

QList<std::pair<QString, Money>> VoucherFormRules::debitsByAccount(
    const Rows &rows, const QHash<QString, QString> &idOfName)
{
    // A list searched in order, not a hash, keeps the accounts in order of first appearance.
    // Debits of 100 on A, 50 on B and 25 on A give A 125, then B 50. Matching goes by id, so two
    // names sharing an id form one sum.
    QList<std::pair<QString, Money>> sums;
    for (const VoucherRowDraft &row : rows) {
        const Money amount = amountOf(row.debitText);
        const QString id = idOfName.value(row.account);
        if (row.side != DCOption::Debit || row.account.isEmpty() || id.isEmpty()
            || amount <= Money())
            continue;
        auto found = std::find_if(
            sums.begin(), sums.end(), [&](const auto &sum) { return sum.first == id; });
        if (found == sums.end())
            sums.append({id, amount});
        else
            found->second += amount;
    }
    return sums;
}

QHash<QString, QString> VoucherFormRules::idsByName(const RowList &accounts)
{
    QHash<QString, QString> ids;
    for (const Row &account : accounts) {
        const QString name = account.value(QStringLiteral("account_name")).toString();
        const QString id = RowValues::firstText(account, {"id", "accountId"});
        // A row without an id does not claim its name, so a later row can still supply one. Names
        // are taken as stored here, while accountsOf() trims them.
        if (!name.isEmpty() && !id.isEmpty() && !ids.contains(name))
            ids.insert(name, id);
    }
    return ids;
}

QList<VoucherRowDraft> VoucherFormRules::handOverRows(const QVariant &entries)
{
    Rows rows;
    for (const QVariant &item : entries.toList()) {
        const Row entry = item.toMap();
        VoucherRowDraft row;
        const double debit = RowValues::number(entry.value(VoucherColumns::debitAmount));
        const double credit = RowValues::number(entry.value(VoucherColumns::creditAmount));
        // Debit is tested first, so an entry with both amounts above zero keeps only its debit.
        if (debit > 0) {
            row.side = DCOption::Debit;
            row.debitText = handOverAmount(debit);
        } else if (credit > 0) {
            row.side = DCOption::Credit;
            row.creditText = handOverAmount(credit);
        }
        row.account = entry.value(VoucherColumns::account).toString();
        row.accountId = RowValues::text(entry, VoucherColumns::accountId);
        row.narration = entry.value(VoucherColumns::shortNarration).toString();
        rows.append(row);
    }
    return rows;
}

QList<VoucherRowDraft> VoucherFormRules::savedRows(const QVariant &entries)
{
    Rows rows;
    for (const QVariant &item : entries.toList()) {
        const Row entry = item.toMap();
        VoucherRowDraft row;
        using C = VoucherColumns;
        const double debit
            = RowValues::number(C::lineDebit.valueIn(entry, entry.value(C::debitAmount)));
        const double credit
            = RowValues::number(C::lineCredit.valueIn(entry, entry.value(C::creditAmount)));
        // The amounts decide the side first, and `dcOption` is read only when neither is above
        // zero; anything but "Debit" there means credit. Unlike in handOverRows(), both texts are
        // filled when both amounts are positive.
        if (debit > 0)
            row.side = DCOption::Debit;
        else if (credit > 0)
            row.side = DCOption::Credit;
        else
            row.side = entry.value(QStringLiteral("dcOption")).toString() == QLatin1String("Debit")
                ? DCOption::Debit
                : DCOption::Credit;
        row.debitText = twoDecimals(debit);
        row.creditText = twoDecimals(credit);
        row.account = entry.value(C::account).toString();
        row.accountId = RowValues::text(entry, C::accountId);
        row.narration
            = RowValues::text(C::lineNarration.valueIn(entry, entry.value(C::shortNarration)));
        rows.append(row);
    }
    // Also reached when `entries` does not hold a list, so the form starts with one row per side.
    if (rows.isEmpty()) {
        rows.append(VoucherRowDraft {DCOption::Debit, {}, {}, {}, {}, {}});
        rows.append(VoucherRowDraft {DCOption::Credit, {}, {}, {}, {}, {}});
    }
    return rows;
}

QString VoucherFormRules::handOverAmount(double amount)
{
    char buffer[64];
    // to_chars picks the shorter of plain and exponent form and writes no terminating null, so the
    // length comes from result.ptr. 1500 gives "1500" and then "1500.0"; 100000 gives "1e+05",
    // which must stay as it is because "1e+05.0" is not a number.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace torvane
