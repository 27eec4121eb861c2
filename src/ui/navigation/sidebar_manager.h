#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;

namespace torvane {

// "Sidebar Settings": switches for parts of every sidebar, three of them stored for all
// organizations, and the two resets.
class SidebarManager : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarManager(QWidget *parent = nullptr);

    void saveSidebarSettings();
    // The toolbar reset: clears the whole store, then saves the defaults.
    void resetSidebarSettings();
    // The card reset: saves the defaults, keeping other stored preferences.
    void resetToDefaults();

signals:
    void settingsLoaded();
    void saveFinished(bool ok);

private:
    void loadSidebarSettings();
    void setDefaults();
    void confirm(const QString &title, const QString &text, std::function<void()> action);
    QCheckBox *addSwitch(
        QWidget *card, const char *name, const QString &title, const QString &subtitle, bool value);

    QCheckBox *m_searchBar;
    QCheckBox *m_timeWidget;
    QCheckBox *m_sectionIcons;
    QCheckBox *m_compact;
    QCheckBox *m_autoExpand;
    QCheckBox *m_dragReorder;
    QSlider *m_width;
    QLabel *m_widthText;
    QLabel *m_loading;
    QWidget *m_content;
};

} // namespace torvane
