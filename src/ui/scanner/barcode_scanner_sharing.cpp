/*
 * Builds the sharing page of the scanner, where a product is chosen, previewed on two pages and
 * sent out as a shared picture or a printed label. The page hangs on m_selected, the chosen row,
 * and m_templatePage, the preview page on show: a change sets one of them and calls
 * refreshSharingView, which clears the column and builds it anew. The action buttons lead through
 * handleAction to shareLabel or printLabel, which read the selection at the click. shareQrImage
 * writes the picture and opens the share sheet, and passes write errors on to its caller.
 */
#include "ui/scanner/barcode_scanner_widget.h"

#include "core/console.h"
#include "ui/documents/share_targets_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/elided_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/scanner/qr_label.h"
#include "ui/scanner/scanner_widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace torvane {

namespace {

QString sharedText(const Row &entry, const char *key, const QString &fallback)
{
    const QVariant value = entry.value(QLatin1String(key));
    return value.isNull() ? fallback : value.toString();
}

// The balance is rounded to a whole number: 12.6 with the unit kg reads "13 kg". A row with
// neither value gives a 0 followed by unitFallback.
QString stockText(const Row &entry, const QString &unitFallback)
{
    return QString::number(entry.value(QStringLiteral("openingStockBalance")).toDouble(), 'f', 0)
        + QLatin1Char(' ') + sharedText(entry, "unit", unitFallback);
}

QWidget *buildProductDetailRow(const QString &label, const QString &value, const QString &name)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    auto *key = scannerLabel(label + QLatin1Char(':'), QString(), "muted", true);
    key->setFixedWidth(120);
    line->addWidget(key);
    auto *shown = scannerLabel(value, name, "text");
    shown->setWordWrap(true);
    line->addWidget(shown, 1);
    return row;
}

} // namespace

QWidget *BarcodeScannerWidget::buildSharingView()
{
    QFrame *card = scannerCard(QStringLiteral("scannerSharingView"));
    m_sharingColumn = new QVBoxLayout(card);
    auto *view = new QWidget;
    auto *margins = new QVBoxLayout(view);
    margins->setContentsMargins(16, 12, 16, 12);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, card);
    margins->addWidget(scroll);
    // m_sharingColumn must be set by now, as the refresh fills it.
    refreshSharingView();
    return view;
}

void BarcodeScannerWidget::refreshSharingView()
{
    // Everything goes, the picker included, and is built again; state that should outlast a
    // refresh has to live in a member.
    clearLayout(m_sharingColumn);
    m_sharingColumn->addWidget(scannerLabel(QStringLiteral("⤴ Product Sharing"),
        QStringLiteral("sharingTitle"), TypeScale::Size::Title, "brand", true));
    const QString chosen = m_selected ? sharedText(*m_selected, "name", QString()) : QString();
    auto *picker = scannerButton(QStringLiteral("📦 ")
            + (chosen.isEmpty() ? QStringLiteral("Select Product") : chosen)
            + QStringLiteral("   ▾"),
        QStringLiteral("sharingPicker"), "fieldFace");
    // Set from the same test as the text, so the style can tell the prompt from a chosen name. A
    // selected product with an empty name counts as blank here but still gets its preview below.
    picker->setProperty("blank", chosen.isEmpty());
    connect(picker, &QPushButton::clicked, this, &BarcodeScannerWidget::showProductSelectionSheet);
    m_sharingColumn->addWidget(picker);
    if (m_selected) {
        m_sharingColumn->addWidget(buildProductPreview(*m_selected));
        m_sharingColumn->addWidget(buildActionButtons());
    }
    m_sharingColumn->addStretch(1);
}

void BarcodeScannerWidget::selectProduct(const Row &entry)
{
    // Keeps a copy of the row, so a later change to m_products does not reach it by itself;
    // finishGeneration writes a new payload into both.
    m_selected = entry;
    refreshSharingView();
}

void BarcodeScannerWidget::showProductSelectionSheet()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productSelectionSheet"));
    if (const Navigator *navigator = Navigator::of(this))
        content->setMinimumHeight(navigator->height() * 7 / 10);
    QVBoxLayout *column
        = scannerSheetColumn(content, QStringLiteral("📦 Select Product"), "productSelectionClose");
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const Row &entry : m_products) {
        // Both texts go in with a single arg() call, so a product name that holds %2 is not filled
        // in with the category.
        auto *row = scannerButton(
            QStringLiteral("%1\n%2").arg(sharedText(entry, "name", QStringLiteral("Unknown")),
                sharedText(entry, "category", QStringLiteral("N/A"))),
            QStringLiteral("productChoice"), "productChoice");
        auto *line = new QHBoxLayout(row);
        line->addStretch(1);
        line->addWidget(
            scannerLabel(scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()),
                QStringLiteral("productChoicePrice"), "positive", true));
        // The row is captured by value, so the choice stays good when m_products is loaded again
        // while the sheet is open.
        connect(row, &QPushButton::clicked, this, [this, row, entry] {
            selectProduct(entry);
            if (BottomSheet *sheet = BottomSheet::of(row))
                sheet->finish(QVariant());
        });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, list);
    column->addWidget(scroll, 1);
    BottomSheet::open(this, content);
}

