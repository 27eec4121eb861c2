#pragma once

#include <QWidget>

#include <functional>

namespace torvane {

// A page of a stack whose content is made the first time the page shows, inside its window: a
// screen of many tabs then makes only the tabs the user opens, and each once.
class LazyPage : public QWidget
{
    Q_OBJECT

public:
    explicit LazyPage(std::function<QWidget *()> build, QWidget *parent = nullptr);

    // The content, made now if the page has not shown yet.
    QWidget *content();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QWidget *()> m_build;
    QWidget *m_content = nullptr;
};

} // namespace torvane
