#pragma once

#include "core/row.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace torvane {

class CentralizedDataTable;

// "Access Keys": the organization's team member keys with their counters. Key values are never
// held, so every value cell shows dots; Rotate and Delete (asked first) change the member row.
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

    void rotate(const Row &entry);
    void confirmDelete(const Row &entry);

signals:
    void loaded();
    void changed(bool ok);

private:
    QWidget *counters();
    QWidget *counterCard(const QString &title, const QString &objectName, const QString &color);
    void refresh();

    QString m_kbzId;
    QString m_organizationName;
    RowList m_keys;
    QVBoxLayout *m_tableArea = nullptr;
    CentralizedDataTable *m_table = nullptr;
};

} // namespace torvane
