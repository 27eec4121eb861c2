#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QStackedWidget;
class QTabBar;

namespace torvane {

// One tab of a CentralizedTabBarView. `content` builds the tab's page: each time the tab is shown
// (pages of tabs that are not selected are not kept, so a list tab comes back fresh), or once
// when the view keeps its pages.
struct TabConfig
{
    QString label;
    QIcon icon;
    std::function<QWidget *()> content;
};

// The two-tab (or more) page of the master and voucher screens: a tab bar over the page of the
// selected tab. The view is its own controller; screens switch tabs with setCurrentIndex().
class CentralizedTabBarView : public QWidget
{
    Q_OBJECT
public:
    enum class Pages {
        RebuiltOnShow,
        // Every page is built at once and kept while another tab shows, so a half-filled form
        // survives a look at the list.
        Kept,
        // Each page is built when its tab is first shown and kept from then on. The first
        // tab's page is built once the event loop turns (before the first frame is drawn), so a
        // screen turned to another tab as it opens never builds it.
        KeptOnceShown,
    };

    explicit CentralizedTabBarView(const QList<TabConfig> &tabs, QWidget *parent = nullptr);
    CentralizedTabBarView(const QList<TabConfig> &tabs, Pages pages, QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget *currentPage() const { return m_page; }
    QTabBar *tabBar() const { return m_bar; }
    // Holds a page made beforehand as the kept page of tab `index` of a KeptOnceShown view: the
    // view owns it from now on and it is styled once, with the view, as a kept page is.
    void keepBuilt(int index, QWidget *page);
    // The kept page of tab `index` of a KeptOnceShown view, built now if it is not yet (a screen
    // reaching into a tab the user has not opened), without turning to it.
    QWidget *keptPage(int index);

signals:
    void currentChanged(int index);
    // A page of a KeptOnceShown view was built and is the current one.
    void pageBuilt(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void join(QWidget *page);
    void showTab(int index);
    QWidget *park(QWidget *page);

    QList<TabConfig> m_tabs;
    Pages m_pages;
    QTabBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_page = nullptr;
    // Kept pages, in tab order, and whether the stack holds them yet (it does from the first show).
    QList<QPointer<QWidget>> m_kept;
    bool m_stackFilled = false;
};

} // namespace torvane
