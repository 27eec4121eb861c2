#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// The one table of screen names that the activity trail's writers store in
// `recent_activities.screen_name`, and the category the recent-activity screen files each under.
// Writers use these constants; the classifier reads the same table, so the two cannot drift.
class ActivityScreens
{
public:
    static constexpr const char *kTransport = "Dud - Transport Management";
    static constexpr const char *kPurchase = "Dud - Purchase Management";
    static constexpr const char *kPayment = " Dud - Payment Management"; // leading blank as stored
    static constexpr const char *kReceipt = "Dud - Receipt Management";
    static constexpr const char *kJournal = "Dud - Journal Management";
    static constexpr const char *kVoucherView = "Voucher View";
    static constexpr const char *kRental = "Dud - Rental Management";
    static constexpr const char *kOrganizationLogin = "Organization Login";
    static constexpr const char *kPasswordChange = "Login Screen";
    static constexpr const char *kAccount = "Account Management";
    static constexpr const char *kCategory = "category_management";
    static constexpr const char *kUnits = "Units Management";

    // The filter chips of the recent-activity screen, "All" first.
    static QStringList categories();

    // Exact, case-sensitive match; "System" for a name the table does not know.
    static QString categoryOf(const QString &screenName);
};

} // namespace torvane
