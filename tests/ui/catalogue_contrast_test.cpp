#include "app/screen_catalog.h"
#include "core/context_slot.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "support/text_contrast.h"
#include "support/trading_books.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/navigation/destination_registry.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <tuple>

namespace torvane {
namespace {

// Screens whose texts do not yet read in a look, as "screen/look", until their colours come from
// the theme's roles. Any other screen fails at its first poor text.
const QSet<QString> kPoorScreens {
    "AdvancedAnalytics/light",
    "AuditManagementScreen/dark",
    "AuditManagementScreen/light",
    "BalanceSheet/dark",
    "BalanceSheet/light",
    "BalancesheetProfitLoss/dark",
    "BalancesheetProfitLoss/light",
    "BankAnalytics/light",
    "BankingManagement/dark",
    "BarcodeScannerWidget/dark",
    "BarcodeScannerWidget/light",
    "BookReportScreen/dark",
    "BookReportScreen/light",
    "BusyImportScreen/light",
    "CATools/dark",
    "CATools/light",
    "CashAnalytics/light",
    "CommunityScreen/dark",
    "CommunityScreen/light",
    "ContraManagement/dark",
    "CreditNoteScreen/dark",
    "CreditNoteScreen/light",
    "DataSavedScreen/dark",
    "DebitNoteScreen/dark",
    "ExcelImportScreen/light",
    "GSTAnalytics/dark",
    "GSTAnalytics/light",
    "OrganizationProfile/dark",
    "OrganizationProfile/light",
    "ProfitLossAnalyticsScreen/dark",
    "ProfitLossAnalyticsScreen/light",
    "SalesAnalytics/dark",
    "SalesAnalytics/light",
    "SoftwareInfoScreen/dark",
    "SoftwareInfoScreen/light",
    "StockStatus/dark",
    "StockThreshold/light",
    "TallySyncImport/dark",
    "TallySyncImport/light",
    "TaxManagementScreen/dark",
    "TaxManagementScreen/light",
    "TirelAiChatScreen/dark",
    "TirelAiChatScreen/light",
    "TirelAiMiniWidget/dark",
    "TirelAiMiniWidget/light",
    "TirelBalanceSheetWidget/dark",
    "TransactionsAnalytics/light",
    "WindowAccountLedgerScreen/dark",
    "WindowAccountLedgerScreen/light",
    "WindowAdjustmentCenter/dark",
    "WindowAdjustmentCenter/light",
    "WindowBankTransactionScreen/dark",
    "WindowCashbookScreen/light",
    "WindowFinancialYearScreen/dark",
    "WindowFinancialYearScreen/light",
    "WindowGmailAccess/dark",
    "WindowGmailAccess/light",
    "WindowGroupLedgerView/dark",
    "WindowGroupLedgerView/light",
    "WindowGstReturnFiling/dark",
    "WindowGstReturnFiling/light",
    "WindowJournalManagement/dark",
    "WindowLedgersAccountList/dark",
    "WindowLedgersAccountList/light",
    "WindowLinkOrganizations/dark",
    "WindowPayableAmount/dark",
    "WindowPayableAmount/light",
    "WindowPaymentManagement/dark",
    "WindowReceiptManagement/dark",
    "WindowReceivableAmount/dark",
    "WindowReceivableAmount/light",
    "WindowRentalManagement/dark",
    "WindowStockDashboard/light",
    "WindowZamkoNetworking/dark",
    "WindowZamkoNetworking/light",
    "ZamkoSheetScreen/light",
};

// Screens with a button that has no name yet.
const QSet<QString> kUnnamedButtonScreens {
    "AccountSelectionScreen", "BarcodeScannerWidget", "TransactionSynchronization"};

constexpr int kCatalogueBuckets = 8;

const Row kContrastOrganization {{"organizationId", "ORG-LOOK"},
    {"organizationName", "Meera Foods"}, {"companyName", "Meera Foods"}, {"dataPath", QString()}};

QStringList registeredScreens()
{
    return ContextSlot<DestinationRegistry::Map>::get().builders.keys();
}

// Whether a fade or a slide of `root` is still under way; an endless pulse never ends.
bool animating(const QWidget *root)
{
    const auto animations = root->findChildren<QAbstractAnimation *>();
    return std::any_of(animations.cbegin(), animations.cend(), [](QAbstractAnimation *a) {
        return a->state() == QAbstractAnimation::Running && a->loopCount() != -1;
    });
}

// Runs the loop, with the window's clock moving, until no background job runs, no animation of
// `root` is under way and nothing has been posted for a while; bounded for a screen that never
// settles.
void settleScreen(test::ManualClock &clock, const QWidget *root)
{
    QElapsedTimer waited;
    waited.start();
    int quietPasses = 0;
    while (quietPasses < 20 && waited.elapsed() < 15'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock.advance(50);
        const bool busy = QThreadPool::globalInstance()->activeThreadCount() > 0 || animating(root);
        quietPasses = busy ? 0 : quietPasses + 1;
        if (busy)
            QThread::msleep(5);
    }
}

// Books, a window and the catalogue's screens; `visit` opens every screen of one bucket of the
// sorted catalogue in turn, so the cases spread over the shards.
class CatalogueScreens
{
public:
    CatalogueScreens()
    {
        const QString ownerId = cloud.signUp("look@example.in");
        AppState::organization()->setOrganization(kContrastOrganization, std::nullopt);
        test::postInputTaxBooks(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        const QStringList shell = registeredScreens();
        ScreenCatalog::registerAll();
        for (const QString &name : registeredScreens())
            if (!shell.contains(name))
                screens.append(name);
        std::sort(screens.begin(), screens.end());
        args.organization = kContrastOrganization;
        args.organizationId = kContrastOrganization.value("organizationId").toString();
        args.ownerId = ownerId;
        args.accountName = QStringLiteral("Cash");
    }

    void visit(int bucket, const std::function<void(const QString &, QWidget *)> &check)
    {
        ASSERT_GT(screens.size(), kCatalogueBuckets);
        test::SheetWindow w;
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
        for (int i = bucket; i < screens.size(); i += kCatalogueBuckets) {
            QWidget *screen = DestinationRegistry::build(screens[i], screens[i], args);
            ASSERT_NE(screen, nullptr) << screens[i].toStdString();
            w.navigator->push(screen);
            settleScreen(w.clock, &w.window);
            check(screens[i], screen);
            w.navigator->popUntil([](QWidget *) { return false; });
            settleScreen(w.clock, &w.window);
        }
    }

private:
    test::TestCloud cloud;
    QStringList screens;
    DestinationArgs args;
};

class CatalogueContrast : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(CatalogueContrast, EveryTextOfTheScreensReadsInBothLooks)
{
    const auto [bucket, dark] = GetParam();
    CatalogueScreens catalogue;
    AppStyleSheet::apply(dark);
    const char *look = dark ? "dark" : "light";
    catalogue.visit(bucket, [&](const QString &name, QWidget *screen) {
        const QList<test::PoorText> poor = test::poorTexts(screen);
        const bool listed = kPoorScreens.contains(name + "/" + look);
        if (listed && poor.isEmpty())
            std::cout << name.toStdString() << " now reads in the " << look
                      << " look: it can come off the list\n";
        if (!listed)
            for (const test::PoorText &text : poor)
                ADD_FAILURE() << name.toStdString() << " (" << look
                              << "): " << text.text.left(60).toStdString() << " ("
                              << text.objectName.toStdString() << ") at " << text.ratio << ":1, "
                              << text.drawn.ink.name().toStdString() << " on "
                              << text.drawn.background.name().toStdString();
    });
    AppStyleSheet::apply(false);
}

// What a screen reader says for a button: a word or a figure, not only a symbol or a picture.
bool sayableName(QAbstractButton *button)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

class CatalogueButtonNames : public ::testing::TestWithParam<int>
{
};

TEST_P(CatalogueButtonNames, EveryButtonOfTheScreensHasANameAScreenReaderSays)
{
    CatalogueScreens catalogue;
    catalogue.visit(GetParam(), [](const QString &name, QWidget *screen) {
        QStringList unnamed;
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(screen) && !sayableName(button))
                unnamed << QStringLiteral("\"%1\" (%2)%3")
                               .arg(button->text(), button->objectName(),
                                   button->toolTip().isEmpty() ? "" : " beside its tooltip");
        const bool listed = kUnnamedButtonScreens.contains(name);
        if (listed && unnamed.isEmpty())
            std::cout << name.toStdString() << " now names its buttons: it can come off the list\n";
        if (!listed)
            for (const QString &button : unnamed)
                ADD_FAILURE() << name.toStdString() << ": the button " << button.toStdString()
                              << " has no name";
    });
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueButtonNames, ::testing::Range(0, kCatalogueBuckets));

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueContrast,
    ::testing::Combine(::testing::Range(0, kCatalogueBuckets), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<int, bool>> &info) {
        return "Bucket" + std::to_string(std::get<0>(info.param))
            + (std::get<1>(info.param) ? "Dark" : "Light");
    });

} // namespace
} // namespace torvane