QWidget *BarcodeScannerWidget::buildProductPreview(const Row &entry)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *pager = new QStackedWidget;
    pager->setObjectName(QStringLiteral("sharingPreview"));
    // Both pages get the same fixed height, so turning the page does not move the dots and buttons
    // below.
    pager->setFixedHeight(400);
    pager->setProperty("look", "sharingPreview");
    pager->addWidget(buildProductDetailsTemplate(entry));
    auto *labelPage = new QWidget;
    auto *centred = new QVBoxLayout(labelPage);
    centred->addWidget(buildQrLabelTemplate(entry), 0, Qt::AlignCenter);
    pager->addWidget(labelPage);
    // The pager is new at each refresh and would start at page 0; the member brings back the page
    // last chosen. The details are index 0 and the label is 1, and the dots below count the same
    // way.
    pager->setCurrentIndex(m_templatePage);
    column->addWidget(pager);
    // The dots turn the page: the one of the page on show is blue.
    auto *dots = new QHBoxLayout;
    dots->addStretch(1);
    for (int page = 0; page < 2; ++page) {
        auto *dot = new QToolButton;
        dot->setObjectName(QStringLiteral("previewDot%1").arg(page));
        dot->setFixedSize(8, 8);
        dot->setAccessibleName(QStringLiteral("Page %1").arg(page + 1));
        dot->setProperty("look", "pageDot");
        dot->setProperty("chosen", page == m_templatePage);
        connect(dot, &QToolButton::clicked, this, [this, page] {
            m_templatePage = page;
            refreshSharingView();
        });
        dots->addWidget(dot);
    }
    dots->addStretch(1);
    column->addLayout(dots);
    return box;
}

QWidget *BarcodeScannerWidget::buildProductDetailsTemplate(const Row &entry)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("sharingDetailsPage"));
    auto *column = new QVBoxLayout(page);
    const struct
    {
        const char *label;
        QString value;
        const char *name;
    } rows[] = {
        {"Product Name", sharedText(entry, "name", QStringLiteral("N/A")), "templateName"},
        {"Category", sharedText(entry, "category", QStringLiteral("N/A")), "templateCategory"},
        {"Unit", sharedText(entry, "unit", QStringLiteral("N/A")), "templateUnit"},
        {"MRP Price", scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()),
            "templateMrp"},
        {"Sale Price", scannerRupees(entry.value(QStringLiteral("onSalePrice")).toDouble()),
            "templateSale"},
        {"Stock", stockText(entry, QString()), "templateStock"},
        {"HSN Code", sharedText(entry, "hsnCode", QStringLiteral("N/A")), "templateHsn"},
    };
    for (const auto &row : rows)
        column->addWidget(buildProductDetailRow(
            QString::fromUtf8(row.label), row.value, QString::fromUtf8(row.name)));
    // Description and code are optional: unlike the fixed rows above, which keep their place when
    // a value is missing, they are left out when empty.
    const QString description = sharedText(entry, "description", QString());
    if (!description.isEmpty())
        column->addWidget(buildProductDetailRow(
            QStringLiteral("Description"), description, QStringLiteral("templateDescription")));
    const QString payload = entry.value(QStringLiteral("qr_code")).toString();
    if (!payload.isEmpty()) {
        QLabel *code = scannerQrLabel(payload, 80, QStringLiteral("templateQr"));
        code->setProperty("look", "qrFrame");
        column->addWidget(code, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return page;
}

QWidget *BarcodeScannerWidget::buildQrLabelTemplate(const Row &entry)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("sharingQrLabel"));
    card->setFixedSize(350, 200);
    card->setProperty("look", "paperLabel");
    auto *line = new QHBoxLayout(card);
    QLabel *code = scannerQrLabel(
        sharedText(entry, "qr_code", QStringLiteral("N/A")), 110, QStringLiteral("labelQr"));
    auto *frame = new QFrame;
    // Margins of 4 on each side leave 112 of the 120, enough for the code of 110.
    frame->setFixedSize(120, 120);
    frame->setProperty("look", "qrFrame");
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(code);
    line->addWidget(frame);
    auto *column = new QVBoxLayout;
    auto *name = scannerLabel(sharedText(entry, "name", QStringLiteral("Unknown Product")),
        QStringLiteral("labelName"), TypeScale::Size::Subtitle, nullptr, true);
    name->setWordWrap(true);
    // A wrapped name may take 44 pixels at most, which leaves the rest of the 200 high card to the
    // price, category, HSN and stock.
    name->setMaximumHeight(44);
    column->addWidget(name);
    QLabel *price = scannerLabel(
        scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()), "labelPrice");
    price->setProperty("look", "labelPrice");
    column->addWidget(price, 0, Qt::AlignLeft);
    column->addWidget(scannerLabel(
        QStringLiteral("Category: ") + sharedText(entry, "category", QStringLiteral("N/A")),
        QStringLiteral("labelCategory")));
    column->addWidget(
        scannerLabel(QStringLiteral("HSN: ") + sharedText(entry, "hsnCode", QStringLiteral("N/A")),
            QStringLiteral("labelHsn")));
    column->addWidget(
        scannerLabel(QStringLiteral("Stock: ") + stockText(entry, QStringLiteral("N/A")),
            QStringLiteral("labelStock")));
    line->addLayout(column, 1);
    return card;
}

