#pragma once

#include "core/row.h"
#include "ui/audit/ca_tool_category.h"

#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QStackedWidget;
class QTabBar;

namespace torvane {

class ShowcaseFrame;

// A showcase of an accountant's workspace for several client firms: one tab per tool category,
// a sample client to be chosen first, and tool cards that say the tool is not available yet. It
// reads and stores nothing; the choice lasts as long as the page.
class CATools : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFinancialTab = 1;
    static constexpr int kHandOverMs = 300;

    CATools(const Row &organization, bool isCollapsed, std::function<void(bool)> onToggleSidebar,
        QWidget *parent = nullptr);
    // Under "CATools", with the organization, the flag and the toggle.
    static void registerDestination();
    static QStringList sampleClients();

    ShowcaseFrame *frame() const { return m_frame; }
    QTabBar *tabBar() const { return m_tabBar; }
    QStackedWidget *pages() const { return m_pages; }
    const std::optional<QString> &selectedClient() const { return m_selectedClient; }

    // Keeps the choice and, for a client, moves to the financial tab a moment later.
    void onClientSelected(const std::optional<QString> &name);
    QDialog *openTool(const CATool &tool);

private:
    void rebuild();
    void clearClient();
    QWidget *pageShownAt(int index, int shown);
    QWidget *pageFor(int index);
    QWidget *clientSelectionView();
    QWidget *clientNotSelectedView(const CAToolCategory &category);
    QWidget *categoryView(const CAToolCategory &category);
    QWidget *genericCategoryView(const CAToolCategory &category);

    QList<CAToolCategory> m_categories;
    std::optional<QString> m_selectedClient;
    QString m_search;
    ShowcaseFrame *m_frame;
    QTabBar *m_tabBar;
    QStackedWidget *m_pages;
};

} // namespace torvane
