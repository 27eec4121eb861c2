#pragma once

#include <QString>
#include <QWidget>

namespace torvane {

// A stand-by page: a title bar with its name and a centred line of text.
class PlaceholderPage : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderPage(
        const QString &name, const QString &text = {}, QWidget *parent = nullptr);

    static QString defaultText(const QString &name);
    static QString notBuiltText(const QString &name);
};

} // namespace torvane
