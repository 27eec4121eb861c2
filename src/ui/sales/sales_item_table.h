#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace torvane {

class CentralizedTextField;
class SaleItem;
struct SalesFormState;

// The rows of the "Sales Items" section: Item, Quantity, Unit, Price, Amount and a bin per row.
// Typing applies the item rules at once; the pickers and the quantity sheet are the screen's.
class SalesItemTable : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(int row)> selectProduct;
        std::function<void(int row)> openQuantity;
        std::function<void(int row)> selectUnit;
        std::function<void()> changed; // a figure changed: the totals follow
    };

    SalesItemTable(SalesFormState *state, Actions actions, QWidget *parent = nullptr);

    // Rebuilds the rows when rows came or went, and refreshes each quantity mark.
    void sync();
    CentralizedTextField *field(int row, const QString &name) const;

private:
    void rebuild();
    QWidget *rowWidget(int index);

    SalesFormState *m_state;
    Actions m_actions;
    QVBoxLayout *m_rows;
    QList<const SaleItem *> m_shown;
    QList<CentralizedTextField *> m_quantityFields;
};

} // namespace torvane
