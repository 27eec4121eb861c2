/*
 * Shows the e-way bill or e-invoice values of one voucher, one section at a time. The two switches
 * go through showSection(), which sets m_einvoice and has rebuild() replace the whole section with
 * one read afresh from m_voucher. Values are looked up under alternative keys, and a missing one
 * becomes a dash. The QR text of the e-invoice takes a longer path: it is decoded or drawn as a
 * QImage through runAsync(), and the callback then swaps the progress glyph for the outcome. A
 * decoded picture can be clicked to open it in a second sheet.
 */
#include "ui/pickers/eway_einvoice_details_bottom_sheet.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/qr_code_image.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Ties a label to the key or keys its value may be stored under. keys() puts `key` first, and that
// order matters because valueOf() stops at the first key that has a value.
struct DetailRow
{
    const char *label;
    const char *key;
    const char *otherKey; // null when the row has one key

    QStringList keys() const
    {
        QStringList out {QString::fromLatin1(key)};
        if (otherKey)
            out << QString::fromLatin1(otherKey);
        return out;
    }
};

// The table order is the order on screen. A voucher that has just "vehicle_no" misses on
// "vehicleNo" and is then found under the second key.
const DetailRow kEwayRows[] = {
    {"E-way Bill No.", "ewayBillNo", "eway_bill_no"},
    {"E-way Bill Date", "ewayBillDate", "eway_bill_date"},
    {"E-way Bill Expiry", "ewayBillExpiry", "eway_bill_expiry"},
    {"Transporter Name", "transporterName", "transporter_name"},
    {"Vehicle No.", "vehicleNo", "vehicle_no"},
    {"LR No.", "lrNo", "lr_no"},
    {"Distance (KM)", "distance", nullptr},
};

// The QR code is not listed here because it needs a picture cell; rebuild() adds it after these
// rows.
const DetailRow kEinvoiceRows[] = {
    {"E-invoice No.", "einvoiceNo", "einvoice_no"},
    {"E-invoice Date", "einvoiceDate", "einvoice_date"},
    {"IRN", "einvoiceIRN", "einvoice_irn"},
};

// A picture that opens full size on a click.
class ClickablePicture : public QLabel
{
public:
    ClickablePicture(const QImage &image, std::function<void()> onClick)
        : m_onClick(std::move(onClick))
    {
        setObjectName("qrPicture");
        // What is shown is a scaled copy; the full-size image stays with whoever supplied the
        // callback. The aspect ratio is kept, so a picture twice as wide as high fills the width
        // and half the height of the fixed square, centred.
        setPixmap(QPixmap::fromImage(image).scaled(EwayEinvoiceDetailsBottomSheet::kPictureSide,
            EwayEinvoiceDetailsBottomSheet::kPictureSide, Qt::KeepAspectRatio,
            Qt::SmoothTransformation));
        setAlignment(Qt::AlignCenter);
        setFixedSize(EwayEinvoiceDetailsBottomSheet::kPictureSide,
            EwayEinvoiceDetailsBottomSheet::kPictureSide);
        setProperty("look", "picture");
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QLabel *greyIcon(const QString &glyph, const QString &objectName)
{
    auto *icon = new GlyphLabel(glyph);
    icon->setObjectName(objectName);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "mutedGlyph");
    return icon;
}

} // namespace

BottomSheet *EwayEinvoiceDetailsBottomSheet::show(QWidget *context, const Row &voucher)
{
    return BottomSheet::open(context, new EwayEinvoiceDetailsBottomSheet(voucher));
}

