/*
 * Lets the user file a support ticket and manage the existing ones, on two pages of one stack. The
 * form page collects a Row, has SupportTicketService validate it and submits it through runAsync;
 * after a success the sheet closes by itself. The list page is redrawn from m_tickets, m_loading
 * and m_expanded by renderTickets(), so handlers change that state and then redraw rather than
 * edit single rows. Deleting a ticket or notifying again ends in loadTickets(), which fetches the
 * list anew.
 */
#include "support_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "services/signin/support_ticket_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace torvane {

namespace {
// buildForm picks its defaults from these three lists by text, so renaming "Bug Report", "Medium"
// or "Private" has to be done there as well. The chosen text itself goes into the ticket.
const QStringList kIssueTypes {"Bug Report", "Feature Request", "Technical Support",
    "Account Issue", "Billing Question", "General Inquiry", "Other"};
const QStringList kPriorities {"Low", "Medium", "High", "Critical", "Other"};
const QStringList kVisibilities {"Private", "Public"};

// current must equal one of the items: on a box that is not editable, setCurrentText changes
// nothing when no entry matches, and the first item would stay selected.
QComboBox *choices(const QStringList &items, const QString &current, const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

// The hint is visible only while the field is empty, which is the case when the constructor found
// no value to fill in.
QLineEdit *readOnly(const QString &hint, const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setPlaceholderText(hint);
    return field;
}
} // namespace

SupportBottomSheet::SupportBottomSheet(const QString &screenName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("supportBottomSheet"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Need Help?"));
    title->setObjectName(QStringLiteral("supportTitle"));
    title->setProperty("look", "signinTitle");
    header->addWidget(title);
    header->addStretch();
    m_toggle = new QPushButton(QStringLiteral("See Existing"));
    m_toggle->setObjectName(QStringLiteral("supportViewToggle"));
    // m_views is read at click time, so the connection can be made before the stack exists. Page 0
    // is the form: a click there asks for the list, and a click on the list asks for the form.
    connect(
        m_toggle, &QPushButton::clicked, this, [this] { showList(m_views->currentIndex() == 0); });
    header->addWidget(m_toggle);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("supportClose"));
    connect(close, &QPushButton::clicked, this, [this] {
        // of() may find no sheet around this widget, and then the button does nothing.
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    });
    header->addWidget(close);
    layout->addLayout(header);

    // The order of these two calls fixes the page numbers that showList and the toggle count on:
    // form 0, list 1.
    m_views = new QStackedWidget;
    m_views->addWidget(buildForm());
    m_views->addWidget(buildList());
    layout->addWidget(m_views, 1);

    // Has to follow buildForm(), which creates the fields filled here.
    m_screen->setText(screenName);
    // Errors while filling the read-only fields leave them empty; submission then names them.
    if (SupabaseService::isAuthenticated())
        m_orgEmail->setText(SupabaseService::getCurrentUserEmail().value_or(QString()));
    m_orgName->setText(AppState::organization()->organizationName().value_or(QString()));
}

// Creates the inputs that submit() later reads through the members. The first three fields are
// read-only and are filled by the constructor once this returns.
QWidget *SupportBottomSheet::buildForm()
{
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(new GlyphLabel(
        QStringLiteral("Submit a support ticket and our team will get back to you")));
    auto *fields = new QFormLayout;
    m_screen = readOnly(
        QStringLiteral("Auto-filled from current screen"), QStringLiteral("supportScreenName"));
    m_orgName = readOnly(QStringLiteral("Auto-filled from current organization"),
        QStringLiteral("supportOrganizationName"));
    m_orgEmail = readOnly(QStringLiteral("Auto-filled from current user"),
        QStringLiteral("supportOrganizationEmail"));
    m_issueType
        = choices(kIssueTypes, QStringLiteral("Bug Report"), QStringLiteral("supportIssueType"));
    m_priority = choices(kPriorities, QStringLiteral("Medium"), QStringLiteral("supportPriority"));
    m_visibility
        = choices(kVisibilities, QStringLiteral("Private"), QStringLiteral("supportVisibility"));
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("supportDescription"));
    m_description->setPlaceholderText(QStringLiteral("Describe your issue in detail..."));
    // Room for five lines of text plus 12 pixels: a line spacing of 16 gives 16 * 5 + 12 = 92.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 5 + 12);
    fields->addRow(QStringLiteral("Screen Name"), m_screen);
    fields->addRow(QStringLiteral("Organization Name"), m_orgName);
    fields->addRow(QStringLiteral("Organization Email"), m_orgEmail);
    fields->addRow(QStringLiteral("Issue Type"), m_issueType);
    fields->addRow(QStringLiteral("Priority"), m_priority);
    fields->addRow(QStringLiteral("Visibility"), m_visibility);
    fields->addRow(QStringLiteral("Description"), m_description);
    layout->addLayout(fields);
    // Two labels with separate jobs: this one shows what validation refuses, while m_status shows
    // how a sent ticket fared.
    m_fieldError = new GlyphLabel;
    m_fieldError->setObjectName(QStringLiteral("supportFieldError"));
    m_fieldError->setProperty("look", "negative");
    m_fieldError->hide();
    layout->addWidget(m_fieldError);
    m_status = new GlyphLabel;
    m_status->setObjectName(QStringLiteral("supportStatus"));
    m_status->setWordWrap(true);
    m_status->hide();
    layout->addWidget(m_status);
    m_submit = new QPushButton(QStringLiteral("Submit Support Ticket"));
    m_submit->setObjectName(QStringLiteral("supportSubmit"));
    connect(m_submit, &QPushButton::clicked, this, &SupportBottomSheet::submit);
    layout->addWidget(m_submit);
    layout->addStretch();
    return form;
}

