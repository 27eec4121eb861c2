/*
 * Shows incoming and sent connection requests under two switch buttons and carries out accepting,
 * rejecting and deleting them. load() fetches both lists together, and redraw() rebuilds the
 * visible one from the cached rows, so switching sides needs no fetch. Each action asks the user
 * first, calls the service in the background and reports the outcome in a message. The count
 * bubbles are refreshed on every redraw, and countsChanged tells listeners when to read the counts
 * again.
 */
#include "ui/organization/link_requests_tab.h"

#include "core/clock.h"
#include "core/console.h"
#include "core/date_format.h"
#include "services/organization/connection_request_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/organization/accept_connection_sheet.h"
#include "ui/organization/link_partner_header.h"
#include "ui/pickers/confirmation_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace torvane {

namespace {

// A tone of the application's sheet ("warning", "positive", ...) and the status's symbol.
struct StatusLook
{
    // A plain pointer is enough here because lookOf() fills it with string literals only.
    const char *tone;
    QString icon;
};

// Maps a status to its colours and symbol. The comparison is exact and case-sensitive, so an empty
// status or one spelled "Pending" gets the muted look with the question mark.
StatusLook lookOf(const QString &status)
{
    if (status == QLatin1String("pending"))
        return {"warning", QStringLiteral("🕒")};
    if (status == QLatin1String("accepted"))
        return {"positive", QStringLiteral("✅")};
    if (status == QLatin1String("rejected"))
        return {"negative", QStringLiteral("⛔")};
    return {"muted", QStringLiteral("❓")};
}

QLabel *badge(const QString &text, const char *tone, const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", "pill");
    label->setProperty("fill", tone);
    label->setProperty("textSize", "caption");
    return label;
}

// Created without text; redraw() sets the number and hides the bubble when it is zero. The minimum
// size keeps a single digit from shrinking it.
QLabel *bubble(const QString &objectName)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(20, 20);
    label->setProperty("look", "countBubble");
    label->setProperty("fill", "negative");
    return label;
}

// Returns the card and hands its layout back through column, so the caller can add content without
// looking the layout up. The pointer must not be null.
QWidget *cardFrame(const char *tone, QVBoxLayout **column)
{
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "toneCard");
    card->setProperty("ink", tone);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(16, 14, 16, 14);
    return card;
}

} // namespace

LinkRequestsTab::LinkRequestsTab(const QString &kbzId, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(kbzId)
    , m_incomingButton(new QPushButton(QStringLiteral("📥 Incoming")))
    , m_sentButton(new QPushButton(QStringLiteral("📤 Sent")))
    , m_incomingBubble(bubble(QStringLiteral("incomingBubble")))
    , m_sentBubble(bubble(QStringLiteral("sentBubble")))
    , m_list(new QWidget)
{
    setObjectName(QStringLiteral("linkRequestsTab"));
    auto *column = new QVBoxLayout(this);
    auto *heading = new GlyphLabel(QStringLiteral("📥 Connection Requests"));
    TextLook::set(heading, TypeScale::Size::Title, "link", true);
    column->addWidget(heading);
    column->addWidget(
        new GlyphLabel(QStringLiteral("Manage incoming and outgoing connection requests")));
    auto *switcher = new QHBoxLayout;
    m_incomingButton->setObjectName(QStringLiteral("requestsIncomingButton"));
    m_sentButton->setObjectName(QStringLiteral("requestsSentButton"));
    // Both sides get the same look and wiring, and differ only in the button, the bubble and the
    // key passed to showSubTab().
    for (const auto &[button, bubbleLabel, key] :
        {std::tuple {m_incomingButton, m_incomingBubble, "incoming"},
            std::tuple {m_sentButton, m_sentBubble, "sent"}}) {
        button->setProperty("look", "requestTab");
        button->setMinimumHeight(40);
        switcher->addWidget(button, 1);
        switcher->addWidget(bubbleLabel);
        // The key is copied into a QString owned by the handler, since the loop's bindings no
        // longer exist when a click arrives.
        connect(button, &QPushButton::clicked, this,
            [this, key = QString::fromLatin1(key)] { showSubTab(key); });
    }
    column->addLayout(switcher);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_list);
    // redraw() uses m_list->layout() unchecked, so the layout has to be in place before the call
    // at the end of this constructor.
    new QVBoxLayout(m_list);
    column->addWidget(scroll, 1);
    redraw();
}

