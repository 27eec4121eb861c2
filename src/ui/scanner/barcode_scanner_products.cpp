/*
 * Shows the product list of the scanner page, makes QR codes for products that lack one, and opens
 * the details of a code. Generating is a timed chain: generateQrCode marks the product in
 * m_generating, runGenerationStep moves the progress on, storeQrCode builds and saves the payload,
 * and finishGeneration writes it back into the rows in memory and redraws. The chain is tied to a
 * keeper object and not to this widget, so saving goes on when the page is closed meanwhile.
 * Product ids link the steps, and the cards are drawn from m_products and m_generating.
 */
#include "ui/scanner/barcode_scanner_widget.h"

#include "core/clock.h"
#include "core/console.h"
#include "services/scanner/product_lookup.h"
#include "services/stock/product_qr_payload.h"
#include "services/stock/product_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/elided_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/scanner/scanner_widgets.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

qint64 entryId(const Row &entry)
{
    return entry.value(QStringLiteral("id")).toLongLong();
}

// The fallback stands in for a missing or null value only; a stored empty text comes back empty.
QString entryText(const Row &entry, const char *key, const QString &fallback)
{
    const QVariant value = entry.value(QLatin1String(key));
    return value.isNull() ? fallback : value.toString();
}

// One row of the QR details dialog's product information.
QWidget *buildDetailRow(const QString &label, const QString &value, const QString &icon,
    const QString &objectName, const char *valueInk = "text")
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->addWidget(scannerLabel(icon + QLatin1Char(' ') + label, QString(), "muted"), 2);
    auto *shown = scannerLabel(value, objectName, valueInk, true);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setWordWrap(true);
    line->addWidget(shown, 3);
    return row;
}

} // namespace

QWidget *BarcodeScannerWidget::buildProductsView()
{
    QFrame *card = scannerCard(QStringLiteral("scannerProductsView"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("productsHeader"));
    header->setProperty("look", "productsHeader");
    auto *head = new QHBoxLayout(header);
    head->addWidget(scannerLabel(QStringLiteral("📦"), QString()));
    m_productsTitle = scannerLabel(QString(), QStringLiteral("productsTitle"), nullptr, true);
    head->addWidget(m_productsTitle, 1);
    auto *refresh = new QToolButton(header);
    refresh->setObjectName(QStringLiteral("productsRefresh"));
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Refresh Products"));
    refresh->setAccessibleName(refresh->toolTip());
    connect(refresh, &QToolButton::clicked, this, &BarcodeScannerWidget::loadProducts);
    head->addWidget(refresh);
    column->addWidget(header);
    auto *list = new QWidget;
    m_productRows = new QVBoxLayout(list);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, list);
    column->addWidget(scroll, 1);
    auto *view = new QWidget;
    auto *margins = new QVBoxLayout(view);
    margins->setContentsMargins(16, 12, 16, 12);
    margins->addWidget(card);
    // Comes after m_productsTitle and m_productRows are set, since the refresh writes into both.
    refreshProductsView();
    return view;
}

void BarcodeScannerWidget::refreshProductsView()
{
    m_productsTitle->setText(QStringLiteral("Products (%1)").arg(m_products.size()));
    // A card a product: made once the list is first in view or shows a generation, and kept
    // current from then on.
    const bool inView = m_productsView && m_body->currentWidget() == m_productsView;
    // The flag stays true once set. Before that, a call with the list out of view and nothing
    // generating changes the title alone, which spares building cards nobody sees. The null test
    // on m_productsView covers calls made before that member is set.
    if (!m_productCardsMade && !inView && m_generating.isEmpty())
        return;
    m_productCardsMade = true;
    clearLayout(m_productRows);
    if (m_products.isEmpty()) {
        m_productRows->addStretch(1);
        for (const auto &[text, name] :
            {std::pair {"📦", "productsEmptyIcon"}, std::pair {"No products found", "productsEmpty"},
                std::pair {"Press ⟳ to load them again", "productsEmptyHint"}}) {
            auto *label = scannerLabel(QString::fromUtf8(text), QString::fromUtf8(name),
                TypeScale::Size::Subtitle, "muted");
            label->setAlignment(Qt::AlignCenter);
            m_productRows->addWidget(label);
        }
    } else {
        for (const Row &entry : m_products)
            m_productRows->addWidget(buildProductCard(entry));
    }
    // With cards above, this stretch keeps them at the top; in the empty list it balances the
    // stretch put in first, so the three labels sit in the middle.
    m_productRows->addStretch(1);
}

