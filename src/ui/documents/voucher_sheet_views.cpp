#include "ui/documents/voucher_sheet_views.h"

#include "core/number_text.h"
#include "ui/documents/voucher_sheet_data.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QColor kSheetGreen(0x2E, 0x7D, 0x32);
const QColor kSheetRed(0xC6, 0x28, 0x28);

QString rgba(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color.name(QColor::HexArgb);
}

QLabel *label(const QString &text, const QString &style, const char *name = nullptr)
{
    auto *out = new QLabel(text);
    out->setStyleSheet(style);
    if (name)
        out->setObjectName(name);
    return out;
}

QLabel *iconTile(LineIcon::Kind kind, const QColor &glyph, const QColor &fill, int size)
{
    auto *tile = new QLabel;
    tile->setFixedSize(size + 16, size + 16);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(LineIcon::icon(kind, glyph, size).pixmap(size, size));
    tile->setStyleSheet(
        QStringLiteral("background:%1;border-radius:10px;").arg(fill.name(QColor::HexArgb)));
    return tile;
}

QFrame *card(const char *name, const QString &style)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1{%2}").arg(QLatin1String(name), style));
    return frame;
}

QWidget *amountTile(
    const char *caption, LineIcon::Kind arrow, const QColor &color, double amount, const char *name)
{
    auto *tile = card(name, QStringLiteral("background:white;border-radius:10px;"));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    auto *head = new QHBoxLayout;
    auto *mark = new QLabel;
    mark->setPixmap(LineIcon::icon(arrow, color, 14).pixmap(14, 14));
    head->addWidget(mark);
    head->addWidget(
        label(QString::fromUtf8(caption), QStringLiteral("color:#616161;font-size:13px;")));
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(label(NumberText::indianRupees(amount),
        QStringLiteral("color:%1;font-weight:bold;font-size:14px;").arg(color.name()),
        QByteArray(name).append("Amount").constData()));
    return tile;
}

QWidget *titledCard(const char *name, const QString &title, LineIcon::Kind icon,
    const QColor &color, QVBoxLayout *&body)
{
    auto *frame = card(
        name, QStringLiteral("background:white;border:1px solid #E0E0E0;border-radius:12px;"));
    body = new QVBoxLayout(frame);
    body->setContentsMargins(16, 14, 16, 14);
    body->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *mark = new QLabel;
    mark->setPixmap(LineIcon::icon(icon, color, 18).pixmap(18, 18));
    head->addWidget(mark);
    head->addWidget(label(title, QStringLiteral("font-weight:600;font-size:15px;border:none;")));
    head->addStretch(1);
    body->addLayout(head);
    return frame;
}

QWidget *readOnlyBox(const QString &caption, const QString &value, const char *name,
    std::optional<LineIcon::Kind> icon = std::nullopt, const QColor &color = Qt::gray)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label(caption, QStringLiteral("color:#757575;font-size:12px;border:none;")));
    auto *field = card("voucherReadOnlyField",
        QStringLiteral("background:#FAFAFA;border:1px solid #E0E0E0;border-radius:8px;"));
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(10, 8, 10, 8);
    if (icon) {
        auto *mark = new QLabel;
        mark->setPixmap(LineIcon::icon(*icon, color, 16).pixmap(16, 16));
        row->addWidget(mark);
    }
    row->addWidget(label(value, QStringLiteral("font-size:14px;border:none;"), name), 1);
    column->addWidget(field);
    return box;
}

