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

    // The cause's text, whatever was raised.
    static QString causeOf(const std::exception &error) { return QString::fromUtf8(error.what()); }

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
