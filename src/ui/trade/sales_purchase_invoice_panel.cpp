/*
 * Shows one saved sale or purchase in a bottom sheet, as a header above scrolling cards. When an
 * id for its kind is given, refreshData loads the full voucher in the background; otherwise the
 * map passed in is shown directly. The flags m_loading and m_error and the loaded row decide what
 * rebuild puts into m_column: the loading, error or content view, one at a time. They must
 * therefore be set before rebuild is called. Print and share receive the row from currentData, the
 * same source the cards are built from.
 */
#include "ui/trade/sales_purchase_invoice_panel.h"

#include "core/console.h"
#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/trade/sales_purchase_invoice_data.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The fallback stands in only when no valid value is found; a value that is valid but empty stays
// empty.
QString firstTextOf(
    const Row &data, std::initializer_list<const char *> keys, const QString &fallback = {})
{
    const QVariant value = RowValues::first(data, keys);
    return value.isValid() ? value.toString() : fallback;
}

// A percentage as stored, but one worked out from a typed amount (41.666666666666664) to two
// decimals, as the form showed it.
QString percentText(const Row &row)
{
    // Two decimals or fewer stay as stored, so 18.25 is untouched while 41.666666666666664 becomes
    // 41.67. Text that is no number stays too, as does exponent form, where the characters after
    // the point are not all decimals.
    const QString text = firstTextOf(row, {"percent"}, QStringLiteral("0"));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (NumberText::isNumber(text) && point >= 0 && text.size() - point - 1 > 2
        && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return NumberText::twoDecimals(NumberText::read(text));
    return text;
}

// An item or bill-sundry line: six equal cells.
QGridLayout *lineCells(QWidget *line)
{
    auto *cells = new QGridLayout(line);
    cells->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < 6; ++c)
        cells->setColumnStretch(c, 1);
    return cells;
}

// Lines after the first are set off by a rule.
void addLine(QVBoxLayout *rows, QWidget *line, bool ruled)
{
    if (ruled) {
        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        rows->addWidget(divider);
    }
    rows->addWidget(line);
}

// Matches the labels that voucherFields and contentView hand out, without regard to case. A label
// renamed there falls back to the general sign at the end unless it is renamed here too.
QString iconFor(const QString &label)
{
    const QString key = label.toLower();
    if (key == QLatin1String("voucher no"))
        return QStringLiteral("🧾");
    if (key == QLatin1String("date"))
        return QStringLiteral("📅");
    if (key == QLatin1String("supplier") || key == QLatin1String("customer"))
        return QStringLiteral("👤");
    if (key == QLatin1String("gst nature"))
        return QStringLiteral("🧾");
    if (key == QLatin1String("notes"))
        return QStringLiteral("📝");
    return QStringLiteral("ℹ");
}

// The value goes into the box as markup, so the caller must have escaped any voucher text in it;
// plainBox does that for plain values. The label becomes part of the object name, by which a field
// can be found.
QWidget *valueBox(const QString &label, const QString &value, const QString &icon)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("panelField:") + label);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *caption = new GlyphLabel(label);
    caption->setProperty("look", "caption");
    auto *box = new GlyphLabel;
    box->setObjectName(QStringLiteral("panelValue"));
    LookMarkup::set(box, LookMarkup::escaped(icon) + QStringLiteral("&nbsp;&nbsp;") + value);
    box->setProperty("look", "tradeValueBox");
    column->addWidget(caption);
    column->addWidget(box);
    return cell;
}

// Escaping first makes a party name such as "A & B <North>" appear as written instead of being
// read as tags.
QWidget *plainBox(const QString &label, const QString &value, const QString &icon)
{
    return valueBox(label, LookMarkup::escaped(value), icon);
}

} // namespace

