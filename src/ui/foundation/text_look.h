#pragma once

#include "ui/foundation/type_scale.h"

#include <QString>

class QLabel;
class QWidget;

namespace torvane {

// Text of a size of the type scale in a tone of the application's style sheet ("text",
// "muted", "positive", "negative", "warning", "link", "brand", "indigo", "teal", "onFill"), so
// it follows the look and the text scale without a sheet of its own.
class TextLook
{
public:
    static void set(
        QWidget *widget, TypeScale::Size size, const char *ink = "text", bool bold = false);
    // Only the tone, for text whose size comes from its look.
    static void set(QWidget *widget, const char *ink, bool bold = false);
    static QLabel *label(const QString &text, TypeScale::Size size, const char *ink = "text",
        bool bold = false, const QString &objectName = {});
};

} // namespace torvane
