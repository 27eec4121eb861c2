#pragma once

#include "core/clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace torvane {

class ThemeState;

// The application's own title bar (32 px): product line, the share of processor time Torvane uses,
// the clock, a folding search box, and the notification, settings, reset, theme and window buttons.
// Dragging it moves the window, a double click maximises or restores it. The close button asks
// the window to close; the root window decides (it shows its confirmation).
class WindowTitleBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 32;

    WindowTitleBar(
        const QString &title, ThemeState *theme, Clock *clock = nullptr, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isDark() const;

    // The processor-time indicator's text for a share of 0 … 1, "15%", and its dot colour.
    static QString performanceText(qreal value);
    static QColor performanceColor(qreal value);
    static QString clockText(const QDateTime &moment); // "09:05"

    void toggleMaximised();
    // Asks for confirmation, then deletes the preference databases and every saved profile.
    void showResetPreferencesDialog();
    // What the reset would delete now, in the words of its confirmation.
    static QString resetSummary();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void rebuildLook();
    void hardResetPreferences();
    static void deleteAllDatabaseFiles();
    static void resetMultiUserState();

    QString m_title;
    QPointer<ThemeState> m_theme;
    Clock *m_clock;
    QLabel *m_titleLabel;
};

} // namespace torvane
