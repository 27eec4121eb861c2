#include "ui/masters/product_detail_sheets.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "services/stock/product_draft.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/qr_code_image.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/product_figures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString rupees(const Row &product, const char *key)
{
    return NumberText::indianRupeesTwoDecimals(RowValues::number(product, key));
}

QString quantity(const Row &product, const char *key)
{
    return QString::number(product.value(QLatin1String(key)).toDouble(), 'f', 1) + u' '
        + product.value(QStringLiteral("unit")).toString();
}

QWidget *sheetBody(const QString &title, const QString &closeName, QVBoxLayout *&column)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productDetailSheet"));
    column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    column->addLayout(makeSheetHeader(content, title, closeName));
    return content;
}

// One figure: the label above, the value below; the value label is named for readers.
void addFigure(QVBoxLayout *column, const QString &label, const QString &value, const char *accent)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto *badge = new GlyphLabel;
    badge->setFixedSize(10, 36);
    badge->setProperty("look", "figureMark");
    badge->setProperty("fill", accent);
    line->addWidget(badge);
    auto *texts = new QVBoxLayout;
    auto *caption = new GlyphLabel(label);
    caption->setProperty("look", "muted");
    auto *shown = new GlyphLabel(value);
    shown->setObjectName(QStringLiteral("figure:") + label);
    shown->setProperty("bold", true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(caption);
    texts->addWidget(shown);
    line->addLayout(texts, 1);
    column->addWidget(box);
}

QString plain(const Row &product, const char *key)
{
    return RowValues::text(product, key);
}

struct FigureLine
{
    const char *label;
    const char *key;
    QString (*text)(const Row &product, const char *key);
};

BottomSheet *open(QWidget *context, QWidget *content)
{
    return BottomSheet::open(context, content, {.background = AppTheme::Role::Card});
}

// A sheet of figures read from the product, with `after` (when given) below them.
BottomSheet *openFigures(QWidget *context, const QString &title, const QString &closeName,
    const Row &product, std::initializer_list<FigureLine> figures, const char *accent,
    QWidget *after = nullptr)
{
    QVBoxLayout *column = nullptr;
    QWidget *content = sheetBody(title, closeName, column);
    for (const FigureLine &figure : figures)
        addFigure(
            column, QString::fromUtf8(figure.label), figure.text(product, figure.key), accent);
    if (after)
        column->addWidget(after);
    return open(context, content);
}

} // namespace

BottomSheet *ProductDetailSheets::showStock(QWidget *context, const Row &product)
{
    return openFigures(context, QStringLiteral("Stock Details"), QStringLiteral("closeStockSheet"),
        product,
        {{"Opening Stock", "openingStockBalance", quantity},
            {"Opening Stock Value", "openingStockValue", rupees},
            {"Current Stock", "currentStockBalance", quantity},
            {"Current Stock Value", "currentStockValue", rupees}},
        "warning");
}

BottomSheet *ProductDetailSheets::showPricing(QWidget *context, const Row &product)
{
    const char *accent = "positive";
    const double sale = product.value(QStringLiteral("onSalePrice")).toDouble();
    const double cost = product.value(QStringLiteral("costPerItem")).toDouble();
    auto *panel = new QWidget;
    auto *pair = new QHBoxLayout(panel);
    pair->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    pair->addLayout(left);
    pair->addLayout(right);
    addFigure(left, QStringLiteral("Profit"), ProductFigures::profitText(sale, cost), accent);
    addFigure(right, QStringLiteral("Margin"), ProductFigures::marginText(sale, cost), "link");
    return openFigures(context, QStringLiteral("Pricing Configuration"),
        QStringLiteral("closePricingSheet"), product,
        {{"MRP Price", "onMrpPrice", rupees}, {"Sale Price", "onSalePrice", rupees},
            {"Cost per Item", "costPerItem", rupees}},
        accent, panel);
}

BottomSheet *ProductDetailSheets::showAdditionalDetails(QWidget *context, const Row &product)
{
    return openFigures(context, QStringLiteral("Additional Details"),
        QStringLiteral("closeDetailsSheet"), product,
        {{"Material Center", "materialCenter", plain}, {"Category", "category", plain},
            {"Unit", "unit", plain}, {"Description", "description", plain},
            {"HSN Code", "hsnCode", plain}},
        "brand");
}

BottomSheet *ProductDetailSheets::showBarcode(
    QWidget *context, const Row &product, std::function<void()> generate)
{
    const char *accent = "link";
    QVBoxLayout *column = nullptr;
    QWidget *content
        = sheetBody(QStringLiteral("Product BarCode"), QStringLiteral("closeBarcodeSheet"), column);
    const QString name = product.value(QStringLiteral("name")).toString();
    const QString payload = product.value(QStringLiteral("qrCode")).toString();
    if (payload.isEmpty()) {
        auto *icon = new GlyphLabel(QStringLiteral("▦"));
        icon->setAlignment(Qt::AlignCenter);
        TextLook::set(icon, TypeScale::Size::Glyph, "muted");
        auto *missing = new GlyphLabel(QStringLiteral("QR Code Not Generated"));
        missing->setObjectName(QStringLiteral("qrMissing"));
        missing->setAlignment(Qt::AlignCenter);
        TextLook::set(missing, TypeScale::Size::Subtitle, "text", true);
        auto *title = new GlyphLabel(name);
        title->setAlignment(Qt::AlignCenter);
        auto *button = new QPushButton(QStringLiteral("Generate QR Code"));
        button->setObjectName(QStringLiteral("generateQrButton"));
        QObject::connect(button, &QPushButton::clicked, button, [button, generate] {
            if (BottomSheet *sheet = BottomSheet::of(button))
                sheet->finish(QVariant());
            if (generate)
                generate();
        });
        for (QWidget *w : {static_cast<QWidget *>(icon), static_cast<QWidget *>(missing),
                 static_cast<QWidget *>(title), static_cast<QWidget *>(button)})
            column->addWidget(w);
        return open(context, content);
    }
    auto *code = new GlyphLabel;
    code->setObjectName(QStringLiteral("qrImage"));
    code->setAlignment(Qt::AlignCenter);
    if (const auto image = QrCodeImage::render(payload.toUtf8(), 200))
        code->setPixmap(QPixmap::fromImage(*image));
    column->addWidget(code);
    auto *title = new GlyphLabel(name);
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("bold", true);
    column->addWidget(title);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    const QString hsn = product.value(QStringLiteral("hsnCode")).toString();
    if (!hsn.isEmpty())
        addFigure(column, QStringLiteral("HSN Code"), hsn, accent);
    addFigure(column, QStringLiteral("QR Code"), payload, accent);
    addFigure(column, QStringLiteral("Category"),
        product.value(QStringLiteral("category")).toString(), accent);
    addFigure(column, QStringLiteral("Price"),
        NumberText::indianRupeesTwoDecimals(RowValues::number(product, "onSalePrice")), accent);
    return open(context, content);
}

} // namespace torvane