EwayEinvoiceDetailsBottomSheet::EwayEinvoiceDetailsBottomSheet(const Row &voucher, QWidget *parent)
    : QWidget(parent)
    , m_voucher(voucher)
{
    setObjectName("ewayEinvoiceDetailsBottomSheet");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 16);
    column->setSpacing(12);

    addSheetHandle(column);

    auto *header = new QHBoxLayout;
    auto *icon = new GlyphLabel(QStringLiteral("🧾"));
    icon->setProperty("look", "glyph");
    header->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("E-way & E-invoice Details"));
    title->setObjectName("ewayTitle");
    title->setProperty("look", "title");
    auto *voucherLine = new GlyphLabel(QStringLiteral("Voucher: ")
        + valueOf(voucher, {"voucher_number", "voucherNumber"}, QStringLiteral("N/A")));
    voucherLine->setObjectName("ewayVoucher");
    voucherLine->setProperty("look", "muted");
    texts->addWidget(title);
    texts->addWidget(voucherLine);
    header->addLayout(texts, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("ewayHeaderClose");
    close->setFlat(true);
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    m_ewaySwitch = new QPushButton(QStringLiteral("E-way Bill"));
    m_ewaySwitch->setObjectName("ewaySwitch");
    m_einvoiceSwitch = new QPushButton(QStringLiteral("E-invoice"));
    m_einvoiceSwitch->setObjectName("einvoiceSwitch");
    switchRow->addWidget(m_ewaySwitch, 1);
    switchRow->addWidget(m_einvoiceSwitch, 1);
    column->addLayout(switchRow);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    m_sectionHolder = new QVBoxLayout(holder);
    m_sectionHolder->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(holder);
    // Has to follow setWidget(), which turns background filling on for the widget it is given.
    holder->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Print"));
    print->setObjectName("ewayPrint");
    auto *closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName("ewayClose");
    buttons->addWidget(print, 1);
    buttons->addWidget(closeButton, 1);
    column->addLayout(buttons);

    // Shared by the cross in the header and the button at the bottom. The sheet chooses nothing,
    // so it finishes with an invalid QVariant.
    const auto closeSheet = [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    };
    connect(close, &QPushButton::clicked, this, closeSheet);
    connect(closeButton, &QPushButton::clicked, this, closeSheet);
    connect(print, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(this, QStringLiteral("Print functionality coming soon"), 4000);
    });
    connect(m_ewaySwitch, &QPushButton::clicked, this, [this] { showSection(false); });
    connect(m_einvoiceSwitch, &QPushButton::clicked, this, [this] { showSection(true); });
    // Comes last because it uses both switches and m_sectionHolder, which must exist by now.
    rebuild();
}

// The height does not follow the content, so switching sections or the arrival of the QR picture
// leaves the hint unchanged. With a navigator 1000 high the cap is 900 and the height is 680; with
// one 700 high the cap is 630 and wins.
QSize EwayEinvoiceDetailsBottomSheet::sizeHint() const
{
    const Navigator *nav = Navigator::of(this);
    const int cap = nav ? nav->height() * 9 / 10 : 720;
    return QSize(QWidget::sizeHint().width(), qMin(680, cap));
}

// Returns the value of the first key that is present and not null. An empty string counts as
// found: it is returned as it is, and neither the later keys nor the fallback are used. Callers
// that show the value therefore have to deal with empty text themselves, as addRow() does.
QString EwayEinvoiceDetailsBottomSheet::valueOf(
    const Row &map, const QStringList &keys, const QString &fallback)
{
    for (const QString &key : keys) {
        const auto it = map.constFind(key);
        if (it != map.constEnd() && !it->isNull())
            return it->toString();
    }
    return fallback;
}

// Decides from the look of the text, without decoding it, so a true answer can still end as a
// broken picture. The listed prefixes settle it at once. Other text must be longer than 100
// characters and consist of base64 characters: a short code such as "ABC123" fits the alphabet but
// fails on length, and a long text with a dot or a space fails on the alphabet. Both are then
// drawn as a QR code.
bool EwayEinvoiceDetailsBottomSheet::isBase64Image(const QString &text)
{
    if (text.startsWith(QLatin1String("data:image/"))
        || text.startsWith(QLatin1String("iVBORw0KGgo")) || text.startsWith(QLatin1String("/9j/")))
        return true;
    static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    return text.size() > 100 && alphabet.match(text).hasMatch();
}

std::optional<QImage> EwayEinvoiceDetailsBottomSheet::imageFromBase64(const QString &text)
{
    QString payload = text;
    if (text.startsWith(QLatin1String("data:image/"))) {
        // Base64 has no comma, so the second part is the whole payload. A data URL without a comma
        // has nothing to decode and gives no image.
        const QStringList parts = text.split(',');
        if (parts.size() < 2)
            return std::nullopt;
        payload = parts[1];
    }
    // With this option a stray character, a line break included, makes the decoding fail instead
    // of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(
        payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // The picture format is recognized from the bytes; the type named in a data URL is not
    // consulted.
    QImage image = QImage::fromData(*decoded);
    if (image.isNull())
        return std::nullopt;
    return image;
}

