#pragma once

#include <QWidget>

namespace torvane {

// "Storage": the system keeps no cloud storage figures, so the usage, breakdown and recent files
// are a marked sample, and "Clean Up Storage" removes nothing and says so.
class StorageTab : public QWidget
{
    Q_OBJECT

public:
    explicit StorageTab(QWidget *parent = nullptr);
};

} // namespace torvane
