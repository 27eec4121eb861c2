/*
 * Drops unwanted UTF-16 units one at a time, then trims both ends; the two named variants put a
 * fixed text where nothing is left.
 */
#include "text_sanitizer.h"

namespace torvane {

namespace {

bool isRemoved(char16_t c)
{
    // Tab, line feed and carriage return fall between these ranges, so they stay inside a text.
    if (c <= 0x08 || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F)
        return true;
    return c == 0xFFFE || c == 0xFFFF || c == 0xFFFD || (c >= 0xD800 && c <= 0xDFFF);
}

bool isTrimmed(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}

} // namespace

QString TextSanitizer::sanitize(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isRemoved(c.unicode()))
            kept.append(c);
    }
    // Trimming comes after removal, so blanks uncovered by a dropped character go too: U+0001, a
    // blank and "A" give "A".
    qsizetype begin = 0;
    qsizetype end = kept.size();
    while (begin < end && isTrimmed(kept.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(kept.at(end - 1)))
        --end;
    return kept.mid(begin, end - begin);
}

QString TextSanitizer::sanitizeOrganizationName(const QString &text)
{
    const QString clean = sanitize(text);
    return clean.isEmpty() ? QStringLiteral("Unknown Organization") : clean;
}

QString TextSanitizer::sanitizeAddress(const QString &text)
{
    const QString clean = sanitize(text);
    return clean.isEmpty() ? QStringLiteral("Not specified") : clean;
}

} // namespace torvane