// Turns the QR text into something to show, using QImage and no widgets or pixmaps, so it does not
// depend on the GUI thread; the callback in addQrRow() makes the pixmaps. Text taken for a picture
// is never drawn as a code instead: if decoding fails the result is BrokenPicture. An empty result
// from render() is reported as TooLarge.
EwayEinvoiceDetailsBottomSheet::QrContent EwayEinvoiceDetailsBottomSheet::produceQrContent(
    const QString &text)
{
    using Kind = QrContent::Kind;
    if (isBase64Image(text)) {
        const auto image = imageFromBase64(text);
        return image ? QrContent {Kind::Picture, *image} : QrContent {Kind::BrokenPicture, {}};
    }
    const auto code = QrCodeImage::render(text.toUtf8(), kQrSide);
    return code ? QrContent {Kind::Code, *code} : QrContent {Kind::TooLarge, {}};
}

// Choosing the section already on show also rebuilds it, which for the e-invoice starts the QR
// work again.
void EwayEinvoiceDetailsBottomSheet::showSection(bool einvoice)
{
    m_einvoice = einvoice;
    rebuild();
}

void EwayEinvoiceDetailsBottomSheet::rebuild()
{
    m_ewaySwitch->setProperty("look", "switch");
    m_einvoiceSwitch->setProperty("look", "switch");
    m_einvoiceSwitch->setProperty("tone", "positive");
    AppStyleSheet::setState(m_ewaySwitch, "on", !m_einvoice);
    AppStyleSheet::setState(m_einvoiceSwitch, "on", m_einvoice);

    // The old section is taken out of the layout, hidden and detached at once, so it never shares
    // the space with the new one. Its deletion waits until control is back in the event loop.
    if (m_section) {
        m_sectionHolder->removeWidget(m_section);
        m_section->hide();
        m_section->setParent(nullptr);
        m_section->deleteLater();
    }
    m_section = new QWidget;
    m_section->setObjectName(m_einvoice ? "einvoiceSection" : "ewaySection");
    m_section->setProperty("look", "card");
    auto *rows = new QVBoxLayout(m_section);
    auto *strip = new GlyphLabel(m_einvoice ? QStringLiteral("🧾 E-invoice Details")
                                            : QStringLiteral("🚚 E-way Bill Details"));
    strip->setObjectName("sectionTitle");
    strip->setProperty("look", "sectionStrip");
    if (m_einvoice)
        strip->setProperty("tone", "positive");
    rows->addWidget(strip);
    if (m_einvoice) {
        for (const DetailRow &row : kEinvoiceRows)
            addRow(rows, QString::fromUtf8(row.label),
                valueOf(m_voucher, row.keys(), QStringLiteral("-")));
        // The fallback is empty here rather than a dash; addQrRow() treats both as no code.
        addQrRow(rows, valueOf(m_voucher, {"einvoiceQRCode", "einvoice_qr_code"}, QString()));
    } else {
        for (const DetailRow &row : kEwayRows)
            addRow(rows, QString::fromUtf8(row.label),
                valueOf(m_voucher, row.keys(), QStringLiteral("-")));
    }
    rows->addStretch(1);
    m_sectionHolder->addWidget(m_section);
}

void EwayEinvoiceDetailsBottomSheet::addRow(
    QVBoxLayout *rows, const QString &label, const QString &value)
{
    auto *line = new QHBoxLayout;
    auto *name = new GlyphLabel(label);
    name->setProperty("look", "muted");
    // A missing value arrives as "-" and an empty one as "", and both end up as a dash marked
    // blank. A value such as "42" is shown unchanged with blank false.
    const bool blank = value.isEmpty() || value == QLatin1String("-");
    auto *cell = new GlyphLabel(value.isEmpty() ? QStringLiteral("-") : value);
    cell->setObjectName("detailValue");
    cell->setProperty("label", label);
    cell->setProperty("blank", blank);
    cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cell->setWordWrap(true);
    cell->setProperty("look", "valueCell");
    // addQrRow() uses the same 2 to 3 split, which keeps its cell in line with the values above
    // it.
    line->addWidget(name, 2);
    line->addWidget(cell, 3);
    rows->addLayout(line);
}

