/*
 * Turns a caught exception into text for the user. causeOf picks out cloud errors and passes them
 * to plainTextOf, which maps known store codes to fixed phrases; whatever is not mapped keeps its
 * own message.
 */
#include "ledger_error.h"

#include "cloud/client/cloud_error.h"

namespace torvane {

namespace {

QString plainTextOf(const cloud::CloudError &error)
{
    const QString &code = error.code();
    // This code covers both no row and several rows, so the details decide. The space before the 0
    // matters: without it "10 rows" would count as none.
    if (code == QLatin1String("PGRST116"))
        return error.details().contains(QLatin1String(" 0 rows"))
            ? QStringLiteral("It no longer exists: it may have been deleted in another window or "
                             "program")
            : QStringLiteral("More than one record was found where one was expected");
    const auto speaksOf = [&](std::initializer_list<const char *> types) {
        for (const char *type : types)
            if (error.message().contains(QLatin1String("for type ") + QLatin1String(type)))
                return true;
        return false;
    };
    // 22P02 is raised for text that does not parse as its type, whatever the type, so the type
    // named in the message picks the phrase. The date and number tests must stay above the general
    // 22P02 line, which would otherwise answer for them.
    if (code == QLatin1String("22007") || code == QLatin1String("22008")
        || (code == QLatin1String("22P02") && speaksOf({"date", "timestamp"})))
        return QStringLiteral("A date given is not a date");
    if (code == QLatin1String("22P02")
        && speaksOf({"numeric", "integer", "bigint", "smallint", "double", "real"}))
        return QStringLiteral("A figure given is not a number");
    if (code == QLatin1String("22P02"))
        return QStringLiteral("A value given is not of the kind the books keep there");
    if (code == QLatin1String("22003"))
        return QStringLiteral("An amount is too large to be stored");
    if (code == QLatin1String("22021") || code == QLatin1String("22P05"))
        return QStringLiteral("A text holds a character the books cannot store");
    if (code == QLatin1String("54000"))
        return QStringLiteral("A text is too long to be stored");
    if (code == QLatin1String("40001") || code == QLatin1String("40P01")
        || code == QLatin1String("57014"))
        return QStringLiteral("The books were busy with another change: try again");
    return error.message();
}

} // namespace

QString LedgerError::causeOf(const std::exception &error)
{
    if (const auto *cloud = dynamic_cast<const cloud::CloudError *>(&error))
        return plainTextOf(*cloud);
    return QString::fromUtf8(error.what());
}

} // namespace torvane
