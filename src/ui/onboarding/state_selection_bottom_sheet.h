#pragma once

#include "ui/pickers/picker_frame.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// The state picker: search by name and region chips ("All", "North", ... "Northeast"); a region
// chip keeps the names whose region contains the chip's key, so "East" also lists the
// Northeast. A tap hands the name to the callback and closes the sheet.
class StateSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    // Null, with "No State available", when `items` is empty.
    static BottomSheet *show(QWidget *context, const QStringList &items,
        std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selectedValue);

    StateSelectionBottomSheet(const QString &label, const QStringList &items,
        std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selectedValue = std::nullopt, QWidget *parent = nullptr);

    QStringList shownNames() const { return m_shown; }
    // "<region> India • State|UT • GST: <code>"
    static QString secondLine(const QString &name);

protected:
    void searchChanged(const QString &text) override;

private:
    void filter();

    QStringList m_items;
    QStringList m_shown;
    std::function<void(const QString &)> m_onSelected;
    std::optional<QString> m_selected;
    QString m_region; // chip text; empty for "All"
};

} // namespace torvane
