/*
 * Keeps two lists: the full one handed in at opening and the filtered one on screen. Typing
 * refilters the full list into the shown one, and the rows are then rebuilt from that, so a
 * clicked row's index is a position in the shown list and never in the full one. The marked row
 * comes from the name given at opening.
 */
#include "industry_selection_bottom_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>

namespace torvane {

BottomSheet *IndustrySelectionBottomSheet::show(QWidget *context,
    const QList<IndustryModel> &industries, std::function<void(const QString &)> onSelected,
    const std::optional<QString> &selectedValue)
{
    return BottomSheet::open(context,
        new IndustrySelectionBottomSheet(industries, std::move(onSelected), selectedValue),
        {.cornerRadius = 24});
}

IndustrySelectionBottomSheet::IndustrySelectionBottomSheet(const QList<IndustryModel> &industries,
    std::function<void(const QString &)> onSelected, const std::optional<QString> &selectedValue,
    QWidget *parent)
    : PickerFrame(QStringLiteral("Industry"), parent)
    , m_industries(industries)
    , m_shown(industries)
    , m_onSelected(std::move(onSelected))
    , m_selected(selectedValue)
{
    setObjectName(QStringLiteral("industrySelectionBottomSheet"));
    searchField()->setPlaceholderText(QStringLiteral("Search industries..."));
    setEmptyText(QStringLiteral("No industries found"));
    // A maximum height of zero leaves the hint no room even while it is visible. The lookup by
    // object name may find nothing, hence the test.
    if (auto *hint = findChild<QLabel *>(QStringLiteral("pickerEmptyHint")))
        hint->setMaximumHeight(0);
    connect(this, &PickerFrame::rowClicked, this, [this](int index) {
        if (index < 0 || index >= m_shown.size())
            return;
        // Copied out of the list, so the name does not depend on m_shown while the callback runs.
        const QString name = m_shown[index].name;
        chooseAndFinish(m_onSelected, name);
    });
    redraw();
}

QStringList IndustrySelectionBottomSheet::shownNames() const
{
    QStringList names;
    for (const IndustryModel &industry : m_shown)
        names << industry.name;
    return names;
}

void IndustrySelectionBottomSheet::searchChanged(const QString &text)
{
    // Starts from the full list each time, so deleting a letter brings rows back; empty text
    // matches every name.
    m_shown.clear();
    for (const IndustryModel &industry : m_industries)
        if (industry.name.toLower().contains(text.toLower()))
            m_shown << industry;
    redraw();
}

void IndustrySelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const IndustryModel &industry : m_shown) {
        PickerRow row;
        row.title = industry.name;
        row.lines << qMakePair(industry.description, QStringLiteral("muted"));
        row.selected = m_selected && *m_selected == industry.name;
        rows << row;
    }
    setRows(rows);
}

} // namespace torvane
