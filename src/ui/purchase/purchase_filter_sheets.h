#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace torvane {

class BottomSheet;

// The purchase list's filter sheet and its dialogs. Each dialog stores what is chosen through
// the callbacks it is given; "Apply" asks the screen to filter by every stored choice.
class PurchaseFilterSheets
{
public:
    struct Options
    {
        bool showTotalRow = false;
        bool fullScreen = false;
        bool hasActiveFilters = false;
        std::function<void()> dateRange;
        std::function<void()> amountRange;
        std::function<void()> party;
        std::function<void()> gstNature;
        std::function<void()> materialCentre;
        std::function<void(bool)> setShowTotalRow;
        std::function<void()> toggleFullScreen;
        std::function<void()> clearAll;
    };
    // "Filter Options": five filters, the totals-row switch, full screen and, while a choice is
    // stored, "Clear All Filters". A tile closes the sheet and then runs its action.
    static BottomSheet *showOptions(QWidget *context, const Options &options);

    // Ticks change `selection` at once; Cancel keeps them, Apply runs `apply`.
    static BottomSheet *showChoices(QWidget *context, const QString &title,
        const QStringList &options, QStringList *selection, std::function<void()> apply);
    // Apply stores each typed bound (none for empty or unreadable text) and runs `apply`.
    static BottomSheet *showAmountRange(QWidget *context, std::optional<double> minimum,
        std::optional<double> maximum,
        std::function<void(std::optional<double>, std::optional<double>)> apply);
    // A chosen date is stored at once through `store` (true for the start); Apply runs `apply`.
    static BottomSheet *showDateRange(QWidget *context, std::optional<QDateTime> start,
        std::optional<QDateTime> end, std::function<void(bool start, const QDateTime &)> store,
        std::function<void()> apply);
};

} // namespace torvane
