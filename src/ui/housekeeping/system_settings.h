#pragma once

#include "services/preferences/system_preferences.h"

#include <QWidget>

class QLabel;
class QSlider;
class QStackedWidget;

namespace torvane {

// The page of the four system preferences under its own title bar. It loads them when it opens
// and writes all four back after every change; the idle overlay and the shortcut keys of the
// root window follow at once. Auto Save has nothing to act on, and the page says so.
class SystemSettings : public QWidget
{
    Q_OBJECT

public:
    explicit SystemSettings(QWidget *parent = nullptr);

    static void registerDestination();
    static const QString autoSaveNoEffectText;
    bool isLoading() const { return m_loading; }
    const SystemPreferences &preferences() const { return m_preferences; }

signals:
    void saved();

private:
    QWidget *buildTitleBar();
    QWidget *buildSettings();
    QWidget *switchRow(const QString &title, const QString &subtitle,
        bool SystemPreferences::*value, const QString &objectName);
    QWidget *timeoutRow();
    void loadSettings();
    void showSettings();
    void saveSettings(bool autoSaveChanged = false);
    void showTimeout(int seconds);

    SystemPreferences m_preferences;
    bool m_loading = true;
    QStackedWidget *m_pages;
    QSlider *m_slider = nullptr;
    QLabel *m_timeoutSubtitle = nullptr;
    QLabel *m_timeoutValue = nullptr;
};

} // namespace torvane
