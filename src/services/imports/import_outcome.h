#pragma once

#include <QString>

namespace torvane {

// What saving one imported record came to, with the reason a screen shows beside it.
struct ImportOutcome
{
    enum class Status { Created, AlreadyPresent, Rejected, Failed };

    Status status = Status::Created;
    QString reason;

    static ImportOutcome created() { return {Status::Created, {}}; }
    static ImportOutcome present(const QString &why) { return {Status::AlreadyPresent, why}; }
    static ImportOutcome rejected(const QString &why) { return {Status::Rejected, why}; }
    static ImportOutcome failed(const QString &why) { return {Status::Failed, why}; }

    bool isCreated() const { return status == Status::Created; }
};

// The counts of one kind over a run, one per outcome.
struct ImportCounts
{
    int created = 0;
    int present = 0;
    int rejected = 0;
    int failed = 0;

    void add(const ImportOutcome &outcome)
    {
        switch (outcome.status) {
        case ImportOutcome::Status::Created:
            ++created;
            break;
        case ImportOutcome::Status::AlreadyPresent:
            ++present;
            break;
        case ImportOutcome::Status::Rejected:
            ++rejected;
            break;
        case ImportOutcome::Status::Failed:
            ++failed;
            break;
        }
    }
    int total() const { return created + present + rejected + failed; }
    // "3 created, 1 present, 0 rejected, 0 failed", for the import's summary lines.
    QString text() const
    {
        return QStringLiteral("%1 created, %2 present, %3 rejected, %4 failed")
            .arg(created)
            .arg(present)
            .arg(rejected)
            .arg(failed);
    }
};

} // namespace torvane
