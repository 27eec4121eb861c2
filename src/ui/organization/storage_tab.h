#pragma once

#include <QWidget>

class QDateTime;

namespace torvane {

// "Storage": the system keeps no cloud storage figures, so the usage, breakdown and recent files
// are a marked sample, and "Clean Up Storage" and the files' downloads do nothing and say so.
class StorageTab : public QWidget
{
    Q_OBJECT

public:
    explicit StorageTab(QWidget *parent = nullptr);

private:
    QWidget *recentFiles(const QDateTime &now);
};

} // namespace torvane
