/*
 * Builds three checkable buttons and sends their clicks through choose(), which checks the clicked
 * one and emits chosenChanged only when the choice differs. Buttons are looked up again by object
 * name, "chartType" plus the type, so the two spellings must agree.
 */
#include "ui/analytics/chart_type_selector.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace torvane {

ChartTypeSelector::ChartTypeSelector(const QString &chosen, QWidget *parent)
    : QFrame(parent)
    , m_chosen(chosen)
{
    setObjectName("chartTypeSelector");
    setProperty("look", "analysisChoice");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    for (const auto &[glyph, type] : {std::pair {"📈", "Line"}, {"📊", "Bar"}, {"🏔", "Area"}}) {
        auto *button = new QPushButton(QStringLiteral("%1 %2").arg(glyph, type));
        button->setObjectName(QStringLiteral("chartType") + type);
        button->setCheckable(true);
        button->setChecked(m_chosen == QLatin1String(type));
        const QString name = QString::fromLatin1(type);
        connect(button, &QPushButton::clicked, this, [this, name] { choose(name); });
        row->addWidget(button);
    }
}

QPushButton *ChartTypeSelector::button(const QString &type) const
{
    return findChild<QPushButton *>(QStringLiteral("chartType") + type);
}

void ChartTypeSelector::choose(const QString &type)
{
    // A click flips a checkable button by itself, so the states are set before the early return;
    // otherwise clicking the chosen "Line" again would leave nothing checked.
    for (const char *each : {"Line", "Bar", "Area"})
        button(QString::fromLatin1(each))->setChecked(type == QLatin1String(each));
    if (type == m_chosen)
        return;
    m_chosen = type;
    emit chosenChanged(type);
}

} // namespace torvane
