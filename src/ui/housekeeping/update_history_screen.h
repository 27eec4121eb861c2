#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

// Every published release, newest first: a selector opens a sheet of the releases, and a chosen
// version shows its notes (the newest release of that version). It reads the history once.
class UpdateHistoryScreen : public QWidget
{
    Q_OBJECT

public:
    UpdateHistoryScreen(const Row &organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    std::optional<QString> selectedVersion() const { return m_selected; }
    void selectVersion(const std::optional<QString> &version);

signals:
    void loaded();

private:
    void loadUpdateHistory();
    void showSelector();
    void openVersionSheet();
    QWidget *buildDetail(const Row &release);

    bool m_loading = false;
    RowList m_history;
    std::optional<QString> m_selected;
    QStackedWidget *m_pages;
    QLabel *m_selectorCount;
    QVBoxLayout *m_detailHolder;
};

} // namespace torvane
