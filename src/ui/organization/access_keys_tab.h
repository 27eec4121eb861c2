#pragma once

#include "core/row.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace torvane {

class CentralizedDataTable;

// "Access Keys": the organization's team member keys with their counters. Key values are never
// held, so every value cell shows dots; Rotate and Delete (asked first) change the member row.
// The list narrows by a search of name and user and by status or type; keys are made with team
// members, so "Create New Key" asks for that screen.
class AccessKeysTab : public QWidget
{
    Q_OBJECT

public:
    AccessKeysTab(QString kbzId, QString organizationName, QWidget *parent = nullptr);

    void load();
    const RowList &keys() const { return m_keys; }
    QString counterText(const QString &objectName) const;
    CentralizedDataTable *table() const { return m_table; }

    // The list entry of one key row: name, keyValue, type, status, created, expires, usedBy.
    static Row entry(const Row &key);
    // Halves away from zero; 0 without keys.
    static int activePercentage(int active, int total);
    // The first eight characters, or "Zamko" for an empty name.
    static QString organizationLabel(const QString &name);
    // Whether a list entry is shown for the search text and the filter ("all", "active",
    // "expired", "api", "access").
    static bool shows(const Row &entry, const QString &search, const QString &filter);

    void rotate(const Row &entry);
    void confirmDelete(const Row &entry);

signals:
    void loaded();
    void changed(bool ok);
    void createKeyRequested();

private:
    QWidget *counters();
    QWidget *searchBar();
    QWidget *counterCard(const QString &title, const QString &objectName, const char *edge);
    void refresh();

    QString m_kbzId;
    QString m_organizationName;
    RowList m_keys;
    QVBoxLayout *m_tableArea = nullptr;
    CentralizedDataTable *m_table = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_filter = nullptr;
};

} // namespace torvane
