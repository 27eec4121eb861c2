/*
 * Puts the PDF's bytes into a temporary file and has the command-line tools pdfinfo, pdftotext and
 * pdftoppm read it. A tool that fails shows up as an empty result, not as an error of its own.
 */
#include "support/pdf_pages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace torvane::test {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, runs past 30 seconds or exits with a non-zero code gives an
    // empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfPages::PdfPages(const QByteArray &pdf)
    : m_pdf(pdf)
{ }

PdfPages PdfPages::ofFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so isPdf() is then false.
    return PdfPages(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

QString PdfPages::written() const
{
    // Named by the hash of the bytes, so repeated calls share one file and different PDFs do not
    // collide.
    const QString name
        = QString::fromLatin1(QCryptographicHash::hash(m_pdf, QCryptographicHash::Sha1).toHex());
    const QString path = QDir::temp().filePath(QStringLiteral("pdf_pages_%1.pdf").arg(name));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write(m_pdf);
    return path;
}

int PdfPages::count() const
{
    const QString info = run(QStringLiteral("pdfinfo"), {written()});
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QString PdfPages::text(int page) const
{
    QStringList arguments {QStringLiteral("-layout")};
    // For page 2 this passes -f 2 -l 2, first and last page alike.
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << written() << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

bool PdfPages::savePng(int page, const QString &path) const
{
    QString base = path;
    // pdftoppm adds the ending itself: "a.png" goes in as "a".
    if (base.endsWith(QStringLiteral(".png")))
        base.chop(4);
    run(QStringLiteral("pdftoppm"),
        {"-png", "-r", "60", "-singlefile", "-f", QString::number(page), "-l",
            QString::number(page), written(), base});
    return QFile::exists(base + QStringLiteral(".png"));
}

} // namespace torvane::test