QWidget *BarcodeScannerWidget::buildProductCard(const Row &entry)
{
    QFrame *card = scannerCard(QStringLiteral("productCard"));
    auto *line = new QHBoxLayout(card);
    auto *names = new QVBoxLayout;
    auto *name = new ElidedLabel(entryText(entry, "name", QStringLiteral("Unknown Product")));
    name->setObjectName(QStringLiteral("productName"));
    name->setProperty("bold", true);
    names->addWidget(name);
    QLabel *chip = scannerLabel(entryText(entry, "category", QStringLiteral("N/A"))
            + QStringLiteral(" • ") + entryText(entry, "unit", QString()),
        QStringLiteral("productChip"), TypeScale::Size::Caption, "link");
    chip->setProperty("look", "productChip");
    names->addWidget(chip, 0, Qt::AlignLeft);
    line->addLayout(names, 1);
    auto *right = new QVBoxLayout;
    auto *price = scannerLabel(scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()),
        QStringLiteral("productPrice"), "positive", true);
    price->setAlignment(Qt::AlignRight);
    right->addWidget(price);
    right->addWidget(buildQrStatusWidget(entry), 0, Qt::AlignRight);
    line->addLayout(right);
    return card;
}

// Picks one of three faces for a product, tested in this order: a progress box while its id is in
// m_generating, a thumbnail when it has a payload, else a No QR tag with the Generate button.
// Since the running state comes first, a redrawn card has no button until the run ends, which
// keeps the same product from being started twice from there.
QWidget *BarcodeScannerWidget::buildQrStatusWidget(const Row &entry)
{
    const qint64 id = entryId(entry);
    if (m_generating.contains(id)) {
        auto *box = scannerCard(QStringLiteral("qrGenerating"), "qrGenerating");
        auto *column = new QVBoxLayout(box);
        column->addWidget(
            scannerLabel(QStringLiteral("⏳ Generating..."), QStringLiteral("qrGeneratingText")));
        auto *bar = new QProgressBar(box);
        bar->setObjectName(QStringLiteral("qrGeneratingProgress"));
        bar->setRange(0, 100);
        // Progress is kept as a share from 0 to 1 and the bar counts to 100: 0.25 becomes 25.
        // Rounding matters because 0.29 * 100, for one, lands just under 29 and would be cut to
        // 28.
        bar->setValue(qRound(m_generating.value(id) * 100));
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        column->addWidget(bar);
        return box;
    }
    const QString payload = entry.value(QStringLiteral("qr_code")).toString();
    if (!payload.isEmpty()) {
        auto *thumb = new QToolButton;
        thumb->setObjectName(QStringLiteral("productQrThumb"));
        // render may give no picture; the button then has no icon but still carries the payload as
        // its tooltip and opens the details.
        if (const auto image = QrCodeImage::render(payload.toUtf8(), 40))
            thumb->setIcon(QPixmap::fromImage(*image));
        thumb->setIconSize(QSize(40, 40));
        thumb->setToolTip(payload);
        connect(thumb, &QToolButton::clicked, this, [this, entry] { showQrCode(entry); });
        return thumb;
    }
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *none = scannerLabel(QStringLiteral("No QR"), QStringLiteral("productNoQr"), "warning");
    none->setProperty("look", "noQrTag");
    row->addWidget(none);
    auto *generate = scannerButton(
        QStringLiteral("+ Generate"), QStringLiteral("productGenerate"), "smallButton", "accent");
    generate->setMinimumHeight(28);
    connect(generate, &QPushButton::clicked, this, [this, entry] { generateQrCode(entry); });
    row->addWidget(generate);
    return box;
}

void BarcodeScannerWidget::generateQrCode(const Row &entry)
{
    const QString name = entry.value(QStringLiteral("name")).toString();
    Console::progress(QStringLiteral("Starting QR generation for: ") + name);
    Console::print(QStringLiteral("📊 Product data: ")
        + QString::fromUtf8(QJsonDocument::fromVariant(entry).toJson(QJsonDocument::Compact)));
    // The name is read without a fallback, so a missing one is empty too and stops the run before
    // anything is marked in m_generating.
    if (name.isEmpty()) {
        Console::failure(QStringLiteral("Product name is empty, cannot generate QR"));
        MessageComponent::error(this, QStringLiteral("Product name is required for QR generation"));
        return;
    }
    // Marked before the refresh, so the card is redrawn with its progress box at 0. A non-empty
    // m_generating also makes refreshProductsView build the cards when the list is out of view.
    m_generating.insert(entryId(entry), 0.0);
    refreshProductsView();
    Console::done(QStringLiteral("Animation started"));
    Navigator *navigator = Navigator::of(this);
    // The keeper is meant to outlast the page: the navigator when there is one, else the
    // application object.
    QObject *keeper = navigator ? static_cast<QObject *>(navigator) : QCoreApplication::instance();
    runGenerationStep(this, clock(), keeper, entry, 1);
}

