/*
 * Builds the top pieces of a sheet's content, a title row and a handle; the caller places the
 * returned row in its own layout.
 */
#include "sheet_header.h"

#include "bottom_sheet.h"
#include "glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QHBoxLayout *makeSheetHeader(QWidget *content, const QString &title, const QString &closeObjectName)
{
    auto *head = new QHBoxLayout;
    auto *label = new GlyphLabel(title, content);
    label->setProperty("look", "sheetTitle");
    auto *close = new QPushButton(QStringLiteral("✕"), content);
    close->setObjectName(closeObjectName);
    // The sheet is looked up at the click, so the header can be built before the content is in
    // one. With the content as context, the connection ends when it is destroyed.
    QObject::connect(close, &QPushButton::clicked, content, [content] {
        if (auto *sheet = BottomSheet::of(content))
            sheet->finish({});
    });
    head->addWidget(label, 1);
    head->addWidget(close);
    return head;
}

void addSheetHandle(QVBoxLayout *column)
{
    auto *handle = new QWidget;
    handle->setFixedSize(40, 4);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    // A plain QWidget needs this to paint a style sheet background.
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setProperty("look", "handle");
    column->addWidget(handle, 0, Qt::AlignHCenter);
}

} // namespace torvane
