#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace torvane {

// A failure of a posting or of a master write, with the text the caller shows: a fixed phrase,
// then the cause ("Failed to create receipt: Debit and credit totals differ").
class LedgerError : public std::runtime_error
{
public:
    explicit LedgerError(const QString &text)
        : std::runtime_error(text.toStdString())
    { }

    QString text() const { return QString::fromStdString(what()); }

    // The cause's text, whatever was raised, as a user reads it: the few store texts that speak
    // of the database rather than the books ("JSON object requested, multiple (or no) rows
    // returned", "invalid input syntax for type numeric") are told in plain words. Refusals of
    // the store's own procedures, and texts callers match on (a taken number), pass as they are.
    static QString causeOf(const std::exception &error);

    // Runs `work`; any failure is raised again as "<phrase>: <cause>".
    template <typename Work> static auto withPhrase(const QString &phrase, Work &&work)
    {
        try {
            return work();
        } catch (const std::exception &error) {
            throw LedgerError(phrase + QStringLiteral(": ") + causeOf(error));
        }
    }
};

} // namespace torvane