// Waits for one step and then books the next, so the steps follow one another. It works without
// this, by way of self, which turns null when the widget is destroyed; from then on the steps run
// with no progress drawn. The Clock pointer is passed along because clock() cannot be asked once
// the widget is gone. If the keeper is gone, the chain ends and nothing is stored.
void BarcodeScannerWidget::runGenerationStep(QPointer<BarcodeScannerWidget> self, Clock *clock,
    QPointer<QObject> keeper, const Row &entry, int step)
{
    if (!keeper)
        return;
    clock->after(kGenerationStepMs, keeper, [self, clock, keeper, entry, step] {
        if (self)
            self->showGenerationProgress(entryId(entry), step);
        // With four steps, say, steps 1 to 3 each book a further one and step 4 goes on to
        // storeQrCode.
        if (step < kGenerationSteps)
            runGenerationStep(self, clock, keeper, entry, step + 1);
        else
            storeQrCode(self, clock, keeper, entry);
    });
}

void BarcodeScannerWidget::showGenerationProgress(qint64 id, int step)
{
    // insert replaces the earlier share for this id. The cast keeps the division out of integers,
    // where every step but the last would give 0.
    m_generating.insert(id, double(step) / kGenerationSteps);
    refreshProductsView();
    Console::print(QStringLiteral("📈 Progress: %1%").arg(step * 100 / kGenerationSteps));
}

// The payload goes into the product's own row (by id, of the signed-in user), so another
// product of the same name keeps its own code.
void BarcodeScannerWidget::storeQrCode(
    QPointer<BarcodeScannerWidget> self, Clock *clock, QPointer<QObject> keeper, const Row &entry)
{
    const qint64 id = entryId(entry);
    const QString name = entry.value(QStringLiteral("name")).toString();
    // Name and price come from the row as it was when Generate was pressed, the time from the
    // clock now that the steps are over.
    const QString payload = ProductQrPayload {name, QString(),
        entry.value(QStringLiteral("onMrpPrice")).toDouble(), clock->now().toMSecsSinceEpoch()}
                                .toText(ProductQrPayload::Form::Scanner);
    Console::print(QStringLiteral("🔗 Generated QR data: ") + payload);
    if (!keeper)
        return;
    runAsync(
        keeper,
        [id, payload] {
            // A false answer is turned into an exception, so that it reaches the callback below as
            // a failed result with this text.
            if (!ProductService::setQrCode(id, payload))
                throw std::runtime_error("the product is not among your stored products");
        },
        [self, id, name, payload](const AsyncResult<void> &result) {
            // The outcome is logged whether or not the page is still open; self is tested before
            // the widget is touched. An empty error text tells finishGeneration of success.
            if (result.ok())
                Console::done(QStringLiteral("QR code saved to Supabase successfully"));
            else
                Console::failure(QStringLiteral("Error generating QR: ") + result.error());
            if (self)
                self->finishGeneration(id, name, payload, result.ok() ? QString() : result.error());
        });
}

void BarcodeScannerWidget::finishGeneration(
    qint64 id, const QString &name, const QString &payload, const QString &error)
{
    // Taken out before the refresh below: with the id still in there, the card would go on showing
    // its progress box and not the new code.
    m_generating.remove(id);
    if (error.isEmpty()) {
        for (qsizetype i = 0; i < m_products.size(); ++i)
            if (entryId(m_products.at(i)) == id) {
                // m_productCodes.payloads runs parallel to m_products, entry i of one belonging to
                // row i of the other, so both are written together. Rows are matched by id and not
                // by an earlier position, because the list may have been loaded again during the
                // run.
                m_products[i].insert(QStringLiteral("qr_code"), payload);
                m_productCodes.payloads[i] = payload;
            }
        // m_selected is a copy and not a reference into m_products, so it needs the payload too,
        // or the sharing view would go on showing the product without its code.
        if (m_selected && entryId(*m_selected) == id)
            m_selected->insert(QStringLiteral("qr_code"), payload);
        Console::print(QStringLiteral("🎉 QR generation completed for: ") + name);
        showQrGeneratedSuccess(name);
    } else {
        MessageComponent::error(this, QStringLiteral("Error generating QR: ") + error);
    }
    refreshProductsView();
    refreshSharingView();
    emit generationFinished(id, error.isEmpty());
}

void BarcodeScannerWidget::showQrGeneratedSuccess(const QString &name)
{
    MessageComponent::success(this, QStringLiteral("QR Code generated for ") + name, 2000);
}

