#include "ui/loans/loan_list_tab.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "services/masters/loan_terms.h"
#include "ui/loans/loan_types.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <cmath>

namespace torvane {

namespace {

QLabel *label(const QString &text, const QString &style, const QString &name = {})
{
    auto *l = new QLabel(text);
    l->setStyleSheet(style);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// `color` at a fifth of its strength, for a tinted box behind that colour.
QString tint(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,40)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

QToolButton *actionButton(
    const QString &glyph, const QString &tip, const QColor &color, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setStyleSheet(QStringLiteral("QToolButton{color:%1;background:%2;border:none;"
                                         "border-radius:10px;padding:8px;font-size:16px;}")
                              .arg(color.name(), QStringLiteral("rgba(255,255,255,230)")));
    return button;
}

QWidget *loanFigure(
    const QString &glyph, const QString &caption, const QString &value, const QString &color)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        label(glyph + u' ' + caption, QStringLiteral("color:%1;font-size:11px;").arg(color)));
    column->addWidget(label(value, QStringLiteral("font-weight:700;")));
    return box;
}

} // namespace

LoanListTab::LoanListTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("loanListTab");
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(buildHeader());
    auto *stats = new QHBoxLayout;
    stats->addWidget(statTile(QStringLiteral("👛"), QStringLiteral("Total Loans"), &m_count), 1);
    stats->addWidget(statTile(QStringLiteral("₹"), QStringLiteral("Total Amount"), &m_amount), 1);
    stats->addWidget(statTile(QStringLiteral("💳"), QStringLiteral("Monthly EMI"), &m_emi), 1);
    column->addLayout(stats);
    auto *body = new QWidget;
    m_cards = new QVBoxLayout(body);
    m_cards->setSpacing(12);
    auto *scroll = new QScrollArea;
    scroll->setObjectName("loanCards");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    rebuild();
}

QWidget *LoanListTab::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName("loanPortfolioHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#loanPortfolioHeader{border-radius:14px;background:"
                                         "qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #6A0DAD,"
                                         "stop:1 #8A2BE2);}QLabel{color:white;}"));
    auto *row = new QHBoxLayout(header);
    row->addWidget(label(QStringLiteral("🏦"), QStringLiteral("font-size:28px;")));
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(QStringLiteral("Loan Portfolio"),
        QStringLiteral("font-size:18px;font-weight:700;"), "loanPortfolioTitle"));
    titles->addWidget(label(QStringLiteral("Manage and track all your loans"), {}));
    row->addLayout(titles, 1);
    m_delete = actionButton(QStringLiteral("🗑"), QStringLiteral("Delete loan"),
        QColor(0xF4, 0x43, 0x36), "deleteLoanButton");
    m_modify = actionButton(QStringLiteral("✎"), QStringLiteral("Modify loan"),
        QColor(0xFF, 0x98, 0x00), "modifyLoanButton");
    auto *refresh = actionButton(QStringLiteral("⟳"), QStringLiteral("Refresh loans"),
        LoanTypes::kBrandPurple, "refreshLoansButton");
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (const auto loan = selectedLoan())
            emit deleteRequested(*loan);
    });
    connect(m_modify, &QToolButton::clicked, this, &LoanListTab::modifyRequested);
    connect(refresh, &QToolButton::clicked, this, &LoanListTab::refreshRequested);
    row->addWidget(m_delete);
    row->addWidget(m_modify);
    row->addWidget(refresh);
    return header;
}

QWidget *LoanListTab::statTile(const QString &glyph, const QString &caption, QLabel **value)
{
    auto *tile = new QWidget;
    tile->setObjectName("loanStatTile");
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("#loanStatTile{background:#F3E5F5;border-radius:12px;}"));
    auto *column = new QVBoxLayout(tile);
    column->addWidget(label(glyph, QStringLiteral("font-size:18px;color:#6A0DAD;")));
    *value = label({}, QStringLiteral("font-size:18px;font-weight:700;"));
    column->addWidget(*value);
    column->addWidget(label(caption, QStringLiteral("color:#616161;")));
    return tile;
}

QColor LoanListTab::statusColor(const QString &status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("active"))
        return QColor(0x4C, 0xAF, 0x50);
    if (s == QLatin1String("completed"))
        return QColor(0x21, 0x96, 0xF3);
    if (s == QLatin1String("overdue"))
        return QColor(0xF4, 0x43, 0x36);
    if (s == QLatin1String("pending"))
        return QColor(0xFF, 0x98, 0x00);
    return QColor(0x9E, 0x9E, 0x9E);
}

QString LoanListTab::rupees(double amount)
{
    return NumberText::wholeRupees(amount);
}

void LoanListTab::setLoans(const RowList &loans, const LoanService::Totals &totals)
{
    m_loans = loans;
    m_totals = totals;
    rebuild();
}

std::optional<Row> LoanListTab::selectedLoan() const
{
    if (!m_selected)
        return std::nullopt;
    for (const Row &loan : m_loans)
        if (RowValues::filledText(loan, "voucher_no", QStringLiteral("N/A")) == *m_selected)
            return loan;
    return std::nullopt;
}

void LoanListTab::toggleSelection(const QString &voucherNo)
{
    if (m_selected == voucherNo)
        m_selected.reset();
    else
        m_selected = voucherNo;
    rebuild();
}

void LoanListTab::clearSelection()
{
    m_selected.reset();
    rebuild();
}

