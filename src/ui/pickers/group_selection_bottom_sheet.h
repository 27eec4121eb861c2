#pragma once

#include "core/row.h"
#include "ui/pickers/picker_frame.h"

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// What a group picker is asked for beyond its label.
struct GroupPickerOptions
{
    bool isTransportFilter = false;
    std::optional<QString> parentGroupFilter;
    std::optional<QString> selectedValue;
    // The open organization, handed on by the add button.
    Row organization;
    // Rows of group_accounts; by default the signed-in account's, read off the UI thread.
    std::function<RowList()> loadGroups;
    // What the add button opens; by default the category master is pushed with the
    // organization map (or only an "Unknown" organization name when there is none).
    std::function<void(QWidget *context, const Row &organization)> openGroupMaster;
};

// Chooses a group account by name. It loads the groups itself, offers the last five choices
// (kept for the whole installation), parent-group chips and a transport mode that admits only
// the groups a transport account may sit under. Keys act on the sheet at once: Up/Down wrap,
// Enter chooses, Escape closes.
class GroupSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    using Options = GroupPickerOptions;
    static constexpr int kMaxRecent = 5;
    static inline const QString kRecentKey = QStringLiteral("recent_selected_groups");

    struct Entry
    {
        QString name;
        QString type;
        QString parentGroup;
    };

    // Null, with "Please login to access <label>", when nobody is signed in.
    static BottomSheet *show(QWidget *context, std::function<void(const QString &)> onSelected,
        const QString &label, Options options = {});

    GroupSelectionBottomSheet(std::function<void(const QString &)> onSelected, const QString &label,
        Options options, QWidget *parent = nullptr);

    static Entry entryFrom(const Row &row);
    static bool isAllowedForTransport(const QString &group);
    static QStringList recentGroups();
    static void recordRecentGroup(const QString &name);
    static QString typeIconName(const QString &type);

    bool isLoading() const { return m_loading; }
    QStringList shownNames() const;
    QStringList recentChipTexts() const;
    void chooseRecent(const QString &name);

protected:
    void searchChanged(const QString &text) override;
    bool handleKey(QKeyEvent *event) override;

private:
    void applyGroups(const RowList &rows);
    void filterItems(const QString &text);
    void redraw();
    void choose(const QString &name);

    std::function<void(const QString &)> m_onSelected;
    Options m_options;
    QList<Entry> m_all;
    QList<Entry> m_shown;
    std::optional<QString> m_chosenParent;
    QStringList m_chipValues;
    QStringList m_recent;
    bool m_loading = true;
    bool m_filtered = false;
    QWidget *m_recentRow;
};

} // namespace torvane
