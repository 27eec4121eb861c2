#include "ui/scanner/product_detail_view.h"

#include "core/number_text.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/qr_code_image.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"

#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString detailRupees(double amount)
{
    return QStringLiteral("₹") + QString::number(amount, 'f', 2);
}

QFrame *detailCard(const QString &name, const QString &style)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { %2 border-radius: 16px; }").arg(name, style));
    return card;
}

QLabel *detailLabel(const QString &text, const QString &name, const QString &style = {})
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

QPushButton *detailButton(const QString &text, const QString &name, const QString &style)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    button->setStyleSheet(style);
    return button;
}

const QString kWhiteCard = QStringLiteral("background: white; border: 1px solid #E5E7EB;");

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
    for (QWidget *card : {buildHeaderCard(), buildPriceCard(), buildDetailsCard(), buildQrCard(),
             buildStockCard(), buildActions()})
        column->addWidget(card);
    column->addStretch(1);
    auto *body = new QWidget;
    setScrolledContent(body, content);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildTopBar());
    page->addWidget(body, 1);
    loadStock();
}

QString ProductDetailView::text(const QStringList &keys, const QString &fallback) const
{
    for (const QString &key : keys)
        if (!m_product.value(key).isNull())
            return m_product.value(key).toString();
    return fallback;
}

double ProductDetailView::number(const QStringList &keys) const
{
    for (const QString &key : keys)
        if (!m_product.value(key).isNull())
            return m_product.value(key).toDouble();
    return 0.0;
}

QString ProductDetailView::name() const
{
    return text({QStringLiteral("name")}, QStringLiteral("Unknown Product"));
}

double ProductDetailView::mrp() const
{
    return number({QStringLiteral("onMrpPrice"), QStringLiteral("price")});
}

double ProductDetailView::storedStock() const
{
    return number({QStringLiteral("openingStockBalance"), QStringLiteral("opening_stock")});
}

QWidget *ProductDetailView::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("detailTopBar"));
    bar->setFixedHeight(72);
    bar->setStyleSheet(QStringLiteral(
        "#detailTopBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2196F3,"
        " stop:1 #7C4DFF); } QLabel, QToolButton { color: white; font-size: 18px;"
        " background: transparent; border: none; }"));
    auto *row = new QHBoxLayout(bar);
    row->addWidget(backButton(this, QStringLiteral("detailBack")));
    auto *title = detailLabel(QStringLiteral("Product Details"), QStringLiteral("detailTitle"),
        QStringLiteral("font-weight: 600;"));
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 1);
    auto *share = new QToolButton(bar);
    share->setObjectName(QStringLiteral("detailShareTop"));
    share->setText(QStringLiteral("⤴"));
    share->setToolTip(QStringLiteral("Share Product"));
    connect(share, &QToolButton::clicked, this, &ProductDetailView::shareProduct);
    row->addWidget(share);
    return bar;
}

QWidget *ProductDetailView::buildHeaderCard()
{
    QFrame *card = detailCard(QStringLiteral("detailHeaderCard"), kWhiteCard);
    auto *column = new QVBoxLayout(card);
    auto *icon = detailLabel(
        QStringLiteral("📦"), QStringLiteral("detailIcon"), QStringLiteral("font-size: 40px;"));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = detailLabel(name(), QStringLiteral("detailName"),
        QStringLiteral("font-size: 24px; font-weight: bold;"));
    title->setAlignment(Qt::AlignCenter);
    auto *chip = detailLabel(QStringLiteral("✔ Product Found"), QStringLiteral("detailFound"),
        QStringLiteral("background: #E8F5E9; color: #2E7D32; border-radius: 12px;"
                       " padding: 4px 12px;"));
    chip->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(chip, 0, Qt::AlignHCenter);
    return card;
}

QWidget *ProductDetailView::buildPriceCard()
{
    QFrame *card = detailCard(QStringLiteral("detailPriceCard"),
        QStringLiteral("background: #E8F5E9; border: 1px solid #A5D6A7;"));
    auto *grid = new QGridLayout(card);
    grid->addWidget(detailLabel(QStringLiteral("₹ Pricing Information"),
                        QStringLiteral("detailPriceTitle"), QStringLiteral("font-weight: 600;")),
        0, 0, 1, 2);
    const double sale = number({QStringLiteral("onSalePrice"), QStringLiteral("sale_price")});
    const bool discounted = sale > 0 && sale < mrp();
    grid->addWidget(
        detailLabel(QStringLiteral("MRP Price"), QStringLiteral("detailMrpLabel")), 1, 0);
    auto *mrpValue = detailLabel(detailRupees(mrp()), QStringLiteral("detailMrp"),
        QStringLiteral("font-size: 20px; font-weight: bold;%1")
            .arg(discounted ? QStringLiteral(" text-decoration: line-through; color: #757575;")
                            : QString()));
    grid->addWidget(mrpValue, 2, 0);
    if (discounted) {
        grid->addWidget(
            detailLabel(QStringLiteral("Sale Price"), QStringLiteral("detailSaleLabel")), 1, 1);
        grid->addWidget(detailLabel(detailRupees(sale), QStringLiteral("detailSale"),
                            QStringLiteral("font-size: 20px; font-weight: bold; color: #2E7D32;")),
            2, 1);
        grid->addWidget(detailLabel(QStringLiteral("Save ") + detailRupees(mrp() - sale),
                            QStringLiteral("detailSaving"),
                            QStringLiteral("background: #FF9800; color: white;"
                                           " border-radius: 10px; padding: 2px 10px;")),
            3, 0, 1, 2, Qt::AlignLeft);
    }
    return card;
}

