/*
 * Draws the item rows of a voucher form and turns typing, clicks and Enter into calls to the
 * form's rules and the screen's actions. The row list belongs to the caller, who changes it and
 * then calls sync. sync rebuilds the widgets when the list holds other rows or another order, so a
 * change of figures alone keeps the boxes and their focus. A rebuild fills m_shown and
 * m_quantityFields in list order, and the index-based lookups depend on that.
 */
#include "ui/trade/trade_item_table.h"

#include "core/number_text.h"
#include "ui/foundation/amount_validator.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/trade/trade_form_field.h"
#include "ui/trade/trade_item.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

// Keeps the pointer to the caller's list without owning it, so the list must outlive the table and
// must not be null: rebuild reads it straight away. The quantity marks are not set here but by the
// first sync.
TradeItemTable::TradeItemTable(Rows *rows, Rules rules, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_items(rows)
    , m_rules(std::move(rules))
    , m_actions(std::move(actions))
    , m_rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("salesItemTable"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    rebuild();
}

void TradeItemTable::sync()
{
    QList<const TradeItem *> now;
    for (const auto &row : (*m_items))
        now << row.get();
    // Compares row addresses in order, so an added, removed or moved row causes a rebuild and an
    // edited one does not.
    if (now != m_shown)
        rebuild();
    // By now there is one quantity box per row, whichever way the test above went, so the same
    // index fits both lists.
    for (int i = 0; i < m_quantityFields.size(); ++i) {
        const bool detailed = (*m_items).at(i)->hasQuantityDetails();
        m_quantityFields.at(i)->setSuffixIcon(detailed
                ? masterGlyphIcon(QStringLiteral("🧮"), AppTheme::Role::Positive)
                : masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::MutedText));
        m_quantityFields.at(i)->setProperty("detailed", detailed);
    }
}

CentralizedTextField *TradeItemTable::field(int row, const QString &name) const
{
    // Finds the row and box by object name and gives null when either is missing. A rebuild
    // replaces the boxes, so the pointer should not be kept across one.
    QWidget *line = findChild<QWidget *>(QStringLiteral("saleItemRow%1").arg(row));
    return line ? line->findChild<CentralizedTextField *>(name) : nullptr;
}

void TradeItemTable::rebuild()
{
    TradeFormField::clearRows(m_rows);
    m_shown.clear();
    m_quantityFields.clear();
    for (int i = 0; i < (*m_items).size(); ++i) {
        m_shown << (*m_items).at(i).get();
        m_rows->addWidget(rowWidget(i));
    }
}

QWidget *TradeItemTable::rowWidget(int index)
{
    const std::shared_ptr<TradeItem> row = (*m_items).at(index);
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("saleItemRow%1").arg(index));
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The row is looked up again on every edit, so a row removed meanwhile is left alone.
    const auto typed = [this, weak = std::weak_ptr<TradeItem>(row)](auto rule) {
        return [this, weak, rule](const QString &text) {
            if (const auto live = weak.lock()) {
                rule(*live, text);
                if (m_actions.changed)
                    m_actions.changed();
            }
        };
    };
    // The pickers carry the row's index, unlike the typing handlers. It stays right because sync
    // rebuilds the rows when the list changes, so sync must follow such a change.
    auto *item = TradeFormField::picker(QStringLiteral("Item"), QStringLiteral("Select item"),
        QStringLiteral("itemField"), [this, index] { m_actions.selectProduct(index); });
    auto *quantity = new CentralizedTextField({.label = QStringLiteral("Quantity"),
        .hint = QStringLiteral("0"),
        .onTap = [this, index] { m_actions.openQuantity(index); },
        .onChanged = typed(m_rules.quantity),
        .validator =
            [](const QString &text) {
                // A blank box passes, so a new row is not marked before anything is entered.
                // Writing the test as not above 0 also refuses a result that is not a number.
                return !text.trimmed().isEmpty() && !(NumberText::calculateExpression(text) > 0)
                    ? kQuantityRefusal
                    : QString();
            },
        .objectName = QStringLiteral("qtyField")});
    // A click opens the quantity sheet; the keyboard still reaches the box to type in it.
    quantity->editor()->setFocusPolicy(Qt::TabFocus);
    // textEdited fires for the user's typing but not for setText, so text set by the program does
    // not start this check.
    connect(quantity->lineEdit(), &QLineEdit::textEdited, quantity,
        [quantity] { quantity->validate(); });
    auto *unit = TradeFormField::picker(QStringLiteral("Unit"), QStringLiteral("Select unit"),
        QStringLiteral("unitField"), [this, index] { m_actions.selectUnit(index); });
    // Created before the price box, which needs its editor as nextFocus; the order on screen comes
    // from the layout calls below.
    auto *amount = new CentralizedTextField({.label = QStringLiteral("Amount (₹)"),
        .hint = QStringLiteral("0.00"),
        .onChanged = typed(m_rules.amount),
        .onSubmitted =
            [this, index](const QString &) {
                if (m_actions.nextLine)
                    m_actions.nextLine(index);
            },
        .objectName = QStringLiteral("amountField")});
    auto *price = new CentralizedTextField({.label = QStringLiteral("Price (₹)"),
        .hint = QStringLiteral("0.00"),
        .onChanged = typed(m_rules.price),
        .nextFocus = amount->editor(),
        .objectName = QStringLiteral("priceField")});
    for (CentralizedTextField *figure : {quantity, price, amount})
        AmountValidator::attach(figure->lineEdit(), AmountValidator::Sign::Unsigned);
    // The row outlives its boxes: after a rebuild the same controllers are bound to the new ones.
    row->itemController.bind(item->lineEdit());
    row->qtyController.bind(quantity->lineEdit());
    row->unitController.bind(unit->lineEdit());
    row->priceController.bind(price->lineEdit());
    row->amountController.bind(amount->lineEdit());

    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeItem"));
    remove->setToolTip(QStringLiteral("Remove item"));
    remove->setIcon(masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::Negative));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, weak = std::weak_ptr<TradeItem>(row)] {
        // The local pointer also keeps the row alive while the rule takes it out of the list,
        // since the rule works on a reference to it.
        const auto live = weak.lock();
        if (live && m_rules.remove(*live) && m_actions.changed)
            m_actions.changed();
    });
    // Item gets three parts of the spare width and the four figure boxes one each, so 3 of 7; the
    // bin keeps its own size.
    layout->addWidget(item, 3);
    layout->addWidget(quantity, 1);
    layout->addWidget(unit, 1);
    layout->addWidget(price, 1);
    layout->addWidget(amount, 1);
    layout->addWidget(remove, 0, Qt::AlignBottom);
    // rebuild calls this for rows 0, 1, 2 and so on, which keeps box i in line with row i.
    m_quantityFields << quantity;
    return line;
}

} // namespace torvane
