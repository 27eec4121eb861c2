/*
 * Builds an .xls file byte by byte: first the workbook stream as a run of records, then the sector
 * container around it. The sheets are put together before the global part that precedes them in
 * the stream, because that part states the position at which each sheet begins. All numbers are
 * written little-endian, whatever the host's byte order.
 */
#include "legacy_workbook_file.h"

#include <QFile>
#include <QtEndian>

namespace torvane {

namespace {

constexpr int kSector = 512;

// Callers name T outright because it sets the width written: a bare literal would be an int and
// take four bytes.
template <typename T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Puts a type and a size, two bytes each, before the data, so an empty record is four bytes long.
// The size has to fit in 16 bits.
QByteArray record(quint16 type, const QByteArray &data)
{
    QByteArray out;
    put<quint16>(out, type);
    put<quint16>(out, quint16(data.size()));
    return out + data;
}

QByteArray beginning(quint16 kind)
{
    QByteArray data;
    put<quint16>(data, 0x0600);
    put<quint16>(data, kind);
    put<quint16>(data, 0x0DBB);
    put<quint16>(data, 0x07CC);
    put<quint32>(data, 0);
    put<quint32>(data, 0x06);
    return record(0x0809, data);
}

// The variant's exact type picks the record: an int is neither Bool nor Double and so ends up as
// text.
QByteArray cellRecord(const LegacyWorkbookFile::Cell &cell)
{
    QByteArray data;
    put<quint16>(data, quint16(cell.row));
    put<quint16>(data, quint16(cell.column));
    put<quint16>(data, 0);
    if (cell.value.typeId() == QMetaType::Bool) {
        data += char(cell.value.toBool() ? 1 : 0);
        data += char(0);
        return record(0x0205, data);
    }
    if (cell.value.typeId() == QMetaType::Double) {
        put<double>(data, cell.value.toDouble());
        return record(0x0203, data);
    }
    const QString text = cell.value.toString();
    // The count is in UTF-16 units, not bytes.
    put<quint16>(data, quint16(text.size()));
    data += char(1); // UTF-16 characters follow
    for (const QChar c : text)
        put<quint16>(data, c.unicode());
    return record(0x0204, data);
}

// The record's length depends on the name alone, which lets write() measure it with offset 0. The
// name's length is kept in one byte.
QByteArray sheetName(const QString &name, quint32 offset)
{
    QByteArray data;
    put<quint32>(data, offset);
    put<quint16>(data, 0);
    data += char(name.size());
    data += char(1);
    for (const QChar c : name)
        put<quint16>(data, c.unicode());
    return record(0x0085, data);
}

// The name has 64 bytes, so it may hold 31 characters and a terminator. The stored length is in
// bytes and counts the terminator: "Workbook" gives 18.
QByteArray directoryEntry(
    const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    for (int i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name[i].unicode(), entry.data() + 2 * i);
    qToLittleEndian<quint16>(quint16(2 * (name.size() + 1)), entry.data() + 64);
    entry[66] = char(type);
    entry[67] = char(1);
    qToLittleEndian<quint32>(0xFFFFFFFF, entry.data() + 68);
    qToLittleEndian<quint32>(0xFFFFFFFF, entry.data() + 72);
    qToLittleEndian<quint32>(child, entry.data() + 76);
    qToLittleEndian<quint32>(start, entry.data() + 116);
    qToLittleEndian<quint32>(size, entry.data() + 120);
    return entry;
}

} // namespace

QByteArray LegacyWorkbookFile::compoundFile(const QByteArray &stream)
{
    // Sector 0 holds the FAT, sector 1 the directory, the stream follows; at 4 KB or more
    // the stream lies in ordinary sectors, not the mini stream.
    QByteArray body = stream;
    // A stream of 100 bytes grows to 4096, which is 8 sectors; one of 5000 gets 120 more to reach
    // 5120. The outer remainder adds nothing when the last sector is already full.
    body.append(QByteArray(std::max<qsizetype>(4096 - body.size(), 0), '\0'));
    body.append(QByteArray((kSector - body.size() % kSector) % kSector, '\0'));
    const int sectors = int(body.size() / kSector);
    QByteArray fat;
    put<quint32>(fat, 0xFFFFFFFD);
    put<quint32>(fat, 0xFFFFFFFE);
    // Stream sector i is sector 2 + i of the file, so its entry points to 3 + i, and the last one
    // ends the chain.
    for (int i = 0; i < sectors; ++i)
        put<quint32>(fat, i + 1 < sectors ? quint32(3 + i) : 0xFFFFFFFE);
    // The single FAT sector has 128 entries, two of them taken, so the padded stream may fill at
    // most 126 sectors (64512 bytes).
    fat.append(QByteArray(kSector - fat.size(), '\xFF'));
    // The root's child is entry 1, the stream, which starts at sector 2. Its recorded size
    // includes the padding.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0)
        + directoryEntry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, quint32(body.size()));
    directory.append(QByteArray(kSector - directory.size(), '\0'));

