/*
 * Shows the GST register as a table under a heading with an export menu and a sort box. Neither
 * control touches the rows: each passes its key to a callback in Reactions, and the owner answers
 * by calling show() with rows already in the wanted order. show() hands the table a whole new
 * configuration every time and sets the sort box to match.
 */
#include "ui/analytics/gst_usage_register_view.h"

#include "core/number_text.h"
#include "services/gst/gst_usage_register.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

constexpr AppTheme::Role kGstUsageSale = AppTheme::Role::Positive;
constexpr AppTheme::Role kGstUsagePurchase = AppTheme::Role::Accent;

// A null value also turns into an empty text and so reads "N/A".
QString orNa(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QList<TableColumnConfig> columns()
{
    const auto rupees
        = [](const QVariant &v) { return GstUsageRegisterView::wholeRupees(v.toDouble()); };
    // Type and Payable are reached below by their positions, 3 and 8, so a column added or moved
    // before them means changing those indexes.
    QList<TableColumnConfig> out {{"Date", "date", 2},
        {"Voucher No", "voucherNumber", 2, false, orNa},
        {"Party Name", "partyName", 2, false, orNa}, {"Type", "voucherType", 2},
        {"GST Type", "gstType", 2, false, orNa},
        {"Rate", "rate", 1, true,
            [](const QVariant &v) { return QString::number(v.toDouble(), 'f', 1) + u'%'; }},
        {"Amount", "amount", 2, true, rupees}, {"GST", "gstAmount", 2, true, rupees},
        {"Payable", "payable", 2, true, rupees}};
    // The formatter sees the cell's value alone: anything other than "Sales Invoice" reads
    // "Purchase". The colour is chosen from the whole row through isSale().
    out[3].formatter = [](const QVariant &v) {
        return v.toString() == QLatin1String("Sales Invoice") ? QStringLiteral("Sale")
                                                              : QStringLiteral("Purchase");
    };
    out[3].cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return GstUsageRegister::isSale(row) ? kGstUsageSale : kGstUsagePurchase;
    };
    // A running net of 0 counts with the amounts still to pay; below 0 it takes the colour of a
    // sale.
    out[8].cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value("payable").toDouble() >= 0 ? AppTheme::Role::Negative : kGstUsageSale;
    };
    out[8].fontWeight = QFont::DemiBold;
    return out;
}

} // namespace

GstUsageRegisterView::GstUsageRegisterView(Reactions reactions, QWidget *parent)
    : QWidget(parent)
    , m_reactions(std::move(reactions))
{
    setObjectName("gstUsageRegister");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new AnalysisCard(
        "gstUsageCard", "📋", "GST Usage Details", {.tile = AnalysisStyle::blue()});
    layout->addWidget(card);
    card->heading()->addStretch(1);
    m_export = new QToolButton;
    m_export->setObjectName("gstExportMenu");
    m_export->setText(QStringLiteral("⬇"));
    m_export->setToolTip(QStringLiteral("Export"));
    m_export->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_export);
    for (const auto &[label, key] :
        {std::pair {"📄 Export PDF", "pdf"}, {"🖨 Print", "print"}, {"✉ Send Gmail", "gmail"},
            {"👥 Share Community", "community"}, {"⬇ Download Excel", "download"}}) {
        QAction *action = menu->addAction(QString::fromUtf8(label));
        action->setObjectName(QStringLiteral("gstExport_") + QLatin1String(key));
        // The handler runs long after the loop, so it keeps its own copy of the key, the value
        // that reaches the callback.
        const QString option = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this, [this, option] {
            // Calling an empty std::function throws, so a reaction left unset is skipped.
            if (m_reactions.exported)
                m_reactions.exported(option);
        });
    }
    m_export->setMenu(menu);
    card->heading()->addWidget(m_export);
    m_sort = new QComboBox;
    m_sort->setObjectName("gstUsageSort");
    for (const GstUsageRegister::Order &order : GstUsageRegister::orders())
        m_sort->addItem(QStringLiteral("⇅ ") + order.label, order.key);
    // activated() answers the user's choice and not setCurrentIndex(), so show() cannot set off
    // another sort.
    connect(m_sort, &QComboBox::activated, this, [this](int index) {
        if (m_reactions.sorted)
            m_reactions.sorted(m_sort->itemData(index).toString());
    });
    card->heading()->addWidget(m_sort);
    card->body()->addWidget(AnalysisStyle::lookLabel(
        "Detailed breakdown of GST usage across different vouchers and transactions", {}, "muted"));
    m_table = new CentralizedDataTable;
    m_table->setObjectName("gstUsageTable");
    card->body()->addWidget(m_table);
}

void GstUsageRegisterView::show(const RowList &rows, const QString &order)
{
    // Setting the index would still emit currentIndexChanged() to whoever listens through
    // sortBox().
    const QSignalBlocker quiet(m_sort);
    // findData() returns -1 for an unknown key; the first order is shown then.
    m_sort->setCurrentIndex(std::max(0, m_sort->findData(order)));
    CentralizedDataTable::Config config;
    config.columns = columns();
    config.rows = rows;
    config.showIndexColumn = false;
    config.height = 400;
    m_table->setConfig(config);
}

QString GstUsageRegisterView::wholeRupees(double amount)
{
    return NumberText::wholeRupees(amount);
}

} // namespace torvane