QWidget *SupportBottomSheet::buildList()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_banner = new GlyphLabel;
    m_banner->setObjectName(QStringLiteral("supportTicketsBanner"));
    layout->addWidget(m_banner);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    // This stretch stays the last item for good. It pushes the rows to the top, and
    // renderTickets() counts on it when it clears and refills the layout.
    m_rows->addStretch();
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);
    return page;
}

// Each switch to the list loads the tickets again, so one submitted a moment ago on the form can
// show up.
void SupportBottomSheet::showList(bool list)
{
    m_views->setCurrentIndex(list ? 1 : 0);
    m_toggle->setText(list ? QStringLiteral("Add New") : QStringLiteral("See Existing"));
    if (list)
        loadTickets();
}

// Marks the text with a check or a cross and a matching colour, so the outcome does not rest on
// colour alone. It also shows the label, which submit() hides before it sends.
void SupportBottomSheet::setStatus(const QString &text, bool success)
{
    m_status->setText((success ? QStringLiteral("\u2714 ") : QStringLiteral("\u2716 ")) + text);
    AppStyleSheet::setState(m_status, "ink", success ? "positive" : "negative");
    m_status->show();
}

// Runs in three steps: snapshot the form, validate it, then send it in the background. A ticket
// that fails validation leaves the form as it is and sends nothing.
void SupportBottomSheet::submit()
{
    // Ignores a further call while a ticket is under way, so that one is not sent twice.
    if (m_submitting)
        return;
    // The values are copied out of the widgets here. The job works on this copy, so edits made
    // during the request do not change what is sent.
    const Row ticket {{QStringLiteral("screen_name"), m_screen->text()},
        {QStringLiteral("organization_name"), m_orgName->text()},
        {QStringLiteral("organization_email"), m_orgEmail->text()},
        {QStringLiteral("issue_type"), m_issueType->currentText()},
        {QStringLiteral("priority"), m_priority->currentText()},
        {QStringLiteral("visibility"), m_visibility->currentText()},
        {QStringLiteral("description"), m_description->toPlainText()}};
    // validate() returns the problem as text, or no value when the ticket can be sent.
    if (const std::optional<QString> problem = SupportTicketService::validate(ticket)) {
        m_fieldError->setText(*problem);
        m_fieldError->show();
        return;
    }
    m_fieldError->hide();
    m_status->hide();
    // The flag, the button's state and its caption change together here and are all put back first
    // thing in the result handler, whatever the outcome.
    m_submitting = true;
    m_submit->setEnabled(false);
    m_submit->setText(QStringLiteral("Submitting..."));
    runAsync(
        this, [ticket] { SupportTicketService::submit(ticket); },
        [this](const AsyncResult<void> &result) {
            m_submitting = false;
            m_submit->setEnabled(true);
            m_submit->setText(QStringLiteral("Submit Support Ticket"));
            // The fields keep their contents after a failure, so the user can submit again without
            // retyping.
            if (!result.ok()) {
                setStatus(QStringLiteral("Error submitting ticket: ") + result.error(), false);
                return;
            }
            setStatus(QStringLiteral("Support ticket submitted successfully!"), true);
            QPointer<SupportBottomSheet> self(this);
            // Leaves the success message readable for m_closeDelayMs milliseconds before closing.
            // With this as the timer's context, the call is dropped if the widget is destroyed
            // sooner.
            QTimer::singleShot(m_closeDelayMs, this, [self] {
                if (self)
                    if (BottomSheet *sheet = BottomSheet::of(self))
                        sheet->finish(QVariant());
            });
        });
}

