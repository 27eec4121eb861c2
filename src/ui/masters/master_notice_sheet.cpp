#include "ui/masters/master_notice_sheet.h"

#include "ui/foundation/bottom_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *MasterNoticeSheet::show(QWidget *context, const QString &icon, const QColor &color,
    const QString &title, const QString &text)
{
    auto *content = new QWidget;
    content->setObjectName("masterNoticeSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(12);
    auto *handle = new QWidget(content);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background:#D1D5DB;border-radius:2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto *badge = new QLabel(icon, content);
    badge->setStyleSheet(QStringLiteral("font-size:40px;color:%1;").arg(color.name()));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto *heading = new QLabel(title, content);
    heading->setObjectName("masterNoticeTitle");
    heading->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *sentence = new QLabel(text, content);
    sentence->setObjectName("masterNoticeText");
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignCenter);
    column->addWidget(sentence);
    auto *button = new QPushButton(QStringLiteral("Got it!"), content);
    button->setObjectName("masterNoticeOk");
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                         "border-radius:12px;font-weight:600;}")
                              .arg(color.name()));
    column->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    return BottomSheet::open(context, content);
}

} // namespace torvane
