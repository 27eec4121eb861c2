#pragma once

#include <QScrollArea>

#include <functional>

class QVBoxLayout;

namespace torvane {

// A scrolled column of rows made as they are needed: a first batch before the box has a size,
// then enough to fill it, then the next row whenever the list is scrolled near its end. A list of
// hundreds of rows costs what the box shows until someone scrolls through it.
//
//   auto *list = new BatchedList(lines.size(), [lines](int i) { return lineRow(lines[i]); });
class BatchedList : public QScrollArea
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(int index)>;

    BatchedList(int count, Builder build, QWidget *parent = nullptr);

    // The rows made so far, from the first.
    int builtCount() const { return m_built; }
    int count() const { return m_count; }
    // The column the rows sit in; a widget added here goes after every row.
    QVBoxLayout *column() const { return m_column; }

    static constexpr int batchSize = 4;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildWhileNeeded();
    void buildRows(int rows);

    Builder m_build;
    QVBoxLayout *m_column;
    int m_count;
    int m_built = 0;
    int m_placed = 0; // rows in the column; a builder may give none
};

} // namespace torvane
