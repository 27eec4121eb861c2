/*
 * Fills the picker once with the platform names and their icons, and passes the name of the
 * clicked row to the callback. Rows and clicks share m_platforms, and nothing filters the rows
 * afterwards, so a row index is also the index of its name.
 */
#include "ui/pickers/social_platform_selection_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/pickers/social_platforms.h"

#include <QLineEdit>

namespace torvane {

BottomSheet *SocialPlatformSelectionBottomSheet::show(QWidget *context,
    std::function<void(const QString &)> onSelected, const std::optional<QString> &selected)
{
    return BottomSheet::open(
        context, new SocialPlatformSelectionBottomSheet(std::move(onSelected), selected));
}

SocialPlatformSelectionBottomSheet::SocialPlatformSelectionBottomSheet(
    std::function<void(const QString &)> onSelected, const std::optional<QString> &selected,
    QWidget *parent)
    : PickerFrame(QStringLiteral("Platform"), parent)
    , m_platforms(SocialPlatforms::getAllPlatforms())
    , m_onSelected(std::move(onSelected))
{
    setObjectName("socialPlatformSelectionBottomSheet");
    searchField()->hide();
    QList<PickerRow> rows;
    for (const QString &name : m_platforms) {
        PickerRow row;
        row.title = name;
        row.icon = SocialPlatforms::getPlatformIcon(name);
        row.iconTone = QStringLiteral("brand");
        row.selected = selected && *selected == name;
        rows << row;
    }
    setRows(rows);
    // value() yields an empty string for an index out of range, where direct indexing would be
    // invalid.
    connect(this, &PickerFrame::rowClicked, this,
        [this](int index) { chooseAndFinish(m_onSelected, m_platforms.value(index)); });
}

} // namespace torvane
