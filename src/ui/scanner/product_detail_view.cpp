/*
 * Builds a scrolling page of cards for one product row and fills in its stock figure later. The
 * constructor lays out the cards under a fixed top bar and then starts loadStock(), whose result
 * reaches the stock card through showStock(). The other cards read the row once, through text()
 * and number(), which try alternative key spellings in turn. The share and copy actions compose
 * plain text from the same row and put it on the clipboard.
 */
#include "ui/scanner/product_detail_view.h"

#include "core/number_text.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/qr_code_image.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/foundation/text_look.h"

#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace torvane {

namespace {

QString detailRupees(double amount)
{
    return NumberText::rupees(amount);
}

using Size = TypeScale::Size;

// The card is created without a parent; the layout it is added to gives it one and with it an
// owner. `look` is stored as a dynamic property, so callers can add further ones, as the price
// card does with `tint`.
QFrame *detailCard(const QString &name, const char *look = "scannerCard")
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", look);
    return card;
}

// A label; without a tone it keeps the colour its surroundings give it.
QLabel *detailLabel(const QString &text, const QString &name, const char *ink = nullptr,
    bool bold = false, std::optional<Size> size = {})
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Each property is set only when asked for. A label without `ink`, `bold` or `textSize` does
    // not carry that property at all, which is different from carrying an empty value.
    if (ink)
        label->setProperty("ink", ink);
    if (bold)
        label->setProperty("bold", true);
    if (size)
        label->setProperty("textSize", TypeScale::name(*size));
    return label;
}

// Without a `fill` the property stays unset, which is how the two outlined buttons differ from the
// filled ones.
QPushButton *detailButton(
    const QString &text, const QString &name, const char *look, const char *fill = nullptr)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    button->setProperty("look", look);
    if (fill)
        button->setProperty("fill", fill);
    return button;
}

} // namespace

ProductDetailView::ProductDetailView(
    const Row &product, const QString &scannedCode, QWidget *parent)
    : QWidget(parent)
    , m_product(product)
    , m_scannedCode(scannedCode)
{
    setObjectName(QStringLiteral("productDetailView"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // A braced list is evaluated from left to right, so this is both the building order and the
    // order on the page. buildStockCard() has to run here because it assigns the stock pointers
    // that showStock() uses without checking.
    for (QWidget *card : {buildHeaderCard(), buildPriceCard(), buildDetailsCard(), buildQrCard(),
             buildStockCard(), buildActions()})
        column->addWidget(card);
    // The stretch takes up spare height below the last card, so a tall window does not spread the
    // cards apart.
    column->addStretch(1);
    auto *body = new QWidget;
    setScrolledContent(body, content);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The bar goes into the outer page and not into the scrolled content, so it stays in place
    // while the cards move. The body has the only stretch factor and gets all the height the bar
    // leaves.
    page->addWidget(buildTopBar());
    page->addWidget(body, 1);
    // Comes last because the result is written into labels that the stock card has created by now.
    loadStock();
}

// Returns the first non-null value in the order of `keys`, so the preferred spelling must come
// first. With hsnCode absent and hsn_code "1006" the result is "1006". An empty but non-null
// string counts as a value and is returned as it is; the fallback serves only when no key has one.
QString ProductDetailView::text(const QStringList &keys, const QString &fallback) const
{
    for (const QString &key : keys)
        if (!m_product.value(key).isNull())
            return m_product.value(key).toString();
    return fallback;
}

// Follows the same first-non-null rule as text(). Zero is a value too: with onMrpPrice 0 and price
// 120 the result is 0, not 120. Missing keys and text that is not a number both give 0.0.
double ProductDetailView::number(const QStringList &keys) const
{
    for (const QString &key : keys)
        if (!m_product.value(key).isNull())
            return m_product.value(key).toDouble();
    return 0.0;
}

// The fallback is meant for display and for the composed texts; loadStock() reads the key itself
// so as not to look up the placeholder.
QString ProductDetailView::name() const
{
    return text({QStringLiteral("name")}, QStringLiteral("Unknown Product"));
}

double ProductDetailView::mrp() const
{
    return number({QStringLiteral("onMrpPrice"), QStringLiteral("price")});
}

// The figure carried by the row, used for the share and copy texts because it is there at once.
// The stock card shows the service's balance instead, so the two can differ.
double ProductDetailView::storedStock() const
{
    return number({QStringLiteral("openingStockBalance"), QStringLiteral("opening_stock")});
}

QWidget *ProductDetailView::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("detailTopBar"));
    bar->setFixedHeight(72);
    bar->setProperty("look", "detailTopBar");
    auto *row = new QHBoxLayout(bar);
    row->addWidget(backButton(this, QStringLiteral("detailBack")));
    auto *title = detailLabel(
        QStringLiteral("Product Details"), QStringLiteral("detailTitle"), nullptr, true);
    title->setAlignment(Qt::AlignCenter);
    // The title takes all the width between the two buttons and is centred within that space.
    row->addWidget(title, 1);
    auto *share = new QToolButton(bar);
    share->setObjectName(QStringLiteral("detailShareTop"));
    share->setText(QStringLiteral("⤴"));
    share->setToolTip(QStringLiteral("Share Product"));
    // The button's text is only a symbol, so the tooltip doubles as the name a screen reader can
    // speak.
    share->setAccessibleName(share->toolTip());
    connect(share, &QToolButton::clicked, this, &ProductDetailView::shareProduct);
    row->addWidget(share);
    return bar;
}

