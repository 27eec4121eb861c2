/*
 * Builds the bottom sheet that hands over a newly made key: a note naming the member, the key as
 * selectable text, and two buttons that put it on the clipboard. show() does all the work and no
 * object of the class is needed, since the button handlers carry their own copies of the key. Copy
 * takes the bare key, while Share takes the labelled text from shareText().
 */
#include "access_key_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/sheet_header.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QString AccessKeySheet::shareText(const QString &key)
{
    return QStringLiteral("Access Key: ") + key;
}

BottomSheet *AccessKeySheet::show(QWidget *context, const QString &memberName, const QString &key)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("accessKeySheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    addSheetHandle(column);
    column->addLayout(
        makeSheetHeader(content, QStringLiteral("Access Key"), "accessKeySheetClose"));
    auto *note
        = new GlyphLabel(QStringLiteral("The access key of %1. It is shown only now: copy or "
                                        "share it before closing.")
                             .arg(memberName),
            content);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *value = new GlyphLabel(key, content);
    value->setObjectName(QStringLiteral("accessKeyValue"));
    // Lets the user mark the key with the mouse as well, so it can be taken without the buttons.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setProperty("look", "qrText");
    column->addWidget(value);
    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(QStringLiteral("Copy"), content);
    copy->setObjectName(QStringLiteral("accessKeyCopy"));
    auto *share = new QPushButton(QStringLiteral("Share"), content);
    share->setObjectName(QStringLiteral("accessKeyShare"));
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(share);
    column->addLayout(buttons);
    // The key is captured by value because the parameter is a reference that may end with show(),
    // long before a click. Naming content as the context ties the connection to it: Qt drops the
    // handler when content is destroyed.
    QObject::connect(copy, &QPushButton::clicked, content, [content, key] {
        QGuiApplication::clipboard()->setText(key);
        MessageComponent::success(content, QStringLiteral("Access key copied to clipboard"));
    });
    // This desktop has no share sheet: the text to share goes to the clipboard for a mail or chat.
    QObject::connect(share, &QPushButton::clicked, content, [content, key] {
        QGuiApplication::clipboard()->setText(shareText(key));
        MessageComponent::success(
            content, QStringLiteral("Copied \"Access Key: …\" to paste into a message"));
    });
    return BottomSheet::open(context, content);
}

} // namespace torvane
