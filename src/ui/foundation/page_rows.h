#pragma once

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace torvane {

// A column of rows made a batch at a time: those near what the scrolled page around it shows,
// then more as the page is scrolled towards the column's end, so a list of thousands opens at
// once and every row can still be reached. Outside a scrolled page every row is made once the
// column is shown.
class PageRows : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBatch = 12;

    explicit PageRows(QWidget *parent = nullptr);

    // Replaces the rows with `count` rows, row `index` made by `make(index)` when it is needed.
    void setRows(int count, std::function<QWidget *(int index)> make);
    void setSpacing(int spacing);
    int count() const { return m_count; }
    int madeCount() const { return m_made; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reckonSoon();
    void makeWhileNeeded();
    void makeBatch();

    QVBoxLayout *m_column;
    std::function<QWidget *(int)> m_make;
    int m_count = 0;
    int m_made = 0;
    int m_rowHeight = 0; // a row's height with the spacing after it
    bool m_shown = false;
    QScrollArea *m_page = nullptr;
    int m_asked = 0; // reckonings asked for: the last one queued reckons
};

} // namespace torvane
