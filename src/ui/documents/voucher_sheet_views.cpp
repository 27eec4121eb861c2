/*
 * Builds the two bodies of the voucher sheet as plain widget trees: a summary with totals and
 * accounts, and a detailed view with one row per line. Type, number, date, totals and narration
 * come from the caller's map, while accounts and lines come from the shown map, which may be the
 * loaded voucher. The small helpers above the two builders make the labels, tiles and cards, and
 * set the object names and properties that a style sheet can select on. Nothing here keeps state
 * or reacts to input; a change of data or view means building a new tree. The returned view has no
 * parent, so the caller must take ownership.
 */
#include "ui/documents/voucher_sheet_views.h"

#include "core/number_text.h"
#include "ui/documents/voucher_sheet_data.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/text_look.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using VoucherRole = AppTheme::Role;

// Text of the type scale in a tone; `weight` is a font weight the sheet knows ("600"), or none.
QLabel *label(const QString &text, TypeScale::Size size, const char *ink = "text",
    const char *name = nullptr, const char *weight = nullptr)
{
    auto *out = TextLook::label(text, size, ink);
    if (name)
        out->setObjectName(name);
    if (weight)
        out->setProperty("textWeight", weight);
    return out;
}

// The tile is 16 pixels larger than its glyph each way, so a size of 22 gives a 38 by 38 square
// with the glyph centred. fill takes a tone name such as Mark::tone.
QLabel *iconTile(LineIcon::Kind kind, const char *fill, int size)
{
    auto *tile = new GlyphLabel;
    tile->setFixedSize(size + 16, size + 16);
    tile->setAlignment(Qt::AlignCenter);
    RoleIcon::show(tile, LineIcon::icon(kind, VoucherRole::OnFill), size);
    tile->setProperty("look", "voucherTile");
    tile->setProperty("fill", fill);
    return tile;
}

// name identifies the frame and look picks its styling. They are separate because frames of one
// kind can share a look under different names, as the two amount tiles do. The frame starts
// without a parent; the layout it is added to takes care of that.
QFrame *card(const char *name, const char *look)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("look", look);
    return frame;
}

QWidget *amountTile(const char *caption, LineIcon::Kind arrow, VoucherRole color, const char *ink,
    double amount, const char *name)
{
    auto *tile = card(name, "voucherAmountTile");
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    auto *head = new QHBoxLayout;
    auto *mark = new GlyphLabel;
    RoleIcon::show(mark, LineIcon::icon(arrow, color), 14);
    head->addWidget(mark);
    head->addWidget(label(QString::fromUtf8(caption), TypeScale::Size::Small, "muted"));
    head->addStretch(1);
    column->addLayout(head);
    // The figure's name is derived from the tile's: "voucherDebit" gives "voucherDebitAmount". The
    // array is a named local because constData() points into it and must stay valid during the
    // call to label.
    const QByteArray amountName = QByteArray(name).append("Amount");
    QLabel *figure = label(
        NumberText::indianRupees(amount), TypeScale::Size::Body, ink, amountName.constData());
    figure->setProperty("bold", true);
    column->addWidget(figure);
    return tile;
}

// Hands back two things: the frame to place, and through body the column in which the heading
// already stands. Callers append their content to body, which belongs to the frame and must not
// outlive it.
QWidget *titledCard(const char *name, const QString &title, LineIcon::Kind icon, VoucherRole color,
    QVBoxLayout *&body)
{
    auto *frame = card(name, "card");
    body = new QVBoxLayout(frame);
    body->setContentsMargins(16, 14, 16, 14);
    body->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *mark = new GlyphLabel;
    RoleIcon::show(mark, LineIcon::icon(icon, color), 18);
    head->addWidget(mark);
    head->addWidget(label(title, TypeScale::Size::Subtitle, "text", nullptr, "600"));
    head->addStretch(1);
    body->addLayout(head);
    return frame;
}

// The given name goes on the value label, since that is the part that differs; the field around it
// has the same name in each box. color has an effect only when an icon is given.
QWidget *readOnlyBox(const QString &caption, const QString &value, const char *name,
    std::optional<LineIcon::Kind> icon = std::nullopt, VoucherRole color = VoucherRole::MutedText)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label(caption, TypeScale::Size::Small, "muted"));
    auto *field = card("voucherReadOnlyField", "docInfo");
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(10, 8, 10, 8);
    if (icon) {
        auto *mark = new GlyphLabel;
        RoleIcon::show(mark, LineIcon::icon(*icon, color), 16);
        row->addWidget(mark);
    }
    row->addWidget(label(value, TypeScale::Size::Body, "text", name), 1);
    column->addWidget(field);
    return box;
}