    QByteArray header(kSector, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    qToLittleEndian<quint16>(0x3E, header.data() + 0x18);
    qToLittleEndian<quint16>(3, header.data() + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, header.data() + 0x1C);
    // Sector sizes are powers of two: 9 stands for the 512 bytes of kSector.
    qToLittleEndian<quint16>(9, header.data() + 0x1E);
    qToLittleEndian<quint16>(6, header.data() + 0x20);
    qToLittleEndian<quint32>(1, header.data() + 0x2C);
    qToLittleEndian<quint32>(1, header.data() + 0x30);
    qToLittleEndian<quint32>(4096, header.data() + 0x38);
    qToLittleEndian<quint32>(0xFFFFFFFE, header.data() + 0x3C);
    qToLittleEndian<quint32>(0xFFFFFFFE, header.data() + 0x44);
    // The 109 slots fill the header to its end; only the first is used, naming sector 0 as the
    // FAT.
    for (int i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i == 0 ? 0 : 0xFFFFFFFF, header.data() + 0x4C + 4 * i);
    return header + fat + directory + body;
}

void LegacyWorkbookFile::write(
    const QString &path, const QStringList &sheetNames, const QList<Cell> &cells)
{
    const QByteArray end = record(0x000A, {});
    QByteArray sheets;
    QList<quint32> offsets;
    // Offsets count from the start of the stream, so the whole global part is measured first. With
    // one sheet named "A" it is 20 + 4 + 14 = 38 bytes, and that sheet begins at 38.
    qsizetype globalsSize = beginning(0x0005).size() + end.size();
    for (const QString &name : sheetNames)
        globalsSize += sheetName(name, 0).size();
    for (int i = 0; i < sheetNames.size(); ++i) {
        offsets.append(quint32(globalsSize + sheets.size()));
        sheets += beginning(0x0010);
        if (i == 0) {
            int rows = 0;
            int columns = 0;
            for (const Cell &cell : cells) {
                // The bounds are one past the last cell used: a cell at row 2, column 3 gives 3
                // and 4, and no cells give 0 and 0.
                rows = std::max(rows, cell.row + 1);
                columns = std::max(columns, cell.column + 1);
            }
            QByteArray dimension;
            put<quint32>(dimension, 0);
            put<quint32>(dimension, quint32(rows));
            put<quint16>(dimension, 0);
            put<quint16>(dimension, quint16(columns));
            put<quint16>(dimension, 0);
            sheets += record(0x0200, dimension);
            for (const Cell &cell : cells)
                sheets += cellRecord(cell);
        }
        sheets += end;
    }
    QByteArray stream = beginning(0x0005);
    for (int i = 0; i < sheetNames.size(); ++i)
        stream += sheetName(sheetNames[i], offsets[i]);
    stream += end + sheets;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(compoundFile(stream));
}

} // namespace torvane