QWidget *ProductDetailView::buildDetailsCard()
{
    QFrame *card = detailCard(QStringLiteral("detailDetailsCard"), kWhiteCard);
    auto *grid = new QGridLayout(card);
    grid->addWidget(detailLabel(QStringLiteral("ℹ Product Details"),
                        QStringLiteral("detailDetailsTitle"), QStringLiteral("font-weight: 600;")),
        0, 0, 1, 2);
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
    int line = 1;
    for (const auto &row : rows) {
        grid->addWidget(
            detailLabel(QString::fromUtf8(row.label), QString(), QStringLiteral("color: #6B7280;")),
            line, 0);
        grid->addWidget(detailLabel(row.value, QString::fromUtf8(row.name)), line++, 1);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return card;
}

QWidget *ProductDetailView::buildQrCard()
{
    QFrame *card = detailCard(QStringLiteral("detailQrCard"), kWhiteCard);
    auto *column = new QVBoxLayout(card);
    column->addWidget(detailLabel(QStringLiteral("▦ QR Code Information"),
        QStringLiteral("detailQrTitle"), QStringLiteral("font-weight: 600;")));
    const QString payload = text({QStringLiteral("qr_code")}, QString());
    const auto image
        = payload.isEmpty() ? std::nullopt : QrCodeImage::render(payload.toUtf8(), 150);
    if (!image) {
        column->addWidget(
            detailLabel(QStringLiteral("▦ No QR Code Available"), QStringLiteral("detailNoQr"),
                QStringLiteral("background: #FFF3E0; color: #E65100; border-radius: 10px;"
                               " padding: 16px;")));
        return card;
    }
    auto *symbol = new QLabel;
    symbol->setObjectName(QStringLiteral("detailQr"));
    symbol->setPixmap(QPixmap::fromImage(*image));
    symbol->setStyleSheet(QStringLiteral("border: 1px solid #E0E0E0; padding: 8px;"));
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addWidget(detailLabel(payload, QStringLiteral("detailQrText"),
        QStringLiteral("font-family: monospace; font-size: 12pt; background: #F5F5F5;"
                       " padding: 8px;")));
    return card;
}

QWidget *ProductDetailView::buildStockCard()
{
    auto *card = new QFrame;
    m_stockCard = card;
    card->setObjectName(QStringLiteral("detailStockCard"));
    auto *column = new QVBoxLayout(card);
    m_stockTitle = detailLabel(QString(), QStringLiteral("detailStockTitle"),
        QStringLiteral("font-weight: 600; color: white;"));
    m_stockValue = detailLabel(QString(), QStringLiteral("detailStock"),
        QStringLiteral("font-size: 22px; font-weight: bold; color: white;"));
    m_reorder = detailLabel(QStringLiteral("Reorder Required"), QStringLiteral("detailReorder"),
        QStringLiteral("color: white;"));
    column->addWidget(m_stockTitle);
    column->addWidget(m_stockValue);
    column->addWidget(m_reorder);
    showStock(0.0, false);
    return card;
}

QString ProductDetailView::stockFigure(double stock, const QString &unit)
{
    const QString figure = QString::number(stock, 'f', 1);
    return unit.isEmpty() ? figure : figure + QLatin1Char(' ') + unit;
}

void ProductDetailView::showStock(double stock, bool known)
{
    const bool low = stock < kLowStockBelow;
    m_stockCard->setStyleSheet(
        QStringLiteral("#detailStockCard { background: %1;"
                       " border-radius: 16px; }")
            .arg(low ? QStringLiteral("#E53935") : QStringLiteral("#1E88E5")));
    m_stockTitle->setText(
        low ? QStringLiteral("⚠ Low Stock Alert") : QStringLiteral("📦 Current Stock"));
    // A placeholder bar stands for the figure until the balance is known.
    m_stockValue->setText(known ? stockFigure(stock, text({QStringLiteral("unit")}, QString()))
                                : QStringLiteral("▬▬▬▬"));
    m_reorder->setVisible(known && low);
}

void ProductDetailView::loadStock()
{
    const QString productName = text({QStringLiteral("name")}, QString());
    runAsync(
        this,
        [productName] { return CentralizedStockService::getCurrentStockBalance(productName); },
        [this](const AsyncResult<double> &result) {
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
    auto *edit = detailButton(QStringLiteral("✎ Edit Product"), QStringLiteral("detailEdit"),
        QStringLiteral("background: #1E88E5; color: white; border-radius: 10px;"));
    auto *cart = detailButton(QStringLiteral("🛒 Add to Cart"), QStringLiteral("detailAddToCart"),
        QStringLiteral("background: #43A047; color: white; border-radius: 10px;"));
    const QString outlined = QStringLiteral("border: 1px solid #9E9E9E; border-radius: 10px;");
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
    return QStringLiteral("📦 %1\n💰 Price: ₹%2\n📂 Category: %3\n📊 Stock: %4 units\n🔍 Scanned: %5\n")
        .arg(name(), NumberText::shortForm(mrp()), category, NumberText::shortForm(storedStock()),
            m_scannedCode);
}

QString ProductDetailView::shareSubject() const
{
    return QStringLiteral("Product Details - ") + name();
}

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
