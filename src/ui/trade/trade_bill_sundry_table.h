#pragma once

#include "ui/trade/bill_sundry_rows.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace torvane {

class BillSundryItem;
class CentralizedTextField;

// The rows of a voucher form's "Bill Sundry" section (sales or purchase): Particulars, Value Type,
// Percentage, Amount and a bin. Typing applies the charge rules at once; choosing a charge is the
// screen's picker.
class TradeBillSundryTable : public QWidget
{
    Q_OBJECT
public:
    // The rows shown and the rules they follow, asked afresh at each edit so that they see the
    // items total as it is.
    struct Source
    {
        QList<std::shared_ptr<BillSundryItem>> *rows = nullptr;
        std::function<BillSundryRows()> rules;
        const QHash<QString, bool> *positivity = nullptr;
        const QStringList *taxAccounts = nullptr;
    };
    struct Actions
    {
        std::function<void(int index)> selectBillSundry;
        std::function<void(int index)> remove;
        std::function<void()> changed;
    };

    TradeBillSundryTable(Source source, Actions actions, QWidget *parent = nullptr);

    // Rebuilds the rows when rows came or went, and refreshes each value type.
    void sync();
    CentralizedTextField *field(int index, const QString &name) const;

private:
    void rebuild();
    QWidget *rowWidget(int index);
    int indexOf(const BillSundryItem *row) const; // -1 when not in the form

    Source m_source;
    Actions m_actions;
    QVBoxLayout *m_rows;
    QList<const BillSundryItem *> m_shown;
    QList<CentralizedTextField *> m_valueTypes;
};

} // namespace torvane
