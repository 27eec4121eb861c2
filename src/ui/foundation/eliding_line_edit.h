#pragma once

#include <QLineEdit>

namespace torvane {

// A one-line box that shows a text, or the hint in its place, too long for it from its start,
// cut after its last whole word that fits with "…", whenever it is not being typed in (a plain
// QLineEdit scrolls to its cursor, so a chosen party shows as "engaluru Fashion House", and cuts
// a hint mid-word, "Enter vo…"). While it has the keyboard it edits as any line edit.
class ElidingLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ElidingLineEdit(QWidget *parent = nullptr);

    // True when the text, or the hint, is drawn cut.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
    // The text drawn in the box: the typed or chosen text, else the hint.
    QString shownText() const;
};

} // namespace torvane
