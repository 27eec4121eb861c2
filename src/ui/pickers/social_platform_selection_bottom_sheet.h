#pragma once

#include "ui/pickers/picker_frame.h"

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// Chooses the platform of a social or mail account from the fixed catalogue; no search, so it
// always opens. The row whose name equals the selected name exactly is marked.
class SocialPlatformSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    static BottomSheet *show(QWidget *context, std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selected = std::nullopt);

    SocialPlatformSelectionBottomSheet(std::function<void(const QString &)> onSelected,
        const std::optional<QString> &selected, QWidget *parent = nullptr);

protected:
    void searchChanged(const QString &) override { }

private:
    QStringList m_platforms;
    std::function<void(const QString &)> m_onSelected;
};

} // namespace torvane
