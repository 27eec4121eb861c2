#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QToolButton;

namespace torvane {

class CentralizedDataTable;

// The "GST Usage Details" section: the register's rows (already in order, with their running
// net), its sort choice and the export menu.
class GstUsageRegisterView : public QWidget
{
    Q_OBJECT

public:
    struct Reactions
    {
        std::function<void(const QString &order)> sorted;
        std::function<void(const QString &option)>
            exported; // pdf, print, gmail, community, download
    };

    GstUsageRegisterView(Reactions reactions, QWidget *parent = nullptr);
    void show(const RowList &rows, const QString &order);

    CentralizedDataTable *table() const { return m_table; }
    QComboBox *sortBox() const { return m_sort; }
    QToolButton *exportButton() const { return m_export; }

    // "₹90", "₹-120": to the nearest rupee, halves away from zero.
    static QString wholeRupees(double amount);

private:
    Reactions m_reactions;
    CentralizedDataTable *m_table;
    QComboBox *m_sort;
    QToolButton *m_export;
};

} // namespace torvane