bool LoanListTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("voucherNo").isValid()) {
        toggleSelection(watched->property("voucherNo").toString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *LoanListTab::loanCard(const Row &loan)
{
    const QString voucher = RowValues::filledText(loan, "voucher_no", QStringLiteral("N/A"));
    const QString type = RowValues::filledText(loan, "loan_type", QStringLiteral("Unknown"));
    const QString security
        = RowValues::filledText(loan, "security_type", QStringLiteral("Unsecured"));
    const QString status = RowValues::filledText(loan, "status", QStringLiteral("Active"));
    const bool selected = m_selected == voucher;
    const bool cashCredit = type == LoanTerms::kCashCredit;
    const QColor typeColor = LoanTypes::color(type);

    auto *card = new QWidget;
    card->setObjectName("loanCard");
    card->setProperty("voucherNo", voucher);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(selected ? QStringLiteral("#loanCard{background:#F3E5F5;border:2px solid "
                                                  "#6A0DAD;border-radius:14px;}")
                                 : QStringLiteral("#loanCard{background:white;border:1px solid "
                                                  "#EEEEEE;border-radius:14px;}"));
    card->installEventFilter(this);
    auto *column = new QVBoxLayout(card);

    auto *top = new QHBoxLayout;
    top->addWidget(label(LoanTypes::glyph(type), QStringLiteral("font-size:24px;")));
    auto *titles = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(label(voucher,
        QStringLiteral("font-size:16px;font-weight:700;color:%1;")
            .arg(selected ? QStringLiteral("#6A0DAD") : QStringLiteral("#212121")),
        "loanVoucherLabel"));
    if (selected)
        titleRow->addWidget(label(QStringLiteral("SELECTED"),
            QStringLiteral("background:#6A0DAD;color:white;border-radius:6px;padding:2px 6px;"
                           "font-size:10px;"),
            "selectedBadge"));
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    auto *chips = new QHBoxLayout;
    chips->addWidget(label(type,
        QStringLiteral("color:%1;background:%2;border-radius:6px;padding:2px 6px;")
            .arg(typeColor.name(), tint(typeColor)),
        "loanTypeChip"));
    const bool secured = security == QLatin1String("Secured");
    chips->addWidget(label((secured ? QStringLiteral("🛡 ") : QStringLiteral("🔓 ")) + security,
        QStringLiteral("color:%1;").arg(secured ? "#1B5E20" : "#E65100"), "securityChip"));
    chips->addStretch(1);
    titles->addLayout(chips);
    top->addLayout(titles, 1);
    top->addWidget(label(status,
        QStringLiteral("color:white;background:%1;border-radius:8px;padding:4px 10px;")
            .arg(statusColor(status).name()),
        "loanStatusBadge"));
    column->addLayout(top);

    const double amount = loan.value("loan_amount").toDouble();
    const double emi = loan.value("emi").toDouble();
    const double rate = loan.value("interest_rate").toDouble();
    const int tenure = loan.value("tenure").toInt();
    auto *figures = new QHBoxLayout;
    figures->addWidget(loanFigure(QStringLiteral("₹"), QStringLiteral("Loan Amount"),
        rupees(amount), QStringLiteral("#2196F3")));
    figures->addWidget(loanFigure(QStringLiteral("💳"),
        cashCredit ? QStringLiteral("Monthly Interest") : QStringLiteral("Monthly EMI"),
        rupees(emi), QStringLiteral("#4CAF50")));
    figures->addWidget(loanFigure(QStringLiteral("%"), QStringLiteral("Interest Rate"),
        QString::number(rate, 'f', 1) + u'%', QStringLiteral("#FF9800")));
    figures->addWidget(loanFigure(QStringLiteral("🕒"), QStringLiteral("Tenure"),
        cashCredit ? QStringLiteral("Flexible") : QString::number(tenure) + " months",
        QStringLiteral("#9C27B0")));
    column->addLayout(figures);

    auto *details = label(
        QStringLiteral("📅 Start Date: %1\n💼 Lender: %2\n📝 Purpose: %3")
            .arg(RowValues::filledText(loan, "loan_start_date", QStringLiteral("N/A")),
                RowValues::filledText(loan, "lender_name", QStringLiteral("Not specified")),
                RowValues::filledText(loan, "description", QStringLiteral("Not specified"))),
        QStringLiteral("background:#FAFAFA;border-radius:8px;padding:8px;color:#424242;"),
        "loanDetails");
    details->setTextFormat(Qt::PlainText);
    column->addWidget(details);
    for (QWidget *child : card->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return card;
}

QWidget *LoanListTab::emptyState()
{
    auto *box = new QWidget;
    box->setObjectName("loanEmptyState");
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(label(QStringLiteral("🏦"), QStringLiteral("font-size:56px;color:#BDBDBD;")),
        0, Qt::AlignHCenter);
    column->addWidget(
        label(QStringLiteral("No Loans Found"), QStringLiteral("font-size:18px;font-weight:700;")),
        0, Qt::AlignHCenter);
    column->addWidget(
        label(QStringLiteral("Start by adding your first loan"), QStringLiteral("color:#757575;")),
        0, Qt::AlignHCenter);
    auto *add = new QPushButton(QStringLiteral("➕  Add Loan"));
    add->setObjectName("emptyAddLoanButton");
    connect(add, &QPushButton::clicked, this, &LoanListTab::addRequested);
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

void LoanListTab::rebuild()
{
    m_delete->setVisible(m_selected.has_value());
    m_modify->setVisible(m_selected.has_value());
    m_count->setText(QString::number(m_totals.loans));
    m_amount->setText(rupees(m_totals.amount.toDouble()));
    m_emi->setText(rupees(m_totals.emi.toDouble()));
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (m_loans.isEmpty()) {
        m_cards->addWidget(emptyState());
        return;
    }
    for (const Row &loan : m_loans)
        m_cards->addWidget(loanCard(loan));
    m_cards->addStretch(1);
}

} // namespace torvane
