#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;

namespace torvane {

// A row of one-digit password boxes, masked. A digit moves the focus to the next box of the row
// (the last keeps it), Enter moves on as well, Backspace in an empty box goes back one, and a
// click selects the box's digit so the next one replaces it. Boxes are named <prefix><index>.
class DigitBoxRow : public QWidget
{
    Q_OBJECT

public:
    DigitBoxRow(int count, const QString &objectPrefix, QWidget *parent = nullptr);

    const QList<QLineEdit *> &boxes() const { return m_boxes; }
    QString text() const; // the digits in order; empty boxes add nothing
    void clear(); // without signals
    void focusFirst();
    void setBorderColor(const QString &color);

signals:
    // A box now holds a digit.
    void digitEntered(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLineEdit *> m_boxes;
};

} // namespace torvane
