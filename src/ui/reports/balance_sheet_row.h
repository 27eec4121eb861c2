#pragma once

#include "ui/reports/balance_sheet_look.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QString>

class QSpacerItem;

namespace torvane {

// One line of a balance-sheet statement: a label (with an icon or a badge before it) and an
// amount right-aligned in a narrower column. A clickable line is tinted blue under the pointer,
// shows the hand cursor and a forward arrow, and emits clicked(); a line of a hand-ordered list
// can also be dragged onto another position of its list (BalanceSheetRowList). The frame is the
// one widget: its parts are painted in the places its layout keeps for them, in the fonts and
// colours the application's sheet gives labels of their looks, as a sheet statement holds
// hundreds of lines and every widget is matched against the whole sheet.
class BalanceSheetRow : public QFrame
{
    Q_OBJECT

public:
    struct Look
    {
        QString label;
        QString amount;
        BalanceSheetLook::Hue amountColor = BalanceSheetLook::plain;
        QString icon; // a glyph before the label
        BalanceSheetLook::Hue iconColor = BalanceSheetLook::plain;
        QString badge; // a coloured tag before the label ("PROFIT", "Cr")
        BalanceSheetLook::Hue badgeColor = BalanceSheetLook::green;
        bool clickable = false;
        bool subTotal = false;
        bool loading = false; // the amount is a grey placeholder bar
        int labelStretch = 2; // the label column's width against the amount column's 1
    };

    explicit BalanceSheetRow(const Look &look, QWidget *parent = nullptr);

    QString label() const { return m_look.label; }
    QString amount() const { return m_look.amount; }
    // The amount's colour in the look in force.
    QColor amountColor() const;
    bool isClickable() const { return m_look.clickable; }
    // Makes the line a drag source at `position` of its list.
    void setDragPosition(int position) { m_position = position; }
    int dragPosition() const { return m_position; }

    static constexpr const char *dragMimeType = "application/x-torvane-balance-sheet-row";

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Part;
    const QWidget *lookContext() const;
    QList<Part> parts() const;
    void placeParts();

    Look m_look;
    QSpacerItem *m_lineGap = nullptr;
    QList<QSpacerItem *> m_places; // the parts' places, in the order parts() gives them
    int m_position = -1;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

} // namespace torvane
