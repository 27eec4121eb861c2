#pragma once

#include <QWidget>

class QVBoxLayout;

namespace torvane {

class BalanceSheetRow;

// A hand-ordered list of balance-sheet lines: a line dropped on it reports moved(from, to),
// `to` counted before the line is taken out (dropping the first line below the second is 0 -> 2).
// The list takes the height of its lines and does not scroll.
class BalanceSheetRowList : public QWidget
{
    Q_OBJECT

public:
    explicit BalanceSheetRowList(const QString &objectName, QWidget *parent = nullptr);

    void clear();
    void addRow(BalanceSheetRow *row);
    QList<BalanceSheetRow *> rows() const;
    // Reports the move the last drop asked for, once the drag has ended: the list may then be
    // rebuilt without deleting the line the drag still runs in.
    void commitDrop();

signals:
    void moved(int from, int to);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int positionAt(int y) const;

    QVBoxLayout *m_column;
    int m_dropFrom = -1;
    int m_dropTo = -1;
};

} // namespace torvane
