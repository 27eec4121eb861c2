/*
 * Turns one row map into a bottom sheet of headed, labelled values. Each public method but
 * sundryDetails reads its fields by key, groups them with fullSection or presentSection and stacks
 * the sections with bodyOf; sundryDetails fills its own column with one card per entry. Either way
 * the finished body goes to openSheet, which adds the handle, title, scroll area and height cap
 * before opening it. The helpers create widgets without a parent, and ownership passes on when the
 * caller puts them into a layout or scroll area, so a helper's result must be placed somewhere.
 */
#include "ui/imports/busy_line_sheets.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/imports/busy/busy_record.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace torvane {

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

using Size = TypeScale::Size;

// The ink is a colour name such as "muted" or "positive". No size is passed to TextLook::set here,
// whereas the labels made with TextLook::label name theirs.
QLabel *lineLabel(const QString &text, const char *ink = "text", bool bold = false)
{
    auto *out = new GlyphLabel(text);
    TextLook::set(out, ink, bold);
    return out;
}

// Looks up a single key; values that may sit under one of several names go to BusyRecord::text
// directly with the whole list. Leave out the fallback for fields meant for presentSection,
// because a text such as "N/A" would count as present there.
QString valueOf(const Row &row, const char *key, const QString &fallback = {})
{
    return BusyRecord::text(row, {key}, fallback);
}

// The label above a bordered box with the value; a long value wraps, others are cut.
QWidget *fieldRow(const QString &label, const QString &value, bool longText = false)
{
    auto *field = new QWidget;
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    column->addWidget(TextLook::label(label, Size::Caption, "muted"));
    auto *box = TextLook::label(value, longText ? Size::Caption : Size::Small);
    box->setProperty("look", "valueBox");
    // All value boxes share this object name, so a findChildren call with it returns one box per
    // field shown.
    box->setObjectName(QStringLiteral("fieldValue"));
    box->setWordWrap(longText);
    if (!longText)
        box->setMinimumWidth(0);
    column->addWidget(box);
    return field;
}

// Hands back two things: the frame as the result and its layout through `column`. The heading is
// already the first item of that layout, so callers only append their fields below it and then
// place the frame.
QFrame *section(const QString &heading, QVBoxLayout *&column)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("lineSheetSection"));
    frame->setProperty("look", "tintBox");
    frame->setProperty("tint", "positive");
    column = new QVBoxLayout(frame);
    column->addWidget(lineLabel(heading, "positive", true));
    return frame;
}

// Every field, empty or not.
QWidget *fullSection(const QString &heading, const Fields &fields)
{
    QVBoxLayout *column = nullptr;
    QFrame *frame = section(heading, column);
    for (const auto &[label, value] : fields)
        column->addWidget(fieldRow(label, value));
    return frame;
}

// The non-empty fields only; `status` adds "Status" "Not Available" when all are empty.
QWidget *presentSection(const QString &heading, const Fields &fields, bool status)
{
    QVBoxLayout *column = nullptr;
    QFrame *frame = section(heading, column);
    bool present = false;
    for (const auto &[label, value] : fields) {
        // Only the empty string is dropped. A value such as "0" or "Not Generated" counts as
        // present and also keeps the "Status" line away.
        if (value.isEmpty())
            continue;
        present = true;
        // The label text itself picks the layout: a field labelled exactly "IRN" wraps in the
        // smaller size. Rewording that label at the caller would turn the wrapping off.
        column->addWidget(fieldRow(label, value, label == QLatin1String("IRN")));
    }
    // With `status` false a section whose fields are all empty is left with its heading alone.
    if (!present && status)
        column->addWidget(fieldRow(QStringLiteral("Status"), QStringLiteral("Not Available")));
    return frame;
}

// The frame of all five sheets: handle, title and a body that scrolls inside the height cap.
BottomSheet *openSheet(QWidget *context, const QString &title, QWidget *body, int capPercent)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("busyLineSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    addSheetHandle(column);
    column->addWidget(TextLook::label(QStringLiteral("ⓘ  ") + title, Size::Title, "text", true));
    auto *scroll = new QScrollArea;
    // Lets the scroll area resize the body to the viewport width; otherwise the body would keep
    // its own size and leave a gap or scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // The stretch gives the scroll area the height left over by the handle and title, so these
    // stay in place while the body scrolls.
    column->addWidget(scroll, 1);
    // The product is taken before the division because these are integers: a window 900 high with
    // a cap of 80 gives 72000 / 100 = 720, while 80 / 100 on its own would be 0. A null context
    // only skips the cap here and is still passed on to BottomSheet::open.
    if (context && context->window())
        content->setMaximumHeight(context->window()->height() * capPercent / 100);
    return BottomSheet::open(context, content);
}

