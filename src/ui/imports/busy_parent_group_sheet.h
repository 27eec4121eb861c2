#pragma once

#include <QWidget>

#include <optional>

class QPushButton;

namespace torvane {

class BottomSheet;

// Asks for the parent of a group the Busy export names none for. "Save Group" finishes the
// sheet with the chosen parent once one is picked; "Skip" finishes it without an answer, and
// the group is then not imported.
class BusyParentGroupSheet : public QWidget
{
    Q_OBJECT

public:
    explicit BusyParentGroupSheet(const QString &groupName, QWidget *parent = nullptr);

    static BottomSheet *open(QWidget *context, const QString &groupName);
    std::optional<QString> chosen() const { return m_chosen; }
    void choose(const QString &parent);

private:
    std::optional<QString> m_chosen;
    QPushButton *m_field;
    QPushButton *m_save;
};

} // namespace torvane