// Draws twice: at once with m_loading set, which clears the rows and marks the banner, and again
// when the result is in. Until then m_tickets keeps the old list, so the banner still shows the
// previous count.
void SupportBottomSheet::loadTickets()
{
    m_loading = true;
    renderTickets();
    runAsync(
        this, [] { return SupportTicketService::tickets(); },
        [this](const AsyncResult<RowList> &result) {
            // A failed load shows the empty list, as with no account signed in.
            m_tickets = result.valueOr({});
            // Must be reset before the redraw, since renderTickets() draws no rows while it is
            // set.
            m_loading = false;
            renderTickets();
        });
}

// Rebuilds the whole list from the current state. It fetches nothing, so a click that only expands
// or collapses a row costs no request.
void SupportBottomSheet::renderTickets()
{
    // Stops at one item, the trailing stretch, which must survive.
    while (m_rows->count() > 1) {
        // A row may be redrawn from its own click: let it finish before it goes.
        QLayoutItem *item = m_rows->takeAt(0);
        // Hiding and unparenting take the row off the page at once, although the object itself
        // lives until the event loop deletes it.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    m_banner->setText(QStringLiteral("Your Support Tickets (%1)%2")
                          .arg(m_tickets.size())
                          .arg(m_loading ? QStringLiteral(" \u2026") : QString()));
    // The next insert position, always ahead of the stretch. With the first ticket expanded, the
    // header goes to 0, the ticket to 1, its details to 2 and the second ticket to 3.
    int at = 0;
    auto add = [this, &at](QWidget *w) { m_rows->insertWidget(at++, w); };
    if (m_loading)
        return;
    if (m_tickets.isEmpty()) {
        auto *empty = new GlyphLabel(QStringLiteral(
            "No tickets found\nYour support tickets will appear here once submitted"));
        empty->setObjectName(QStringLiteral("supportEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        add(empty);
        return;
    }
    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    const QStringList titles {"Issue Type", "Screen Name", "Status", "Date"};
    // Shared by the header and the ticket rows so that their columns line up. The titles, these
    // factors and the texts of each row must keep the same length and order.
    const int stretch[] = {3, 4, 2, 2};
    for (int i = 0; i < titles.size(); ++i) {
        auto *label = new GlyphLabel(titles[i]);
        label->setProperty("look", "signinStrong");
        headRow->addWidget(label, stretch[i]);
    }
    add(head);
    for (const Row &ticket : std::as_const(m_tickets)) {
        const QVariant idValue = ticket.value(QStringLiteral("id"));
        // A ticket without an id gets -1, the same value that means "nothing expanded". It is
        // therefore listed but never opens, and offers no delete or notify.
        const qint64 id = idValue.isNull() ? -1 : idValue.toLongLong();
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("supportTicket_%1").arg(id));
        row->setFlat(true);
        auto *cells = new QHBoxLayout(row);
        const QString status
            = RowValues::text(ticket, QStringLiteral("status"), QStringLiteral("Open"));
        // Takes the raw value, not the display text: a missing status reads "Open" and falls to
        // the "warning" tone.
        const char *tone = statusTone(ticket.value(QStringLiteral("status")));
        const QStringList texts {
            RowValues::text(ticket, QStringLiteral("issue_type"), QStringLiteral("General")),
            RowValues::text(
                ticket, QStringLiteral("screen_name"), QStringLiteral("Unknown Screen")),
            status, formatDate(ticket.value(QStringLiteral("created_at")))};
        for (int i = 0; i < texts.size(); ++i) {
            auto *cell = new GlyphLabel(texts[i]);
            cell->setObjectName(QStringLiteral("cell%1").arg(i));
            // Column 2 is the status, the one cell that is coloured by its tone.
            if (i == 2) {
                cell->setProperty("look", "signinStatus");
                cell->setProperty("ink", tone);
                cell->setProperty("wash", tone);
            }
            cells->addWidget(cell, stretch[i]);
        }
        row->setMinimumHeight(row->sizeHint().height() + 8);
        connect(row, &QPushButton::clicked, this, [this, id] {
            // At most one ticket is open at a time. With 7 open, a click on 7 stores -1 and closes
            // it, while a click on 9 stores 9, which closes 7 and opens 9.
            m_expanded = m_expanded == id ? -1 : id;
            renderTickets();
        });
        add(row);
        // The second test keeps tickets without an id closed, because their -1 equals m_expanded
        // when nothing is open.
        if (m_expanded != id || id < 0)
            continue;
        auto *details = new QWidget;
        details->setObjectName(QStringLiteral("supportDetails"));
        auto *detail = new QVBoxLayout(details);
        auto *description = new GlyphLabel(QStringLiteral("Description:\n")
            + RowValues::text(
                ticket, QStringLiteral("description"), QStringLiteral("No description provided")));
        description->setWordWrap(true);
        detail->addWidget(description);
        detail->addWidget(new GlyphLabel(
            QStringLiteral("Priority: %1    ID: %2")
                .arg(RowValues::text(ticket, QStringLiteral("priority"), QStringLiteral("Medium")))
                .arg(id)));
        auto *buttons = new QHBoxLayout;
        auto *remove = new QPushButton(QStringLiteral("Delete"));
        remove->setObjectName(QStringLiteral("supportDelete"));
        remove->setProperty("look", "negative");
        connect(remove, &QPushButton::clicked, this, [this, id] { deleteTicket(id); });
        auto *notify = new QPushButton(QStringLiteral("Notify Again"));
        notify->setObjectName(QStringLiteral("supportNotify"));
        connect(notify, &QPushButton::clicked, this, [this, id] { notifyAgain(id); });
        buttons->addWidget(remove);
        buttons->addWidget(notify);
        detail->addLayout(buttons);
        add(details);
    }
}

// A failure shows the error and leaves the list alone. After a success the list is reloaded, and
// the message shown is the text the service returned.
void SupportBottomSheet::notifyAgain(qint64 id)
{
    runAsync(
        this, [id] { return SupportTicketService::notifyAgain(id); },
        [this](const AsyncResult<QString> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error sending notification: ") + result.error());
                return;
            }
            loadTickets();
            // Nothing is mailed: the text says what really happened.
            MessageComponent::success(this, result.value(), 4000);
        });
}