BottomSheet *SalesPurchaseInvoicePanel::show(QWidget *context, Action print, Action share,
    const Row &voucher, std::optional<QString> purchaseId, std::optional<QString> saleId)
{
    auto *panel = new SalesPurchaseInvoicePanel(
        std::move(print), std::move(share), voucher, std::move(purchaseId), std::move(saleId));
    // The sheet is opened as not dismissible, so the panel brings its own close buttons, one in
    // the header and one in the error view.
    return BottomSheet::open(context, panel, {.dismissible = false, .maxWidth = kMaxWidth});
}

// The kind is settled here from the map passed in and does not change after a load, even if the
// loaded row has other keys. It selects the id, the service, the titles and the way the items are
// read.
SalesPurchaseInvoicePanel::SalesPurchaseInvoicePanel(Action print, Action share, const Row &voucher,
    std::optional<QString> purchaseId, std::optional<QString> saleId, QWidget *parent)
    : QWidget(parent)
    , m_print(std::move(print))
    , m_share(std::move(share))
    , m_voucher(voucher)
    , m_purchaseId(std::move(purchaseId))
    , m_saleId(std::move(saleId))
    , m_purchase(SalesPurchaseInvoiceData::isPurchase(voucher))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("salesPurchaseInvoicePanel"));
    m_column->setContentsMargins(0, 0, 0, 0);
    // Only the id of the voucher's own kind starts a load: a purchase given just a saleId is shown
    // from the map. Both branches end up in rebuild, so the panel has a view from the start.
    if ((m_purchase && m_purchaseId) || (!m_purchase && m_saleId))
        refreshData();
    else
        rebuild();
}

QSize SalesPurchaseInvoicePanel::sizeHint() const
{
    const Navigator *navigator = Navigator::of(this);
    // Nine tenths of the navigator's height, so 1000 gives 900; 720 serves while the panel is in
    // no navigator. The multiplication has to come first, since 9 / 10 in integers is 0.
    const int height = navigator ? navigator->height() * 9 / 10 : 720;
    return QSize(kMaxWidth, height);
}

Row SalesPurchaseInvoicePanel::currentData() const
{
    // A loaded row replaces the given map as a whole; the two are not merged, so a key found only
    // in the given map is gone after a load.
    const std::optional<Row> &loaded = m_purchase ? m_loadedPurchase : m_loadedSale;
    return loaded ? *loaded : m_voucher;
}

// Serves both the first load and the Retry button. Without an id it returns before touching any
// state, so the current view stays.
void SalesPurchaseInvoicePanel::refreshData()
{
    const std::optional<QString> id = m_purchase ? m_purchaseId : m_saleId;
    if (!id) {
        if (!m_purchase)
            Console::warning(QStringLiteral("DEBUG: saleId is null, skipping fetch"));
        return;
    }
    // Both flags change before rebuild, which then swaps an error view for the loading view. That
    // also takes the Retry button away, so a second click cannot start another load meanwhile.
    m_loading = true;
    m_error.reset();
    rebuild();
    // The work gets copies of the kind and the id instead of the panel, so it touches no widget or
    // member while it runs; results reach the members only in the callback.
    const bool purchase = m_purchase;
    if (!purchase)
        Console::print(
            QStringLiteral("🔍 DEBUG: Fetching complete sale details for ID: %1").arg(*id));
    runAsync(
        this,
        [purchase, id] {
            return purchase ? PurchaseService::getPurchaseById(*id)
                            : SalesService::getSaleById(*id);
        },
        [this, purchase](const AsyncResult<std::optional<Row>> &result) {
            m_loading = false;
            const QString kind = purchase ? QStringLiteral("purchase") : QStringLiteral("sale");
            // Three outcomes are told apart: the call failed, it succeeded but found no row, or it
            // brought a row. The first two set m_error, which makes rebuild show the error view
            // even though the given map is still at hand.
            if (!result.ok()) {
                Console::failure(QStringLiteral("Error fetching complete %1 details: %2")
                                     .arg(kind, result.error()));
                m_error = QStringLiteral("Failed to load %1: %2").arg(kind, result.error());
            } else if (!result.value()) {
                m_error = purchase ? QStringLiteral("Purchase data not found")
                                   : QStringLiteral("Sale data not found");
            } else {
                (purchase ? m_loadedPurchase : m_loadedSale) = *result.value();
                if (!purchase)
                    Console::done(QStringLiteral("DEBUG: Sale data loaded successfully"));
            }
            // Runs for each outcome, since m_loading is off by now and the loading view would
            // otherwise stay on screen.
            rebuild();
        });
}

