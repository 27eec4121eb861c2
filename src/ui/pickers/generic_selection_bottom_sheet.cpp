/*
 * Turns a list of QVariant items into picker rows by means of two text functions, and passes the
 * tapped item to a callback. The widget keeps the full list and the part now shown; a search
 * rebuilds the shown part and redraw() makes rows of it. The category and unit wrappers use list
 * positions as items and look the models up in captured copies, while the material centre wrapper
 * passes the row maps themselves. The current choice is matched by its title, not by the item.
 */
#include "ui/pickers/generic_selection_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"

namespace torvane {

BottomSheet *GenericSelectionBottomSheet::show(QWidget *context, TextFn displayText,
    TextFn subtitleText, const QVariantList &items,
    std::function<void(const QVariant &)> onSelected, const std::optional<QVariant> &selectedItem,
    const QString &title)
{
    if (items.isEmpty()) {
        MessageComponent::warning(context, QStringLiteral("No ") + title + " available", 4000);
        return nullptr;
    }
    return BottomSheet::open(context,
        new GenericSelectionBottomSheet(std::move(displayText), std::move(subtitleText), items,
            std::move(onSelected), selectedItem, title));
}

GenericSelectionBottomSheet::GenericSelectionBottomSheet(TextFn displayText, TextFn subtitleText,
    const QVariantList &items, std::function<void(const QVariant &)> onSelected,
    const std::optional<QVariant> &selectedItem, const QString &title, QWidget *parent)
    : PickerFrame(title, parent)
    , m_displayText(std::move(displayText))
    , m_subtitleText(std::move(subtitleText))
    , m_items(items)
    , m_shown(items)
    , m_onSelected(std::move(onSelected))
{
    setObjectName("genericSelectionBottomSheet");
    // The selection is reduced to its title here, so it need not be in the list, but displayText
    // must be able to handle it. Items that share this title are all marked.
    if (selectedItem)
        m_selectedTitle = m_displayText(*selectedItem);
    // The index counts rows of m_shown, not of m_items, so the right item is found after a search.
    // value() gives an invalid QVariant for an index out of range.
    connect(this, &PickerFrame::rowClicked, this,
        [this](int index) { chooseAndFinish(m_onSelected, m_shown.value(index)); });
    redraw();
}

void GenericSelectionBottomSheet::searchChanged(const QString &text)
{
    // Starts from the full list each time, so shortening the text brings rows back. An empty text
    // is contained in every title and shows all items.
    m_shown.clear();
    for (const QVariant &item : m_items)
        if (m_displayText(item).toLower().contains(text.toLower()))
            m_shown << item;
    redraw();
}

void GenericSelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const QVariant &item : m_shown) {
        PickerRow row;
        row.title = m_displayText(item);
        row.lines << qMakePair(m_subtitleText(item), QStringLiteral("link"));
        row.selected = m_selectedTitle && *m_selectedTitle == row.title;
        rows << row;
    }
    setRows(rows);
}

BottomSheet *GenericSelectionBottomSheet::showCategories(QWidget *context,
    const QList<CategoryModel> &categories, std::function<void(const CategoryModel &)> onSelected,
    const std::optional<CategoryModel> &selected)
{
    QVariantList items;
    for (int i = 0; i < categories.size(); ++i)
        items << i;
    const auto subtitle = [categories](const QVariant &v) {
        return categories.value(v.toInt()).description.value_or("No description");
    };
    // The current choice is recognised by name; -1 stands for one missing from the list.
    QList<CategoryModel> withSelected = categories;
    std::optional<QVariant> selectedIndex;
    if (selected) {
        // The selection goes at the end of a separate copy so that the title function can find its
        // name. With 3 categories it gets index 3, while the items still run from 0 to 2, so it
        // adds no row.
        withSelected << *selected;
        selectedIndex = int(withSelected.size() - 1);
    }
    return show(
        context, [withSelected](const QVariant &v) { return withSelected.value(v.toInt()).name; },
        subtitle, items,
        [categories, onSelected](const QVariant &v) {
            if (onSelected)
                onSelected(categories.value(v.toInt()));
        },
        selectedIndex, QStringLiteral("Category"));
}

BottomSheet *GenericSelectionBottomSheet::showUnits(QWidget *context, const QList<UnitModel> &units,
    std::function<void(const UnitModel &)> onSelected, const std::optional<UnitModel> &selected)
{
    // Holds the appended selection for the title lookup. The items are counted from units, so the
    // extra entry gets no row.
    QList<UnitModel> all = units;
    std::optional<QVariant> selectedIndex;
    if (selected) {
        all << *selected;
        selectedIndex = int(all.size() - 1);
    }
    QVariantList items;
    for (int i = 0; i < units.size(); ++i)
        items << i;
    return show(
        context, [all](const QVariant &v) { return all.value(v.toInt()).name; },
        [all](const QVariant &v) {
            // operator[] needs a valid index. The subtitle is asked for shown items only, and
            // their positions are below units.size().
            const UnitModel &u = all[v.toInt()];
            return QStringLiteral("Symbol: ") + u.symbol + " • Type: " + u.unitType;
        },
        items,
        [units, onSelected](const QVariant &v) {
            if (onSelected)
                onSelected(units.value(v.toInt()));
        },
        selectedIndex, QStringLiteral("Unit"));
}

QString GenericSelectionBottomSheet::materialCenterSubtitle(const Row &center)
{
    const QString manager = center.value("manager").toString();
    const QString mobile = center.value("mobile").toString();
    if (!manager.isEmpty() && !mobile.isEmpty())
        return QStringLiteral("Manager: ") + manager + " • Mobile: " + mobile;
    if (!manager.isEmpty())
        return QStringLiteral("Manager: ") + manager;
    if (!mobile.isEmpty())
        return QStringLiteral("Mobile: ") + mobile;
    // The fallback is for an absent key only; a description that is present but empty is returned
    // as it is.
    return center.contains("description") ? center.value("description").toString()
                                          : QStringLiteral("No description");
}

BottomSheet *GenericSelectionBottomSheet::showMaterialCenters(QWidget *context,
    const RowList &centers, std::function<void(const QString &)> onSelected,
    const std::optional<QString> &selectedName)
{
    QVariantList items;
    for (const Row &c : centers)
        items << QVariant(c);
    std::optional<QVariant> selected;
    if (selectedName) {
        // The first row with this name wins. Without a match the map stays empty and so does its
        // title, so no row that has a name is marked.
        Row match;
        for (const Row &c : centers)
            if (c.value("name").toString() == *selectedName) {
                match = c;
                break;
            }
        selected = QVariant(match);
    }
    return show(
        context, [](const QVariant &v) { return v.toMap().value("name").toString(); },
        [](const QVariant &v) { return materialCenterSubtitle(v.toMap()); }, items,
        [onSelected](const QVariant &v) {
            if (onSelected)
                onSelected(v.toMap().value("name").toString());
        },
        selected, QStringLiteral("Material Center"));
}

} // namespace torvane
