#include "ui/masters/master_notice_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *MasterNoticeSheet::show(QWidget *context, const QString &icon, const char *tone,
    const QString &title, const QString &text)
{
    auto *content = new QWidget;
    content->setObjectName("masterNoticeSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(12);
    auto *handle = new QWidget(content);
    handle->setFixedSize(40, 4);
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setProperty("look", "handle");
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto *badge = new GlyphLabel(icon, content);
    TextLook::set(badge, TypeScale::Size::Glyph, tone);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto *heading = new GlyphLabel(title, content);
    heading->setObjectName("masterNoticeTitle");
    TextLook::set(heading, TypeScale::Size::Headline, "text", true);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *sentence = new GlyphLabel(text, content);
    sentence->setObjectName("masterNoticeText");
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignCenter);
    column->addWidget(sentence);
    auto *button = new QPushButton(QStringLiteral("Got it!"), content);
    button->setObjectName("masterNoticeOk");
    button->setMinimumHeight(44);
    button->setProperty("look", "noticeButton");
    button->setProperty("fill", tone);
    column->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    return BottomSheet::open(context, content);
}

} // namespace torvane
