#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace torvane {

// The parts the file-based import screens share: the box that starts the screen's own file
// pick when clicked (files cannot be dropped on it) and the row telling whether the picked
// files have the expected format. Both keep no state and touch no file.
class FileUploadWidgets
{
public:
    // "Tally HTTP Sync" gives a notice that ignores clicks; any other type the clickable box.
    static QWidget *buildFileDropZone(const std::optional<QString> &typeName,
        std::function<void()> onTap, QWidget *parent = nullptr);
    static QWidget *buildFormatRecognition(
        std::optional<bool> recognized, QWidget *parent = nullptr);
};

} // namespace torvane
