#include "ui/imports/voucher_detail_widget.h"

#include "core/number_text.h"
#include "services/imports/busy/busy_record.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *docLabel(const QString &text, const QString &style)
{
    auto *out = new QLabel(text);
    out->setStyleSheet(style);
    out->setWordWrap(true);
    return out;
}

QString rupees(const QVariant &value)
{
    return QStringLiteral("₹") + VoucherDetailWidget::formatAmount(value);
}

QWidget *detailInfoCard(const QString &label, const QString &value)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("creditNoteInfo"));
    card->setStyleSheet(QStringLiteral(
        "#creditNoteInfo{background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;}"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(docLabel(label, QStringLiteral("color:#64748B;font-size:11px;")));
    column->addWidget(docLabel(value, QStringLiteral("color:#0F172A;font-weight:600;")));
    return card;
}

QWidget *header(const QString &company)
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("creditNoteHeader"));
    bar->setStyleSheet(QStringLiteral("#creditNoteHeader{background:#1E293B;}"));
    auto *row = new QHBoxLayout(bar);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        docLabel(company, QStringLiteral("color:white;font-size:18px;font-weight:bold;")));
    titles->addWidget(
        docLabel(QStringLiteral("Credit Note Document"), QStringLiteral("color:#CBD5E1;")));
    row->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName(QStringLiteral("creditNoteClose"));
    close->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:transparent;border:none;"
                       "font-size:18px;}"));
    QObject::connect(close, &QPushButton::clicked, close, [close] {
        if (BottomSheet *sheet = BottomSheet::of(close))
            sheet->finish(QVariant());
    });
    row->addWidget(close);
    return bar;
}

// One account line: DR when it has a debit amount, CR otherwise.
QWidget *detailEntryLine(const Row &entry, int index)
{
    const double debit = NumberText::read(entry.value(QStringLiteral("debit_amount")).toString());
    const bool isDebit = debit > 0;
    const QString color = isDebit ? QStringLiteral("#DC2626") : QStringLiteral("#16A34A");
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("creditNoteLine"));
    line->setStyleSheet(
        QStringLiteral("#creditNoteLine{background:%1;border-bottom:1px solid #E5E7EB;}")
            .arg(index % 2 ? QStringLiteral("#F9FAFB") : QStringLiteral("white")));
    auto *row = new QHBoxLayout(line);
    auto *badge = docLabel(isDebit ? QStringLiteral("DR") : QStringLiteral("CR"),
        QStringLiteral("color:%1;background:%2;border-radius:4px;padding:2px 6px;font-weight:bold;")
            .arg(color, isDebit ? QStringLiteral("#FEE2E2") : QStringLiteral("#DCFCE7")));
    badge->setObjectName(QStringLiteral("creditNoteSide"));
    row->addWidget(badge);
    row->addWidget(docLabel(BusyRecord::text(entry, {"account"}, QStringLiteral("Service/Product")),
                       QStringLiteral("color:#111827;")),
        1);
    row->addWidget(docLabel(rupees(isDebit ? entry.value(QStringLiteral("debit_amount"))
                                           : entry.value(QStringLiteral("credit_amount"))),
        QStringLiteral("color:%1;font-weight:600;").arg(color)));
    return line;
}

QWidget *entriesTable(const Row &record)
{
    auto *table = new QFrame;
    table->setObjectName(QStringLiteral("creditNoteLines"));
    table->setStyleSheet(QStringLiteral("#creditNoteLines{border:1px solid #E5E7EB;}"));
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *head = new QFrame;
    head->setStyleSheet(QStringLiteral("background:#334155;"));
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(docLabel(QStringLiteral("DESCRIPTION OF GOODS/SERVICES"),
                           QStringLiteral("color:white;font-weight:bold;")),
        1);
    headRow->addWidget(
        docLabel(QStringLiteral("AMOUNT"), QStringLiteral("color:white;font-weight:bold;")));
    column->addWidget(head);
    const QVariantList entries = record.value(QStringLiteral("entries")).toList();
    for (int i = 0; i < entries.size(); ++i)
        column->addWidget(detailEntryLine(entries[i].toMap(), i));
    return table;
}

