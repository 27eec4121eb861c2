#pragma once

#include <QScrollArea>

#include <functional>

class QVBoxLayout;

namespace torvane {

// A scrolling column of cards that builds them as they come into view: the first few at once,
// more one by one while the built ones do not fill the view, and the next batch whenever the list
// is scrolled to its end, so thousands of products open quickly.
class LazyCardList : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kBatch = 12;
    // The cards built before the view's height is known: enough to fill a tall window.
    static constexpr int kFirst = 6;

    // `batch`: how many cards a step builds; tall cards take fewer to fill the view.
    LazyCardList(int count, std::function<QWidget *(int index)> build, QWidget *parent = nullptr,
        int batch = kBatch);

    int count() const { return m_count; }
    int builtCount() const { return m_built; }
    // Builds the next batch; what scrolling to the end does.
    void buildMore();
    // The room around the cards and between them.
    void setSpacing(const QMargins &margins, int spacing);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCards(int cards);

    int m_count;
    int m_built = 0;
    int m_batch;
    std::function<QWidget *(int)> m_build;
    QVBoxLayout *m_column;
};

} // namespace torvane
