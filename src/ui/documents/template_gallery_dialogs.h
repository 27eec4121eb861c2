#pragma once

#include <QColor>

class QWidget;

namespace torvane {

class BottomSheet;

// The template gallery's dialogs. None of them prints, shares or imports anything, and each
// says so when asked to.
class TemplateGalleryDialogs
{
public:
    // What the sales invoice template holds; "Go to Sales" says where invoices are made.
    static BottomSheet *salesInvoice(QWidget *context, const QColor &accent);
    static BottomSheet *share(QWidget *context, const QColor &accent);
    static BottomSheet *importTemplate(QWidget *context);
    // Print quality and colour, both always on.
    static BottomSheet *printSettings(QWidget *context);
};

} // namespace torvane
