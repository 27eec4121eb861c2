#pragma once

#include <QScrollArea>

#include <functional>

class QVBoxLayout;

namespace torvane {

// A scrolling column of cards that builds them as they come into view: the first batch at once,
// the next whenever the list is scrolled to its end or does not fill its view, so thousands of
// products open quickly.
class LazyCardList : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kBatch = 12;

    LazyCardList(int count, std::function<QWidget *(int index)> build, QWidget *parent = nullptr);

    int count() const { return m_count; }
    int builtCount() const { return m_built; }
    // Builds the next batch; what scrolling to the end does.
    void buildMore();

private:
    int m_count;
    int m_built = 0;
    std::function<QWidget *(int)> m_build;
    QVBoxLayout *m_column;
};

} // namespace torvane
