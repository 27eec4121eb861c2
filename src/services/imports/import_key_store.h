#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace torvane {

// The vouchers an import has already brought in, by their key in the source (kind, number,
// date), so a second import of the same file skips them however the books renumbered them.
// Reads the signed-in user's keys of one source once; `record` writes inside the caller's
// unit, so a voucher and its key stand or fall together.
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

private:
    static QString keyOf(const QString &kind, const QString &number, const QString &date);

    QString m_source;
    QSet<QString> m_keys;
    QStringList m_pending; // recorded inside the open units, in order
    QList<qsizetype> m_unitStarts; // where each open unit's keys begin in m_pending
};

} // namespace torvane
