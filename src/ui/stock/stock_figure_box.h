#pragma once

#include <QWidget>

class QHBoxLayout;
class QSpacerItem;

namespace torvane {

// A labelled box of a stock card ("Current Stock"): the label small and grey over the value in
// bold, and a button at the right when given. The texts are painted in the places a layout keeps
// for them, sized as the labels they replaced were, as a card holds two and every widget is
// matched against the whole sheet.
class StockFigureBox : public QWidget
{
    Q_OBJECT

public:
    StockFigureBox(const QString &label, const QString &value, QWidget *trailing = nullptr,
        QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;
    QFont valueFont() const;
    void placeParts();

    QString m_label;
    QString m_value;
    QHBoxLayout *m_row = nullptr;
    QSpacerItem *m_labelPlace = nullptr;
    QSpacerItem *m_gap = nullptr;
    QSpacerItem *m_valuePlace = nullptr;
};

} // namespace torvane
