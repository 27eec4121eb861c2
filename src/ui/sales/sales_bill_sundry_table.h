#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace torvane {

class BillSundryItem;
class CentralizedTextField;
struct SalesFormState;

// The rows of the "Bill Sundry" section: Particulars, Value Type, Percentage, Amount and a bin.
// Typing applies the charge rules at once; choosing a charge is the screen's picker.
class SalesBillSundryTable : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(int index)> selectBillSundry;
        std::function<void()> changed;
    };

    SalesBillSundryTable(SalesFormState *state, Actions actions, QWidget *parent = nullptr);

    // Rebuilds the rows when rows came or went, and refreshes each value type.
    void sync();
    CentralizedTextField *field(int index, const QString &name) const;

private:
    void rebuild();
    QWidget *rowWidget(int index);
    int indexOf(const BillSundryItem *row) const; // -1 when not in the form

    SalesFormState *m_state;
    Actions m_actions;
    QVBoxLayout *m_rows;
    QList<const BillSundryItem *> m_shown;
    QList<CentralizedTextField *> m_valueTypes;
};

} // namespace torvane
