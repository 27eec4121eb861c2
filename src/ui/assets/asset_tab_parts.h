#pragma once

#include "ui/foundation/app_theme.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace torvane {

// The pieces the asset register's tabs and dialogs are built from, so they look alike.
class AssetTabParts
{
public:
    // The register's purple, for glyphs drawn into icons.
    static AppTheme::Role purple();

    // "₹125000.00": two decimals, no grouping.
    static QString rupees(double amount);
    // "05 Mar 2026", or `none` without a date.
    static QString date(const std::optional<QDateTime> &date, const QString &none = "N/A");
    // The shortest decimal text that reads back as `value`, a whole number with ".0" (10.0).
    static QString plainNumber(double value);

    // A tab's title row: `title` at the left, `trailing` (a count, a button) at the right.
    static QWidget *header(const QString &title, QWidget *trailing = nullptr);
    // A label over a value, in a light box; the value label is named `valueName`.
    static QWidget *tile(const QString &label, const QString &value, const QString &valueName = {});
    // A white card with a light border; its layout is a QVBoxLayout.
    static QWidget *card(const QString &objectName);
    // Name over "<code> • <subtitle>", with an optional badge at the right.
    static QWidget *cardTitle(const QString &name, const QString &subtitle, QWidget *badge);
    // `tone` is a tone of the style sheet ("positive", "warning", …).
    static QLabel *badge(const QString &text, const char *tone);
    // A centred notice: `title` over `subtitle` (none when empty).
    static QWidget *emptyState(
        const QString &objectName, const QString &title, const QString &subtitle = {});
    // A scrolling column added to `column`; the tab puts its cards into the layout returned.
    static QVBoxLayout *cardList(QVBoxLayout *column);
    // Removes every card and stretch from `cards`.
    static void clear(QVBoxLayout *cards);
    // A drop-down of `options`; none chosen while `current` is not one of them.
    static QComboBox *choice(const QStringList &options, const QString &current,
        const QString &objectName, const QString &placeholder = {});
};

} // namespace torvane
