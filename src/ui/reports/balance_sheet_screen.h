#pragma once

#include "core/row.h"
#include "ui/reports/balance_sheet_row.h"
#include "ui/reports/balance_sheet_sections.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace torvane {

class BalanceSheetAnalyticsView;
class BalanceSheetRowList;

// The organization's balance sheet as a full page with its own back button: liabilities and
// capital on the left, assets on the right, a summary with the check that both sides agree to
// the paisa, and a toggle to the analytics view. A group row opens its drill-down, an account
// row its statement, the profit or loss row the profit-and-loss screen, the adjustment row the
// adjustment centre. The current liabilities, current assets and loans can be put in any order
// by dragging; the order is saved but every load lists them by name again.
// Keys: F1 the account master, F5 reloads, Escape closes; the other function keys say they do
// nothing here.
class BalanceSheetScreen : public QWidget
{
    Q_OBJECT

public:
    using List = BalanceSheetSections::List;

    explicit BalanceSheetScreen(const Row &organization, QWidget *parent = nullptr);

    // Registered under "BalanceSheet".
    static void registerDestination();

    bool isLoading() const { return m_loading; }
    const BalanceSheetSections &sections() const { return m_sheet; }
    bool showsZeroAmounts() const { return m_showZero; }
    void setShowZeroAmounts(bool show);
    bool showsColours() const { return m_showColours; }
    void setShowColours(bool show);
    bool isAnalyticsView() const { return m_analytics; }
    void setAnalyticsView(bool analytics);

    void reload();
    // A move among the shown entries of a list, as a drop reports it.
    void moveEntry(List list, int from, int to);
    void openFilterSheet();
    // The lines of a list as shown; null for an "other" list the sheet does not show.
    BalanceSheetRowList *rowList(List list) const;

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *header();
    void registerKeys();
    void rebuild();
    void fillLiabilities();
    void fillAssets();
    void fillSummary();
    void fillList(List list);
    BalanceSheetRow *row(
        BalanceSheetRow::Look look, const QString &objectName, std::function<void()> onTap = {});
    BalanceSheetRow *amountRow(const QString &label, Money value,
        const BalanceSheetLook::Hue &color, const QString &objectName,
        std::function<void()> onTap = {});
    BalanceSheetRow *totalRow(const QString &label, Money value, const BalanceSheetLook::Hue &color,
        const QString &objectName);
    BalanceSheetRow *badgeRow(const QString &label, const QString &badge,
        const BalanceSheetLook::Hue &color, const QString &amount, const QString &objectName,
        std::function<void()> onTap);
    BalanceSheetRow *adjustmentRow(const QString &badge, const BalanceSheetLook::Hue &color);
    std::function<void()> profitLossPage();
    void subSection(QVBoxLayout *column, const QString &title);
    void openEntry(const BalanceSheetSections::Entry &entry);
    void openGroup(const QString &group, const QString &parent);
    void openDestination(const QString &name, const QString &title);
    void savePreferences();

    Row m_organization;
    BalanceSheetSections m_sheet;
    bool m_loading = true;
    int m_loadSerial = 0;
    bool m_showZero = true;
    bool m_showColours = true;
    bool m_analytics = false;
    bool m_analyticsStale = true; // the analytics view shows figures older than m_sheet
    bool m_wide = false;
    QToolButton *m_refresh = nullptr;
    QProgressBar *m_busy = nullptr;
    QToolButton *m_viewToggle = nullptr;
    QStackedWidget *m_views = nullptr;
    QVBoxLayout *m_liabilities = nullptr;
    QVBoxLayout *m_assets = nullptr;
    QVBoxLayout *m_summary = nullptr;
    BalanceSheetRowList *m_lists[5] = {};
    BalanceSheetAnalyticsView *m_analyticsView = nullptr;
};

} // namespace torvane
