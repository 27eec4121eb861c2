/*
 * Builds the table of settings by which the four cash voucher screens differ. receipt fills in a
 * complete set, and payment, journal and contra each copy it and overwrite what differs, so a
 * change to a receipt value also reaches each kind that doesn't set that field itself.
 * CashVoucherTraits::of builds the four sets once and hands out references to them, and the two
 * message methods put the kind's word into a shared sentence.
 */
#include "cash_voucher_traits.h"

#include "services/base/activity_screens.h"

namespace torvane {

namespace {

using Traits = CashVoucherTraits;

// What the receipt does; the other three start from it and change their differences.
Traits receipt()
{
    // The bools, ints and enums have no default values, so each must be assigned here before the
    // set is copied; a new field of that sort left out would hold an indeterminate value in all
    // four kinds. The strings not set here, such as savedMessage and resetNotice, start empty,
    // which turns their message off.
    Traits s;
    s.kind = CashVoucherKind::Receipt;
    s.word = QStringLiteral("Receipt");
    s.voucherType = QStringLiteral("RECEIPT");
    s.headerTitle = QString::fromLatin1(ActivityScreens::kReceipt);
    s.createSubtitle = QStringLiteral("Create a new Receipt transaction");
    s.detailsTitle = QStringLiteral("Receipt Information");
    s.searchHint = QStringLiteral("Search by voucher number or narration...");
    s.prefix = QStringLiteral("RV_");
    s.numberPiece = Traits::NumberPiece::Last;
    s.numberStart = 1000;
    s.numberDigits = 4;
    s.initialNumber = QStringLiteral("RV-01");
    s.addedRowSide = std::nullopt;
    s.onlyRowMessage = QStringLiteral("At least one entry must be present");
    s.enabledAccountsOnly = true;
    s.accountsNeedId = true;
    s.balanceFallbacks = false;
    // Receipt is the one kind that keeps this gate; the other three switch it off.
    s.cashBankGate = true;
    s.pickerWhenNoAccounts = false;
    s.pickerGetsOrganization = false;
    s.focusAfterChoice = true;
    s.narrationEnterOpensPicker = true;
    s.dateCancelUnsets = true;
    s.takesHandOver = true;
    s.checkOrder = Traits::CheckOrder::Standard;
    s.balanceBanner = true;
    s.budgetQuestion = true;
    s.budgetNamesAccount = false;
    s.resetEndsEdit = false;
    s.afterSaveShowsList = true;
    s.failureAsMessage = false;
    s.activityType = QStringLiteral("Receipt Transaction");
    s.activityNamesWord = true;
    s.activityScreen = QString::fromLatin1(ActivityScreens::kReceipt);
    s.listOrder = Traits::ListOrder::AsLoaded;
    s.accountCells = Traits::AccountCells::AllNames;
    s.listDates = Traits::DateReading::IsoDashSlash;
    s.editDates = Traits::DateReading::IsoDashSlash;
    s.viewTogglesSelection = false;
    return s;
}

// Numbering start, padding and number piece stay as the receipt has them, as do accountsNeedId,
// takesHandOver and the account cells.
Traits payment()
{
    Traits s = receipt();
    s.kind = CashVoucherKind::Payment;
    s.word = QStringLiteral("Payment");
    s.voucherType = QStringLiteral("PAYMENT");
    s.headerTitle = QStringLiteral("Dud - Payment Management");
    s.createSubtitle = QStringLiteral("Create a new payment transaction");
    s.detailsTitle = QStringLiteral("Payment Information");
    s.searchHint = QStringLiteral("Search payments by voucher, party, or notes...");
    s.prefix = QStringLiteral("PV_");
    // From 1000 like the other kinds, so the form proposes the number the store gives (PV_1001),
    // not a PV_01 it would not keep.
    s.initialNumber = QString();
    // The only kind that presets a side; the others keep the receipt's nullopt.
    s.addedRowSide = DCOption::Debit;
    s.enabledAccountsOnly = false;
    s.balanceFallbacks = true;
    s.cashBankGate = false;
    s.pickerWhenNoAccounts = true;
    s.pickerGetsOrganization = true;
    s.dateCancelUnsets = false;
    s.checkOrder = Traits::CheckOrder::RowByRow;
    s.balanceBanner = false;
    // Has an effect because budgetQuestion stays true from the receipt.
    s.budgetNamesAccount = true;
    s.afterSaveShowsList = false;
    s.savedMessage = QStringLiteral("Payment voucher saved successfully! ");
    // Goes to the error sheet, since failureAsMessage stays false from the receipt.
    s.failureText = QStringLiteral("Unable to save payment. Please try again.");
    s.activityType = QStringLiteral("Payment Transaction");
    s.activityScreen = QString::fromLatin1(ActivityScreens::kPayment);
    s.listOrder = Traits::ListOrder::OldestFirst;
    s.listDates = Traits::DateReading::IsoOrDayMonthYear;
    s.editDates = Traits::DateReading::IsoOrDayMonthYear;
    s.deleteFailureSheet = QStringLiteral("Failed to delete payment voucher. Please try again.");
    return s;
}

// Inherits the search hint, the numbering start and padding, the balance banner and the return to
// the list after a save.
Traits journal()
{
    Traits s = receipt();
    s.kind = CashVoucherKind::Journal;
    s.word = QStringLiteral("Journal");
    s.voucherType = QStringLiteral("JOURNAL");
    s.headerTitle = QString::fromLatin1(ActivityScreens::kJournal);
    s.createSubtitle = QStringLiteral("Create a new journal transaction");
    s.detailsTitle = QStringLiteral("Journal Information");
    s.prefix = QStringLiteral("JV_");
    s.numberPiece = Traits::NumberPiece::Second;
    s.initialNumber = QStringLiteral("JV_0001");
    s.onlyRowMessage = QStringLiteral("At least one entry is required.");
    s.enabledAccountsOnly = false;
    s.accountsNeedId = false;
    s.balanceFallbacks = true;
    s.cashBankGate = false;
    s.pickerWhenNoAccounts = true;
    s.pickerGetsOrganization = true;
    s.checkOrder = Traits::CheckOrder::Journal;
    s.budgetQuestion = false;
    // Only the journal ends an edit on reset.
    s.resetEndsEdit = true;
    s.savedMessage = QStringLiteral("Journal saved successfully!");
    s.resetNotice = QStringLiteral("Form cleared!");
    // Only the journal reports a failed save as a message, so the failureText below appears there
    // and not in the error sheet.
    s.failureAsMessage = true;
    s.failureText = QStringLiteral("Failed to save journal");
    s.activityType = QStringLiteral("Journal Transaction");
    // A create is logged as "Journal", other actions as "Journal Transaction"; were this empty, a
    // create would take activityType as well.
    s.activityTypeOnCreate = QStringLiteral("Journal");
    s.activityNamesWord = false;
    s.activityScreen = QString::fromLatin1(ActivityScreens::kJournal);
    s.listOrder = Traits::ListOrder::NewestFirst;
    s.accountCells = Traits::AccountCells::FirstOnly;
    // Only the edit form is narrowed: listDates keeps the receipt's IsoDashSlash, so this is the
    // one kind whose list and form read dates differently.
    s.editDates = Traits::DateReading::IsoOnly;
    s.viewTogglesSelection = true;
    s.deletedMessage = QStringLiteral("Journal deleted successfully!");
    return s;
}

// Stays closest to the receipt: the check order, list order, balance banner, budget question and
// enabledAccountsOnly are all inherited.
Traits contra()
{
    Traits s = receipt();
    s.kind = CashVoucherKind::Contra;
    s.word = QStringLiteral("Contra");
    s.voucherType = QStringLiteral("CONTRA");
    s.headerTitle = QStringLiteral("Dud - Contra Management");
    s.createSubtitle = QStringLiteral("Create a new contra transaction");
    s.detailsTitle = QStringLiteral("Voucher Details");
    s.prefix = QStringLiteral("CV_");
    s.initialNumber = QStringLiteral("CV_0001");
    s.accountsNeedId = false;
    s.cashBankGate = false;
    s.focusAfterChoice = false;
    s.narrationEnterOpensPicker = false;
    s.dateCancelUnsets = false;
    s.takesHandOver = false;
    s.budgetNamesAccount = true;
    s.resetNotice = QStringLiteral("Form cleared!");
    // Must be cleared explicitly, as the copy brings "Receipt Transaction" along and contras would
    // be logged under it. Empty means no activity row is written.
    s.activityType = QString();
    s.activityScreen = QString();
    s.accountCells = Traits::AccountCells::FirstOrNamedNone;
    s.listDates = Traits::DateReading::IsoOnly;
    s.editDates = Traits::DateReading::IsoOnly;
    return s;
}

} // namespace

const CashVoucherTraits &CashVoucherTraits::of(CashVoucherKind kind)
{
    // Indexed by the enum's value, so the order must match CashVoucherKind: Payment is 1 and picks
    // the second entry. A new kind needs its builder at the same position, or the index picks the
    // wrong set or runs past the end. The array is built on the first call and lives until the
    // program ends, so callers may keep the reference.
    static const Traits allTraits[] = {receipt(), payment(), journal(), contra()};
    return allTraits[static_cast<int>(kind)];
}

QString CashVoucherTraits::noRowsMessage() const
{
    // For the receipt this reads "Please add at least one receipt entry".
    return QStringLiteral("Please add at least one %1 entry").arg(lower());
}

QString CashVoucherTraits::noSideMessage() const
{
    // For the payment this reads "Please select D/C for all payment entries".
    return QStringLiteral("Please select D/C for all %1 entries").arg(lower());
}

} // namespace torvane
