#pragma once

#include "core/models/industry_model.h"
#include "ui/pickers/picker_frame.h"

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// The industry picker: searches names only (anywhere in the name, any case); a tap hands the
// industry's name to the callback and closes. It opens even for an empty list.
class IndustrySelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    static BottomSheet *show(QWidget *context, const QList<IndustryModel> &industries,
        std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selectedValue);

    IndustrySelectionBottomSheet(const QList<IndustryModel> &industries,
        std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selectedValue, QWidget *parent = nullptr);

    QStringList shownNames() const;

protected:
    void searchChanged(const QString &text) override;

private:
    void redraw();

    QList<IndustryModel> m_industries;
    QList<IndustryModel> m_shown;
    std::function<void(const QString &)> m_onSelected;
    std::optional<QString> m_selected;
};

} // namespace torvane