QWidget *ProductDetailView::buildHeaderCard()
{
    QFrame *card = detailCard(QStringLiteral("detailHeaderCard"));
    auto *column = new QVBoxLayout(card);
    auto *icon = detailLabel(
        QStringLiteral("📦"), QStringLiteral("detailIcon"), nullptr, false, Size::Glyph);
    icon->setAlignment(Qt::AlignCenter);
    auto *title = detailLabel(name(), QStringLiteral("detailName"), "text", true, Size::Headline);
    title->setAlignment(Qt::AlignCenter);
    auto *chip = detailLabel(QStringLiteral("✔ Product Found"), QStringLiteral("detailFound"));
    chip->setProperty("look", "foundChip");
    chip->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(title);
    // The alignment keeps the chip at its own width; without it the column would stretch it across
    // the card.
    column->addWidget(chip, 0, Qt::AlignHCenter);
    return card;
}

QWidget *ProductDetailView::buildPriceCard()
{
    QFrame *card = detailCard(QStringLiteral("detailPriceCard"), "tintTile");
    card->setProperty("tint", "positive");
    auto *grid = new QGridLayout(card);
    grid->addWidget(detailLabel(QStringLiteral("₹ Pricing Information"),
                        QStringLiteral("detailPriceTitle"), "text", true),
        0, 0, 1, 2);
    const double sale = number({QStringLiteral("onSalePrice"), QStringLiteral("sale_price")});
    // A sale price counts only when it is above zero and below the MRP. With MRP 100, a sale of 80
    // strikes out the MRP and shows "Save" with 20, while a sale of 0, 100 or 120, or none at all,
    // leaves the MRP as the single price.
    const bool discounted = sale > 0 && sale < mrp();
    grid->addWidget(
        detailLabel(QStringLiteral("MRP Price"), QStringLiteral("detailMrpLabel")), 1, 0);
    auto *mrpValue = detailLabel(detailRupees(mrp()), QStringLiteral("detailMrp"),
        discounted ? "muted" : "text", true, Size::Headline);
    // Starts from the label's own font, so that only the strike-out changes.
    QFont struck = mrpValue->font();
    struck.setStrikeOut(discounted);
    mrpValue->setFont(struck);
    grid->addWidget(mrpValue, 2, 0);
    if (discounted) {
        grid->addWidget(
            detailLabel(QStringLiteral("Sale Price"), QStringLiteral("detailSaleLabel")), 1, 1);
        grid->addWidget(detailLabel(detailRupees(sale), QStringLiteral("detailSale"), "positive",
                            true, Size::Headline),
            2, 1);
        // The saving cannot be zero or negative here, because `discounted` requires the sale price
        // to be lower. The pill spans both columns but is aligned left, so it stays as wide as its
        // text.
        QLabel *saving = detailLabel(
            QStringLiteral("Save ") + detailRupees(mrp() - sale), QStringLiteral("detailSaving"));
        saving->setProperty("look", "pill");
        saving->setProperty("fill", "warning");
        grid->addWidget(saving, 3, 0, 1, 2, Qt::AlignLeft);
    }
    return card;
}

