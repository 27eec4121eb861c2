#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace torvane::cloud {

// The undo steps of the unit being written on the hosted backend, kept in a file readable by
// the user only and brought to the disk before each write goes out, so a unit cut short by a
// failure, a lost connection or a crash can still be taken back, at the next start too.
// Each step is a JSON object whose "kind" says how it is undone; undone steps are marked so.
// Not locked: RestBackend serialises its units.
class UndoJournal
{
public:
    explicit UndoJournal(QString path);

    // Steps left from a unit that did not end (after a restart too).
    bool pending() const { return !m_steps.isEmpty(); }
    QString userId() const { return m_userId; }
    const QList<QJsonObject> &steps() const { return m_steps; }

    void start(const QString &userId);
    void record(const QJsonObject &step);
    // The write's answer tells exactly what it did: its step is replaced.
    void replaceLast(const QJsonObject &step);
    // The write was refused by the database, so it changed nothing.
    void dropLast();
    void markUndone(qsizetype index);
    // The unit ended whole, or all of it was undone.
    void finish();

private:
    void load();
    void save() const;

    QString m_path;
    QString m_userId;
    QList<QJsonObject> m_steps;
};

} // namespace torvane::cloud
