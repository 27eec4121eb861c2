#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace torvane {

class SoftwareInfoScreen;

// The settings tab of the system information page: a sample catalogue of accounting settings
// in six sections. Nothing here is kept; a change says it was not saved, and the controls go
// back to the catalogue's values. The settings the application keeps are in System Settings.
class SoftwareInfoSettingsTab : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        QString title;
        QString description;
        QString type; // "toggle", "dropdown", "number" or "text"
        QVariant value;
        QStringList options;
    };
    struct Section
    {
        QString title;
        QString icon;
        QList<Item> items;
    };

    explicit SoftwareInfoSettingsTab(SoftwareInfoScreen *page);

    static QList<Section> settingsData();
    // What a change of `item` to `value` says: the change was not saved.
    static QString notSavedMessage(const Item &item, const QVariant &value);

private:
    QWidget *buildHeader();
    QWidget *buildGrid();
    QWidget *buildSection(const Section &section);
    QWidget *buildControl(const Item &item);

    SoftwareInfoScreen *m_page;
};

} // namespace torvane
