/*
 * Writes the XML request text for one report as a list of lines joined at the end. Both public
 * methods go through envelope(); a dated request adds a STATICVARIABLES block, which a plain one
 * leaves out.
 */
#include "tally_envelope.h"

#include <QStringList>

namespace torvane {

namespace {

// Report names and days are data: escaped, so no text can add or close an element.
QString element(const QString &tag, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

// Only the report name is escaped here. The variables go in as they are, so a caller must pass
// finished elements.
QString envelope(const QString &report, const QStringList &variables)
{
    QStringList lines {QStringLiteral("<ENVELOPE>"), QStringLiteral("<HEADER>"),
        QStringLiteral("<TALLYREQUEST>Export Data</TALLYREQUEST>"), QStringLiteral("</HEADER>"),
        QStringLiteral("<BODY>"), QStringLiteral("<EXPORTDATA>"), QStringLiteral("<REQUESTDESC>"),
        element(QStringLiteral("REPORTNAME"), report)};
    lines << variables;
    lines << QStringLiteral("</REQUESTDESC>") << QStringLiteral("</EXPORTDATA>")
          << QStringLiteral("</BODY>") << QStringLiteral("</ENVELOPE>");
    return lines.join(u'\n');
}

} // namespace

QString TallyEnvelope::plain(const QString &report)
{
    return envelope(report, {});
}

// The days are written as given, with no change of their form.
QString TallyEnvelope::dated(
    const QString &report, const QString &firstDay, const QString &lastDay, Variable variable)
{
    QStringList variables {QStringLiteral("<STATICVARIABLES>"),
        element(QStringLiteral("SVFROMDATE"), firstDay),
        element(QStringLiteral("SVTODATE"), lastDay)};
    // None adds no line, so the block then holds just the two days.
    if (variable == Variable::ExportFormat)
        variables << QStringLiteral("<SVEXPORTFORMAT>XML (Data Interchange)</SVEXPORTFORMAT>");
    else if (variable == Variable::SalesVouchers)
        variables << QStringLiteral("<SVVOUCHERTYPE>Sales</SVVOUCHERTYPE>");
    variables << QStringLiteral("</STATICVARIABLES>");
    return envelope(report, variables);
}

} // namespace torvane