// Asks first in a centred sheet of its own and deletes only when that sheet finishes with true.
// The ticket's row stays until the reload that follows a successful delete.
void SupportBottomSheet::deleteTicket(qint64 id)
{
    auto *dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("supportDeleteDialog"));
    auto *layout = new QVBoxLayout(dialog);
    auto *title = new GlyphLabel(QStringLiteral("Delete Ticket"));
    title->setProperty("look", "signinStrong");
    layout->addWidget(title);
    layout->addWidget(new GlyphLabel(QStringLiteral(
        "Are you sure you want to delete this support ticket? This action cannot be undone.")));
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("supportDeleteCancel"));
    auto *confirm = new QPushButton(QStringLiteral("Delete"));
    confirm->setObjectName(QStringLiteral("supportDeleteConfirm"));
    confirm->setProperty("look", "negative");
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    // Both buttons only close the sheet with an answer; the deletion itself hangs on the finished
    // signal below.
    connect(cancel, &QPushButton::clicked, dialog,
        [dialog] { BottomSheet::of(dialog)->finish(false); });
    connect(confirm, &QPushButton::clicked, dialog,
        [dialog] { BottomSheet::of(dialog)->finish(true); });
    BottomSheet *sheet
        = BottomSheet::open(this, dialog, {.placement = BottomSheet::Placement::Center});
    // Without a sheet there can be no answer, so nothing is deleted.
    if (!sheet)
        return;
    QPointer<SupportBottomSheet> self(this);
    // The connection belongs to this widget, so an answer that comes after its destruction starts
    // nothing. An empty answer converts to false and counts as a cancel.
    connect(sheet, &BottomSheet::finished, this, [this, id](const QVariant &answer) {
        if (!answer.toBool())
            return;
        runAsync(
            this, [id] { SupportTicketService::deleteTicket(id); },
            [this](const AsyncResult<void> &result) {
                if (!result.ok()) {
                    MessageComponent::error(
                        this, QStringLiteral("Error deleting ticket: ") + result.error());
                    return;
                }
                // Reloads instead of removing the row locally, so the list shows what the service
                // returns after the deletion.
                loadTickets();
                MessageComponent::success(
                    this, QStringLiteral("Ticket deleted successfully"), 4000);
            });
    });
}

