/*
 * Takes a compound file apart so that one of its streams can be fetched by name. The constructor
 * does all the parsing, in an order where each step reads through what an earlier one built:
 * header, list of FAT sectors, FAT, directory, mini FAT, mini stream. An early return leaves
 * m_valid false, and stream() then answers nothing. Later calls change no state: stream() finds
 * the name in the directory and gathers its bytes by following a chain through the FAT or the mini
 * FAT.
 */
#include "services/imports/xls_compound_file.h"

#include <QSet>
#include <QtEndian>

namespace torvane {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr qsizetype kHeader = 512;
constexpr qsizetype kEntry = 128;
constexpr qsizetype kMiniSector = 64;

} // namespace

XlsCompoundFile::XlsCompoundFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Past this test the 512 header bytes are present, so the header words below are dereferenced
    // unchecked. The last of the 109 FAT entries ends at 0x4C + 4 * 109 = 512, exactly the
    // header's end.
    if (m_bytes.size() < kHeader || !m_bytes.startsWith(signature))
        return;
    const quint16 shift = qFromLittleEndian<quint16>(m_bytes.constData() + 0x1E);
    if (shift != 9 && shift != 12)
        return;
    m_sectorSize = qsizetype(1) << shift;
    m_miniCutoff = *word(0x38);
    // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
    QList<quint32> fatSectors;
    for (qsizetype i = 0; i < 109; ++i)
        if (const quint32 sector = *word(0x4C + 4 * i); sector != kFree)
            fatSectors.append(sector);
    // Counts whole sectors only. With 512-byte sectors a file of 2000 bytes has (2000 - 512) / 512
    // = 2, so just the numbers 0 and 1 pass the checks below, and every word read inside such a
    // sector exists.
    const qsizetype sectors = (m_bytes.size() - kHeader) / m_sectorSize;
    QSet<quint32> seen;
    for (quint32 difat = *word(0x44); difat != kEndOfChain && difat != kFree;) {
        // Without the set of visited sectors, a DIFAT chain that loops would add to fatSectors
        // forever.
        if (difat >= quint32(sectors) || seen.contains(difat))
            return;
        seen.insert(difat);
        const qsizetype at = kHeader + qsizetype(difat) * m_sectorSize;
        const qsizetype perSector = m_sectorSize / 4;
        // Stops one word short, because the last word of a DIFAT sector is the number of the next
        // one: 127 FAT sectors and one link in 512 bytes.
        for (qsizetype i = 0; i + 1 < perSector; ++i)
            if (const quint32 sector = *word(at + 4 * i); sector != kFree)
                fatSectors.append(sector);
        difat = *word(at + 4 * (perSector - 1));
    }
    QSet<quint32> fatSeen;
    for (const quint32 sector : std::as_const(fatSectors)) {
        if (sector >= quint32(sectors) || fatSeen.contains(sector))
            return;
        fatSeen.insert(sector);
        const qsizetype at = kHeader + qsizetype(sector) * m_sectorSize;
        // The FAT sectors are joined in list order, so an index into m_fat is a sector number.
        // With 512-byte sectors, the entry of sector 130 is word 2 of the second FAT sector.
        for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
            m_fat.append(*word(at + 4 * i));
    }
    const auto directory = readChain(*word(0x30), -1);
    if (!directory || directory->size() < kEntry)
        return;
    m_directory = *directory;
    // The root entry holds the mini stream, in which the small streams lie.
    const quint32 rootStart = qFromLittleEndian<quint32>(m_directory.constData() + 116);
    const quint32 rootSize = qFromLittleEndian<quint32>(m_directory.constData() + 120);
    // A mini FAT that cannot be followed leaves m_miniFat empty and does not make the file
    // invalid.
    if (const auto miniFat = readChain(*word(0x3C), -1)) {
        for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
            m_miniFat.append(qFromLittleEndian<quint32>(miniFat->constData() + i));
    }
    if (rootSize > 0) {
        const auto mini = readChain(rootStart, rootSize);
        if (!mini)
            return;
        m_miniStream = *mini;
    }
    m_valid = true;
}