QWidget *BarcodeScannerWidget::buildActionButtons()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const struct
    {
        const char *label;
        const char *icon;
        const char *fill;
    } actions[]
        = {{"Download", "⬇", "positive"}, {"Print", "🖨", "accent"}, {"Share", "⤴", "brand"}};
    for (const auto &action : actions) {
        // The label does three jobs: it is the button's text, it ends the object name, as in
        // sharingDownload, and it is the word handleAction compares. Changing it in the table
        // needs the same change there.
        const QString label = QString::fromUtf8(action.label);
        auto *button = scannerButton(QString::fromUtf8(action.icon) + QLatin1Char(' ') + label,
            QStringLiteral("sharing") + label, "scannerButton", action.fill);
        connect(button, &QPushButton::clicked, this, [this, label] { handleAction(label); });
        row->addWidget(button, 1);
    }
    return box;
}

// Share and Download take the same way through shareLabel and differ in the wording of the
// messages alone. A word that matches none of the three does nothing.
void BarcodeScannerWidget::handleAction(const QString &action)
{
    if (action == QStringLiteral("Share"))
        shareLabel(
            QStringLiteral("QR Label shared successfully!"), QStringLiteral("Error sharing: "));
    else if (action == QStringLiteral("Download"))
        shareLabel(QStringLiteral("QR Label downloaded successfully!"),
            QStringLiteral("Error downloading: "));
    else if (action == QStringLiteral("Print"))
        printLabel();
}

void BarcodeScannerWidget::shareLabel(const QString &done, const QString &failed)
{
    if (!m_selected)
        return;
    const Row entry = *m_selected;
    try {
        // The callback runs later, when the share sheet is finished, so it holds a guarded pointer
        // and its own copy of the text, not references into this call.
        shareQrImage(sharedText(entry, "qr_code", QStringLiteral("N/A")),
            sharedText(entry, "name", QStringLiteral("Unknown Product")),
            [self = QPointer<BarcodeScannerWidget>(this), done] {
                if (self)
                    MessageComponent::success(self, done);
            });
    } catch (const std::exception &error) {
        MessageComponent::error(this, failed + QString::fromUtf8(error.what()));
    }
}

// Callers must be ready for an exception: a failed write is logged here and thrown on, so that
// each caller can show it in its own words, as showQrCode and shareLabel do. onShared may be
// empty, as showQrCode passes it, and then nothing is connected.
void BarcodeScannerWidget::shareQrImage(
    const QString &payload, const QString &name, std::function<void()> onShared)
{
    QString path;
    try {
        path = QrLabel::writePicture(payload, name);
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("QR share error: ") + QString::fromUtf8(error.what()));
        throw;
    }
    emit labelWritten(path);
    BottomSheet *sheet = ShareTargetsSheet::show(this, path);
    // Success is told only once the user took one of the ways to share the file.
    if (sheet && onShared)
        connect(sheet, &BottomSheet::finished, this, [onShared](const QVariant &answer) {
            // Closing a sheet with finish(QVariant()) gives an invalid answer, and so no success
            // message.
            if (answer.isValid())
                onShared();
        });
}

void BarcodeScannerWidget::printLabel()
{
    if (!m_selected)
        return;
    // The print dialog runs its own event loop; the copy makes sure the label printed is the one
    // chosen when Print was pressed.
    const Row entry = *m_selected;
    try {
        QPrinter printer(QPrinter::HighResolution);
        QrLabel::preparePrinter(printer);
        // m_chooser, when set, takes the place of the dialog and answers true to print. Otherwise
        // the lambda is run on the spot, and the dialog is destroyed before painting starts.
        const bool chosen = m_chooser ? m_chooser(printer) : [&] {
            QPrintDialog dialog(&printer, this);
            return dialog.exec() == QDialog::Accepted;
        }();
        if (chosen) {
            // Set up a second time because the dialog works on this same printer and may have
            // changed its settings; the first call comes before the dialog opens.
            QrLabel::preparePrinter(printer);
            QrLabel::paintPage(printer, sharedText(entry, "qr_code", QStringLiteral("N/A")),
                sharedText(entry, "name", QStringLiteral("Unknown Product")),
                entry.value(QStringLiteral("onMrpPrice")).toDouble());
        }
        // Reached after printing and after a cancel, which is no error; an exception from the
        // painting skips it and ends in the message below.
        MessageComponent::info(this,
            chosen ? QStringLiteral("QR label sent to the printer")
                   : QStringLiteral("Printing cancelled; nothing was printed"));
    } catch (const std::exception &error) {
        MessageComponent::error(
            this, QStringLiteral("Error printing: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace torvane