// Counts the sent requests still waiting for an answer, not the length of the list: statuses
// pending, accepted, pending give 2.
int LinkRequestsTab::pendingSent() const
{
    return static_cast<int>(std::count_if(m_sent.begin(), m_sent.end(), [](const Row &r) {
        return r.value(QStringLiteral("status")).toString() == QLatin1String("pending");
    }));
}

// Switches sides using the rows already held. Every key other than "sent" shows the incoming side,
// as redraw() tests for that one value.
void LinkRequestsTab::showSubTab(const QString &key)
{
    m_subTab = key;
    redraw();
}

// Fetches both lists in one background task. Without an organization id it returns before the
// loading state is set, so neither countsChanged nor loaded is emitted in that case.
void LinkRequestsTab::load()
{
    if (m_kbzId.isEmpty()) {
        Console::print(QStringLiteral("Error loading requests: the organization has no id"));
        return;
    }
    m_loading = true;
    // Replaces the cards with the loading text right away, which also takes away their buttons
    // while the rows may be out of date.
    redraw();
    const QString id = m_kbzId;
    runAsync(
        this,
        [id] {
            // Both lists travel as one result, so they are replaced together or, if the task
            // fails, not at all.
            return std::pair {ConnectionRequestService::getIncomingRequests(id),
                ConnectionRequestService::getSentRequests(id)};
        },
        [this](const AsyncResult<std::pair<RowList, RowList>> &result) {
            // Must be reset before the redraw() below, on failure too, or the list would go on
            // showing "Loading...".
            m_loading = false;
            if (result.ok()) {
                m_incoming = result.value().first;
                m_sent = result.value().second;
            } else {
                // The earlier rows are kept on failure, so the user gets the previous lists back
                // instead of an empty page.
                Console::print(QStringLiteral("Error loading requests: ") + result.error());
            }
            redraw();
            // Sent once the new rows are in place, so a listener that reads the counts in its
            // handler gets current numbers.
            emit countsChanged();
            emit loaded();
        });
}

// Brings the buttons, the bubbles and the list in line with the current state. Both bubbles are
// updated whichever side is shown. With three sent requests of which one is pending, the sent
// bubble reads 1, and it is hidden once none is pending.
void LinkRequestsTab::redraw()
{
    const bool incoming = m_subTab != QLatin1String("sent");
    AppStyleSheet::setState(m_incomingButton, "chosen", incoming);
    AppStyleSheet::setState(m_sentButton, "chosen", !incoming);
    m_incomingBubble->setText(QString::number(pendingIncoming()));
    m_incomingBubble->setVisible(pendingIncoming() > 0);
    m_sentBubble->setText(QString::number(pendingSent()));
    m_sentBubble->setVisible(pendingSent() > 0);
    auto *column = static_cast<QVBoxLayout *>(m_list->layout());
    clearLayout(column);
    fillList(column, incoming ? m_incoming : m_sent, incoming);
}

// Fills the already cleared column. Loading is tested before emptiness, so the first fetch does
// not flash "No sent requests" while the rows are still on their way.
void LinkRequestsTab::fillList(QVBoxLayout *column, const RowList &rows, bool incoming)
{
    if (m_loading) {
        auto *progress = new GlyphLabel(QStringLiteral("Loading..."));
        progress->setObjectName(QStringLiteral("requestsLoading"));
        column->addWidget(progress, 0, Qt::AlignCenter);
    } else if (rows.isEmpty()) {
        auto *empty = new GlyphLabel(
            incoming ? QStringLiteral("No incoming requests") : QStringLiteral("No sent requests"));
        empty->setObjectName(QStringLiteral("requestsEmpty"));
        TextLook::set(empty, TypeScale::Size::Subtitle, "muted");
        column->addWidget(empty, 0, Qt::AlignCenter);
    } else {
        for (const Row &row : rows)
            column->addWidget(incoming ? incomingCard(row) : sentCard(row));
    }
    column->addStretch(1);
}

// Accepts a date as a QDateTime or as ISO text. Other types, a missing value and text that does
// not parse leave the date invalid and give "Unknown time". The current time is a parameter, so
// the result depends only on the arguments.
QString LinkRequestsTab::ageText(const QVariant &value, const QDateTime &now)
{
    QDateTime then;
    if (value.typeId() == QMetaType::QDateTime)
        then = value.toDateTime();
    else if (value.typeId() == QMetaType::QString)
        then = DateFormat::parseIso(value.toString());
    if (!then.isValid())
        return QStringLiteral("Unknown time");
    return DateFormat::relative(then, now);
}

