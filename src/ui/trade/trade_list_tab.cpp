/*
 * Builds the configuration from which a table shows a list of vouchers. config() turns the
 * vouchers into display rows that carry their position, and wraps the row actions so that this
 * position leads back to the voucher as loaded. The column formatters tell numbers from finished
 * texts by type, so the same columns serve the vouchers and the totals row. No state is kept
 * between calls: a changed list, totals flag or quantity mode needs a new configuration.
 * showFilterOptions() works apart from this, with a sheet that reports the totals flag and then
 * closes.
 */
#include "ui/trade/trade_list_tab.h"

#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Must give the same keys as TradeListRow::table(), since the columns find their cells by them;
// the sort callback in config() takes the prefix off again.
QString derived(const char *key)
{
    return TradeListRow::kDerived + QLatin1Char('.') + QLatin1String(key);
}

// Data cells hold numbers and show them in rupees, grouped as every list shows money; the
// totals row holds its texts.
QString rupeesOrText(const QVariant &value)
{
    // Only a double is formatted, so a money cell stored as an integer would show as a bare
    // number. The dash of a missing price is text and passes unchanged.
    return value.typeId() == QMetaType::Double
        ? NumberText::indianRupeesTwoDecimals(value.toDouble())
        : value.toString();
}

// TradeListRow already delivers the quantities as texts, which pass through; a bare double is
// shortened here.
QString shortOrText(const QVariant &value)
{
    return value.typeId() == QMetaType::Double ? NumberText::shortForm(value.toDouble())
                                               : value.toString();
}

QString asText(const QVariant &value)
{
    return value.toString();
}

TableColumnConfig column(const QString &label, const QString &key, int flex, bool numeric,
    std::function<QString(const QVariant &)> formatter, std::optional<AppTheme::Role> color = {},
    std::optional<QFont::Weight> weight = {})
{
    // The first five values go in by position and so depend on the order of TableColumnConfig's
    // members.
    TableColumnConfig c {label, key, flex, numeric, std::move(formatter)};
    c.textRole = color;
    c.fontWeight = weight;
    return c;
}

QWidget *emptyView(const TradeListTab::Texts &texts, std::function<void()> createVoucher)
{
    // Made without a parent, so the caller has to put it into a widget tree or delete it.
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("salesEmptyState"));
    auto *column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    auto *icon = new GlyphLabel(QStringLiteral("🛒"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(96, 96);
    icon->setProperty("look", "tradeEmptyGlyph");
    auto *title = new GlyphLabel(texts.emptyTitle);
    title->setObjectName(QStringLiteral("salesEmptyTitle"));
    title->setProperty("look", "title");
    auto *line = new GlyphLabel(texts.emptyLine);
    line->setProperty("look", "muted");
    auto *create = MasterWidgets::submitButton(QStringLiteral("createSaleButton"));
    create->setText(texts.createText);
    // With the button as context, the connection ends when the button is destroyed. The callback
    // is held by value, and without one a click does nothing.
    QObject::connect(create, &QPushButton::clicked, create, [createVoucher] {
        if (createVoucher)
            createVoucher();
    });
    // The casts give the mixed widget types one common pointer type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(icon), static_cast<QWidget *>(title),
             static_cast<QWidget *>(line), static_cast<QWidget *>(create)})
        column->addWidget(w, 0, Qt::AlignHCenter);
    return view;
}

// The option card: a tap anywhere on it flips the flag; the switch sets it.
class TotalRowCard : public QWidget
{
public:
    TotalRowCard(bool on, std::function<void(bool)> onChange)
        : m_on(on)
        , m_onChange(std::move(onChange))
    {
        setObjectName(QStringLiteral("showTotalRowCard"));
        // Without this attribute a plain QWidget subclass does not paint the background a style
        // sheet gives it.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        setProperty("look", "tradeOption");
        setProperty("on", on);
        auto *row = new QHBoxLayout(this);
        row->addWidget(new GlyphLabel(QStringLiteral("🧮")));
        auto *label = new GlyphLabel(QStringLiteral("Show Total Row"));
        label->setProperty("look", "tradeOptionLabel");
        label->setProperty("on", on);
        row->addWidget(label, 1);
        auto *toggle = new QCheckBox;
        toggle->setObjectName(QStringLiteral("showTotalRowSwitch"));
        // Set before the signal is connected, so that showing the current state is not reported as
        // a change.
        toggle->setChecked(on);
        QObject::connect(
            toggle, &QCheckBox::toggled, this, [this](bool value) { m_onChange(value); });
        row->addWidget(toggle);
    }

protected:
    // Reports the opposite of the flag the card was opened with. The checkbox handles its own
    // clicks, so one on the switch arrives through toggled and not here as well.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_onChange(!m_on);
    }

private:
    // The flag as it was on opening. It is not updated after a report, because showFilterOptions()
    // closes the sheet on the first one.
    bool m_on;
    std::function<void(bool)> m_onChange;
};

} // namespace

