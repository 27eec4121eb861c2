/*
 * Shows loans as cards under a header and three total tiles, and passes the user's wishes on as
 * signals without changing a loan itself. It draws from the rows, the totals and the selected
 * voucher number; setLoans(), toggleSelection() and clearSelection() each change some of these and
 * end in rebuild(), which replaces the cards. A click on a card arrives through eventFilter(),
 * which reads the voucher number kept on the card as a property. The selection is a text and not a
 * row, so selectedLoan() looks the row up when asked.
 */
#include "ui/loans/loan_list_tab.h"

#include "core/number_text.h"
#include "services/masters/loan_terms.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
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

// A missing key, a null and an empty string all give the fallback; a text of blanks counts as a
// value and is kept.
QString text(const Row &loan, const char *key, const QString &fallback)
{
    const QVariant value = loan.value(key);
    return value.isNull() || value.toString().isEmpty() ? fallback : value.toString();
}

// A label that takes its look from the application's sheet.
QLabel *label(const QString &text, const char *look = nullptr, const QString &name = {})
{
    auto *l = new GlyphLabel(text);
    if (look)
        l->setProperty("look", look);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel *loanText(const QString &text, TypeScale::Size size, const char *ink = "text",
    bool bold = false, const QString &name = {})
{
    QLabel *l = TextLook::label(text, size, ink, bold);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// `tone` names the colour of its glyph ("negative", "warning", "brand").
QToolButton *actionButton(
    const QString &glyph, const QString &tip, const char *tone, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setProperty("look", "loanAction");
    button->setProperty("tone", tone);
    return button;
}

// The tone goes on the caption line only; the value below it is bold but has no look or tone of
// its own.
QWidget *loanFigure(
    const QString &glyph, const QString &caption, const QString &value, const char *tone)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel *head = label(glyph + u' ' + caption, "loanFigureCaption");
    head->setProperty("tone", tone);
    column->addWidget(head);
    QLabel *shown = label(value);
    shown->setProperty("bold", true);
    column->addWidget(shown);
    return box;
}

} // namespace

// The header and the tiles must be built before rebuild() runs, because they fill in the button
// and label pointers that rebuild() uses unchecked.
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
    // No loans are set yet, so this first pass shows the empty state and hides the Delete and
    // Modify buttons.
    rebuild();
}

QWidget *LoanListTab::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName("loanPortfolioHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setProperty("look", "loanHeader");
    auto *row = new QHBoxLayout(header);
    QLabel *emblem = label(QStringLiteral("🏦"));
    emblem->setProperty("textSize", "display");
    row->addWidget(emblem);
    auto *titles = new QVBoxLayout;
    QLabel *title = label(QStringLiteral("Loan Portfolio"), nullptr, "loanPortfolioTitle");
    title->setProperty("textSize", "title");
    title->setProperty("bold", true);
    titles->addWidget(title);
    titles->addWidget(label(QStringLiteral("Manage and track all your loans")));
    row->addLayout(titles, 1);
    m_delete = actionButton(
        QStringLiteral("🗑"), QStringLiteral("Delete loan"), "negative", "deleteLoanButton");
    m_modify = actionButton(
        QStringLiteral("✎"), QStringLiteral("Modify loan"), "warning", "modifyLoanButton");
    auto *refresh = actionButton(
        QStringLiteral("⟳"), QStringLiteral("Refresh loans"), "brand", "refreshLoansButton");
    // The row is looked up at the moment of the click, so the signal carries the loan from the
    // current list. If no listed row has the selected number, nothing is emitted.
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (const auto loan = selectedLoan())
            emit deleteRequested(*loan);
    });
    // This signal carries no loan; a receiver that needs the row can ask selectedLoan().
    connect(m_modify, &QToolButton::clicked, this, &LoanListTab::modifyRequested);
    connect(refresh, &QToolButton::clicked, this, &LoanListTab::refreshRequested);
    row->addWidget(m_delete);
    row->addWidget(m_modify);
    row->addWidget(refresh);
    return header;
}

