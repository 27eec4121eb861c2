#pragma once

#include <QFrame>
#include <QString>

class QPushButton;

namespace torvane {

// The "Line", "Bar" and "Area" buttons over an analytics trend chart; one is chosen at a time
// and choosing another says so, for the chart to be drawn again in that form.
class ChartTypeSelector : public QFrame
{
    Q_OBJECT

public:
    explicit ChartTypeSelector(const QString &chosen, QWidget *parent = nullptr);

    QString chosen() const { return m_chosen; }
    QPushButton *button(const QString &type) const;

signals:
    void chosenChanged(const QString &type);

private:
    void choose(const QString &type);

    QString m_chosen;
};

} // namespace torvane