QList<TableColumnConfig> TradeListTab::columns(
    bool quantityExpressions, std::function<void()> swap, const QString &partyKey)
{
    // The mode only chooses which key the column reads; heading, colour and formatter stay the
    // same.
    TableColumnConfig quantity = column(QStringLiteral("Qty"),
        derived(quantityExpressions ? "quantityExpressions" : "quantity"), 2, true, shortOrText,
        AppTheme::Role::Warning, QFont::DemiBold);
    // A factory, so each call makes its own header widget. It holds a copy of swap, as it may run
    // long after columns() has returned.
    quantity.customWidget = [swap]() -> QWidget * {
        auto *header = new QWidget;
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(new GlyphLabel(QStringLiteral("Qty")));
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("swapQuantityButton"));
        button->setIcon(masterGlyphIcon(QStringLiteral("⇄"), AppTheme::Role::Warning, 14));
        button->setAutoRaise(true);
        QObject::connect(button, &QToolButton::clicked, button, [swap] {
            if (swap)
                swap();
        });
        row->addWidget(button);
        return header;
    };
    // The id and the position have no column, yet table() still carries them, as the row actions
    // need the position.
    return {
        column(QStringLiteral("Date"), QStringLiteral("voucher_date"), 2, false,
            &TradeListRow::formatDate),
        column(QStringLiteral("Voucher No."), QStringLiteral("voucher_number"), 2, false, asText,
            AppTheme::Role::BrandText, QFont::DemiBold),
        column(QStringLiteral("Account"), partyKey, 3, false, asText),
        column(QStringLiteral("Items"), derived("items"), 3, false, asText),
        quantity,
        column(QStringLiteral("Price"), derived("price"), 2, true, rupeesOrText,
            AppTheme::Role::AnalysisTeal, QFont::DemiBold),
        column(QStringLiteral("Amount"), derived("amount"), 2, true, rupeesOrText,
            AppTheme::Role::Positive, QFont::DemiBold),
        column(QStringLiteral("Bill Sundry"), derived("bill_sundry"), 2, true, rupeesOrText,
            AppTheme::Role::Link, QFont::DemiBold),
        column(QStringLiteral("Total Amount"), derived("total_amount"), 2, true, rupeesOrText,
            AppTheme::Role::AnalysisPurple, QFont::DemiBold),
    };
}

ExistingTabConfig TradeListTab::config(const View &view, const Actions &actions)
{
    ExistingTabConfig c;
    c.title = view.texts.title;
    c.subtitle = view.texts.subtitle;
    c.icon = masterGlyphIcon(QStringLiteral("🛒"), AppTheme::Role::BrandText, 28);
    c.columns = columns(view.quantityExpressions, actions.swapQuantity, view.texts.partyKey);
    // Held through a shared pointer to const, so copies of the configuration share one table
    // instead of copying its rows.
    c.rowTable = std::make_shared<const RowTable>(
        TradeListRow::table(view.shown, view.listRow, view.texts.partyKey));
    // The table hands back its own display rows; the actions get the sale as loaded.
    const auto asLoaded = [shown = view.shown](std::function<void(const Row &)> action) {
        // Keeps its own copy of the list, so a later tap finds the vouchers this table was built
        // from even if the screen has since sorted or searched.
        return [action, shown](const Row &row) {
            // Uses the flat key table() gives its column, "derived.position"; a row nested as
            // toRow() builds it would not answer to that key.
            const qsizetype at = row.value(derived("position")).toLongLong();
            // With three vouchers shown, positions 0 to 2 pass and others are ignored, as is a tap
            // with no action set.
            if (action && at >= 0 && at < shown.size())
                action(shown.at(at));
        };
    };
    c.onRowTap = asLoaded(actions.open);
    // Taken by value because its callback is replaced before it is appended, while the caller's
    // actions stay as they are.
    for (TableAction action : actions.rowActions) {
        action.onPressed = asLoaded(action.onPressed);
        c.actions.append(action);
    }
    c.showTotalRow = view.showTotalRow;
    // Summing goes over all vouchers shown, so it is done only when the row is wanted;
    // view.totalRow must then be set.
    if (view.showTotalRow)
        c.totalRowData = view.totalRow(view.shown);
    c.isLoading = view.isLoading;
    // Copies the texts and the callback, since view and actions are references that may be gone
    // when the table asks for the widget.
    c.emptyWidget
        = [texts = view.texts, create = actions.create] { return emptyView(texts, create); };
    c.onRefresh = actions.refresh;
    c.onExport = actions.exportList;
    c.onFilter = actions.filter;
    c.searchHint = view.texts.searchHint;
    c.onSearch = actions.search;
    // The screen sorts by bare names: "derived.amount" arrives there as "amount", while
    // "voucher_date" goes through as it is.
    c.onSort = [sort = actions.sort](const QString &key, bool ascending) {
        const QString prefix = TradeListRow::kDerived + QLatin1Char('.');
        if (sort)
            sort(key.startsWith(prefix) ? key.mid(prefix.size()) : key, ascending);
    };
    return c;
}

BottomSheet *TradeListTab::showFilterOptions(
    QWidget *context, bool showTotalRow, std::function<void(bool)> onChange)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("salesFilterOptions"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 24);
    column->addLayout(makeSheetHeader(
        content, QStringLiteral("Filter Options"), QStringLiteral("closeFilterOptions")));
    // onChange is called unchecked, so it must be set, and it runs before the sheet finishes with
    // the same flag. The card is a child of content, so the captured pointer is valid whenever the
    // card reports.
    column->addWidget(new TotalRowCard(showTotalRow, [content, onChange](bool on) {
        onChange(on);
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(on);
    }));
    return BottomSheet::open(context, content);
}

} // namespace torvane