void BarcodeScannerWidget::showQrCode(const Row &entry)
{
    const QString name = entryText(entry, "name", QString());
    const QString payload = entry.value(QStringLiteral("qr_code")).toString();
    // Worked out once, so the header, the chip and the QR Number row show the same number.
    const QString number = ProductLookup::qrNumber(payload, clock()->now().toMSecsSinceEpoch());
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("qrDetailsDialog"));
    content->setProperty("look", "scannerSheet");
    // On a navigator of 1000 by 800 the dialog gets 950 by 680. Multiplying comes first, as 95 /
    // 100 alone is 0 in integers. Without a navigator no size is fixed here.
    if (const Navigator *navigator = Navigator::of(this))
        content->setFixedSize(navigator->width() * 95 / 100, navigator->height() * 85 / 100);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("qrDetailsHeader"));
    header->setProperty("look", "qrDetailsHeader");
    auto *head = new QGridLayout(header);
    head->addWidget(scannerLabel(QStringLiteral("▦ QR Code Details"),
                        QStringLiteral("qrDetailsTitle"), TypeScale::Size::Headline, nullptr, true),
        0, 0);
    head->addWidget(scannerLabel(number, QStringLiteral("qrDetailsNumber")), 1, 0);
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("qrDetailsClose"));
    close->setText(QStringLiteral("✕"));
    close->setAccessibleName(QStringLiteral("Close"));
    // The sheet is looked up at the click and not now, since the content is put into one only at
    // the end of showQrCode.
    connect(close, &QToolButton::clicked, close, [close] {
        if (BottomSheet *sheet = BottomSheet::of(close))
            sheet->finish(QVariant());
    });
    head->addWidget(close, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
    column->addWidget(header);

    auto *body = new QWidget;
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(20, 12, 20, 12);
    inner->addWidget(
        scannerQrLabel(payload, 280, QStringLiteral("qrDetailsCode"), QrCodeImage::Level::M), 0,
        Qt::AlignHCenter);
    QLabel *chip = scannerLabel(number, QStringLiteral("qrDetailsChip"));
    chip->setProperty("look", "qrNumberChip");
    inner->addWidget(chip, 0, Qt::AlignHCenter);
    QFrame *info = scannerCard(QStringLiteral("qrDetailsInfo"));
    auto *rows = new QVBoxLayout(info);
    rows->addWidget(scannerLabel(QStringLiteral("📦 Product Information"), QString(), "text", true));
    rows->addWidget(buildDetailRow(QStringLiteral("Product Name"), name, QStringLiteral("🏷"),
        QStringLiteral("qrDetailsName")));
    rows->addWidget(buildDetailRow(QStringLiteral("Price"),
        scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()), QStringLiteral("₹"),
        QStringLiteral("qrDetailsPrice"), "positive"));
    rows->addWidget(buildDetailRow(QStringLiteral("Category"),
        entryText(entry, "category", QStringLiteral("N/A")), QStringLiteral("📂"),
        QStringLiteral("qrDetailsCategory")));
    rows->addWidget(
        buildDetailRow(QStringLiteral("Unit"), entryText(entry, "unit", QStringLiteral("N/A")),
            QStringLiteral("⚖"), QStringLiteral("qrDetailsUnit")));
    rows->addWidget(buildDetailRow(QStringLiteral("QR Number"), number, QStringLiteral("#"),
        QStringLiteral("qrDetailsNumberRow"), "link"));
    inner->addWidget(info);
    QFrame *data = scannerCard(QStringLiteral("qrDetailsData"));
    auto *dataColumn = new QVBoxLayout(data);
    dataColumn->addWidget(scannerLabel(QStringLiteral("QR Code Data"), QString(), "text", true));
    auto *text = scannerLabel(payload, QStringLiteral("qrDetailsPayload"), "text");
    text->setProperty("look", "monoText");
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dataColumn->addWidget(text);
    inner->addWidget(data);
    inner->addStretch(1);
    // Only body scrolls; the header above and the buttons below sit in column and stay in place.
    auto *scroll = new QWidget;
    setScrolledContent(scroll, body);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 0);
    auto *copy = scannerButton(
        QStringLiteral("⧉ Copy Data"), QStringLiteral("qrDetailsCopy"), "heroOutline");
    connect(copy, &QPushButton::clicked, this, [this, payload] {
        QGuiApplication::clipboard()->setText(payload);
        MessageComponent::success(this, QStringLiteral("⧉ QR data copied to clipboard"));
    });
    auto *share = scannerButton(
        QStringLiteral("⤴ Share QR"), QStringLiteral("qrDetailsShare"), "heroButton");
    connect(share, &QPushButton::clicked, this, [this, payload, name] {
        try {
            // shareQrImage throws when the picture cannot be written, so the call needs this try.
            // The empty function asks for no success message.
            shareQrImage(payload, name, {});
        } catch (const std::exception &error) {
            MessageComponent::error(
                this, QStringLiteral("Share failed: ") + QString::fromUtf8(error.what()));
        }
    });
    buttons->addWidget(copy, 1);
    buttons->addWidget(share, 1);
    column->addLayout(buttons);
    BottomSheet::open(this, content,
        {.dismissible = true, .placement = BottomSheet::Placement::Center, .cornerRadius = 25});
}

} // namespace torvane