// One row of the entries table. The fixed 40 pixel index, the stretches 2, 1, 1, 2 and the margins
// and spacing of 8 must match the heading row in detailed, because each row is a layout of its own
// and nothing else lines the columns up.
QWidget *entryRow(int number, const Row &entry)
{
    const double debit = VoucherSheetData::debitOf(entry);
    const double credit = VoucherSheetData::creditOf(entry);
    // The debit alone decides the side, and the other column shows a dash. A debit of 0 with a
    // credit of 500 puts 500 under Credit in the negative tone; a line with both at 0 counts as a
    // credit and shows its zero there.
    const bool isDebit = debit > 0;
    auto *line = card("voucherLine", "voucherLine");
    line->setProperty("tone", isDebit ? "positive" : "negative");
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    const TypeScale::Size plain = TypeScale::Size::Small;
    auto *index = label(QString::number(number), plain);
    index->setFixedWidth(40);
    row->addWidget(index);
    const QString account = entry.value("account").toString();
    auto *accountLabel = label(account.isEmpty() ? QStringLiteral("Unknown Account") : account,
        plain, "link", "voucherLineAccount");
    accountLabel->setMinimumWidth(0);
    row->addWidget(accountLabel, 2);
    // Takes the decision from shown rather than from the value, so a zero on the chosen side still
    // appears as a figure and not as a dash.
    const auto amount = [&](double value, bool shown, const char *ink, const char *name) {
        return shown ? label(QStringLiteral("₹") + NumberText::thousands(value), plain, ink, name)
                     : label(QStringLiteral("-"), plain, "muted", name);
    };
    row->addWidget(amount(debit, isDebit, "positive", "voucherLineDebit"), 1);
    row->addWidget(amount(credit, !isDebit, "negative", "voucherLineCredit"), 1);
    const QString narration = VoucherSheetData::narrationOf(entry);
    row->addWidget(label(narration.isEmpty() ? QStringLiteral("No narration") : narration, plain,
                       "text", "voucherLineNarration"),
        2);
    return line;
}

QVBoxLayout *viewColumn(QWidget *view, const char *name)
{
    view->setObjectName(name);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    return column;
}

} // namespace

// The summary view. Only the accounts text reads the shown map, so after a successful load that
// text can change while the title, date and totals stay as the caller gave them.
QWidget *VoucherSheetViews::simple(const Row &caller, const Row &shown)
{
    const QString type = caller.value("voucherType").toString();
    // One mark drives the icon, the tile's fill and the card's tint, so the three agree for a
    // given type. An empty type gets the muted mark here and the title "Transaction" below.
    const VoucherSheetData::Mark mark = VoucherSheetData::markOf(type);
    auto *view = new QWidget;
    QVBoxLayout *column = viewColumn(view, "voucherSimpleView");

    auto *summary = card("voucherSummaryCard", "voucherSummary");
    summary->setProperty("tint", mark.tone);
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(16, 16, 16, 16);
    auto *head = new QHBoxLayout;
    head->addWidget(iconTile(mark.icon, mark.tone, 22));
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(type.isEmpty() ? QStringLiteral("Transaction") : type,
        TypeScale::Size::Headline, "text", "voucherSummaryTitle", "700"));
    const QString number = caller.value("voucherNo").toString();
    titles->addWidget(label(QStringLiteral("Voucher #") + (number.isEmpty() ? "N/A" : number),
        TypeScale::Size::Body, "muted", "voucherSummaryNumber"));
    head->addLayout(titles, 1);
    auto *dateChip = new GlyphLabel(VoucherSheetData::dateText(caller));
    dateChip->setObjectName("voucherDateChip");
    dateChip->setProperty("look", "voucherDateChip");
    head->addWidget(dateChip);
    summaryColumn->addLayout(head);
    auto *tiles = new QHBoxLayout;
    // The totals are the caller's own figures and are not summed from the lines. A missing key
    // reads as 0, so both tiles are present for every voucher.
    tiles->addWidget(amountTile("Debit", LineIcon::Kind::ArrowUp, VoucherRole::Positive, "positive",
        caller.value("debit").toDouble(), "voucherDebit"));
    tiles->addWidget(amountTile("Credit", LineIcon::Kind::ArrowDown, VoucherRole::Negative,
        "negative", caller.value("credit").toDouble(), "voucherCredit"));
    summaryColumn->addLayout(tiles);
    column->addWidget(summary);

    auto *details = card("voucherDetailsCard", "previewBox");
    auto *detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(16, 14, 16, 14);
    auto *detailHead = new QHBoxLayout;
    auto *info = new GlyphLabel;
    RoleIcon::show(info, LineIcon::icon(LineIcon::Kind::Info, VoucherRole::MutedText), 18);
    detailHead->addWidget(info);
    detailHead->addWidget(label(
        QStringLiteral("Transaction Details"), TypeScale::Size::Body, "text", nullptr, "600"));
    detailHead->addStretch(1);
    detailColumn->addLayout(detailHead);
    detailColumn->addWidget(label(QStringLiteral("Account"), TypeScale::Size::Small, "muted"));
    // With lines loaded this names their accounts; before that, or after a failed load, it falls
    // back to the account in the map. The text can hold several names, hence the word wrap.
    auto *accounts = label(
        VoucherSheetData::accountsText(shown), TypeScale::Size::Body, "text", "voucherAccounts");
    accounts->setWordWrap(true);
    detailColumn->addWidget(accounts);
    const QString narration = caller.value("narration").toString();
    // An empty narration leaves out the caption as well, so no heading stands over a blank.
    if (!narration.isEmpty()) {
        detailColumn->addWidget(
            label(QStringLiteral("Narration"), TypeScale::Size::Small, "muted"));
        auto *text = label(narration, TypeScale::Size::Body, "text", "voucherNarration");
        text->setWordWrap(true);
        detailColumn->addWidget(text);
    }
    column->addWidget(details);
    // The stretch takes up the spare height and keeps the cards at the top when the sheet is
    // taller than its content.
    column->addStretch(1);
    return view;
}