std::optional<quint32> XlsCompoundFile::word(qsizetype offset) const
{
    if (offset < 0 || offset + 4 > m_bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(m_bytes.constData() + offset);
}

// Each table entry names the sector after it: if entry 5 holds 6 and entry 6 holds kEndOfChain,
// the chain from 5 is 5, 6. kFree is beyond every table index, so a chain that runs into it gives
// nothing.
std::optional<QList<quint32>> XlsCompoundFile::chain(
    quint32 first, const QList<quint32> &table) const
{
    QList<quint32> sectors;
    QSet<quint32> seen;
    for (quint32 sector = first; sector != kEndOfChain;) {
        if (sector >= quint32(table.size()) || seen.contains(sector))
            return std::nullopt;
        seen.insert(sector);
        sectors.append(sector);
        sector = table[sector];
    }
    return sectors;
}

// A negative size keeps all sectors whole, for chains whose length is not known beforehand.
std::optional<QByteArray> XlsCompoundFile::readChain(quint32 first, qint64 size) const
{
    if (first == kEndOfChain)
        return QByteArray();
    const auto sectors = chain(first, m_fat);
    if (!sectors)
        return std::nullopt;
    QByteArray out;
    for (const quint32 sector : *sectors) {
        const qsizetype at = kHeader + qsizetype(sector) * m_sectorSize;
        // The FAT can have entries for sectors past the end of the file, so a number inside the
        // table still has to be checked against the bytes.
        if (at + m_sectorSize > m_bytes.size())
            return std::nullopt;
        out += QByteArrayView(m_bytes).sliced(at, m_sectorSize);
    }
    if (size < 0)
        return out;
    if (out.size() < size)
        return std::nullopt;
    out.truncate(size);
    return out;
}

// Mini sectors are counted from the start of m_miniStream with no header before them: number 3
// begins at 3 * 64 = 192.
std::optional<QByteArray> XlsCompoundFile::readMiniChain(quint32 first, qint64 size) const
{
    const auto sectors = chain(first, m_miniFat);
    if (!sectors)
        return std::nullopt;
    QByteArray out;
    for (const quint32 sector : *sectors) {
        const qsizetype at = qsizetype(sector) * kMiniSector;
        if (at + kMiniSector > m_miniStream.size())
            return std::nullopt;
        out += QByteArrayView(m_miniStream).sliced(at, kMiniSector);
    }
    if (out.size() < size)
        return std::nullopt;
    out.truncate(size);
    return out;
}

std::optional<QByteArray> XlsCompoundFile::stream(const QStringList &names) const
{
    if (!m_valid)
        return std::nullopt;
    for (qsizetype at = 0; at + kEntry <= m_directory.size(); at += kEntry) {
        const char *entry = m_directory.constData() + at;
        const quint16 nameBytes = qFromLittleEndian<quint16>(entry + 64);
        const quint8 type = quint8(entry[66]);
        // nameBytes includes the closing null character, so "Book" is stored as 10 and gives 10 /
        // 2 - 1 = 4 characters.
        if (type != 2 || nameBytes < 2 || nameBytes > 64 || nameBytes % 2)
            continue;
        const QString name
            = QString::fromUtf16(reinterpret_cast<const char16_t *>(entry), nameBytes / 2 - 1);
        if (!names.contains(name))
            continue;
        const quint32 start = qFromLittleEndian<quint32>(entry + 116);
        const quint32 size = qFromLittleEndian<quint32>(entry + 120);
        // Without a mini FAT every stream lies in ordinary sectors, as the reader of the cells
        // takes it too.
        return size < m_miniCutoff && !m_miniFat.isEmpty() ? readMiniChain(start, size)
                                                           : readChain(start, size);
    }
    return std::nullopt;
}

} // namespace torvane
