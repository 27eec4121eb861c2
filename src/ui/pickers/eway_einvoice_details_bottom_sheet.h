#pragma once

#include "core/row.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace torvane {

class BottomSheet;

// Shows, read-only, the e-way bill and e-invoice details of one saved sales voucher from its
// row map: two sections behind a switch, and the e-invoice QR drawn from the stored text (or
// shown as the picture when the text is a base64 image). It loads and changes nothing.
class EwayEinvoiceDetailsBottomSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kQrSide = 120;
    static constexpr int kPictureSide = 300;

    // What the QR cell shows for a stored text.
    struct QrContent
    {
        enum class Kind { Code, Picture, BrokenPicture, TooLarge };
        Kind kind = Kind::TooLarge;
        QImage image;
    };

    static BottomSheet *show(QWidget *context, const Row &voucher);

    explicit EwayEinvoiceDetailsBottomSheet(const Row &voucher, QWidget *parent = nullptr);

    // Tall enough for the e-invoice section with its code, at most 90 % of the window.
    QSize sizeHint() const override;

    // The value of the first key present (not null) in `map`, as text; else `fallback`.
    static QString valueOf(const Row &map, const QStringList &keys, const QString &fallback);
    static bool isBase64Image(const QString &text);
    // The picture of a base64 text ("data:image/...;base64,<payload>" or the bare payload).
    static std::optional<QImage> imageFromBase64(const QString &text);
    // Safe off the UI thread.
    static QrContent produceQrContent(const QString &text);

    bool showsEinvoice() const { return m_einvoice; }
    void showSection(bool einvoice);

private:
    void rebuild();
    void addRow(QVBoxLayout *rows, const QString &label, const QString &value);
    void addQrRow(QVBoxLayout *rows, const QString &text);
    void showFullScreen(const QImage &image);

    Row m_voucher;
    bool m_einvoice = false;
    QPushButton *m_ewaySwitch;
    QPushButton *m_einvoiceSwitch;
    QWidget *m_section = nullptr;
    QVBoxLayout *m_sectionHolder;
};

} // namespace torvane
