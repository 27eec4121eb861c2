/*
 * Shows a voucher's charge rows, which are shared items held outside the table, as lines of input
 * boxes. An edit looks up the present index of its row, passes the text to freshly made rules or
 * the index to an action, and then calls the changed action. The table does not refresh itself
 * afterwards: the owner answers changed by calling sync(), which rebuilds the lines only when the
 * list of rows differs and otherwise just renews the value types.
 */
#include "ui/trade/trade_bill_sundry_table.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/trade/trade_form_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

// The rows, positivity and taxAccounts pointers are used without a null check and must outlive the
// table. The lines are built here, but their Value Type boxes get their text only from sync().
TradeBillSundryTable::TradeBillSundryTable(Source source, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_actions(std::move(actions))
    , m_rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("salesBillSundryTable"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    rebuild();
}

void TradeBillSundryTable::sync()
{
    // Compares which rows are shown and their order, not their content, so typing in a line keeps
    // its widgets. Removing B from A, B, C leaves A, C against the shown A, B, C and forces a
    // rebuild, after which m_valueTypes again matches the rows index for index.
    QList<const BillSundryItem *> now;
    for (const auto &row : (*m_source.rows))
        now << row.get();
    if (now != m_shown)
        rebuild();
    for (int i = 0; i < m_valueTypes.size(); ++i)
        m_valueTypes.at(i)->setText(BillSundryRows::valueType(
            *m_source.positivity, *m_source.taxAccounts, m_source.rows->at(i)->label));
}

CentralizedTextField *TradeBillSundryTable::field(int index, const QString &name) const
{
    QWidget *line = findChild<QWidget *>(QStringLiteral("billSundryRow%1").arg(index));
    return line ? line->findChild<CentralizedTextField *>(name) : nullptr;
}

// A row that is gone arrives here as null from its expired weak pointer, matches no held item and
// gives -1, so the callers skip it.
int TradeBillSundryTable::indexOf(const BillSundryItem *row) const
{
    for (int i = 0; i < (*m_source.rows).size(); ++i)
        if ((*m_source.rows).at(i).get() == row)
            return i;
    return -1;
}

void TradeBillSundryTable::rebuild()
{
    TradeFormField::clearRows(m_rows);
    m_shown.clear();
    m_valueTypes.clear();
    for (int i = 0; i < (*m_source.rows).size(); ++i) {
        m_shown << (*m_source.rows).at(i).get();
        m_rows->addWidget(rowWidget(i));
    }
}

QWidget *TradeBillSundryTable::rowWidget(int index)
{
    const std::shared_ptr<BillSundryItem> held = (*m_source.rows).at(index);
    BillSundryItem *shown = held.get();
    // Found again at each use: a GST rebuild may have moved or dropped the row meanwhile.
    const auto row = std::weak_ptr<BillSundryItem>(held);
    auto *particulars = TradeFormField::picker(QStringLiteral("Particulars"),
        QStringLiteral("Select bill sundry"), QStringLiteral("particularsField"), [this, row] {
            if (const int at = indexOf(row.lock().get()); at >= 0)
                m_actions.selectBillSundry(at);
        });
    // Display only, so it has no action: sync() works its text out from the row's label.
    auto *valueType
        = TradeFormField::picker(QStringLiteral("Value Type"), QStringLiteral("Positive/Negative"),
            QStringLiteral("valueTypeField"), {}, TradeFormField::Arrow::None);
    auto *percent = new CentralizedTextField({.label = QStringLiteral("Percentage"),
        .hint = QStringLiteral("0.00"),
        .prefixIcon = masterGlyphIcon(QStringLiteral("%"), AppTheme::Role::MutedText),
        .onChanged =
            [this, row](const QString &text) {
                const int at = indexOf(row.lock().get());
                if (at < 0)
                    return;
                m_source.rules().applyPercentageText(at, text);
                m_actions.changed();
            },
        .inputHints = Qt::ImhFormattedNumbersOnly,
        .objectName = QStringLiteral("percentField")});
    auto *amount = new CentralizedTextField({.label = QStringLiteral("Amount (₹)"),
        .hint = QStringLiteral("0.00"),
        .prefixIcon = masterGlyphIcon(QStringLiteral("₹"), AppTheme::Role::MutedText),
        .onChanged =
            [this, row](const QString &text) {
                const int at = indexOf(row.lock().get());
                if (at < 0)
                    return;
                // A warning does not end the edit: changed still runs, so the owner refreshes
                // either way.
                if (const auto warning = m_source.rules().applyAmountText(at, text))
                    MessageComponent::warning(this, *warning);
                m_actions.changed();
            },
        .inputHints = Qt::ImhFormattedNumbersOnly,
        .objectName = QStringLiteral("sundryAmountField")});
    // The controllers belong to the row item, not to this line, which the next rebuild discards.
    shown->labelController.bind(particulars->lineEdit());
    shown->percentController.bind(percent->lineEdit());
    shown->amountController.bind(amount->lineEdit());

    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeBillSundry"));
    remove->setToolTip(QStringLiteral("Remove bill sundry"));
    remove->setIcon(masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::Negative));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, row] {
        if (const int at = indexOf(row.lock().get()); at >= 0)
            m_actions.remove(at);
        m_actions.changed();
    });
    auto *line = TradeFormField::row(
        {{particulars, 3}, {valueType, 1}, {percent, 1}, {amount, 2}, {remove, 0}});
    // field() finds a line by this name. The index stays right because any change in the rows or
    // their order rebuilds all lines.
    line->setObjectName(QStringLiteral("billSundryRow%1").arg(index));
    m_valueTypes << valueType;
    return line;
}

} // namespace torvane
