#pragma once

#include "ui/documents/template_catalog.h"

#include <QColor>
#include <QList>
#include <QPushButton>

class QSpacerItem;

namespace torvane {

class TemplatePreview;

// One template of the print-and-share gallery: a checkable card with the "PRO" badge and the
// rating over the template's picture, and its title, description and counts under it. The
// picture and one layer above it are its widgets; the layer paints the texts in the places a
// layout of spacer items keeps for them, sized as the labels they replaced were, in the fonts
// and colours the application's sheet gives labels of those looks: a gallery holds several
// cards and every widget is matched against the whole sheet.
class TemplateCard : public QPushButton
{
    Q_OBJECT

public:
    TemplateCard(const TemplateRecord &record, const QColor &accent, const Row &sampleSale,
        QWidget *parent = nullptr);

    TemplatePreview *preview() const { return m_preview; }
    // The texts in the order they show: badge (when premium), rating, title, description,
    // counts.
    QStringList texts() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class TextLayer;
    struct Part;
    QList<Part> parts() const;
    void placeParts();
    void paintTexts(QPainter &painter) const;

    TemplateRecord m_record;
    TemplatePreview *m_preview;
    TextLayer *m_texts;
    QList<QSpacerItem *> m_places; // in the order parts() gives them
    QList<QSpacerItem *> m_gaps; // between the column's parts
    QSpacerItem *m_badgeGap = nullptr; // between the badge and the rating
};

} // namespace torvane
