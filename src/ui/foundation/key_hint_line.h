#pragma once

#include <QLabel>
#include <QStringList>

namespace torvane {

// The short grey line that says which keys work where it stands: "Tab next box · Save (F2)".
class KeyHintLine : public QLabel
{
    Q_OBJECT

public:
    explicit KeyHintLine(const QStringList &hints, QWidget *parent = nullptr);
};

} // namespace torvane