// `value` is an output: it receives the tile's empty figure label, which rebuild() later fills.
// The caller passes the address of the member that is to hold it.
QWidget *LoanListTab::statTile(const QString &glyph, const QString &caption, QLabel **value)
{
    auto *tile = new QWidget;
    tile->setObjectName("loanStatTile");
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setProperty("look", "loanStatTile");
    auto *column = new QVBoxLayout(tile);
    column->addWidget(label(glyph, "loanGlyph"));
    *value = loanText({}, TypeScale::Size::Title, "text", true);
    column->addWidget(*value);
    column->addWidget(label(caption, "muted"));
    return tile;
}

// Case is ignored, so "ACTIVE" and "active" are both "positive". A state not listed here gets
// "muted".
const char *LoanListTab::statusTone(const QString &status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("active"))
        return "positive";
    if (s == QLatin1String("completed"))
        return "accent";
    if (s == QLatin1String("overdue"))
        return "negative";
    if (s == QLatin1String("pending"))
        return "warning";
    return "muted";
}

QString LoanListTab::rupees(double amount)
{
    return NumberText::wholeRupees(amount);
}

// The totals are taken as given and not summed from the rows. The selection is left alone, so a
// voucher that is in the new list too stays selected after a refresh.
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
    // The number is read with the same "N/A" fallback as in loanCard(), so the text compared here
    // is the one the card stored. The first match wins.
    for (const Row &loan : m_loans)
        if (text(loan, "voucher_no", QStringLiteral("N/A")) == *m_selected)
            return loan;
    return std::nullopt;
}

// At most one voucher is selected. With "L-1" selected, a tap on "L-2" moves the selection there,
// and a second tap on "L-2" clears it. An empty optional equals no text, so the first tap always
// selects.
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