QString LinkRequestsTab::age(const Row &request) const
{
    // Navigator::of() takes a non-const widget, hence the cast in this const method; nothing is
    // changed through it here.
    const Navigator *navigator = Navigator::of(const_cast<LinkRequestsTab *>(this));
    // Uses the navigator's clock when there is a navigator, and otherwise lets Clock::orSystem()
    // choose, so the age also works outside one.
    const QDateTime now = Clock::orSystem(navigator ? navigator->clock() : nullptr)->now();
    return QStringLiteral("🕒 ") + ageText(request.value(QStringLiteral("created_at")), now);
}

void LinkRequestsTab::addMessage(QVBoxLayout *card, const Row &request)
{
    const QString message = request.value(QStringLiteral("message")).toString();
    // A request without a message gets no box, rather than an empty quote.
    if (message.isEmpty())
        return;
    auto *box = new GlyphLabel(message);
    box->setObjectName(QStringLiteral("requestMessage"));
    box->setTextFormat(Qt::PlainText); // as the other organization wrote it
    box->setWordWrap(true);
    box->setProperty("look", "quoteBox");
    card->addWidget(box);
}

// Builds a card for a received request. The accept and reject buttons are added without looking at
// the request's status.
QWidget *LinkRequestsTab::incomingCard(const Row &request)
{
    QVBoxLayout *column = nullptr;
    auto *card = cardFrame("link", &column);
    card->setObjectName(QStringLiteral("incomingRequestCard"));
    auto *header = new LinkPartnerHeader(request.value(QStringLiteral("from_org")).toMap(), "link");
    header->addLine(age(request), QStringLiteral("requestAge"));
    header->addTrailing(
        badge(QStringLiteral("📥 INCOMING"), "link", QStringLiteral("requestBadge")));
    column->addWidget(header);
    addMessage(column, request);
    auto *buttons = new QHBoxLayout;
    auto *accept = new QPushButton(QStringLiteral("✔ Accept"));
    accept->setObjectName(QStringLiteral("acceptRequestButton"));
    accept->setProperty("look", "solidButton");
    accept->setProperty("fill", "positive");
    auto *reject = new QPushButton(QStringLiteral("✖ Reject"));
    reject->setObjectName(QStringLiteral("rejectRequestButton"));
    reject->setProperty("look", "solidButton");
    reject->setProperty("fill", "negative");
    for (auto *button : {accept, reject}) {
        button->setMinimumHeight(38);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // The request is captured by value because a reload replaces m_incoming while cards may still
    // exist. The explicit this-> is needed, as the local buttons accept and reject hide the
    // methods of the same names.
    connect(accept, &QPushButton::clicked, this, [this, request] { this->accept(request); });
    connect(reject, &QPushButton::clicked, this, [this, request] { this->reject(request); });
    return card;
}

// Builds a card for a sent request, with one tone for frame, tile and badge taken from the status:
// "pending" gives the warning tone and the badge "🕒 PENDING".
QWidget *LinkRequestsTab::sentCard(const Row &request)
{
    const QString status = request.value(QStringLiteral("status")).toString();
    const StatusLook look = lookOf(status);
    QVBoxLayout *column = nullptr;
    auto *card = cardFrame(look.tone, &column);
    card->setObjectName(QStringLiteral("sentRequestCard"));
    auto *header
        = new LinkPartnerHeader(request.value(QStringLiteral("to_org")).toMap(), look.tone);
    header->addLine(age(request), QStringLiteral("requestAge"));
    header->addTrailing(badge(look.icon + QLatin1Char(' ') + status.toUpper(), look.tone,
        QStringLiteral("requestBadge")));
    column->addWidget(header);
    addMessage(column, request);
    // Only an unanswered request can be withdrawn, so accepted and rejected cards have no button.
    if (status == QLatin1String("pending")) {
        auto *remove = new QPushButton(QStringLiteral("🗑 Delete Request"));
        remove->setObjectName(QStringLiteral("deleteRequestButton"));
        remove->setMinimumHeight(38);
        remove->setProperty("look", "solidButton");
        remove->setProperty("fill", "negative");
        column->addWidget(remove);
        connect(remove, &QPushButton::clicked, this, [this, request] { withdraw(request); });
    }
    return card;
}

// Lets the user pick an account group in a sheet, then accepts the request with it. The work
// starts only when the sheet finishes with a value.
void LinkRequestsTab::accept(const Row &request)
{
    BottomSheet *sheet = AcceptConnectionSheet::show(this, request);
    if (!sheet)
        return;
    // Copied out because the sheet finishes later, when the card and the request it held may
    // already have been rebuilt.
    const QVariant id = request.value(QStringLiteral("id"));
    connect(sheet, &BottomSheet::finished, this, [this, id](const QVariant &group) {
        // An invalid variant means the sheet ended without a choice, and the request stays
        // unanswered.
        if (!group.isValid())
            return;
        const QString name = group.toString();
        runAsync(
            this, [id, name] { ConnectionRequestService::acceptConnection(id, name); },
            [this](const AsyncResult<void> &result) {
                if (!result.ok()) {
                    Console::failure(
                        QStringLiteral("Error in acceptConnection: ") + result.error());
                    MessageComponent::error(this,
                        QStringLiteral("Failed to accept connection request: ") + result.error());
                    // After a failure the lists are neither changed nor reloaded, so the card
                    // stays and the user can try again.
                    return;
                }
                MessageComponent::success(this, QStringLiteral("Request accepted"));
                MessageComponent::success(this,
                    QStringLiteral("Connection accepted and accounts created for both parties"));
                // load() only starts the fetch, so connectionAccepted goes out before the new
                // request lists have arrived.
                load();
                emit connectionAccepted();
            });
    });
}

// Asks for confirmation by the sender's name, then answers the request with "rejected". The
// callback keeps only the id, which is all the service call needs.
void LinkRequestsTab::reject(const Row &request)
{
    const QString name
        = LinkPartnerHeader::nameOf(request.value(QStringLiteral("from_org")).toMap());
    const QVariant id = request.value(QStringLiteral("id"));
    ConfirmationSheet::show(this, QStringLiteral("Reject Connection Request"),
        QStringLiteral("Are you sure you want to reject the connection request from %1?").arg(name),
        QStringLiteral("Reject"), AppTheme::Role::Negative,
        LineIcon::icon(LineIcon::Kind::Close, AppTheme::Role::Negative), [this, id] {
            runAsync(
                this, [id] { return ConnectionRequestService::handleRequest("rejected", id); },
                [this](const AsyncResult<bool> &done) {
                    // valueOr(false) treats a failed call and a false answer from the service
                    // alike; both show the error message.
                    if (done.valueOr(false))
                        MessageComponent::warning(this, QStringLiteral("Request rejected"));
                    else
                        MessageComponent::error(this, QStringLiteral("Failed to process request"));
                    // Reloads after either outcome, because after a failure the request may have
                    // changed elsewhere and the card may be out of date.
                    load();
                });
        });
}

// Deletes a sent request after confirmation. On success the row is removed locally before the
// reload, on failure only the reload runs.
void LinkRequestsTab::withdraw(const Row &request)
{
    const QString name = LinkPartnerHeader::nameOf(request.value(QStringLiteral("to_org")).toMap());
    const QVariant id = request.value(QStringLiteral("id"));
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Connection Request"),
        QStringLiteral("Are you sure you want to delete the connection request to %1?").arg(name),
        [this, id] {
            runAsync(
                this, [id] { return ConnectionRequestService::deleteRequest(id); },
                [this, id](const AsyncResult<bool> &done) {
                    if (!done.valueOr(false)) {
                        MessageComponent::error(this,
                            QStringLiteral("Failed to delete request. It may have been answered."));
                        // Fetches the current status, so a request that was answered in the
                        // meantime loses its delete button.
                        load();
                        return;
                    }
                    // Takes the row out at once instead of waiting for the reload: with ids 4, 7
                    // and 9, deleting 7 leaves 4 and 9. If the reload then fails, load() keeps the
                    // rows it has, and the deleted request does not reappear.
                    m_sent.erase(
                        std::remove_if(m_sent.begin(), m_sent.end(),
                            [&id](const Row &r) { return r.value(QStringLiteral("id")) == id; }),
                        m_sent.end());
                    redraw();
                    // Announces the lower pending count now; the reload emits the signal again
                    // when it ends.
                    emit countsChanged();
                    MessageComponent::success(this, QStringLiteral("Request deleted"));
                    load();
                });
        });
}

} // namespace torvane
