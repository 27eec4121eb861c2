#include "sheet_header.h"

#include "bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace torvane {

QHBoxLayout *makeSheetHeader(QWidget *content, const QString &title,
                             const QString &closeObjectName)
{
    auto *head = new QHBoxLayout;
    auto *label = new QLabel(title, content);
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    auto *close = new QPushButton(QStringLiteral("✕"), content);
    close->setObjectName(closeObjectName);
    QObject::connect(close, &QPushButton::clicked, content, [content] {
        if (auto *sheet = BottomSheet::of(content))
            sheet->finish({});
    });
    head->addWidget(label, 1);
    head->addWidget(close);
    return head;
}

} // namespace torvane
