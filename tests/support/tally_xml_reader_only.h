#pragma once

#include "core/row.h"
#include "services/tally/tally_xml_parser_ffi.h"

#include <QTemporaryDir>

namespace torvane::test {

// While it lives, the native Tally parser is looked for in an empty folder, so every reply is
// read by the services' own XML reader.
class TallyXmlReaderOnly
{
public:
    TallyXmlReaderOnly()
        : m_previous(TallyXMLParserFFI::libraryFolder())
    {
        TallyXMLParserFFI::setLibraryFolder(m_empty.path());
    }
    ~TallyXmlReaderOnly() { TallyXMLParserFFI::setLibraryFolder(m_previous); }
    TallyXmlReaderOnly(const TallyXmlReaderOnly &) = delete;
    TallyXmlReaderOnly &operator=(const TallyXmlReaderOnly &) = delete;

private:
    QString m_previous;
    QTemporaryDir m_empty;
};

// The records a Tally result holds under `key`.
inline RowList tallyRecords(const Row &result, const QString &key)
{
    RowList out;
    for (const QVariant &record : result.value(key).toList())
        out.append(record.toMap());
    return out;
}

} // namespace torvane::test
