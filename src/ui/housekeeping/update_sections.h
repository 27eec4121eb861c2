#pragma once

#include <QString>
#include <QVariantList>

class QWidget;

namespace torvane {

// The release-note cards the update screen and the update history share: one card per group,
// "Added" beside "Improved" and "Bugs" beside "Removed" when a release has both of a pair.
class UpdateSections
{
public:
    enum class Notes {
        Split, // "<title>: <description>" opens to its description
        History, // every line opens to the history's fixed text
    };

    static QString iconOf(const QString &type);
    // The tone of the style sheet (`ink` for text, `fill` for a background) a type or level is
    // shown in: "positive", "link", "warning", "negative", "brand" or "muted".
    static const char *toneOf(const QString &type);
    static const char *levelTone(const QString &level);

    // The groups (SupabaseUpdateService's shape) as rows of cards; with `othersToo` clear only
    // the four paired words are shown.
    static QWidget *build(const QVariantList &groups, Notes notes, bool othersToo);
    // A small icon, label and value, as the release's version, level, size and date are shown.
    static QWidget *infoField(const QString &icon, const QString &label, const QString &value,
        const char *tone, const QString &objectName);
};

} // namespace torvane