void EwayEinvoiceDetailsBottomSheet::addQrRow(QVBoxLayout *rows, const QString &text)
{
    auto *line = new QHBoxLayout;
    auto *name = new GlyphLabel(QStringLiteral("QR Code"));
    name->setProperty("look", "muted");
    line->addWidget(name, 2, Qt::AlignTop);
    // The cell goes into the row right away, so the outcome can be put in later without touching
    // the other rows.
    auto *cell = new QWidget;
    cell->setObjectName("qrCell");
    auto *cellColumn = new QVBoxLayout(cell);
    line->addWidget(cell, 3);
    rows->addLayout(line);
    if (text.isEmpty() || text == QLatin1String("-")) {
        auto *dash = new GlyphLabel(QStringLiteral("-"));
        dash->setObjectName("detailValue");
        dash->setProperty("label", QStringLiteral("QR Code"));
        dash->setProperty("blank", true);
        dash->setProperty("look", "muted");
        cellColumn->addWidget(dash);
        return;
    }
    auto *progress = new GlyphLabel(QStringLiteral("⏳"));
    progress->setObjectName("qrProgress");
    cellColumn->addWidget(progress, 0, Qt::AlignCenter);
    QPointer<EwayEinvoiceDetailsBottomSheet> self(this);
    // The work captures a copy of the text and no widget. The callback uses cell, cellColumn and
    // progress as plain pointers, so it must not run after the cell is gone; the cell is passed as
    // the first argument for the call to be tied to. The sheet itself is reached through a
    // QPointer.
    runAsync(
        cell, [text] { return produceQrContent(text); },
        [self, cell, cellColumn, progress](const AsyncResult<QrContent> &result) {
            // Deleting the glyph directly also takes it out of the layout before the outcome is
            // added, whichever case follows.
            delete progress;
            // A failed run goes through the same switch as a default-made QrContent, so there is
            // no separate error path.
            const QrContent content = result.ok() ? result.value() : QrContent {};
            switch (content.kind) {
            case QrContent::Kind::Code: {
                auto *code = new GlyphLabel;
                code->setObjectName("qrCode");
                code->setPixmap(QPixmap::fromImage(content.image));
                cellColumn->addWidget(code, 0, Qt::AlignCenter);
                break;
            }
            case QrContent::Kind::Picture: {
                // The unscaled image is captured for the full-size view, as ClickablePicture keeps
                // just the reduced pixmap. QImage shares its data between copies, so the capture
                // is cheap. A click checks the QPointer first and does nothing once the sheet is
                // gone.
                const QImage image = content.image;
                cellColumn->addWidget(new ClickablePicture(image,
                                          [self, image] {
                                              if (self)
                                                  self->showFullScreen(image);
                                          }),
                    0, Qt::AlignCenter);
                break;
            }
            case QrContent::Kind::BrokenPicture:
                cellColumn->addWidget(
                    greyIcon(QStringLiteral("🖼"), "qrBrokenImage"), 0, Qt::AlignCenter);
                break;
            case QrContent::Kind::TooLarge: {
                cellColumn->addWidget(greyIcon(QStringLiteral("▦"), "qrIcon"), 0, Qt::AlignCenter);
                auto *note = new GlyphLabel(QStringLiteral("QR Code too large to display"));
                note->setObjectName("qrTooLarge");
                note->setProperty("look", "muted");
                cellColumn->addWidget(note, 0, Qt::AlignCenter);
                break;
            }
            }
            // The content has changed size since the row was laid out, so the layouts above are
            // told to ask for the cell's hint again.
            cell->updateGeometry();
        });
}

// Opens a separate sheet on top, so closing the picture leaves the details sheet open.
void EwayEinvoiceDetailsBottomSheet::showFullScreen(const QImage &image)
{
    auto *content = new QWidget;
    content->setObjectName("qrFullScreen");
    auto *column = new QVBoxLayout(content);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("qrFullScreenClose");
    close->setProperty("look", "onBlack");
    column->addWidget(close, 0, Qt::AlignRight);
    auto *view = new QScrollArea;
    view->setAlignment(Qt::AlignCenter);
    view->setProperty("look", "black");
    auto *picture = new GlyphLabel;
    picture->setPixmap(QPixmap::fromImage(image));
    // The scroll area is not set to resize its widget, so the label is sized from its hint when
    // handed over. The pixmap must be set before that. A picture larger than the view keeps its
    // size and scrolls.
    view->setWidget(picture);
    column->addWidget(view, 1);
    BottomSheet *sheet = BottomSheet::open(this, content,
        BottomSheet::Options {
            .placement = BottomSheet::Placement::Center, .background = AppTheme::Role::OnNotice});
    // The button can be connected only now because the sheet it closes exists only after open().
    // With the sheet as the receiver, the connection ends when the sheet is destroyed.
    if (sheet)
        connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
}

} // namespace torvane