QWidget *entryRow(int number, const Row &entry)
{
    const double debit = VoucherSheetData::debitOf(entry);
    const double credit = VoucherSheetData::creditOf(entry);
    const bool isDebit = debit > 0;
    const QColor tone = isDebit ? kSheetGreen : kSheetRed;
    auto *line = card("voucherLine",
        QStringLiteral("background:%1;border:1px solid %2;border-radius:8px;")
            .arg(rgba(tone, 0.05), rgba(tone, 0.2)));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    const QString plain = QStringLiteral("border:none;font-size:13px;");
    auto *index = label(QString::number(number), plain);
    index->setFixedWidth(40);
    row->addWidget(index);
    const QString account = entry.value("account").toString();
    auto *accountLabel = label(account.isEmpty() ? QStringLiteral("Unknown Account") : account,
        plain + QStringLiteral("color:#1565C0;"), "voucherLineAccount");
    accountLabel->setMinimumWidth(0);
    row->addWidget(accountLabel, 2);
    const auto amount = [&](double value, bool shown, const QColor &color, const char *name) {
        return shown ? label(QStringLiteral("₹") + NumberText::thousands(value),
                   plain + QStringLiteral("color:%1;").arg(color.name()), name)
                     : label(QStringLiteral("-"), plain + QStringLiteral("color:#9E9E9E;"), name);
    };
    row->addWidget(amount(debit, isDebit, kSheetGreen, "voucherLineDebit"), 1);
    row->addWidget(amount(credit, !isDebit, kSheetRed, "voucherLineCredit"), 1);
    const QString narration = VoucherSheetData::narrationOf(entry);
    row->addWidget(label(narration.isEmpty() ? QStringLiteral("No narration") : narration, plain,
                       "voucherLineNarration"),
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

QWidget *VoucherSheetViews::simple(const Row &caller, const Row &shown)
{
    const QString type = caller.value("voucherType").toString();
    const VoucherSheetData::Mark mark = VoucherSheetData::markOf(type);
    auto *view = new QWidget;
    QVBoxLayout *column = viewColumn(view, "voucherSimpleView");

    auto *summary = card("voucherSummaryCard",
        QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);"
                       "border:1px solid %3;border-radius:16px;")
            .arg(rgba(mark.color, 0.1), rgba(mark.color, 0.05), rgba(mark.color, 0.2)));
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(16, 16, 16, 16);
    auto *head = new QHBoxLayout;
    head->addWidget(iconTile(mark.icon, Qt::white, mark.color, 22));
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(type.isEmpty() ? QStringLiteral("Transaction") : type,
        QStringLiteral("font-size:20px;font-weight:bold;border:none;"), "voucherSummaryTitle"));
    const QString number = caller.value("voucherNo").toString();
    titles->addWidget(label(QStringLiteral("Voucher #") + (number.isEmpty() ? "N/A" : number),
        QStringLiteral("font-size:14px;color:#757575;border:none;"), "voucherSummaryNumber"));
    head->addLayout(titles, 1);
    head->addWidget(label(VoucherSheetData::dateText(caller),
        QStringLiteral("background:white;border-radius:12px;padding:6px 10px;"),
        "voucherDateChip"));
    summaryColumn->addLayout(head);
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(amountTile("Debit", LineIcon::Kind::ArrowUp, kSheetGreen,
        caller.value("debit").toDouble(), "voucherDebit"));
    tiles->addWidget(amountTile("Credit", LineIcon::Kind::ArrowDown, kSheetRed,
        caller.value("credit").toDouble(), "voucherCredit"));
    summaryColumn->addLayout(tiles);
    column->addWidget(summary);

    auto *details
        = card("voucherDetailsCard", QStringLiteral("background:#F5F5F5;border-radius:12px;"));
    auto *detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(16, 14, 16, 14);
    auto *detailHead = new QHBoxLayout;
    auto *info = new QLabel;
    info->setPixmap(
        LineIcon::icon(LineIcon::Kind::Info, QColor(0x61, 0x61, 0x61), 18).pixmap(18, 18));
    detailHead->addWidget(info);
    detailHead->addWidget(
        label(QStringLiteral("Transaction Details"), QStringLiteral("font-weight:600;")));
    detailHead->addStretch(1);
    detailColumn->addLayout(detailHead);
    detailColumn->addWidget(
        label(QStringLiteral("Account"), QStringLiteral("color:#757575;font-size:12px;")));
    auto *accounts = label(VoucherSheetData::accountsText(shown), QStringLiteral("font-size:14px;"),
        "voucherAccounts");
    accounts->setWordWrap(true);
    detailColumn->addWidget(accounts);
    const QString narration = caller.value("narration").toString();
    if (!narration.isEmpty()) {
        detailColumn->addWidget(
            label(QStringLiteral("Narration"), QStringLiteral("color:#757575;font-size:12px;")));
        auto *text = label(narration, QStringLiteral("font-size:14px;"), "voucherNarration");
        text->setWordWrap(true);
        detailColumn->addWidget(text);
    }
    column->addWidget(details);
    column->addStretch(1);
    return view;
}

QWidget *VoucherSheetViews::detailed(const Row &caller, const Row &shown)
{
    const QString type = caller.value("voucherType").toString();
    const VoucherSheetData::Mark mark = VoucherSheetData::markOf(type);
    auto *view = new QWidget;
    QVBoxLayout *column = viewColumn(view, "voucherDetailedView");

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
        "voucherInfoDate", LineIcon::Kind::Calendar, QColor(0x75, 0x75, 0x75)));

    QVBoxLayout *lines = nullptr;
    column->addWidget(titledCard("voucherEntriesCard", QStringLiteral("Transaction Entries"),
        LineIcon::Kind::Wallet, mark.color, lines));
    const QVariantList entries = VoucherSheetData::sortedEntries(shown);
    if (entries.isEmpty()) {
        auto *info = new QLabel;
        info->setPixmap(
            LineIcon::icon(LineIcon::Kind::Info, QColor(0x9E, 0x9E, 0x9E), 28).pixmap(28, 28));
        info->setAlignment(Qt::AlignCenter);
        lines->addWidget(info);
        auto *none = label(QStringLiteral("No transaction entries found"),
            QStringLiteral("font-weight:600;border:none;"), "voucherNoEntries");
        none->setAlignment(Qt::AlignCenter);
        lines->addWidget(none);
        auto *why = label(
            QStringLiteral("This voucher may not have detailed entries or they failed to load."),
            QStringLiteral("font-style:italic;color:#757575;border:none;"));
        why->setAlignment(Qt::AlignCenter);
        why->setWordWrap(true);
        lines->addWidget(why);
    } else {
        auto *head = new QHBoxLayout;
        head->setContentsMargins(8, 0, 8, 0);
        head->setSpacing(8);
        const QString bold = QStringLiteral("font-weight:600;border:none;font-size:13px;");
        auto *hash = label(QStringLiteral("#"), bold);
        hash->setFixedWidth(40);
        head->addWidget(hash);
        head->addWidget(label(QStringLiteral("Account"), bold), 2);
        head->addWidget(label(QStringLiteral("Debit"), bold + QStringLiteral("color:#2E7D32;")), 1);
        head->addWidget(
            label(QStringLiteral("Credit"), bold + QStringLiteral("color:#C62828;")), 1);
        head->addWidget(label(QStringLiteral("Narration"), bold), 2);
        lines->addLayout(head);
        lines->setSpacing(2);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).typeId() == QMetaType::QVariantMap)
                lines->addWidget(entryRow(i + 1, entries.at(i).toMap()));
        }
    }
    column->addStretch(1);
    return view;
}

} // namespace torvane
