/*
 * Holds a builder function and runs it at the first show or the first call of content, whichever
 * comes first.
 */
#include "ui/foundation/lazy_page.h"

#include <QVBoxLayout>

namespace torvane {

LazyPage::LazyPage(std::function<QWidget *()> build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

QWidget *LazyPage::content()
{
    if (!m_content && m_build) {
        m_content = m_build();
        // Dropping the builder frees what it captured and keeps it from running twice.
        m_build = nullptr;
        layout()->addWidget(m_content);
    }
    return m_content;
}

void LazyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    content();
}

} // namespace torvane