QWidget *ProductDetailView::buildDetailsCard()
{
    QFrame *card = detailCard(QStringLiteral("detailDetailsCard"));
    auto *grid = new QGridLayout(card);
    grid->addWidget(detailLabel(QStringLiteral("ℹ Product Details"),
                        QStringLiteral("detailDetailsTitle"), "text", true),
        0, 0, 1, 2);
    // Each entry holds a caption, the object name of its value label and the value with its
    // fallback already applied. A new detail needs only a new entry, since the loop below assigns
    // the grid rows.
    const struct
    {
        const char *label;
        const char *name;
        QString value;
    } rows[] = {
        {"Category", "detailCategory", text({QStringLiteral("category")}, QStringLiteral("N/A"))},
        {"Unit", "detailUnit", text({QStringLiteral("unit")}, QStringLiteral("N/A"))},
        {"HSN Code", "detailHsn",
            text({QStringLiteral("hsnCode"), QStringLiteral("hsn_code")}, QStringLiteral("N/A"))},
        {"Description", "detailDescription",
            text({QStringLiteral("description")}, QStringLiteral("No description available"))},
        {"Scanned Code", "detailScannedCode", m_scannedCode},
    };
    // Row 0 belongs to the heading, which spans both columns.
    int line = 1;
    for (const auto &row : rows) {
        grid->addWidget(detailLabel(QString::fromUtf8(row.label), QString(), "muted"), line, 0);
        // The counter moves on only with the second cell, so caption and value share one row.
        grid->addWidget(detailLabel(row.value, QString::fromUtf8(row.name), "text"), line++, 1);
    }
    // Captions and values share the spare width 2 to 3, leaving more room for long descriptions.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return card;
}

