#pragma once

#include <QString>

#include <optional>

namespace torvane {

class Clock;

// Answers chat questions about the open organization's books from fixed keyword tables, in
// Hinglish, without a language model. The lists come from the trade, loan and account services
// at each question (only those the question needs, one read each). A reply holding
// cannotAnswer tells the chat screen to ask the chat-completion service instead. Blocking;
// never throws.
class TirelDataService
{
public:
    static QString processQuery(const QString &query, Clock *clock = nullptr);

    // The organization the assistant answers for, kept for the signed-in account that set it.
    static void setCompanyId(const QString &organizationId);
    static std::optional<QString> companyId();

    static const QString cannotAnswer;
};

} // namespace torvane
