#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace torvane {

// The streams of a compound file, the container of a legacy .xls workbook, read from its bytes
// with every sector number, chain and length checked against them: a broken or crafted file
// gives no stream, never a read outside the bytes.
class XlsCompoundFile
{
public:
    explicit XlsCompoundFile(QByteArray bytes);

    bool isValid() const { return m_valid; }
    // The first top-level stream named one of `names`, whole; nothing when there is none.
    std::optional<QByteArray> stream(const QStringList &names) const;

private:
    std::optional<quint32> word(qsizetype offset) const;
    // The sectors of the chain from `first`, in order; nothing for a chain that leaves the
    // table or comes back on itself.
    std::optional<QList<quint32>> chain(quint32 first, const QList<quint32> &table) const;
    std::optional<QByteArray> readChain(quint32 first, qint64 size) const;
    std::optional<QByteArray> readMiniChain(quint32 first, qint64 size) const;

    QByteArray m_bytes;
    bool m_valid = false;
    qsizetype m_sectorSize = 512;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

} // namespace torvane
