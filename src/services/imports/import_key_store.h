#pragma once

#include "core/row.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace torvane {

// The vouchers an import has already brought in, by their key in the source (kind, number,
// date), so a second import of the same file skips them however the books renumbered them.
// Reads the signed-in user's keys of one source once. A key recorded inside a unit is written
// by `writePending`, which its unit calls before it ends, so a voucher and its key stand or fall
// together; outside a unit it is written at once.
class ImportKeyStore
{
public:
    explicit ImportKeyStore(const QString &source);

    bool contains(const QString &kind, const QString &number, const QString &date) const;
    void record(const QString &kind, const QString &number, const QString &date);

    // Around a write unit (units may nest): keys recorded inside it are kept apart until the
    // outermost unit ends, and one that fails forgets its own, without copying the rest.
    void beginUnit();
    void endUnit(bool kept);
    // Writes the keys recorded inside the open units and not yet written, in one insert.
    void writePending();

private:
    struct Pending
    {
        QString key;
        Row row;
    };
    static QString keyOf(const QString &kind, const QString &number, const QString &date);
    Row rowOf(const QString &kind, const QString &number, const QString &date) const;

    QString m_source;
    QSet<QString> m_keys;
    QList<Pending> m_pending; // recorded inside the open units, in order
    QSet<QString> m_pendingKeys;
    qsizetype m_written = 0; // how many of m_pending are written
    QList<qsizetype> m_unitStarts; // where each open unit's keys begin in m_pending
};

} // namespace torvane
