#include "tirel_ask_sheet.h"

#include "services/assistant/chat_consent.h"
#include "services/assistant/tirel_cloud_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

BottomSheet *TirelAskSheet::ask(QWidget *context, const QString &title, const QString &text,
    const QString &noText, const QString &yesText, std::function<void(bool)> answered)
{
    auto *content = new QWidget;
    content->setObjectName("tirelAskSheet");
    content->setMinimumWidth(380);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    auto *heading = new GlyphLabel(title);
    heading->setObjectName("tirelAskTitle");
    TextLook::set(heading, TypeScale::Size::Title, "text", true);
    auto *body = new GlyphLabel(text);
    body->setObjectName("tirelAskText");
    body->setWordWrap(true);
    column->addWidget(heading);
    column->addWidget(body);
    auto *buttons = new QHBoxLayout;
    auto *no = new QPushButton(noText);
    no->setObjectName("tirelAskNo");
    auto *yes = new QPushButton(yesText);
    yes->setObjectName("tirelAskYes");
    yes->setProperty("look", "assistantYes");
    buttons->addStretch();
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addLayout(buttons);
    BottomSheet *sheet
        = BottomSheet::open(context, content, {.placement = BottomSheet::Placement::Center});
    if (!sheet) {
        answered(false);
        return nullptr;
    }
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    QObject::connect(sheet, &BottomSheet::finished, sheet,
        [answered](const QVariant &result) { answered(result.toBool()); });
    return sheet;
}

void TirelAskSheet::askToSend(QWidget *context, const QString &what, std::function<void()> then)
{
    if (!TirelCloudService::isConfigured() || ChatConsent::isGiven())
        return then();
    ask(context, QStringLiteral("Send to Tirel AI?"),
        QStringLiteral("Tirel AI answers through a hosted chat service outside this computer. "
                       "What goes there: %1. Nothing else of your books is sent.")
            .arg(what),
        QStringLiteral("Cancel"), QStringLiteral("Send"), [then](bool yes) {
            if (yes)
                ChatConsent::grant();
            then();
        });
}

} // namespace torvane