void SalesPurchaseInvoicePanel::rebuild()
{
    // The old view is hidden at once but deleted later, because rebuild can run from a click on
    // the Retry button inside that very view. Deleting it directly would destroy the button while
    // its signal is still being handled.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    // Loading is tested before the error and the error before the content, and the object name
    // follows the same order. errorView reads m_error without a test, so it may be built only when
    // an error is set.
    m_view = m_loading ? loadingView() : m_error ? errorView() : contentView();
    m_view->setObjectName(m_loading ? QStringLiteral("panelLoading")
            : m_error               ? QStringLiteral("panelError")
                                    : QStringLiteral("panelContent"));
    m_column->addWidget(m_view);
}

QWidget *SalesPurchaseInvoicePanel::loadingView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    auto *spinner = new QProgressBar;
    // A range from 0 to 0 makes Qt draw a busy bar without a percentage, which fits a load that
    // reports no progress.
    spinner->setRange(0, 0);
    spinner->setFixedWidth(160);
    spinner->setTextVisible(false);
    auto *text = new GlyphLabel(QStringLiteral("Loading purchase details..."));
    text->setObjectName(QStringLiteral("panelLoadingText"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    return view;
}

QWidget *SalesPurchaseInvoicePanel::errorView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    auto *icon = new GlyphLabel(QStringLiteral("⚠"));
    icon->setProperty("look", "negative");
    icon->setProperty("textSize", "glyph");
    auto *text = new GlyphLabel(*m_error);
    text->setObjectName(QStringLiteral("panelErrorText"));
    auto *retry = new QPushButton(QStringLiteral("⟳ Retry"));
    retry->setObjectName(QStringLiteral("panelRetry"));
    retry->setProperty("look", "tradeRetry");
    // A retry needs no clean-up here, as refreshData clears the error and replaces this view
    // itself.
    connect(retry, &QPushButton::clicked, this, &SalesPurchaseInvoicePanel::refreshData);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("panelClose"));
    connect(close, &QPushButton::clicked, this, [this] {
        // The sheet is looked up at the click rather than kept, and a panel that sits in no sheet
        // ignores the click.
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    // The casts give the list one element type; from a mix of label and button pointers the
    // compiler could not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(icon), static_cast<QWidget *>(text),
             static_cast<QWidget *>(retry), static_cast<QWidget *>(close)})
        column->addWidget(w, 0, Qt::AlignHCenter);
    return view;
}

