#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QList>

class QSpacerItem;

namespace torvane {

// A product of the stock analytics' lists: the box glyph on its tile, the name over the stock,
// and the stock value over the status chip at the right. The texts, tile and chip are painted in
// the places a layout of spacer items keeps for them, sized as the labels they replaced were: a
// list shows a dozen rows or more, and every widget is matched against the whole sheet.
class StockProductRow : public QFrame
{
    Q_OBJECT

public:
    StockProductRow(const QString &name, const QString &stock, const QString &value,
        const QString &status, AppTheme::Role hue, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QString stock() const { return m_stock; }
    QString value() const { return m_value; }
    QString status() const { return m_status; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont boldFont() const;
    QFont stockFont() const;
    QFont chipFont() const;
    QFont tileFont() const;
    void placeParts();
    QRect rightAligned(int place, int width) const;

    QString m_name;
    QString m_stock;
    QString m_value;
    QString m_status;
    AppTheme::Role m_hue;
    // tile, name, stock, value, status; then the gaps the labels' layouts left
    QList<QSpacerItem *> m_places;
    QList<QSpacerItem *> m_gaps;
};

} // namespace torvane
