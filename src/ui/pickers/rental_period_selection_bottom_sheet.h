#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace torvane {

class BottomSheet;

// Chooses a rental's period ("Per Hour" ... "Per Year"); the current one's radio is on.
class RentalPeriodSelectionBottomSheet : public QWidget
{
    Q_OBJECT
public:
    static const QStringList &periods();

    static BottomSheet *show(QWidget *context, std::function<void(const QString &)> onSelected,
        const QString &currentPeriod);

    RentalPeriodSelectionBottomSheet(std::function<void(const QString &)> onSelected,
        const QString &currentPeriod, QWidget *parent = nullptr);

private:
    void choose(const QString &period);

    std::function<void(const QString &)> m_onSelected;
};

} // namespace torvane