// Only objects with a voucherNo property are handled, which loanCard() sets on the card itself.
// Returning true ends the handling of that release; other events go on to the base class.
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
    const QString voucher = text(loan, "voucher_no", QStringLiteral("N/A"));
    const QString type = text(loan, "loan_type", QStringLiteral("Unknown"));
    const QString security = text(loan, "security_type", QStringLiteral("Unsecured"));
    const QString status = text(loan, "status", QStringLiteral("Active"));
    // Compares the optional with the text, so this is false for each card while nothing is
    // selected.
    const bool selected = m_selected == voucher;
    // Cash credit changes only wording: the emi field is captioned "Monthly Interest", and the
    // tenure reads "Flexible" whatever number is stored.
    const bool cashCredit = type == LoanTerms::kCashCredit;

    auto *card = new QWidget;
    card->setObjectName("loanCard");
    // eventFilter() reads this back to learn which loan was clicked, so the property name must be
    // the same in both places.
    card->setProperty("voucherNo", voucher);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setCursor(Qt::PointingHandCursor);
    card->setProperty("look", "loanCard");
    // Style sheet rules on a property are not applied again by themselves when it changes later.
    // Setting it on a new card, before it is first shown, avoids having to restyle an old one.
    card->setProperty("chosen", selected);
    card->installEventFilter(this);
    auto *column = new QVBoxLayout(card);

    auto *top = new QHBoxLayout;
    QLabel *glyph = label(LoanTypes::glyph(type));
    glyph->setProperty("textSize", "headline");
    top->addWidget(glyph);
    auto *titles = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    QLabel *voucherLabel = label(voucher, "loanVoucher", "loanVoucherLabel");
    voucherLabel->setProperty("chosen", selected);
    titleRow->addWidget(voucherLabel);
    if (selected)
        titleRow->addWidget(label(QStringLiteral("SELECTED"), "loanSelected", "selectedBadge"));
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    auto *chips = new QHBoxLayout;
    QLabel *typeChip = label(type, "loanTypeChip", "loanTypeChip");
    typeChip->setProperty("tone", LoanTypes::tone(type));
    chips->addWidget(typeChip);
    // This match is exact, unlike the one in statusTone(): any text but "Secured" gets the open
    // lock and the warning ink.
    const bool secured = security == QLatin1String("Secured");
    QLabel *securityChip
        = label((secured ? QStringLiteral("🛡 ") : QStringLiteral("🔓 ")) + security, nullptr,
            "securityChip");
    securityChip->setProperty("ink", secured ? "positive" : "warning");
    chips->addWidget(securityChip);
    chips->addStretch(1);
    titles->addLayout(chips);
    top->addLayout(titles, 1);
    QLabel *statusBadge = label(status, "loanStatusBadge", "loanStatusBadge");
    statusBadge->setProperty("fill", statusTone(status));
    top->addWidget(statusBadge);
    column->addLayout(top);

    // A missing or non-numeric field reads as 0, so such a loan shows a rate of "0.0%" and, unless
    // it is cash credit, "0 months".
    const double amount = loan.value("loan_amount").toDouble();
    const double emi = loan.value("emi").toDouble();
    const double rate = loan.value("interest_rate").toDouble();
    const int tenure = loan.value("tenure").toInt();
    auto *figures = new QHBoxLayout;
    figures->addWidget(
        loanFigure(QStringLiteral("₹"), QStringLiteral("Loan Amount"), rupees(amount), "blue"));
    figures->addWidget(loanFigure(QStringLiteral("💳"),
        cashCredit ? QStringLiteral("Monthly Interest") : QStringLiteral("Monthly EMI"),
        rupees(emi), "green"));
    figures->addWidget(loanFigure(QStringLiteral("%"), QStringLiteral("Interest Rate"),
        QString::number(rate, 'f', 1) + u'%', "orange"));
    figures->addWidget(loanFigure(QStringLiteral("🕒"), QStringLiteral("Tenure"),
        cashCredit ? QStringLiteral("Flexible") : QString::number(tenure) + " months", "purple"));
    column->addLayout(figures);

    // One arg() call with three texts fills the places in a single pass, so a "%3" inside a
    // lender's name stays as typed. Chained calls would replace it.
    auto *details = label(QStringLiteral("📅 Start Date: %1\n💼 Lender: %2\n📝 Purpose: %3")
                              .arg(text(loan, "loan_start_date", QStringLiteral("N/A")),
                                  text(loan, "lender_name", QStringLiteral("Not specified")),
                                  text(loan, "description", QStringLiteral("Not specified"))),
        "loanDetails", "loanDetails");
    // Lender and purpose are free text; plain format keeps any markup in them from being rendered.
    details->setTextFormat(Qt::PlainText);
    column->addWidget(details);
    // Mouse events then reach the card, where the filter sits, and not a label on it. This has to
    // come after the last addLayout() and addWidget(), since widgets become children of the card
    // only when their layout joins it.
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
    column->addWidget(label(QStringLiteral("🏦"), "loanEmptyGlyph"), 0, Qt::AlignHCenter);
    column->addWidget(
        loanText(QStringLiteral("No Loans Found"), TypeScale::Size::Title, "text", true), 0,
        Qt::AlignHCenter);
    column->addWidget(
        label(QStringLiteral("Start by adding your first loan"), "muted"), 0, Qt::AlignHCenter);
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
    // Takes out each item, the trailing stretch included, which has no widget. Deleting a layout
    // item does not delete its widget, so the two are released separately.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        // The click that led here may still be in delivery to one of these cards, so its deletion
        // has to wait for the event loop.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Returns before the trailing stretch is added, so the empty state gets the full height and
    // its own two stretches can centre it.
    if (m_loans.isEmpty()) {
        m_cards->addWidget(emptyState());
        return;
    }
    for (const Row &loan : m_loans)
        m_cards->addWidget(loanCard(loan));
    // Takes up the spare height, so a few cards stay at the top at their natural size.
    m_cards->addStretch(1);
}

} // namespace torvane
