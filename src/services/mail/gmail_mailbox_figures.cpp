/*
 * Narrows loaded mail records by text and flag, tallies them, and estimates mailbox storage from a
 * message count. The work on records is plain computation over the lists passed in; only the
 * storage fetch goes to the network, through GmailOAuthHelper.
 */
#include "gmail_mailbox_figures.h"

#include "services/mail/gmail_oauth_helper.h"

namespace torvane {

RowList GmailMailboxFigures::filtered(
    const RowList &records, const QString &search, const QString &filter)
{
    const QString needle = search.toLower();
    // The record key to test. The empty string stands for Unread, which needs isRead inverted, and
    // "*" keeps every record, which is also what an unknown filter name gives.
    const QString flag = filter == QLatin1String("Unread") ? QString()
        : filter == QLatin1String("Important")             ? QStringLiteral("isImportant")
        : filter == QLatin1String("Starred")               ? QStringLiteral("isStarred")
        : filter == QLatin1String("Attachments")           ? QStringLiteral("hasAttachments")
                                                           : QStringLiteral("*");
    RowList out;
    for (const Row &record : records) {
        const bool found = needle.isEmpty()
            || record.value("subject").toString().toLower().contains(needle)
            || record.value("from").toString().toLower().contains(needle)
            || record.value("to").toString().toLower().contains(needle);
        const bool kept = flag == QLatin1String("*")
            || (flag.isEmpty() ? !record.value("isRead").toBool() : record.value(flag).toBool());
        if (found && kept)
            out << record;
    }
    return out;
}

GmailMailboxFigures::Counts GmailMailboxFigures::counts(
    const RowList &inbox, const RowList &sent, const RowList &drafts)
{
    Counts out;
    out.total = int(inbox.size() + sent.size() + drafts.size());
    for (const Row &record : inbox) {
        out.unread += record.value("isRead").toBool() ? 0 : 1;
        out.important += record.value("isImportant").toBool() ? 1 : 0;
    }
    return out;
}

double GmailMailboxFigures::storageUsedGb(qint64 messagesTotal)
{
    // The count becomes a double before the multiplication, so a huge count cannot overflow an
    // integer.
    return double(messagesTotal) * 25000.0 / 1073741824.0;
}

double GmailMailboxFigures::fetchStorageUsedGb()
{
    const auto profile = GmailOAuthHelper::getUserProfile();
    if (!profile)
        return 0.0;
    // A profile without messagesTotal converts to 0 and so also gives 0.0.
    return storageUsedGb(profile->value("messagesTotal").toLongLong());
}

} // namespace torvane
