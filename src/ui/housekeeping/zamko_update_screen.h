#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace torvane {

// The newest active release: its name, title, version, level, size and platform and its notes
// by group, with "Later" and "Update Now" (which offers the verified update sheet). It reads the
// manifest once, when it opens; the options button leads to the update history.
class ZamkoUpdateScreen : public QWidget
{
    Q_OBJECT

public:
    ZamkoUpdateScreen(const Row &organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar, QWidget *parent = nullptr);

    static void registerDestination();

    bool isLoading() const { return m_loading; }

signals:
    void loaded();

private:
    void checkForUpdates();
    void showUpdate();
    QWidget *buildCard(const Row &update);
    void showOptions();

    Row m_organization;
    std::function<void(bool)> m_onToggleSidebar;
    bool m_loading = false;
    std::optional<Row> m_update;
    QStackedWidget *m_pages;
    QVBoxLayout *m_cardHolder;
};

} // namespace torvane
