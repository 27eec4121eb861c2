#include "cloud/rest/undo_journal.h"

#include "cloud/client/cloud_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace torvane::cloud {

UndoJournal::UndoJournal(QString path)
    : m_path(std::move(path))
{
    load();
}

void UndoJournal::load()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    m_userId = o.value(QStringLiteral("user_id")).toString();
    for (const QJsonValue &step : o.value(QStringLiteral("steps")).toArray())
        m_steps.append(step.toObject());
}

void UndoJournal::save() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QJsonArray steps;
    for (const QJsonObject &step : m_steps)
        steps.append(step);
    // QSaveFile writes a new file, syncs it and then renames it over the old one, so a crash
    // leaves either the old journal or the new one, never half of one.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) // the write that needs this step is not sent then
        throw CloudError(QStringLiteral("58030"),
            QStringLiteral("The undo journal cannot be written: %1").arg(file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(
        QJsonObject {{QStringLiteral("user_id"), m_userId}, {QStringLiteral("steps"), steps}})
                   .toJson(QJsonDocument::Compact));
    if (!file.commit())
        throw CloudError(QStringLiteral("58030"),
            QStringLiteral("The undo journal cannot be written: %1").arg(file.errorString()));
}

void UndoJournal::start(const QString &userId)
{
    m_userId = userId;
    m_steps.clear();
}

void UndoJournal::record(const QJsonObject &step)
{
    m_steps.append(step);
    save();
}

void UndoJournal::replaceLast(const QJsonObject &step)
{
    if (m_steps.isEmpty())
        return;
    m_steps.last() = step;
    save();
}

void UndoJournal::dropLast()
{
    if (m_steps.isEmpty())
        return;
    m_steps.removeLast();
    save();
}

void UndoJournal::markUndone(qsizetype index)
{
    m_steps[index].insert(QStringLiteral("undone"), true);
    save();
}

void UndoJournal::finish()
{
    m_steps.clear();
    m_userId.clear();
    QFile::remove(m_path);
}

} // namespace torvane::cloud
