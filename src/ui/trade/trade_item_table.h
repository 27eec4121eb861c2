#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace torvane {

class CentralizedTextField;
class TradeItem;

// The item rows of a voucher form (sales or purchase): Item, Quantity, Unit, Price, Amount and
// a bin per row. Typing applies the form's item rules at once; the figure boxes take only
// numbers, a quantity not above 0 is marked under its box, Enter in Price moves to Amount and
// Enter in Amount on to the next line. The pickers and the quantity sheet are the screen's.
class TradeItemTable : public QWidget
{
    Q_OBJECT
public:
    using Rows = QList<std::shared_ptr<TradeItem>>;
    // What typing and the bin do to a row; each returns after the form's figures follow.
    struct Rules
    {
        std::function<void(TradeItem &, const QString &)> quantity;
        std::function<void(TradeItem &, const QString &)> price;
        std::function<void(TradeItem &, const QString &)> amount;
        std::function<bool(const TradeItem &)> remove; // true when the row went
    };
    struct Actions
    {
        std::function<void(int row)> selectProduct;
        std::function<void(int row)> openQuantity;
        std::function<void(int row)> selectUnit;
        std::function<void(int row)> nextLine; // Enter in the row's Amount box
        std::function<void()> changed; // a figure changed: the totals follow
    };

    TradeItemTable(Rows *rows, Rules rules, Actions actions, QWidget *parent = nullptr);

    // Rebuilds the rows when rows came or went, and refreshes each quantity mark.
    void sync();
    CentralizedTextField *field(int row, const QString &name) const;

    static inline const QString kQuantityRefusal
        = QStringLiteral("Quantity must be greater than 0");

private:
    void rebuild();
    QWidget *rowWidget(int index);

    Rows *m_items;
    Rules m_rules;
    Actions m_actions;
    QVBoxLayout *m_rows;
    QList<const TradeItem *> m_shown;
    QList<CentralizedTextField *> m_quantityFields;
};

} // namespace torvane
