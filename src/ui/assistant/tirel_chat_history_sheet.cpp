/*
 * Fills a centred bottom sheet with one button per session and reports which one was pressed. The
 * content is built first, each button being remembered with its session id. The buttons are
 * connected only once the sheet exists, since their handlers have to finish it.
 */
#include "tirel_chat_history_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

QPushButton *sessionRow(const Row &session, bool current)
{
    const QString title = session.value("title").toString();
    // One arg call with three strings fills the markers in a single pass, so a title holding "%3"
    // is kept as it is instead of taking the date.
    auto *row = new QPushButton(
        QStringLiteral("%1  %2\n%3")
            .arg(current ? QStringLiteral("💬") : QStringLiteral("🕘"), title,
                TirelChatHistorySheet::dateLine(session.value("created_at").toLongLong())));
    row->setObjectName(current ? "tirelHistoryCurrentRow" : "tirelHistoryRow");
    row->setCursor(Qt::PointingHandCursor);
    row->setProperty("look", "assistantRow");
    row->setProperty("chosen", current);
    return row;
}

} // namespace

QString TirelChatHistorySheet::dateLine(qint64 createdAtMs)
{
    // The input is milliseconds since the epoch; a session without created_at gives 0 and so shows
    // the epoch itself in local time.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(createdAtMs).toLocalTime();
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(at.date().day())
        .arg(at.date().month())
        .arg(at.date().year())
        .arg(at.time().hour())
        .arg(at.time().minute(), 2, 10, QChar(u'0'));
}

BottomSheet *TirelChatHistorySheet::open(QWidget *context, const RowList &sessions,
    const QString &openSessionId, std::function<void(const QString &)> chosen)
{
    auto *content = new QWidget;
    content->setObjectName("tirelHistorySheet");
    content->setMinimumWidth(420);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 18, 20, 18);
    auto *title = new GlyphLabel(QStringLiteral("Purani Chats 📚"));
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title);
    auto *area = new QScrollArea;
    area->setFixedHeight(400);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    QList<std::pair<QPushButton *, QString>> buttons;
    if (sessions.isEmpty()) {
        auto *empty = new GlyphLabel(QStringLiteral("🕘\nAbhi tak koi history nahi hai bhai!"));
        empty->setObjectName("tirelHistoryEmpty");
        empty->setAlignment(Qt::AlignCenter);
        rows->addWidget(empty, 1);
    }
    for (const Row &session : sessions) {
        const QString id = session.value("session_id").toString();
        QPushButton *row = sessionRow(session, id == openSessionId);
        rows->addWidget(row);
        buttons.append({row, id});
    }
    // Takes up the spare height, so a few rows stay at the top of the area.
    rows->addStretch();
    area->setWidget(list);
    column->addWidget(area);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName("tirelHistoryClose");
    column->addWidget(close, 0, Qt::AlignRight);
    BottomSheet *sheet
        = BottomSheet::open(context, content, {.placement = BottomSheet::Placement::Center});
    // Without a sheet nothing is connected, so chosen is never called and the caller gets null.
    if (!sheet)
        return nullptr;
    // Closing finishes with an empty QVariant where a row finishes with its id, and chosen is not
    // called.
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    // The sheet is the connection's context, so the handlers go when it is destroyed. Each holds
    // its own copies of id and chosen, because both are used after open has returned.
    for (const auto &[button, id] : buttons)
        QObject::connect(button, &QPushButton::clicked, sheet, [sheet, id = id, chosen] {
            sheet->finish(id);
            chosen(id);
        });
    return sheet;
}

} // namespace torvane