// Stacks the parts in the order given and takes ownership of them through the layout. The stretch
// at the end absorbs spare height, so that the given parts are not pulled apart in a tall sheet.
QWidget *bodyOf(std::initializer_list<QWidget *> parts)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *part : parts)
        column->addWidget(part);
    column->addStretch(1);
    return body;
}

// Stays visible for a row without a broker, with "N/A" in its place. The stretch pushes the name
// to the right edge.
QWidget *brokerLine(const Row &row)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->addWidget(lineLabel(QStringLiteral("Broker"), "muted"));
    layout->addStretch(1);
    layout->addWidget(lineLabel(valueOf(row, "broker", QStringLiteral("N/A")), "text", true));
    return line;
}

// One charge: name and amount on a line, and below them the type when the entry has one. The name
// is accepted under "Name" or "BSName".
QWidget *sundryCard(const Row &entry)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("sundryCard"));
    card->setProperty("look", "settingsCard");
    auto *column = new QVBoxLayout(card);
    auto *line = new QHBoxLayout;
    line->addWidget(
        lineLabel(BusyRecord::text(entry, {"Name", "BSName"}, QStringLiteral("Sundry Charge"))));
    line->addStretch(1);
    // The amount goes from variant to text to number to rupee text, so an entry may hold it as a
    // number or as a string and still be formatted the same way.
    line->addWidget(lineLabel(
        NumberText::rupees(NumberText::read(entry.value(QStringLiteral("Amount")).toString())),
        "positive", true));
    column->addLayout(line);
    const QString type = valueOf(entry, "Type");
    if (!type.isEmpty())
        column->addWidget(lineLabel(QStringLiteral("Type: ") + type, "muted"));
    return card;
}

} // namespace

BottomSheet *BusyLineSheets::additionalDetails(QWidget *context, const Row &row, bool sales)
{
    // The transport section asks for the status line, so a row with no transport data at all reads
    // "Not Available" instead of showing a bare heading.
    QWidget *body = bodyOf({brokerLine(row),
        presentSection(QStringLiteral("Transport Details"),
            {{QStringLiteral("Transport Name"), valueOf(row, "transport")},
                {QStringLiteral("GR Date"), valueOf(row, "grDate")},
                {QStringLiteral("GR No"), valueOf(row, "grNo")},
                {QStringLiteral("Vehicle No"), valueOf(row, "vehicleNo")},
                {QStringLiteral("Station/Place"), valueOf(row, "station")},
                {QStringLiteral("PIN Code"), valueOf(row, "pinCode")},
                {QStringLiteral("Distance (KM)"), valueOf(row, "distance")}},
            true)});
    // Purchases stop after the transport section. For sales two more sections are appended to the
    // layout that bodyOf has already built.
    if (sales) {
        const QString number = valueOf(row, "ewayBillNo");
        const QString date = valueOf(row, "ewayBillDate");
        // A bill with a date but no number yet still shows its number line.
        Fields eway;
        // With neither value `eway` stays empty and presentSection writes "Status" "Not
        // Available". A date alone gives "Not Generated" plus the date, and a number alone gives
        // just the number, because presentSection drops the empty date.
        if (!number.isEmpty() || !date.isEmpty())
            eway = {{QStringLiteral("Bill Number"),
                        number.isEmpty() ? QStringLiteral("Not Generated") : number},
                {QStringLiteral("Date"), date}};
        body->layout()->addWidget(presentSection(QStringLiteral("E-way Bill Details"), eway, true));
        body->layout()->addWidget(presentSection(QStringLiteral("E-invoice Details"),
            {{QStringLiteral("IRN"), valueOf(row, "einvIRN")},
                {QStringLiteral("Ack Number"), valueOf(row, "einvAckNo")},
                {QStringLiteral("Ack Date"), valueOf(row, "einvAckDate")}},
            true));
    }
    return openSheet(context, QStringLiteral("Additional Details"), body, 80);
}

