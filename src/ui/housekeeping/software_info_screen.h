#pragma once

#include "core/row.h"
#include "ui/housekeeping/update_progress_dialog.h"

#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace torvane {

class SoftwareInfoSnackBar;

// The system information page: its own top bar, background and light or dark theme, and seven
// tabs (overview, organization, packages, update, settings, support, help centre). It checks
// once, when it opens, whether a newer release is published, and marks the Update tab if so.
class SoftwareInfoScreen : public QWidget
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<bool()> isConnected; // none: NetworkService::isConnected
        UpdateProgressDialog::Install install; // none: the updater
    };

    // Wider than this the page is wide; help and settings use three columns too.
    static constexpr int kWideAbove = 1200;

    explicit SoftwareInfoScreen(
        const Row &organization, Hooks hooks = {}, QWidget *parent = nullptr);

    static void registerDestination();
    // The tab ids in the order of the top bar; "Update" is the one with a capital letter.
    static QStringList tabIds();
    // 3 columns wider than 1200, 2 wider than 800, else 1.
    static int gridColumns(int width);

    const Row &organization() const { return m_organization; }
    const Hooks &hooks() const { return m_hooks; }
    bool isDarkMode() const { return m_isDarkMode; }
    bool isWide() const;
    QString selectedTab() const { return m_selectedTab; }
    bool hasUpdate() const { return m_hasUpdate; }
    int updateChecks() const { return m_updateChecks; }
    int contentMaximumWidth() const;
    bool particlesShown() const { return isWide(); }
    QWidget *tabContent() const { return m_tabContent; }

    void selectTab(const QString &id);
    void setDarkMode(bool dark);
    void showMessage(const QString &text);
    // Every message the page has shown, oldest first.
    QStringList messagesShown() const;
    void checkForUpdates();
    void showAboutDialog();
    // Builds the top bar and the selected tab again (a theme or state change, "Refresh").
    void rebuild();

    QString selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString &category);
    bool showTirelChat() const { return m_showTirelChat; }
    void setShowTirelChat(bool show);
    // The newest release the update tab last read; kept so a rebuild shows it until a new read.
    const std::optional<Row> &latestUpdate() const { return m_latestUpdate; }
    void setLatestUpdate(const std::optional<Row> &update) { m_latestUpdate = update; }

signals:
    void updateChecked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildNavTab(const QString &id, const QString &label, const QString &icon);
    QWidget *buildActions();
    QWidget *buildTab();
    void openMenu();
    int layoutKey() const;

    Row m_organization;
    Hooks m_hooks;
    bool m_isDarkMode = false;
    QString m_selectedTab = QStringLiteral("overview");
    QString m_selectedCategory = QStringLiteral("all");
    bool m_showTirelChat = false;
    bool m_hasUpdate = false;
    int m_updateChecks = 0;
    int m_layoutKey = -1;
    quint32 m_particleSeed = 0;
    std::optional<Row> m_latestUpdate;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_topBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_tabContent = nullptr;
    SoftwareInfoSnackBar *m_snackBar = nullptr;
};

} // namespace torvane
