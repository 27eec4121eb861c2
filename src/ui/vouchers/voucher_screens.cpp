/*
 * Fills the destination registry with five screen names, each paired with a lambda that builds the
 * matching screen as a new parentless widget for whoever calls it. The receipt, payment and
 * journal lambdas pass on the organization and a hand-over built by handOverOf(); contra takes
 * just the organization, and the day book ignores its arguments.
 */
#include "ui/vouchers/voucher_screens.h"

#include "ui/navigation/destination_registry.h"
#include "ui/reports/book_report_screen.h"
#include "ui/vouchers/contra_management.h"
#include "ui/vouchers/window_journal_management.h"
#include "ui/vouchers/window_payment_management.h"
#include "ui/vouchers/window_receipt_management.h"

namespace torvane {

namespace {

// Packs the edit flag and the voucher data together, in that order, so the three screens that can
// open on a saved voucher receive both as one value.
VoucherHandOver handOverOf(const DestinationArgs &args)
{
    return VoucherHandOver {args.editMode, args.voucherData};
}

} // namespace

void VoucherScreens::registerAll()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowReceiptManagement"), [](const DestinationArgs &args) {
            return new WindowReceiptManagement(args.organization, handOverOf(args));
        });
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowPaymentManagement"), [](const DestinationArgs &args) {
            return new WindowPaymentManagement(args.organization, handOverOf(args));
        });
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowJournalManagement"), [](const DestinationArgs &args) {
            return new WindowJournalManagement(args.organization, handOverOf(args));
        });
    DestinationRegistry::registerDestination(QStringLiteral("ContraManagement"),
        [](const DestinationArgs &args) { return new ContraManagement(args.organization); });
    DestinationRegistry::registerDestination(QStringLiteral("BookReportScreen"),
        [](const DestinationArgs &) { return new BookReportScreen; });
}

} // namespace torvane
