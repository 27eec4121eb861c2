#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// The sheet that chooses a transporter's kind, one card per kind with its description; the
// current kind is marked.
class WindowTransportTypeSheet : public QWidget
{
    Q_OBJECT

public:
    struct Type
    {
        QString name;
        QString description;
    };
    static const QList<Type> &types();

    // Hands the chosen kind's name to `onChosen` and closes; closing otherwise chooses nothing.
    static BottomSheet *show(QWidget *context, std::function<void(const QString &)> onChosen,
        const std::optional<QString> &current);

    explicit WindowTransportTypeSheet(
        const std::optional<QString> &current, QWidget *parent = nullptr);
};

} // namespace torvane
