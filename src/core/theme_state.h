#pragma once

#include <QObject>
#include <QString>

namespace torvane {

enum class ThemeMode { System = 0, Light = 1, Dark = 2 };

// The light or dark look, kept under "themeMode" as "0", "1" or "2". One instance lives at the
// root for the whole run; screens listen to changed().
class ThemeState : public QObject
{
    Q_OBJECT

public:
    explicit ThemeState(QObject *parent = nullptr);

    void initialize();
    void toggleTheme();
    ThemeMode mode() const { return m_mode; }

    static QString modeName(ThemeMode mode);
    static inline const QString kPreferenceKey = QStringLiteral("themeMode");

signals:
    void changed();

private:
    void load();
    void save(ThemeMode mode);

    ThemeMode m_mode = ThemeMode::Light;
};

} // namespace torvane
