/*
 * Asks for the account group under which a requesting organization is to be placed, then closes
 * its bottom sheet with the answer. The group field doubles as the stored choice: it starts with a
 * default, the picker overwrites its text, and the accept button reads that text back. Typing into
 * it is blocked, and a mouse press on it is caught to fetch the group names and open the picker.
 */
#include "ui/organization/accept_connection_sheet.h"

#include "services/organization/connection_request_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/organization/link_partner_header.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Adds a caption and an input beneath it to the column. Both are created without a parent, and the
// column's widget takes ownership when they are added, so the column must already belong to a
// widget.
QLineEdit *labelledField(
    QVBoxLayout *column, const QString &label, const QString &hint, const QString &objectName)
{
    auto *caption = new GlyphLabel(label);
    caption->setProperty("textWeight", "600");
    column->addWidget(caption);
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(40);
    column->addWidget(field);
    return field;
}

} // namespace

AcceptConnectionSheet::AcceptConnectionSheet(const Row &request, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("acceptConnectionSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(10);
    addSheetHandle(column);
    auto *icon = new GlyphLabel(QStringLiteral("🤝"));
    icon->setAlignment(Qt::AlignCenter);
    TextLook::set(icon, TypeScale::Size::Glyph, "positive");
    column->addWidget(icon);
    auto *title = new GlyphLabel(QStringLiteral("Accept Connection Request"));
    title->setObjectName(QStringLiteral("acceptTitle"));
    title->setAlignment(Qt::AlignCenter);
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    column->addWidget(title);
    // A request without "from_org" gives an empty row here, and the heading is then built from
    // that.
    const Row requester = request.value(QStringLiteral("from_org")).toMap();
    auto *line = new GlyphLabel(
        QStringLiteral("Configure connection with ") + LinkPartnerHeader::nameOf(requester));
    line->setObjectName(QStringLiteral("acceptLine"));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);

    m_group = labelledField(column, QStringLiteral("Account Group *"),
        QStringLiteral("Select account group..."), QStringLiteral("acceptGroupField"));
    m_group->setReadOnly(true);
    // The default counts as a real choice: accepting without opening the picker answers "Sundry
    // Debtors".
    m_group->setText(QStringLiteral("Sundry Debtors"));
    m_group->installEventFilter(this);
    m_note = labelledField(column, QStringLiteral("Note (Optional)"),
        QStringLiteral("Add a note for this connection..."), QStringLiteral("acceptNoteField"));

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("acceptCancel"));
    auto *accept = new QPushButton(QStringLiteral("Accept Connection"));
    accept->setObjectName(QStringLiteral("acceptConfirm"));
    accept->setProperty("look", "primary");
    accept->setProperty("tone", "positive");
    for (auto *button : {cancel, accept}) {
        button->setMinimumHeight(44);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // Cancelling finishes with an empty value, while accepting finishes with the group name, which
    // is how the opener tells them apart. BottomSheet::of() is tested because the widget can also
    // be constructed outside a sheet, where the buttons then do nothing.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (auto *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    connect(accept, &QPushButton::clicked, this, [this] {
        if (auto *sheet = BottomSheet::of(this))
            sheet->finish(m_group->text());
    });
}

BottomSheet *AcceptConnectionSheet::show(QWidget *context, const Row &request)
{
    return BottomSheet::open(context, new AcceptConnectionSheet(request));
}

// Returning true swallows the press, so the line edit never handles it and only the picker reacts.
// Other events, key presses included, go on to the base class.
bool AcceptConnectionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_group && event->type() == QEvent::MouseButtonPress) {
        pickGroup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AcceptConnectionSheet::pickGroup()
{
    // The names are fetched first, and the picker opens only from the result handler. The selected
    // value is therefore the field's text at that moment, not at the time of the press.
    runAsync(
        this, [] { return ConnectionRequestService::connectionGroupNames(); },
        [this](const AsyncResult<QStringList> &names) {
            AccountPickerOptions options;
            options.selectedValue = m_group->text();
            // If the fetch fails, the picker still opens, with "Sundry Debtors" as its single
            // entry. Picking a group only rewrites the field; nothing is answered until the accept
            // button is clicked.
            AccountSelectionBottomSheet::show(
                this, names.valueOr({QStringLiteral("Sundry Debtors")}),
                [this](const QString &group) { m_group->setText(group); },
                QStringLiteral("Account Group"), options);
        });
}

} // namespace torvane
