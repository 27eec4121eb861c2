#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;

namespace torvane {

// A row of one-digit password boxes, masked. A digit typed in a box replaces what it holds and
// moves the focus to the next box of the row (the last keeps it); a paste fills the boxes from
// the focused one on. Enter moves on as well, Backspace in an empty box goes back one, and a
// click selects the box's digit. Boxes are named <prefix><index>.
class DigitBoxRow : public QWidget
{
    Q_OBJECT

public:
    DigitBoxRow(int count, const QString &objectPrefix, QWidget *parent = nullptr);

    const QList<QLineEdit *> &boxes() const { return m_boxes; }
    QString text() const; // the digits in order; empty boxes add nothing
    void clear(); // without signals
    void focusFirst();

signals:
    // A box now holds a digit.
    void digitEntered(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveOn(int index);
    // Writes `digits` into the boxes from `index` on; what does not fit is dropped.
    void put(int index, const QString &digits);

    QList<QLineEdit *> m_boxes;
};

} // namespace torvane
