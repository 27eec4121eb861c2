/*
 * Opens the e-way bill and e-invoice sheet on hand-made voucher rows and compares the texts it
 * shows, then feeds plain strings to its two static QR helpers. EwaySheet opens the sheet in a
 * test window and flattens its value labels into label=value strings, so a test can check a whole
 * section at once. The QR tests wait with QTRY_VERIFY, because the result may not be there when
 * showSection returns.
 */
#include "ui/pickers/eway_einvoice_details_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Kind = EwayEinvoiceDetailsBottomSheet::QrContent::Kind;

// Encodes a real picture, because the bytes must decode and not just carry the right prefix. The
// PNG signature makes the text start with iVBORw0KGgo, so it is recognised even without a data:
// header.
QString pngBase64()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

struct EwaySheet
{
    test::SheetWindow w;
    EwayEinvoiceDetailsBottomSheet *sheet = nullptr;

    explicit EwaySheet(const Row &voucher)
    {
        EwayEinvoiceDetailsBottomSheet::show(w.page, voucher);
        sheet = w.sheetContent<EwayEinvoiceDetailsBottomSheet>();
    }
    // label -> value as shown, in order.
    QStringList rows() const
    {
        // The (grey) suffix comes from the blank property, so a placeholder dash differs from a
        // voucher value that is itself a dash.
        QStringList out;
        for (auto *v : sheet->findChildren<QLabel *>("detailValue"))
            out << v->property("label").toString() + "=" + v->text()
                    + (v->property("blank").toBool() ? " (grey)" : "");
        return out;
    }
};

TEST(EwayEinvoiceDetailsBottomSheet, CamelCaseKeysWinAndMissingOrEmptyValuesShowADash)
{
    // ewayBillNo beats eway_bill_no, but the null vehicleNo gives way to vehicle_no and shows
    // MH12. The heading goes the other way round: voucher_number is used and voucherNumber
    // ignored.
    const Row voucher {{"voucher_number", "S-101"}, {"voucherNumber", "ignored"},
        {"ewayBillNo", "EWB-1"}, {"eway_bill_no", "snake"}, {"eway_bill_date", "01/01/2026"},
        {"transporterName", ""}, {"vehicleNo", QVariant()}, {"vehicle_no", "MH12"},
        {"distance", 120}, {"einvoice_irn", "abc123"}};
    EwaySheet s(voucher);
    EXPECT_EQ(s.sheet->findChild<QLabel *>("ewayVoucher")->text(), "Voucher: S-101");
    EXPECT_EQ(s.rows(),
        QStringList({"E-way Bill No.=EWB-1", "E-way Bill Date=01/01/2026",
            "E-way Bill Expiry=- (grey)", "Transporter Name=- (grey)", "Vehicle No.=MH12",
            "LR No.=- (grey)", "Distance (KM)=120"}));
    s.sheet->findChild<QPushButton *>("einvoiceSwitch")->click();
    // findChildren also returns hidden labels, so this exact list holds only if the e-way labels
    // have left the sheet and are not just hidden.
    EXPECT_EQ(s.rows(),
        QStringList({"E-invoice No.=- (grey)", "E-invoice Date=- (grey)", "IRN=abc123",
            "QR Code=- (grey)"}));
    s.sheet->findChild<QPushButton *>("ewaySwitch")->click();
    EXPECT_EQ(s.rows().first(), "E-way Bill No.=EWB-1");

    EwaySheet empty({});
    EXPECT_EQ(empty.sheet->findChild<QLabel *>("ewayVoucher")->text(), "Voucher: N/A");
}