BottomSheet *BusyLineSheets::sundryDetails(QWidget *context, const QVariantList &entries)
{
    // Tested before any widget is built, so nothing is left without an owner. A caller that wants
    // to use the returned sheet has to allow for null here.
    if (entries.isEmpty()) {
        MessageComponent::info(context, QStringLiteral("No sundry charges found"));
        return nullptr;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // QVariant::toMap gives an empty map for an entry that does not hold one, so such an entry
    // still gets a card, with no type line.
    for (const QVariant &entry : entries)
        column->addWidget(sundryCard(entry.toMap()));
    column->addStretch(1);
    return openSheet(context, QStringLiteral("Bill Sundry Details"), body, 60);
}

BottomSheet *BusyLineSheets::itemDescription(QWidget *context, const Row &row)
{
    // The complete row goes to the console as one compact line of JSON each time this sheet is
    // requested.
    Console::print(QStringLiteral("🔍 Item Debug Data: ")
        + QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact)));
    // A row without "ItemDescInfo" yields an empty map, so both tests below fail and the fields of
    // the row itself are used.
    const Row info = row.value(QStringLiteral("ItemDescInfo")).toMap();
    // The presence of the key decides, not its content: an "ItemDescInfo" with an empty
    // "Description1" shows an empty box and does not fall back to the row or to "N/A".
    const QString description = info.contains(QStringLiteral("Description1"))
        ? valueOf(info, "Description1")
        : BusyRecord::text(row, {"Description1", "description1"}, QStringLiteral("N/A"));
    // Decided separately from the description, so one sheet can take the description from
    // "ItemDescInfo" and the serial number from the row.
    const QString serial = info.contains(QStringLiteral("tmpSrNo"))
        ? valueOf(info, "tmpSrNo")
        : BusyRecord::text(row, {"tmpSrNo", "serialNo"}, QStringLiteral("N/A"));
    return openSheet(context, QStringLiteral("Item Description Details"),
        bodyOf({fullSection(QStringLiteral("Description Information"),
            {{QStringLiteral("Description 1"), description},
                {QStringLiteral("Serial Number"), serial},
                {QStringLiteral("Item Name"), valueOf(row, "item", QStringLiteral("N/A"))},
                {QStringLiteral("Quantity"), valueOf(row, "quantity", QStringLiteral("0"))}})}),
        60);
}

BottomSheet *BusyLineSheets::itemDetails(QWidget *context, const Row &row)
{
    const QString none = QStringLiteral("N/A");
    const QString zero = QStringLiteral("₹0.00");
    return openSheet(context, QStringLiteral("Item Details"),
        bodyOf({fullSection(QStringLiteral("Product Information"),
                    {{QStringLiteral("Item Name"), valueOf(row, "item", none)},
                        {QStringLiteral("HSN Code"), valueOf(row, "hsnCode", none)},
                        {QStringLiteral("Unit"), valueOf(row, "unit", none)},
                        {QStringLiteral("Group"), valueOf(row, "groupName", none)}}),
            fullSection(QStringLiteral("Voucher Information"),
                {{QStringLiteral("Voucher No"), valueOf(row, "voucherNo", none)},
                    {QStringLiteral("Date"), valueOf(row, "date", none)},
                    {QStringLiteral("Party"), valueOf(row, "partyName", none)},
                    {QStringLiteral("Material Center"), valueOf(row, "matCentre", none)},
                    {QStringLiteral("Broker"), valueOf(row, "broker", none)}}),
            fullSection(QStringLiteral("Quantity & Pricing"),
                {{QStringLiteral("Quantity"), valueOf(row, "quantity", QStringLiteral("0"))},
                    {QStringLiteral("Unit Price"), valueOf(row, "price", zero)},
                    {QStringLiteral("Line Amount"), valueOf(row, "amount", zero)},
                    {QStringLiteral("Bill Sundry"), valueOf(row, "billSundry", zero)},
                    {QStringLiteral("Final Amount"), valueOf(row, "finalAmount", zero)}})}),
        80);
}

// Both sections drop their empty fields and pass false for the status line, so a row without such
// data shows two headings only. The shipping fields read the same row keys as the transport
// section of additionalDetails, partly under other labels; a renamed key has to change in both.
BottomSheet *BusyLineSheets::billingDetails(QWidget *context, const Row &row)
{
    return openSheet(context, QStringLiteral("Billing & Shipping Details"),
        bodyOf({presentSection(QStringLiteral("Billing Details"),
                    {{QStringLiteral("Party Name"), valueOf(row, "billingPartyName")},
                        {QStringLiteral("Address 1"), valueOf(row, "billingAddress1")},
                        {QStringLiteral("Address 2"), valueOf(row, "billingAddress2")},
                        {QStringLiteral("GST Number"), valueOf(row, "billingGSTNo")},
                        {QStringLiteral("PAN"), valueOf(row, "billingPAN")},
                        {QStringLiteral("State"), valueOf(row, "billingState")}},
                    false),
            presentSection(QStringLiteral("Shipping Details"),
                {{QStringLiteral("Transport"), valueOf(row, "transport")},
                    {QStringLiteral("GR Date"), valueOf(row, "grDate")},
                    {QStringLiteral("GR Number"), valueOf(row, "grNo")},
                    {QStringLiteral("Vehicle Number"), valueOf(row, "vehicleNo")},
                    {QStringLiteral("Destination"), valueOf(row, "station")},
                    {QStringLiteral("PIN Code"), valueOf(row, "pinCode")},
                    {QStringLiteral("Distance (KM)"), valueOf(row, "distance")}},
                false)}),
        80);
}

} // namespace torvane