QWidget *VoucherSheetViews::detailed(const Row &caller, const Row &shown)
{
    const QString type = caller.value("voucherType").toString();
    const VoucherSheetData::Mark mark = VoucherSheetData::markOf(type);
    auto *view = new QWidget;
    QVBoxLayout *column = viewColumn(view, "voucherDetailedView");

    // titledCard sets this pointer while its frame is being made, so it can be used only after the
    // call below. The entries card further down works the same way with lines.
    QVBoxLayout *infoBody = nullptr;
    column->addWidget(titledCard("voucherInformationCard", QStringLiteral("Voucher Information"),
        LineIcon::Kind::Receipt, mark.color, infoBody));
    auto *pair = new QHBoxLayout;
    const QString number = caller.value("voucherNo").toString();
    pair->addWidget(readOnlyBox(QStringLiteral("Voucher Type"),
        type.isEmpty() ? QStringLiteral("N/A") : type, "voucherInfoType", mark.icon, mark.color));
    pair->addWidget(readOnlyBox(QStringLiteral("Voucher Number"),
        number.isEmpty() ? QStringLiteral("N/A") : number, "voucherInfoNumber"));
    infoBody->addLayout(pair);
    infoBody->addWidget(readOnlyBox(QStringLiteral("Date"), VoucherSheetData::dateText(caller),
        "voucherInfoDate", LineIcon::Kind::Calendar, VoucherRole::MutedText));

    QVBoxLayout *lines = nullptr;
    column->addWidget(titledCard("voucherEntriesCard", QStringLiteral("Transaction Entries"),
        LineIcon::Kind::Wallet, mark.color, lines));
    const QVariantList entries = VoucherSheetData::sortedEntries(shown);
    // An empty list can mean a voucher without lines or a load that failed. The view gets no word
    // of which, so its text names both.
    if (entries.isEmpty()) {
        auto *info = new GlyphLabel;
        RoleIcon::show(info, LineIcon::icon(LineIcon::Kind::Info, VoucherRole::MutedText), 28);
        info->setAlignment(Qt::AlignCenter);
        lines->addWidget(info);
        auto *none = label(QStringLiteral("No transaction entries found"), TypeScale::Size::Body,
            "text", "voucherNoEntries", "600");
        none->setAlignment(Qt::AlignCenter);
        lines->addWidget(none);
        auto *why = new GlyphLabel(
            QStringLiteral("This voucher may not have detailed entries or they failed to load."));
        why->setProperty("look", "mutedItalic");
        why->setAlignment(Qt::AlignCenter);
        why->setWordWrap(true);
        lines->addWidget(why);
    } else {
        auto *head = new QHBoxLayout;
        head->setContentsMargins(8, 0, 8, 0);
        head->setSpacing(8);
        const auto bold = [](const QString &text, const char *ink = "text") {
            return label(text, TypeScale::Size::Small, ink, nullptr, "600");
        };
        auto *hash = bold(QStringLiteral("#"));
        // The same width as the index label in entryRow, so that the number column lines up under
        // the "#".
        hash->setFixedWidth(40);
        head->addWidget(hash);
        head->addWidget(bold(QStringLiteral("Account")), 2);
        head->addWidget(bold(QStringLiteral("Debit"), "positive"), 1);
        head->addWidget(bold(QStringLiteral("Credit"), "negative"), 1);
        head->addWidget(bold(QStringLiteral("Narration")), 2);
        lines->addLayout(head);
        // Replaces the spacing of 10 set by titledCard, so the rows sit close together like a
        // table.
        lines->setSpacing(2);
        for (int i = 0; i < entries.size(); ++i) {
            // Items that are not maps are skipped but still use up their number. They sort as 0,
            // so with one of them ahead of two numbered lines, the rows are counted 2 and 3.
            if (entries.at(i).typeId() == QMetaType::QVariantMap)
                lines->addWidget(entryRow(i + 1, entries.at(i).toMap()));
        }
    }
    column->addStretch(1);
    return view;
}

} // namespace torvane