// Gives day/month/year without leading zeros, or "Unknown" for a value that is missing or cannot
// be parsed as an ISO date.
QString SupportBottomSheet::formatDate(const QVariant &createdAt)
{
    if (!createdAt.isValid() || createdAt.isNull())
        return QStringLiteral("Unknown");
    QDateTime stamp = QDateTime::fromString(createdAt.toString(), Qt::ISODateWithMs);
    if (!stamp.isValid())
        stamp = QDateTime::fromString(createdAt.toString(), Qt::ISODate);
    if (!stamp.isValid())
        return QStringLiteral("Unknown");
    // A stamp with a zone or offset is shown by its UTC day: 23:30 on 5 March at offset -02:00 is
    // 01:30 on 6 March in UTC and starts with 6/3. A stamp without one counts as local time and
    // keeps its day as written.
    if (stamp.timeSpec() != Qt::LocalTime)
        stamp = stamp.toUTC();
    const QDate day = stamp.date();
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

// Compares without regard to case, so "Resolved" and "resolved" both give "positive". A null,
// empty or unknown status ends in "warning". The results are string literals, so callers may keep
// the pointer.
const char *SupportBottomSheet::statusTone(const QVariant &status)
{
    const QString key = status.toString().toLower();
    if (key == QLatin1String("in_progress"))
        return "link";
    if (key == QLatin1String("resolved"))
        return "positive";
    if (key == QLatin1String("closed"))
        return "muted";
    return "warning";
}

void showSupportBottomSheet(QWidget *context, const QString &screenName)
{
    auto *content = new SupportBottomSheet(screenName);
    // Asks for at least 85 percent of the window's height. The multiplication comes first because
    // this is integer arithmetic: 900 * 85 / 100 is 765, whereas 85 / 100 alone would be 0.
    // Without a context no minimum is set.
    if (QWidget *window = context ? context->window() : nullptr)
        content->setMinimumHeight(window->height() * 85 / 100);
    BottomSheet::open(context, content);
}

} // namespace torvane