QWidget *SalesPurchaseInvoicePanel::contentView()
{
    // One copy of the row is taken for the whole view, so the header and the cards describe the
    // same data.
    const Row data = currentData();
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(16, 8, 16, 0);
    auto *handle = new QFrame;
    handle->setFixedSize(48, 4);
    handle->setProperty("look", "handle");
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(header(data));
    // Only the cards go into the scroll area. The handle and the header stay above it, so print,
    // share and close remain in reach in a long voucher.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *cards = new QVBoxLayout(body);
    cards->setSpacing(16);
    cards->addWidget(card(QStringLiteral("Invoice Details"), QStringLiteral("🧾"),
        fieldGrid(SalesPurchaseInvoiceData::voucherFields(data, m_purchase))));
    cards->addWidget(
        card(QStringLiteral("Product Details"), QStringLiteral("📦"), itemsSection(data)));
    const QVariantList sundries = SalesPurchaseInvoiceData::billSundriesOf(data);
    // This card appears only when there are rows to show, whereas the product card is added even
    // for a voucher without items.
    if (!sundries.isEmpty()) {
        Console::done(
            QStringLiteral("DEBUG: Displaying %1 bill sundry items").arg(sundries.size()));
        cards->addWidget(card(QStringLiteral("Bill Sundry Detail"), QStringLiteral("🧮"),
            billSundrySection(sundries)));
    } else {
        Console::warning(QStringLiteral("DEBUG: No bill sundry items found or empty"));
    }
    cards->addWidget(
        card(QStringLiteral("Billing Information"), QStringLiteral("₹"), totalSection(data)));
    // Collects the fields that have a value under one of their keys, so the cards below show no
    // blank boxes and can be left out when nothing is found. The third part of each entry sends
    // the value through formatDate. The key lists are temporaries of the call, so traits must not
    // be kept beyond it.
    const auto present
        = [&data](
              const QList<std::tuple<QString, std::initializer_list<const char *>, bool>> &traits) {
              QList<std::pair<QString, QString>> fields;
              for (const auto &[label, keys, isDate] : traits) {
                  const QVariant value = RowValues::first(data, keys);
                  if (value.isValid() && !value.toString().isEmpty())
                      fields.append({label,
                          isDate ? SalesPurchaseInvoiceData::formatDate(value) : value.toString()});
              }
              return fields;
          };
    if (!m_purchase) {
        const auto shipping
            = present({{QStringLiteral("Address"), {"shippingAddress", "shipping_address"}, false},
                {QStringLiteral("City"), {"shippingCity", "shipping_city"}, false},
                {QStringLiteral("State"), {"shippingState", "shipping_state"}, false},
                {QStringLiteral("Pincode"), {"shippingPincode", "shipping_pincode"}, false}});
        // The address takes two of the four columns; city and state fill the rest of the first
        // row, and the pincode starts the second.
        if (!shipping.isEmpty())
            cards->addWidget(card(QStringLiteral("Shipping Details"), QStringLiteral("🚚"),
                fieldGrid(shipping, QStringLiteral("Address"))));
    }
    auto payment
        = present({{QStringLiteral("Payment Mode"), {"payment_mode", "paymentMode"}, false},
            {QStringLiteral("Paid"), {"paid_amount", "paidAmount"}, false},
            {QStringLiteral("Due"), {"due_amount", "dueAmount"}, false}});
    // The sign goes in front of the stored text without reformatting, so 1500 reads ₹1500. Empty
    // amounts were dropped before this point, so a bare sign cannot appear.
    for (auto &[label, value] : payment)
        if (label != QLatin1String("Payment Mode"))
            value = QStringLiteral("₹") + value;
    if (!payment.isEmpty())
        cards->addWidget(
            card(QStringLiteral("Payment Details"), QStringLiteral("💳"), fieldGrid(payment)));
    const auto audit = present({{QStringLiteral("Created"), {"created_at", "createdAt"}, true},
        {QStringLiteral("Updated"), {"updated_at", "updatedAt"}, true},
        {QStringLiteral("Created By"), {"created_by", "createdBy"}, false}});
    if (!audit.isEmpty())
        cards->addWidget(
            card(QStringLiteral("Audit Information"), QStringLiteral("🕑"), fieldGrid(audit)));
    // Takes up spare height, so a few short cards stay together at the top instead of being spread
    // out.
    cards->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return view;
}