TEST(EwayEinvoiceDetailsBottomSheet, RecognisesBase64PicturesByPrefixOrAlphabet)
{
    // Without a known prefix, a text needs more than 100 base64 characters and at most two equals
    // signs at the end: 99 + 2 = 101 passes, 99 + 3 = 102 does not. The .sig-part tail rules out a
    // text of 129 characters.
    struct Case
    {
        QString text;
        bool picture;
    } cases[] = {
        {"data:image/png;base64,AAAA", true},
        {"iVBORw0KGgoAAAA", true},
        {"/9j/4AAQ", true},
        {QString(100, 'A'), false},
        {QString(101, 'A'), true},
        {QString(99, 'A') + "==", true},
        {QString(99, 'A') + "===", false},
        {QString(120, 'A') + ".sig-part", false},
        {"short", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EwayEinvoiceDetailsBottomSheet::isBase64Image(c.text), c.picture)
            << c.text.left(20).toStdString() << " " << c.text.size();
}

TEST(EwayEinvoiceDetailsBottomSheet, QrContentIsACodeAPictureOrSaysWhyNot)
{
    const QString png = pngBase64();
    // A text taken for a picture that fails to decode becomes BrokenPicture, as 101 letters A do.
    // The dot after the 3000 x's keeps them out of the base64 alphabet, so they are treated as QR
    // text and exceed the 2953 bytes a QR code can hold.
    struct Case
    {
        QString text;
        Kind kind;
    } cases[] = {
        {"signed.jwt-token.value", Kind::Code},
        {QString(100, 'A'), Kind::Code},
        {QString(101, 'A'), Kind::BrokenPicture},
        {"data:image/png;base64," + png, Kind::Picture},
        {png, Kind::Picture},
        {"data:image/png;base64" + png, Kind::BrokenPicture}, // no comma
        {QString(3000, 'x') + ".", Kind::TooLarge},
    };
    for (const Case &c : cases) {
        const auto content = EwayEinvoiceDetailsBottomSheet::produceQrContent(c.text);
        EXPECT_EQ(content.kind, c.kind) << c.text.left(30).toStdString();
        if (c.kind == Kind::Code) {
            EXPECT_EQ(content.image.size(), QSize(120, 120));
        }
    }
}

TEST(EwayEinvoiceDetailsBottomSheet, EinvoiceSectionDrawsTheQrOrTheTooLargeNote)
{
    EwaySheet fits({{"einvoiceQRCode", "IRN:abc|AMT:1200"}});
    fits.sheet->showSection(true);
    QTRY_VERIFY(fits.sheet->findChild<QLabel *>("qrCode"));
    EXPECT_FALSE(fits.sheet->findChild<QLabel *>("qrProgress"));

    EwaySheet picture({{"einvoice_qr_code", "data:image/png;base64," + pngBase64()}});
    picture.sheet->showSection(true);
    QTRY_VERIFY(picture.sheet->findChild<QLabel *>("qrPicture"));
    // The click stacks a full-screen sheet on top, which last() finds; closing it must leave the
    // details sheet open.
    QTest::mouseClick(picture.sheet->findChild<QLabel *>("qrPicture"), Qt::LeftButton);
    EXPECT_EQ(picture.w.openSheets(), 2);
    picture.w.navigator->openSheets()
        .last()
        ->findChild<QPushButton *>("qrFullScreenClose")
        ->click();
    EXPECT_EQ(picture.w.openSheets(), 1);

    EwaySheet tooLong({{"einvoice_qr_code", QString(3000, 'x') + "."}});
    tooLong.sheet->showSection(true);
    QTRY_VERIFY(tooLong.sheet->findChild<QLabel *>("qrTooLarge"));
    EXPECT_EQ(
        tooLong.sheet->findChild<QLabel *>("qrTooLarge")->text(), "QR Code too large to display");
}

TEST(EwayEinvoiceDetailsBottomSheet, PrintSaysItIsNotThereYetAndCloseCloses)
{
    EwaySheet s({});
    s.sheet->findChild<QPushButton *>("ewayPrint")->click();
    EXPECT_TRUE(s.w.messages().contains("Print functionality coming soon"));
    EXPECT_EQ(s.w.openSheets(), 1);
    s.sheet->findChild<QPushButton *>("ewayClose")->click();
    EXPECT_EQ(s.w.openSheets(), 0);
}

} // namespace
} // namespace torvane
