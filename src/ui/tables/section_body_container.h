#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QSpacerItem;

namespace torvane {

// The titled card in which forms group their inputs: a header strip with icon, title and an
// optional trailing view (such as an add-row button), then the children top to bottom. The icon
// and the title are painted by the card in the places its header keeps for them, as a plain icon
// label and a bold label would be: forms hold several cards and every widget is matched against
// the whole application sheet.
class SectionBodyContainer : public QWidget
{
    Q_OBJECT
public:
    SectionBodyContainer(const QString &title, const QIcon &icon, const QList<QWidget *> &children,
        QWidget *trailing = nullptr, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;
    void placeParts();

    QString m_title;
    QIcon m_icon;
    QHBoxLayout *m_header;
    QSpacerItem *m_iconPlace;
    QSpacerItem *m_titlePlace;
};

} // namespace torvane
