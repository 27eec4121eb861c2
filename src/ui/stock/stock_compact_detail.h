#pragma once

#include "ui/foundation/app_theme.h"

#include <QList>
#include <QWidget>

class QSpacerItem;

namespace torvane {

// A figure of a stock card: its icon and value in the ink of a hue, the label small and grey
// under them. The texts are painted in the places a layout of spacer items keeps for them, sized
// as the labels they replaced were: a card holds three and every widget is matched against the
// whole sheet.
class StockCompactDetail : public QWidget
{
    Q_OBJECT

public:
    StockCompactDetail(const QString &label, const QString &value, const QString &icon,
        AppTheme::Role hue, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Part;
    QList<Part> parts() const;
    void placeParts();

    QString m_label;
    QString m_value;
    QString m_icon;
    AppTheme::Role m_hue;
    QList<QSpacerItem *> m_places; // icon, value, label
};

} // namespace torvane
