/*
 * Builds a row of an endless progress bar and a text and opens it as a centred sheet that is not
 * dismissible; the sheet handed back is how the caller ends it.
 */
#include "ui/foundation/progress_card.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace torvane {

BottomSheet *ProgressCard::open(QWidget *context, const QString &text)
{
    auto *card = new QWidget;
    card->setObjectName("progressCard");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(16);
    auto *spinner = new QProgressBar(card);
    // A range of 0 to 0 puts the bar in its busy state, which moves without a value.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(36, 6);
    row->addWidget(spinner);
    auto *label = new GlyphLabel(text, card);
    label->setObjectName("progressCardText");
    label->setProperty("look", "bodyText");
    row->addWidget(label, 1);
    return BottomSheet::open(context, card,
        {.dismissible = false, .placement = BottomSheet::Placement::Center, .cornerRadius = 12});
}

} // namespace torvane
