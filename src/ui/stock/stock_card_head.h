#pragma once

#include "ui/foundation/app_theme.h"

#include <QList>
#include <QWidget>

class QSpacerItem;

namespace torvane {

// The head of a product card: the rank badge on the status's fill, and the product's name over
// its category and status chips. The badge, texts and chips are painted in the places a layout
// of spacer items keeps for them, sized as the labels they replaced were: every card held four,
// and every widget is matched against the whole sheet.
class StockCardHead : public QWidget
{
    Q_OBJECT

public:
    StockCardHead(int rank, const QString &name, const QString &category, const QString &status,
        AppTheme::Role hue, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QString category() const { return m_category; }
    QString status() const { return m_status; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont nameFont() const;
    QFont chipFont() const;
    void placeParts();

    QString m_rank;
    QString m_name;
    QString m_category;
    QString m_status;
    AppTheme::Role m_hue;
    // badge, name, category chip, status chip; then the gaps the labels' layouts left
    QList<QSpacerItem *> m_places;
    QList<QSpacerItem *> m_gaps;
};

} // namespace torvane