QWidget *ProductDetailView::buildQrCard()
{
    QFrame *card = detailCard(QStringLiteral("detailQrCard"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(detailLabel(
        QStringLiteral("▦ QR Code Information"), QStringLiteral("detailQrTitle"), "text", true));
    const QString payload = text({QStringLiteral("qr_code")}, QString());
    // An empty payload is not handed to the renderer. It ends in the same empty optional as a
    // payload the renderer gives no image for, so one branch below covers both.
    const auto image
        = payload.isEmpty() ? std::nullopt : QrCodeImage::render(payload.toUtf8(), 150);
    if (!image) {
        QLabel *none
            = detailLabel(QStringLiteral("▦ No QR Code Available"), QStringLiteral("detailNoQr"));
        none->setProperty("look", "noQrNote");
        column->addWidget(none);
        // Leaves before the image is dereferenced; from here on `image` holds a value.
        return card;
    }
    auto *symbol = new GlyphLabel;
    symbol->setObjectName(QStringLiteral("detailQr"));
    symbol->setPixmap(QPixmap::fromImage(*image));
    symbol->setProperty("look", "qrBox");
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    // The payload is also shown as text, so it can be read without scanning the symbol.
    QLabel *shown = detailLabel(payload, QStringLiteral("detailQrText"));
    shown->setProperty("look", "qrText");
    column->addWidget(shown);
    return card;
}

QWidget *ProductDetailView::buildStockCard()
{
    auto *card = new QFrame;
    m_stockCard = card;
    card->setObjectName(QStringLiteral("detailStockCard"));
    card->setProperty("look", "stockCard");
    auto *column = new QVBoxLayout(card);
    // The title and value labels start blank; showStock() is the one place that writes them, both
    // for the waiting state and for the real balance.
    m_stockTitle = detailLabel(QString(), QStringLiteral("detailStockTitle"), "onFill", true);
    m_stockValue
        = detailLabel(QString(), QStringLiteral("detailStock"), "onFill", true, Size::Headline);
    m_reorder = detailLabel(
        QStringLiteral("Reorder Required"), QStringLiteral("detailReorder"), "onFill");
    column->addWidget(m_stockTitle);
    column->addWidget(m_stockValue);
    column->addWidget(m_reorder);
    // Puts the card into its waiting state. The card and its three labels must all be assigned
    // before this call.
    showStock(0.0, false);
    return card;
}

// With 7 and "kg" this gives "7.0 kg"; with an empty unit it gives "7.0" without a trailing blank.
// QString::number ignores the locale, so the decimal sign is always a point.
QString ProductDetailView::stockFigure(double stock, const QString &unit)
{
    const QString figure = QString::number(stock, 'f', 1);
    return unit.isEmpty() ? figure : figure + QLatin1Char(' ') + unit;
}

void ProductDetailView::showStock(double stock, bool known)
{
    // The limit itself is not low: with kLowStockBelow at 10, a balance of 9.5 is low and 10.0 is
    // not. Zero and negative balances are low as well.
    const bool low = stock < kLowStockBelow;
    AppStyleSheet::setState(m_stockCard, "fill", QString::fromLatin1(low ? "negative" : "accent"));
    m_stockTitle->setText(
        low ? QStringLiteral("⚠ Low Stock Alert") : QStringLiteral("📦 Current Stock"));
    // A placeholder bar stands for the figure until the balance is known.
    m_stockValue->setText(known ? stockFigure(stock, text({QStringLiteral("unit")}, QString()))
                                : QStringLiteral("▬▬▬▬"));
    // The 0.0 passed while waiting would count as low, so `known` keeps the reorder notice hidden
    // until a balance has arrived.
    m_reorder->setVisible(known && low);
}

void ProductDetailView::loadStock()
{
    // An empty fallback instead of name(), so that a nameless product is not looked up as "Unknown
    // Product".
    const QString productName = text({QStringLiteral("name")}, QString());
    runAsync(
        this,
        [productName] { return CentralizedStockService::getCurrentStockBalance(productName); },
        [this](const AsyncResult<double> &result) {
            // The labels are written before the signal goes out, so whoever waits for stockShown()
            // finds the final texts.
            showStock(result.valueOr(0.0), true);
            emit stockShown();
        });
}

QWidget *ProductDetailView::buildActions()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    auto *edit = detailButton(
        QStringLiteral("✎ Edit Product"), QStringLiteral("detailEdit"), "detailButton", "accent");
    auto *cart = detailButton(QStringLiteral("🛒 Add to Cart"), QStringLiteral("detailAddToCart"),
        "detailButton", "positive");
    // Copy and share pass no fill, which leaves them outlined beside the two filled buttons above.
    const char *outlined = "detailOutline";
    auto *copy
        = detailButton(QStringLiteral("⧉ Copy Details"), QStringLiteral("detailCopy"), outlined);
    auto *share
        = detailButton(QStringLiteral("⤴ Share Product"), QStringLiteral("detailShare"), outlined);
    grid->addWidget(edit, 0, 0);
    grid->addWidget(cart, 0, 1);
    grid->addWidget(copy, 1, 0);
    grid->addWidget(share, 1, 1);
    connect(edit, &QPushButton::clicked, this, [this] {
        MessageComponent::info(this, QStringLiteral("Edit Product feature coming soon!"));
    });
    // There is no cart to put the product into, so the button says that nothing was added.
    connect(cart, &QPushButton::clicked, this, [this] {
        MessageComponent::info(
            this, name() + QStringLiteral(" was not added: there is no cart; nothing was done."));
    });
    connect(copy, &QPushButton::clicked, this, &ProductDetailView::copyDetails);
    connect(share, &QPushButton::clicked, this, &ProductDetailView::shareProduct);
    return box;
}

QString ProductDetailView::shareText() const
{
    const QString category = text({QStringLiteral("category")}, QStringLiteral("N/A"));
    // The arguments are strings passed to a single arg() call, which replaces all markers in one
    // pass. A product name containing "%2" is therefore kept as written; chained calls would treat
    // it as a marker.
    return QStringLiteral("📦 %1\n💰 Price: ₹%2\n📂 Category: %3\n📊 Stock: %4 units\n🔍 Scanned: %5\n")
        .arg(name(), NumberText::shortForm(mrp()), category, NumberText::shortForm(storedStock()),
            m_scannedCode);
}

QString ProductDetailView::shareSubject() const
{
    return QStringLiteral("Product Details - ") + name();
}

// Carries the same five values as shareText(), in the same order but with plain captions. A value
// added to one text has to be added to the other by hand.
QString ProductDetailView::copyText() const
{
    const QString category = text({QStringLiteral("category")}, QStringLiteral("N/A"));
    return QStringLiteral("Product: %1\nPrice: ₹%2\nCategory: %3\nStock: %4\nScanned Code: %5\n")
        .arg(name(), NumberText::shortForm(mrp()), category, NumberText::shortForm(storedStock()),
            m_scannedCode);
}

// This desktop has no share sheet for text: the text goes to the clipboard for a mail or chat.
void ProductDetailView::shareProduct()
{
    // Replaces whatever the clipboard held. Both the top bar button and the button in the actions
    // grid end up here.
    QGuiApplication::clipboard()->setText(shareText());
    MessageComponent::success(
        this, QStringLiteral("Product details copied to share: paste them into a message"));
}

void ProductDetailView::copyDetails()
{
    QGuiApplication::clipboard()->setText(copyText());
    MessageComponent::info(this, QStringLiteral("⧉ Product details copied to clipboard"));
}

} // namespace torvane
