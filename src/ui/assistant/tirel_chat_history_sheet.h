#pragma once

#include "core/row.h"

#include <QString>

#include <functional>

class QWidget;

namespace torvane {

class BottomSheet;

// "Purani Chats 📚": the organization's sessions in the store's order, the open one marked.
// Choosing a row closes the sheet first and then hands over its session id.
class TirelChatHistorySheet
{
public:
    static BottomSheet *open(QWidget *context, const RowList &sessions,
        const QString &openSessionId, std::function<void(const QString &)> chosen);
    // "3/3/2026 9:05": day, month and hour without leading zeros, in local time.
    static QString dateLine(qint64 createdAtMs);
};

} // namespace torvane
