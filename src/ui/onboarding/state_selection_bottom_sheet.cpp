/*
 * Lets the user pick one state from a list handed in by the caller. The typed search and the
 * chosen region chip are separate state, and a single filter step reads both, rebuilding the
 * visible names, their rows and the chips. A clicked row is identified by its index, so the
 * visible names and the rows must stay in the same order. State details are looked up by name, and
 * an unknown name is still listed, with fallback text.
 */
#include "state_selection_bottom_sheet.h"

#include "services/base/indian_state.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"

#include <QLineEdit>

namespace torvane {

namespace {

const QStringList kRegionChips = {"All", "North", "South", "East", "West", "Northeast"};

// A name the lookup doesn't know gets "Other", which contains none of the chip keys, so such a
// name shows under "All" and disappears once a region is chosen.
QString regionOf(const QString &name)
{
    const auto state = IndianState::byName(name);
    return state ? state->region : QStringLiteral("Other");
}

} // namespace

BottomSheet *StateSelectionBottomSheet::show(QWidget *context, const QStringList &items,
    std::function<void(const QString &)> onSelected, const std::optional<QString> &selectedValue)
{
    if (items.isEmpty()) {
        MessageComponent::warning(context, QStringLiteral("No State available"), 3000);
        return nullptr;
    }
    return BottomSheet::open(context,
        new StateSelectionBottomSheet(
            QStringLiteral("State"), items, std::move(onSelected), selectedValue),
        {.cornerRadius = 24});
}

StateSelectionBottomSheet::StateSelectionBottomSheet(const QString &label, const QStringList &items,
    std::function<void(const QString &)> onSelected, const std::optional<QString> &selectedValue,
    QWidget *parent)
    : PickerFrame(label, parent)
    , m_items(items)
    , m_shown(items)
    , m_onSelected(std::move(onSelected))
    , m_selected(selectedValue)
{
    setObjectName(QStringLiteral("stateSelectionBottomSheet"));
    // The index refers to the filtered list, not to m_items. value() gives an empty string instead
    // of asserting when the index is out of range.
    connect(this, &PickerFrame::rowClicked, this, [this](int index) {
        const QString name = m_shown.value(index);
        chooseAndFinish(m_onSelected, name);
    });
    filter();
}

QString StateSelectionBottomSheet::secondLine(const QString &name)
{
    const auto state = IndianState::byName(name);
    if (!state)
        return QStringLiteral("Other India • State • GST: ");
    return QStringLiteral("%1 India • %2 • GST: %3")
        .arg(state->region, state->isUnionTerritory ? "UT" : "State", state->gstStateCode);
}

// The text argument is ignored because filter() reads the search field itself, so a chip change
// and a typed letter go through the same path.
void StateSelectionBottomSheet::searchChanged(const QString &)
{
    filter();
}

void StateSelectionBottomSheet::filter()
{
    const QString search = searchField()->text().toLower();
    const QString key = m_region.toLower();
    m_shown.clear();
    // Both tests must pass, and an empty key lets every region through. With "No" typed and
    // "North" chosen, a name must contain "no" and its region "north", which a region called
    // "Northeast" also satisfies.
    for (const QString &name : m_items)
        if (name.toLower().contains(search)
            && (key.isEmpty() || regionOf(name).toLower().contains(key)))
            m_shown << name;

    QList<PickerRow> rows;
    for (const QString &name : m_shown) {
        PickerRow row;
        row.title = name;
        const auto state = IndianState::byName(name);
        row.badge = state ? state->code : QString();
        row.lines << qMakePair(secondLine(name), QStringLiteral("muted"));
        row.selected = m_selected && *m_selected == name;
        rows << row;
    }
    setRows(rows);
    setChips(QStringLiteral("Filter by Region:"), kRegionChips,
        m_region.isEmpty() ? QStringLiteral("All") : m_region, [this](const QString &chip) {
            // "All" is stored as an empty string, which switches the region test off. The second
            // filter() call also passes the new chip back as the current one.
            m_region = chip == QLatin1String("All") ? QString() : chip;
            filter();
        });
}

} // namespace torvane
