/*
 * Multiplies the second figure of the kernel's statm line by the page size: 2500 pages of 4096
 * bytes give 10,240,000.
 */
#include "process_memory.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace torvane {

std::optional<qint64> ProcessMemory::residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "size resident shared ...", counted in pages.
    const QList<QByteArray> fields = statm.readLine().split(' ');
    // Stays false when the line has fewer than two fields, so a short read ends as nothing, not as
    // zero bytes.
    bool ok = false;
    const qint64 pages = fields.size() > 1 ? fields[1].trimmed().toLongLong(&ok) : 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!ok || pageSize <= 0)
        return std::nullopt;
    return pages * pageSize;
}

} // namespace torvane
