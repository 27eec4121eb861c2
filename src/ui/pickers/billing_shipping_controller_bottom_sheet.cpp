/*
 * Lays out the read-only billing and shipping sheet over text controllers that the caller owns.
 * The constructor builds the fields in pairs, and the tappable ones pass the tap to the caller's
 * callbacks, which are the only way a value changes here. The two type strings are compared as
 * plain text: one decides whether the party can be picked, the other sets the wording and colour
 * of the closing line.
 */
#include "ui/pickers/billing_shipping_controller_bottom_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_controller.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString kBillingShipping = QStringLiteral("Billing/Shipping");

// Calling an empty std::function throws, so this wraps the callback in one that can always be
// called and does nothing when none was set. The wrapper holds its own copy, so the caller's
// Callbacks may go away after the sheet is built.
std::function<void()> guarded(const std::function<void()> &fn)
{
    return [fn] {
        if (fn)
            fn();
    };
}

} // namespace

BottomSheet *BillingShippingControllerBottomSheet::show(QWidget *context,
    const QString &billingType, const QString &dealerType, const Controllers &controllers,
    const Callbacks &callbacks)
{
    return open(context,
        new BillingShippingControllerBottomSheet(billingType, dealerType, controllers, callbacks));
}

QString BillingShippingControllerBottomSheet::dealerLine(const QString &dealerType)
{
    // The match is exact and case-sensitive. Any text that is neither of the two names below, an
    // empty one included, ends up with the composition wording.
    if (dealerType == QLatin1String("Registered"))
        return QStringLiteral("B2B Transaction (Input will be available)");
    if (dealerType == QLatin1String("Unregistered"))
        return QStringLiteral("B2C Transaction (Input will NOT be available)");
    return QStringLiteral("Composition Transaction (Limited input available)");
}

bool BillingShippingControllerBottomSheet::dealerLineIsGreen(const QString &dealerType)
{
    return dealerType == QLatin1String("Registered");
}

BillingShippingControllerBottomSheet::BillingShippingControllerBottomSheet(
    const QString &billingType, const QString &dealerType, const Controllers &c,
    const Callbacks &callbacks, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("🚚"), QStringLiteral("Billing/Shipping Controller"),
        QStringLiteral("Manage billing and shipping details"), parent)
{
    setObjectName("billingShippingControllerBottomSheet");
    // Any billing type other than this exact text leaves the party as a plain display field.
    const bool shipping = billingType == kBillingShipping;
    auto shown = [](const char *label, const char *hint, const char *objectName,
                     TextController *controller) {
        return makeField(EntryField {.label = QString::fromUtf8(label),
                             .hint = QString::fromUtf8(hint),
                             .objectName = QString::fromUtf8(objectName),
                             .readOnly = true},
            controller);
    };
    // Still read-only for typing: the tap runs the callback, and the field shows whatever that
    // writes into the controller.
    auto picked = [](const char *label, const char *hint, const char *objectName,
                      TextController *controller, std::function<void()> onTap) {
        return makeField(EntryField {.label = QString::fromUtf8(label),
                             .hint = QString::fromUtf8(hint),
                             .objectName = QString::fromUtf8(objectName),
                             .readOnly = true,
                             .dropDown = true,
                             .onTap = guarded(onTap)},
            controller);
    };
    addRow(picked("Type of Billing", "Select billing type", "billingType", c.billingType,
               callbacks.onBillingType),
        picked("Type of Dealer", "Select dealer type", "dealerType", c.dealerType,
            callbacks.onDealerType));
    // Both forms of the party field carry the same object name and controller, so a lookup by
    // "partyName" works for either billing type.
    addRow(shipping
            ? picked("Party Name", "Select party", "partyName", c.partyName, callbacks.onParty)
            : shown("Party Name", "Selected party name", "partyName", c.partyName),
        shown("Address", "Enter address", "address", c.address));
    addRow(shown("State", "State name", "state", c.state),
        shown("Mobile No.", "Enter mobile number", "mobile", c.mobile));
    addRow(shown("Email ID", "Enter email address", "email", c.email),
        shown("GSTIN / UIN", "Enter GSTIN or UIN", "gstin", c.gstin));

    // "Registered" gives a green line with the positive tone; unregistered and composition dealers
    // both get the warning tone.
    const bool green = dealerLineIsGreen(dealerType);
    auto *line = new GlyphLabel(dealerLine(dealerType));
    line->setObjectName("dealerLine");
    line->setProperty("green", green);
    line->setProperty("look", "pickerBand");
    line->setProperty("tone", green ? "positive" : "warning");
    body()->addWidget(line);
    // Takes up the spare height, so the rows and the line stay together at the top.
    body()->addStretch();
    addDoneButton();
}

} // namespace torvane