QWidget *SalesPurchaseInvoicePanel::header(const Row &data)
{
    // The side is set as a property on the badge and the voucher number, so that both can be
    // styled by kind.
    const char *side = m_purchase ? "purchase" : "sale";
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    auto *badge = new GlyphLabel(m_purchase ? QStringLiteral("🛍") : QStringLiteral("🛒"));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setProperty("look", "panelBadge");
    badge->setProperty("side", side);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(
        m_purchase ? QStringLiteral("Purchase Invoice") : QStringLiteral("Sales Invoice"));
    title->setObjectName(QStringLiteral("panelTitle"));
    title->setProperty("look", "title");
    auto *number = new GlyphLabel(QStringLiteral("Voucher: ")
        + firstTextOf(data, {"voucherNumber", "voucher_number"}, QStringLiteral("N/A")));
    number->setObjectName(QStringLiteral("panelVoucher"));
    number->setProperty("look", "panelVoucher");
    number->setProperty("side", side);
    titles->addWidget(title);
    titles->addWidget(number);
    row->addWidget(badge);
    row->addLayout(titles, 1);
    // Adds each tool to the end of the header row, so the order of the calls below is the order on
    // screen from left to right.
    const auto button = [this, row](const QString &glyph, AppTheme::Role color, const QString &tip,
                            const QString &name, std::function<void()> onClick) {
        auto *tool = new QToolButton;
        tool->setObjectName(name);
        tool->setIcon(masterGlyphIcon(glyph, color, 22));
        tool->setToolTip(tip);
        tool->setAutoRaise(true);
        connect(tool, &QToolButton::clicked, this, std::move(onClick));
        row->addWidget(tool);
    };
    button(QStringLiteral("🖨"), AppTheme::Role::MutedText, QStringLiteral("Print"),
        QStringLiteral("panelPrint"), [this] {
            // A panel opened without a print action keeps the button, which then does nothing. The
            // row is fetched at the click, so the action gets the loaded voucher once there is
            // one.
            if (m_print)
                m_print(currentData());
        });
    button(QStringLiteral("⤴"),
        m_purchase ? AppTheme::Role::AnalysisTeal : AppTheme::Role::PurpleAccent,
        QStringLiteral("Share"), QStringLiteral("panelShare"), [this] {
            if (m_share)
                m_share(currentData());
        });
    // Bears the same object name as the Close button of the error view, so the current close
    // button is found by one name in either view.
    button(QStringLiteral("✕"), AppTheme::Role::MutedText, QString(), QStringLiteral("panelClose"),
        [this] {
            if (BottomSheet *sheet = BottomSheet::of(this))
                sheet->finish({});
        });
    return bar;
}

// Frames a section under a title strip and takes over the body through its layout. The title is
// kept as a property too, since the cards share one object name.
QWidget *SalesPurchaseInvoicePanel::card(const QString &title, const QString &icon, QWidget *body)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("panelCard"));
    frame->setProperty("title", title);
    frame->setProperty("look", "tradePanelCard");
    const AppTheme::Shadow shadow = AppTheme::getCardShadow(this);
    // Each card needs an effect of its own, because Qt lets a graphics effect belong to one widget
    // at a time; the frame owns it and deletes it.
    auto *effect = new QGraphicsDropShadowEffect(frame);
    effect->setColor(shadow.color);
    effect->setOffset(shadow.offset);
    effect->setBlurRadius(shadow.blurRadius);
    frame->setGraphicsEffect(effect);
    auto *column = new QVBoxLayout(frame);
    // No margin at the top and sides lets the title strip run to the card's edges; the body gets
    // its inset separately below.
    column->setContentsMargins(0, 0, 0, 12);
    auto *strip = new GlyphLabel(icon + QStringLiteral("  ") + title);
    strip->setObjectName(QStringLiteral("panelSectionTitle"));
    strip->setProperty("look", "tradePanelStrip");
    column->addWidget(strip);
    // These margins are the widget's and come on top of those of its layout, so a body from
    // fieldGrid is inset by 12 + 12 = 24 on each side.
    body->setContentsMargins(12, 0, 12, 0);
    column->addWidget(body);
    return frame;
}

