#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The mail screen's figures and narrowing over the loaded mail records.
class GmailMailboxFigures
{
public:
    struct Counts
    {
        int total = 0;
        int unread = 0;
        int important = 0;
    };

    // Records whose subject, from or to holds the search (any case), kept by the filter:
    // "All", "Unread", "Important", "Starred" or "Attachments". Order kept.
    static RowList filtered(const RowList &records, const QString &search, const QString &filter);
    // Total over the three lists; unread and important over the inbox.
    static Counts counts(const RowList &inbox, const RowList &sent, const RowList &drafts);
    // An estimate of 25,000 bytes a message, in GiB: 100,000 messages are about 2.3.
    static double storageUsedGb(qint64 messagesTotal);
    // The mailbox's message count from the profile, read as the signed-in user; 0.0 GB on any
    // failure. Blocking.
    static double fetchStorageUsedGb();
};

} // namespace torvane
