/*
 * Builds the voucher's sheet, raises its minimum height to 80% of the navigator around the caller,
 * and passes it to BottomSheet to open.
 */
#include "ui/documents/voucher_view_screen.h"

#include "ui/documents/voucher_bottom_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

namespace torvane {

BottomSheet *VoucherViewScreen::showAsBottomSheet(
    QWidget *context, const Row &voucher, const Row &organization)
{
    auto *sheet = new VoucherBottomSheet(voucher, organization);
    // Outside a navigator the sheet keeps its own minimum height.
    if (Navigator *navigator = Navigator::of(context))
        sheet->setMinimumHeight(int(navigator->height() * 0.8));
    return BottomSheet::open(context, sheet, {.cornerRadius = 24});
}

} // namespace torvane