QWidget *SalesPurchaseInvoicePanel::fieldGrid(
    const QList<std::pair<QString, QString>> &fields, const QString &wide)
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(12, 0, 12, 0);
    // Counts cells rather than fields: the row is at / 4 and the column at % 4, so cell 5 is the
    // second column of the second row.
    int at = 0;
    for (const auto &[label, value] : fields) {
        const int span = label == wide ? 2 : 1;
        // A wide field that does not fit moves to the next row. At cell 3 with a span of 2, 3 + 2
        // exceeds 4, so the count goes up by 1 to cell 4 and the last column stays empty.
        if (at % 4 + span > 4)
            at += 4 - at % 4;
        layout->addWidget(plainBox(label, value, iconFor(label)), at / 4, at % 4, 1, span);
        at += span;
    }
    // Stretching all four columns keeps boxes at a quarter of the width even when a card has only
    // two or three fields.
    for (int c = 0; c < 4; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

QWidget *SalesPurchaseInvoicePanel::itemsSection(const Row &data)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("panelItems"));
    auto *rows = new QVBoxLayout(box);
    const QVariantList items = SalesPurchaseInvoiceData::itemsOf(data, m_purchase);
    for (int i = 0; i < items.size(); ++i) {
        // An item that is no map turns into an empty row, so it still gets a line, with N/A or 0
        // in its boxes.
        const Row item = items.at(i).toMap();
        // The quantity is built as markup, so each text is escaped on its own before it goes in.
        // Each piece is also filled in before it is appended; a percent sign in one text can then
        // not be taken for a place marker of the next.
        QString qty
            = QStringLiteral("<b>%1</b>")
                  .arg(LookMarkup::escaped(firstTextOf(item, {"qty"}, QStringLiteral("0"))));
        const QString expression = firstTextOf(item, {"quantityExpression", "quantity_expression"});
        const QString terms = firstTextOf(item, {"quantity_terms", "quantityTerms"});
        const QString description
            = firstTextOf(item, {"quantity_description", "quantityDescription"});
        // The optional parts follow the bold figure in a fixed order: a quantity of 12 with the
        // expression 2x6 and the terms net reads "12 (2x6) • net". Missing parts leave no brackets
        // or dots behind.
        if (!expression.isEmpty())
            qty += QStringLiteral("<small style='color:${link}'> (%1)</small>")
                       .arg(LookMarkup::escaped(expression));
        if (!terms.isEmpty())
            qty += QStringLiteral("<small style='color:${warning}'> • %1</small>")
                       .arg(LookMarkup::escaped(terms));
        if (!description.isEmpty())
            qty += QStringLiteral("<small style='color:${positive}'> • %1</small>")
                       .arg(LookMarkup::escaped(description));
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("panelItem%1").arg(i));
        auto *cells = lineCells(line);
        // The name takes two of the six cells and the other five boxes would not fit beside it, so
        // there are four: 2 + 4 = 6.
        cells->addWidget(plainBox(QStringLiteral("Product Name"),
                             firstTextOf(item, {"item", "product_name"}, QStringLiteral("N/A")),
                             QStringLiteral("📦")),
            0, 0, 1, 2);
        cells->addWidget(
            plainBox(QStringLiteral("Unit"), firstTextOf(item, {"unit"}, QStringLiteral("N/A")),
                QStringLiteral("⚖")),
            0, 2);
        // Goes through valueBox because qty is markup already; plainBox would escape its tags and
        // show them as text.
        cells->addWidget(valueBox(QStringLiteral("Qty"), qty, QStringLiteral("#")), 0, 3);
        cells->addWidget(plainBox(QStringLiteral("Rate"),
                             NumberText::rupees(
                                 NumberText::read(item.value(QStringLiteral("price")).toString())),
                             QStringLiteral("₹")),
            0, 4);
        cells->addWidget(plainBox(QStringLiteral("Amount"),
                             NumberText::rupees(
                                 NumberText::read(item.value(QStringLiteral("amount")).toString())),
                             QStringLiteral("₹")),
            0, 5);
        addLine(rows, line, i > 0);
    }
    return box;
}