QWidget *taxBreakdown(const Row &record)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        docLabel(QStringLiteral("TAX BREAKDOWN"), QStringLiteral("font-weight:bold;")));
    auto *row = new QHBoxLayout;
    // The reader keeps no rate, so the tax boxes name none.
    for (const auto &[label, key] :
        {std::pair {"Subtotal", "subtotal"}, {"CGST", "cgst"}, {"SGST", "sgst"}})
        row->addWidget(detailInfoCard(QString::fromLatin1(label),
                           rupees(BusyRecord::text(record, {key}, QStringLiteral("0")))),
            1);
    column->addLayout(row);
    return box;
}

QWidget *totalBox(const Row &record)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("creditNoteTotal"));
    box->setStyleSheet(QStringLiteral("#creditNoteTotal{background:#ECFDF5;border-radius:8px;}"));
    auto *row = new QHBoxLayout(box);
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        docLabel(QStringLiteral("TOTAL CREDIT AMOUNT"), QStringLiteral("font-weight:bold;")));
    texts->addWidget(
        docLabel(QStringLiteral("Including all taxes"), QStringLiteral("color:#6B7280;")));
    row->addLayout(texts, 1);
    auto *total = docLabel(rupees(BusyRecord::text(record, {"total_amount", "tmpTotalAmt"}, "0")),
        QStringLiteral("color:#047857;font-size:22px;font-weight:bold;"));
    total->setObjectName(QStringLiteral("creditNoteTotalAmount"));
    row->addWidget(total);
    return box;
}

QWidget *terms()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("creditNoteTerms"));
    box->setStyleSheet(
        QStringLiteral("#creditNoteTerms{border:1px solid #E5E7EB;border-radius:8px;}"));
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        docLabel(QStringLiteral("TERMS & CONDITIONS"), QStringLiteral("font-weight:bold;")));
    for (const char *line : {"• This is a system generated credit note.",
             "• Amount will be adjusted in future invoices.",
             "• For queries, contact our accounts department."})
        column->addWidget(docLabel(QString::fromUtf8(line), QStringLiteral("color:#4B5563;")));
    return box;
}

QString companyName()
{
    const OrganizationState *state = AppState::organization();
    return state && state->organizationName() ? *state->organizationName() : QString();
}

} // namespace

VoucherDetailWidget::VoucherDetailWidget(const Row &record, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("creditNoteDocument"));
    setFixedSize(700, 900);
    setStyleSheet(QStringLiteral("#creditNoteDocument{background:white;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(header(companyName()));
    auto *body = new QWidget;
    auto *parts = new QVBoxLayout(body);
    parts->setContentsMargins(20, 16, 20, 16);
    auto *title = docLabel(
        QStringLiteral("CREDIT NOTE"), QStringLiteral("font-size:20px;font-weight:bold;"));
    title->setAlignment(Qt::AlignCenter);
    parts->addWidget(title);
    parts->addWidget(detailInfoCard(QStringLiteral("Party"),
        BusyRecord::text(record, {"account", "MasterName1"}, QStringLiteral("Customer"))));
    auto *pair = new QHBoxLayout;
    pair->addWidget(detailInfoCard(QStringLiteral("Credit Note No."),
        BusyRecord::text(record, {"voucher_number", "VchNo"}, QStringLiteral("N/A"))));
    pair->addWidget(detailInfoCard(QStringLiteral("Date"),
        BusyRecord::text(record, {"voucher_date", "Date"}, QStringLiteral("N/A"))));
    parts->addLayout(pair);
    parts->addWidget(entriesTable(record));
    parts->addWidget(taxBreakdown(record));
    parts->addWidget(totalBox(record));
    parts->addWidget(terms());
    parts->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

BottomSheet *VoucherDetailWidget::open(QWidget *context, const Row &record)
{
    return BottomSheet::open(
        context, new VoucherDetailWidget(record), {.placement = BottomSheet::Placement::Center});
}

QString VoucherDetailWidget::formatAmount(const QVariant &value)
{
    return NumberText::twoDecimals(NumberText::read(value.toString()));
}

} // namespace torvane
