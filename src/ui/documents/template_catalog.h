#pragma once

#include "ui/documents/template_preview.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// One document template of the gallery.
struct TemplateRecord
{
    QString title;
    QString description;
    QString category;
    TemplatePreview::Kind preview;
    int printCount = 0;
    int shareCount = 0;
    double rating = 0;
    QStringList tags;
    bool premium = false;
    QString templateType; // "sales_invoice" for the sales invoice template only
};

// The gallery's fixed catalogue of eight templates and its choices.
class TemplateCatalog
{
public:
    static const QList<TemplateRecord> &templates();
    static QStringList categories(); // "All" first
    static QStringList formats();
    static QStringList sizes();
    static QList<QColor> colorOptions(); // the first is the starting accent

    // Catalogue positions of the templates in `category` ("All": every one) whose title or
    // description holds `query` (any case, as typed; the tags are not searched).
    static QList<int> filtered(const QString &category, const QString &query);
    static int premiumCount();
};

} // namespace torvane