QWidget *SalesPurchaseInvoicePanel::billSundrySection(const QVariantList &sundries)
{
    auto *box = new QWidget;
    auto *rows = new QVBoxLayout(box);
    for (int i = 0; i < sundries.size(); ++i) {
        // A row kept as text has no fields to put into cells and is left out here, although
        // billSundryAmount can still read an amount from it.
        if (sundries.at(i).typeId() != QMetaType::QVariantMap)
            continue;
        const Row row = sundries.at(i).toMap();
        const QVariant positive = row.value(QStringLiteral("is_positive"));
        // A row without a mark, or with a null one, counts as added; only a mark that oneOrTrue
        // turns down makes it a deduction.
        const bool adds
            = positive.isNull() || !positive.isValid() || ModelFields::oneOrTrue(positive);
        auto *line = new QWidget;
        // Numbered by the place in the list, so a row left out above leaves a gap in the names.
        line->setObjectName(QStringLiteral("panelBillSundry%1").arg(i));
        auto *cells = lineCells(line);
        cells->addWidget(plainBox(QStringLiteral("SN"),
                             firstTextOf(row, {"sn"}, QStringLiteral("N/A")), QStringLiteral("#")),
            0, 0);
        cells->addWidget(
            plainBox(QStringLiteral("Label"),
                firstTextOf(row, {"label", "name"}, QStringLiteral("N/A")), QStringLiteral("🏷")),
            0, 1, 1, 2);
        cells->addWidget(plainBox(QStringLiteral("Percent"), percentText(row) + QStringLiteral("%"),
                             QStringLiteral("%")),
            0, 3);
        cells->addWidget(plainBox(QStringLiteral("Amount"),
                             NumberText::rupees(
                                 NumberText::read(row.value(QStringLiteral("amount")).toString())),
                             QStringLiteral("₹")),
            0, 4);
        // The type is taken from the mark alone, while the amount beside it keeps its stored sign;
        // neither is worked out from the other.
        cells->addWidget(plainBox(QStringLiteral("Type"),
                             adds ? QStringLiteral("Add (+)") : QStringLiteral("Less (-)"),
                             adds ? QStringLiteral("+") : QStringLiteral("-")),
            0, 5);
        addLine(rows, line, i > 0);
    }
    return box;
}

// Lists the sums from top to bottom in a two-column grid. The figures come as Money from
// SalesPurchaseInvoiceData and are turned into doubles only for display.
QWidget *SalesPurchaseInvoicePanel::totalSection(const Row &data)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("panelTotals"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "tradeTotals");
    auto *grid = new QGridLayout(box);
    int row = 0;
    // Holds the row counter by reference, so successive calls and the divider between them share
    // one count.
    const auto line
        = [grid, &row](const QString &label, Money amount, const QString &name, bool grand) {
              auto *caption = new GlyphLabel(label);
              auto *value = new GlyphLabel(NumberText::rupees(amount.toDouble()));
              value->setObjectName(name);
              value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
              if (grand) {
                  for (QLabel *label : {caption, value}) {
                      label->setProperty("textSize", "subtitle");
                      label->setProperty("bold", true);
                  }
                  value->setProperty("look", "positive");
              }
              // Only the second call moves the counter on; this keeps the caption and its figure
              // in the same row.
              grid->addWidget(caption, row, 0);
              grid->addWidget(value, row++, 1);
          };
    line(QStringLiteral("Items Total"),
        SalesPurchaseInvoiceData::itemAmount(SalesPurchaseInvoiceData::itemsOf(data, m_purchase)),
        QStringLiteral("panelItemsTotal"), false);
    const Money sundries = SalesPurchaseInvoiceData::billSundryAmount(data);
    // The line is left out when the sum is zero, which also happens when charges and deductions
    // cancel out, such as 50 and -50.
    if (!sundries.isZero())
        line(
            QStringLiteral("Tax & Charges"), sundries, QStringLiteral("panelTaxAndCharges"), false);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    // The rule spans both columns and uses up a row of its own, so the grand total lands below it.
    grid->addWidget(divider, row++, 0, 1, 2);
    // This need not equal the lines above. A purchase may bring its stored total, and a discount
    // has no line of its own: 1000 of items and 50 of charges less a discount of 20 show 1030.
    line(QStringLiteral("Grand Total"), SalesPurchaseInvoiceData::totalAmount(data, m_purchase),
        QStringLiteral("panelGrandTotal"), true);
    return box;
}

} // namespace torvane
