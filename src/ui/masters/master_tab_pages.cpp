#include "ui/masters/master_tab_pages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

MasterTabPages::MasterTabPages(const QList<Tab> &tabs, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    setObjectName("masterTabPages");
    auto *bar = new QWidget(this);
    bar->setObjectName("masterTabBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);
    for (int i = 0; i < tabs.size(); ++i) {
        auto *button = new QPushButton(tabs[i].icon + QStringLiteral("  ") + tabs[i].label, bar);
        button->setObjectName(tabs[i].objectName);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(40);
        connect(button, &QPushButton::clicked, this, [this, i] { setCurrentIndex(i); });
        row->addWidget(button, 1);
        m_buttons.append(button);
        m_stack->addWidget(tabs[i].page);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    column->addWidget(m_stack, 1);
    restyle();
}

int MasterTabPages::currentIndex() const
{
    return m_stack->currentIndex();
}

void MasterTabPages::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    const bool changed = index != m_stack->currentIndex();
    m_stack->setCurrentIndex(index);
    restyle();
    if (changed)
        emit currentChanged(index);
}

void MasterTabPages::restyle()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool selected = i == m_stack->currentIndex();
        m_buttons[i]->setChecked(selected);
        m_buttons[i]->setStyleSheet(selected
                ? QStringLiteral("QPushButton{color:white;font-weight:600;border:none;"
                                 "border-radius:12px;background:qlineargradient(x1:0,y1:0,x2:1,"
                                 "y2:0,stop:0 #7C3AED,stop:1 #A855F7);}")
                : QStringLiteral("QPushButton{color:#757575;border:none;border-radius:12px;"
                                 "background:transparent;}"));
    }
}

} // namespace torvane
