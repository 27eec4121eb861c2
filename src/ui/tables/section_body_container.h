#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

namespace torvane {

// The titled card in which forms group their inputs: a header strip with icon, title and an
// optional trailing view (such as an add-row button), then the children top to bottom.
class SectionBodyContainer : public QWidget
{
    Q_OBJECT
public:
    SectionBodyContainer(const QString &title, const QIcon &icon, const QList<QWidget *> &children,
        QWidget *trailing = nullptr, QWidget *parent = nullptr);
};

} // namespace torvane
