// The invoice function of the purchase analytics engine: a plain one-page invoice written with
// Qt's PDF writer into the file the caller names.

#include "engines/engine_api.h"
#include "engines/pdf_answer.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdint>

namespace {

QString money(double value)
{
    return QStringLiteral("Rs. ") + QString::number(value, 'f', 2);
}

void drawInvoice(QPainter &painter, const char *company, const char *number, const char *date,
    const char *customer, const char *const *names, const double *prices,
    const std::int32_t *quantities, std::int32_t count, double total)
{
    const qreal left = 40, right = 555;
    QFont font(QStringLiteral("Noto Sans"));
    const auto text = [&](qreal y, const QString &line, qreal size, bool bold,
                          Qt::Alignment align = Qt::AlignLeft) {
        font.setPointSizeF(size);
        font.setBold(bold);
        painter.setFont(font);
        painter.drawText(QRectF(left, y, right - left, size * 1.6), int(align), line);
    };
    text(40, QString::fromUtf8(company), 22, true);
    text(40, QStringLiteral("INVOICE"), 22, true, Qt::AlignRight);
    text(80, QStringLiteral("Invoice No: ") + QString::fromUtf8(number), 11, false);
    text(98, QStringLiteral("Date: ") + QString::fromUtf8(date), 11, false);
    text(116, QStringLiteral("Bill To: ") + QString::fromUtf8(customer), 11, false);
    qreal y = 150;
    const auto row = [&](const QString &item, const QString &qty, const QString &price,
                         const QString &amount, bool bold) {
        font.setPointSizeF(10);
        font.setBold(bold);
        painter.setFont(font);
        painter.drawText(QRectF(left, y, 250, 18), Qt::AlignLeft, item);
        painter.drawText(QRectF(290, y, 60, 18), Qt::AlignRight, qty);
        painter.drawText(QRectF(355, y, 90, 18), Qt::AlignRight, price);
        painter.drawText(QRectF(450, y, right - 450, 18), Qt::AlignRight, amount);
        y += 20;
    };
    row(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"),
        QStringLiteral("Amount"), true);
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    y += 4;
    for (std::int32_t i = 0; i < count && y < 760; ++i)
        row(QString::fromUtf8(names[i]), QString::number(quantities[i]), money(prices[i]),
            money(prices[i] * quantities[i]), false);
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    y += 8;
    text(y, QStringLiteral("Total: ") + money(total), 13, true, Qt::AlignRight);
}

} // namespace

TORVANE_ENGINE_API PdfResult *generate_invoice_pdf(const char *path, const char *company,
    const char *number, const char *date, const char *customer, const char *const *names,
    const double *prices, const std::int32_t *quantities, std::int32_t count, double total)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return pdfAnswer(false, "No graphical application to draw in");
    if (!path || !company || !number || !date || !customer || count < 0
        || (count > 0 && (!names || !prices || !quantities)))
        return pdfAnswer(false, "Missing invoice data");
    QPdfWriter writer(QString::fromUtf8(path));
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return pdfAnswer(false, QByteArray("Could not write ") + path);
    drawInvoice(painter, company, number, date, customer, names, prices, quantities, count, total);
    if (!painter.end())
        return pdfAnswer(false, QByteArray("Could not write ") + path);
    return pdfAnswer(true, QByteArray("Invoice written to ") + path);
}
