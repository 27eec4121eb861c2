#pragma once

#include "core/models/category_model.h"
#include "core/models/unit_model.h"
#include "core/row.h"
#include "ui/pickers/picker_frame.h"

#include <QVariant>
#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// The plainest picker: any items (held as QVariant), a title and a subtitle for each, search by
// title, a tap hands the item to the callback and closes. No chips, no keys, no cloud.
// The category, unit and material-centre variants are thin wrappers over it.
class GenericSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    using TextFn = std::function<QString(const QVariant &)>;

    // Null, with "No <title> available", when `items` is empty.
    static BottomSheet *show(QWidget *context, TextFn displayText, TextFn subtitleText,
        const QVariantList &items, std::function<void(const QVariant &)> onSelected,
        const std::optional<QVariant> &selectedItem, const QString &title);

    static BottomSheet *showCategories(QWidget *context, const QList<CategoryModel> &categories,
        std::function<void(const CategoryModel &)> onSelected,
        const std::optional<CategoryModel> &selected);
    static BottomSheet *showUnits(QWidget *context, const QList<UnitModel> &units,
        std::function<void(const UnitModel &)> onSelected,
        const std::optional<UnitModel> &selected);
    // The callback receives the chosen centre's name.
    static BottomSheet *showMaterialCenters(QWidget *context, const RowList &centers,
        std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selectedName);
    static QString materialCenterSubtitle(const Row &center);

    GenericSelectionBottomSheet(TextFn displayText, TextFn subtitleText, const QVariantList &items,
        std::function<void(const QVariant &)> onSelected,
        const std::optional<QVariant> &selectedItem, const QString &title,
        QWidget *parent = nullptr);

protected:
    void searchChanged(const QString &text) override;

private:
    void redraw();

    TextFn m_displayText;
    TextFn m_subtitleText;
    QVariantList m_items;
    QVariantList m_shown;
    std::function<void(const QVariant &)> m_onSelected;
    std::optional<QString> m_selectedTitle;
};

} // namespace torvane
