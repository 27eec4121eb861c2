/*
 * Shows a tax dashboard of five tabs under a header band. Four tabs hold fixed sample content; the
 * GST tab has three live figure cards above a sample list. The constructor starts load(), which
 * fetches the GST position of the financial year asynchronously, while the GST tab is built by its
 * own callback. Either can finish first, so the texts are kept in m_gstFigures and both paths end
 * in showGstFigures(), which writes once labels and texts are both there. The free functions at
 * the top are the building blocks: text() makes the labels, listRow() and figureCard() the pieces,
 * page() the scrolling tab.
 */
#include "ui/gst/tax_management_screen.h"

#include "core/date_range.h"
#include "services/gst/gst_return_service.h"
#include "services/gst/tax_account_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/gst/gst_return_views.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Views = GstReturnViews;

// The sheet's tones of the figures and states.
const char *const kTaxBlue = "link";
const char *const kTaxGreen = "positive";
const char *const kTaxOrange = "warning";
const char *const kTaxRed = "negative";
// The same tone as kTaxOrange, so the two look alike until one of the strings is changed.
const char *const kAmber = "warning";
const char *const kGrey = "muted";

// Holds bare pointers and owns nothing, so fill it with string literals. They are UTF-8, because
// of the rupee sign and the icons, and need QString::fromUtf8 to be read.
struct Figure
{
    const char *title;
    const char *value;
    const char *icon;
    const char *color;
};

QLabel *text(
    const QString &value, const char *look, const QString &name = {}, const char *tone = nullptr)
{
    auto *label = new GlyphLabel(value);
    // Plain text keeps Qt from reading a value that holds "<" or "&" as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("look", look);
    // Without a tone the property stays unset, so a style rule that selects on it does not match.
    // Both properties are set before the label is first shown; Qt does not re-evaluate such rules
    // by itself when a property changes later.
    if (tone)
        label->setProperty("tone", tone);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// A status word on a 10 % tint of its colour.
QLabel *pill(const QString &value, const char *color, const QString &name = {})
{
    return text(value, "toneChip", name, color);
}

// `valueLabel` may be null when the value never changes. Otherwise it receives a pointer to the
// value's label, which the card owns, so the pointer is good only as long as the card lives.
QWidget *figureCard(const QString &title, const QString &value, const QString &icon,
    const char *color, bool sample, QLabel **valueLabel)
{
    auto *box = new QFrame;
    box->setObjectName("taxFigureCard");
    box->setProperty("look", "taxFigureCard");
    box->setProperty("tone", color);
    auto *column = new QVBoxLayout(box);
    column->addWidget(text(icon, "taxFigureIcon", {}, color), 0, Qt::AlignCenter);
    column->addWidget(text(title, "taxMuted"), 0, Qt::AlignCenter);
    // The object name is derived from the title without its spaces: "GST Collected" gives
    // "taxFigureGSTCollected". Rewording a title therefore changes the name the label is found by.
    // remove() works on a copy because `title` is const.
    QLabel *figure
        = text(value, "taxFigure", QStringLiteral("taxFigure") + QString(title).remove(u' '));
    column->addWidget(figure, 0, Qt::AlignCenter);
    if (sample)
        column->addWidget(Views::sampleBadge(), 0, Qt::AlignCenter);
    if (valueLabel)
        *valueLabel = figure;
    return box;
}

// One row of a list card: an icon, a title over a subtitle and what stands at the end.
QWidget *listRow(const QString &icon, const char *iconColor, const QString &title,
    const QString &subtitle, const QList<QWidget *> &trailing)
{
    auto *row = new QWidget;
    row->setObjectName("taxListRow");
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(4, 6, 4, 6);
    line->setSpacing(12);
    // With an empty icon no label is made at all, so the title moves to the left edge and
    // `iconColor` may be null.
    if (!icon.isEmpty())
        line->addWidget(text(icon, "taxRowIcon", {}, iconColor));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(title, "taxRowTitle", "taxRowTitle"));
    if (!subtitle.isEmpty())
        titles->addWidget(text(subtitle, "muted", "taxRowSubtitle"));
    // The titles take all the spare width, which pushes the trailing widgets to the right end in
    // the order of the list.
    line->addLayout(titles, 1);
    for (QWidget *part : trailing)
        line->addWidget(part);
    return row;
}

// Puts a sample badge in the title band of every list it builds, so it does not suit a list of the
// owner's own data as it stands. The rows become children of the card through the layout.
QWidget *listCard(const QString &title, const QList<QWidget *> &rows)
{
    auto *card = new QFrame;
    card->setObjectName("taxListCard");
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    // No margin at the top or sides, so the band and the rule reach the card's edges; the rows get
    // their inset from the body layout instead.
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    auto *band = new QWidget;
    band->setObjectName("taxListBand");
    // Lets a style sheet paint the background of this plain widget.
    band->setAttribute(Qt::WA_StyledBackground);
    band->setProperty("look", "taxListBand");
    auto *head = new QHBoxLayout(band);
    head->setContentsMargins(16, 12, 16, 12);
    head->addWidget(text(title, "title"));
    head->addWidget(Views::sampleBadge());
    head->addStretch(1);
    column->addWidget(band);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("look", "rule");
    column->addWidget(divider);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 4);
    for (QWidget *row : rows)
        body->addWidget(row);
    column->addLayout(body);
    return card;
}

// `cards` may be null, as for the calendar, and the list then starts at the top. The scroll area
// takes ownership of the content.
QWidget *page(QWidget *cards, QWidget *list)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    if (cards)
        column->addWidget(cards);
    column->addWidget(list);
    // Takes up the spare height, so a short list stays at the top instead of being stretched.
    column->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Comes after the layout is filled; Qt asks for the content's layout to be in place before
    // setWidget().
    area->setWidget(content);
    return area;
}

// Puts the cards side by side in one grid row that never wraps, one column for each card.
QWidget *cardRow(const QList<QWidget *> &cards)
{
    auto *row = new QWidget;
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(16);
    for (int column = 0; column < cards.size(); ++column)
        grid->addWidget(cards.at(column), 0, column);
    return row;
}

// Takes exactly three figures and marks each as a sample. The calls open with three braces: one
// for the std::array, one for the array inside it and one for the first Figure.
QWidget *sampleCards(const std::array<Figure, 3> &figures)
{
    QList<QWidget *> cards;
    for (const Figure &f : figures)
        cards.append(figureCard(QString::fromUtf8(f.title), QString::fromUtf8(f.value),
            QString::fromUtf8(f.icon), f.color, true, nullptr));
    return cardRow(cards);
}

QWidget *planningTab()
{
    // Each line reads name, limit, amount used, saving, in the order the loop unpacks them. All
    // are display texts that are never parsed, which is why "No Limit" can stand among the
    // amounts.
    const std::array<const char *, 4> strategies[] {
        {"80C Investments", "₹1,50,000", "₹1,20,000", "₹9,000"},
        {"Medical Insurance", "₹25,000", "₹18,000", "₹5,400"},
        {"Home Loan Interest", "₹2,00,000", "₹1,85,000", "₹55,500"},
        {"NPS Contribution", "₹50,000", "₹30,000", "₹9,000"},
        {"Education Loan Interest", "No Limit", "₹45,000", "₹13,500"}};
    QList<QWidget *> rows;
    for (const auto &[name, limit, used, saving] : strategies)
        rows.append(listRow(QStringLiteral("💡"), kAmber, QString::fromUtf8(name),
            QStringLiteral("Limit: %1 | Used: %2")
                .arg(QString::fromUtf8(limit), QString::fromUtf8(used)),
            {pill(QStringLiteral("Save ") + QString::fromUtf8(saving), kTaxGreen, "taxSaving")}));
    return page(sampleCards({{{"Current Year Tax", "₹2,45,000", "📅", kTaxBlue},
                    {"Tax Saved", "₹85,000", "🐷", kTaxGreen},
                    {"Advance Tax", "₹1,80,000", "💳", kTaxOrange}}}),
        listCard(QStringLiteral("Tax Planning Strategies"), rows));
}

QWidget *incomeTaxTab()
{
    // The amounts are typed in, not computed, so change them together: 10,50,000 + 2,00,000 =
    // 12,50,000 gross, less 3,25,000 leaves 9,25,000 taxable. The cards below repeat the gross,
    // the deductions and the liability.
    const std::pair<const char *, const char *> items[] {{"Salary Income", "₹10,50,000"},
        {"House Property Income", "₹2,00,000"}, {"Gross Total Income", "₹12,50,000"},
        {"Less: Deductions u/s 80C to 80U", "₹3,25,000"}, {"Taxable Income", "₹9,25,000"},
        {"Tax Liability", "₹2,45,000"}};
    QList<QWidget *> rows;
    for (size_t i = 0; i < std::size(items); ++i) {
        // Only the liability, the last line, is red.
        const bool last = i + 1 == std::size(items);
        rows.append(listRow({}, nullptr, QString::fromUtf8(items[i].first), {},
            {text(QString::fromUtf8(items[i].second), "taxAmount", "taxAmount",
                last ? kTaxRed : nullptr)}));
    }
    return page(sampleCards({{{"Gross Income", "₹12,50,000", "📈", kTaxBlue},
                    {"Deductions", "₹3,25,000", "📉", kTaxGreen},
                    {"Tax Liability", "₹2,45,000", "🏛", kTaxRed}}}),
        listCard(QStringLiteral("Income Tax Computation"), rows));
}

QWidget *gstReturnsCard()
{
    const std::array<const char *, 3> returns[] {{"GSTR-1 (March 2024)", "11-Apr-2024", "Filed"},
        {"GSTR-3B (March 2024)", "20-Apr-2024", "Pending"},
        {"GSTR-1 (February 2024)", "11-Mar-2024", "Filed"},
        {"GSTR-3B (February 2024)", "20-Mar-2024", "Filed"}};
    QList<QWidget *> rows;
    for (const auto &[name, due, status] : returns) {
        // Any status other than "Filed" gets the hourglass and the warning tone, so a new status
        // word would look pending.
        const bool filed = QLatin1String(status) == QLatin1String("Filed");
        const char *color = filed ? kTaxGreen : kTaxOrange;
        rows.append(listRow(filed ? QStringLiteral("✔") : QStringLiteral("⏳"), color,
            QString::fromUtf8(name), QStringLiteral("Due: ") + QLatin1String(due),
            {pill(QLatin1String(status), color, "taxStatusPill")}));
    }
    return listCard(QStringLiteral("GST Returns Status"), rows);
}

QWidget *tdsTab()
{
    // Each line reads party, amount, tax deducted, quarter. The first shows as "Amount: ₹25,000 |
    // TDS: ₹2,500" with "Q4 FY24" at the end.
    const std::array<const char *, 4> certificates[] {
        {"ABC Pvt Ltd", "₹25,000", "₹2,500", "Q4 FY24"},
        {"XYZ Industries", "₹45,000", "₹4,500", "Q4 FY24"},
        {"Tech Solutions", "₹15,000", "₹1,500", "Q3 FY24"},
        {"Global Enterprises", "₹35,000", "₹3,500", "Q3 FY24"},
        {"Smart Systems", "₹20,000", "₹2,000", "Q2 FY24"}};
    QList<QWidget *> rows;
    for (const auto &[party, amount, tds, quarter] : certificates)
        rows.append(listRow(QStringLiteral("📄"), kTaxBlue, QString::fromUtf8(party),
            QStringLiteral("Amount: %1 | TDS: %2")
                .arg(QString::fromUtf8(amount), QString::fromUtf8(tds)),
            {text(QLatin1String(quarter), "taxSmallMuted", "taxQuarter"),
                text(QStringLiteral("⬇"), "taxRowIcon", {}, kGrey)}));
    // The pending figure is the difference of the other two, worked out by hand: 85,000 - 82,000 =
    // 3,000.
    return page(sampleCards({{{"TDS Deducted", "₹85,000", "⊖", kTaxOrange},
                    {"TDS Deposited", "₹82,000", "🏛", kTaxGreen},
                    {"Pending TDS", "₹3,000", "⋯", kTaxRed}}}),
        listCard(QStringLiteral("TDS Certificates"), rows));
}

} // namespace

// Matches the exact word, case included; anything else, such as "Future" in the calendar, falls
// through to blue. The result points to a string literal, so the caller must not free it.
const char *TaxManagementScreen::statusTone(const QString &status)
{
    if (status == u"Completed")
        return kTaxGreen;
    if (status == u"Overdue")
        return kTaxRed;
    if (status == u"Upcoming")
        return kTaxOrange;
    return kTaxBlue;
}

// Joins the texts without reading the number: "Upcoming" with "5" gives "5 days left". A completed
// task gives an empty string, which calendarTab() takes as a sign to leave the label out.
QString TaxManagementScreen::daysText(const QString &status, const QString &days)
{
    if (status == u"Completed")
        return {};
    return days
        + (status == u"Overdue" ? QStringLiteral(" days overdue") : QStringLiteral(" days left"));
}

namespace {

QWidget *calendarTab()
{
    // Each line reads task, due date, status, days. Status and days are fixed texts that are not
    // worked out from the date, so altering a due date means altering them as well.
    const std::array<const char *, 4> tasks[] {{"GSTR-3B Filing", "20-Apr-2024", "Upcoming", "5"},
        {"TDS Return Q4", "31-May-2024", "Upcoming", "46"},
        {"Advance Tax Q1", "15-Jun-2024", "Upcoming", "61"},
        {"GST Annual Return", "31-Dec-2024", "Future", "260"},
        {"Income Tax Return", "31-Jul-2024", "Future", "107"},
        {"GSTR-1 Filing", "11-Apr-2024", "Overdue", "-4"},
        {"TDS Payment March", "07-Apr-2024", "Completed", "0"},
        {"ESI Return", "15-Apr-2024", "Upcoming", "0"}};
    QList<QWidget *> rows;
    for (const auto &[task, due, status, days] : tasks) {
        const QString word = QLatin1String(status);
        const char *color = TaxManagementScreen::statusTone(word);
        // The icon follows the same status words as statusTone(), with the calendar sheet as the
        // fallback; a new status needs a case in both.
        const QString icon = word == u"Completed" ? QStringLiteral("✔")
            : word == u"Overdue"                  ? QStringLiteral("⚠")
            : word == u"Upcoming"                 ? QStringLiteral("🕒")
                                                  : QStringLiteral("📅");
        QList<QWidget *> trailing;
        const QString left = TaxManagementScreen::daysText(word, QLatin1String(days));
        if (!left.isEmpty())
            trailing.append(text(left, "taxDaysText", "taxDaysText", color));
        // Added last, so the status pill stands at the right end whether or not a days text comes
        // before it.
        trailing.append(pill(word, color, "taxStatusPill"));
        rows.append(listRow(icon, color, QString::fromUtf8(task),
            QStringLiteral("Due: ") + QLatin1String(due), trailing));
    }
    return page(nullptr, listCard(QStringLiteral("Tax Compliance Calendar"), rows));
}

// The band over the tabs: the wallet on white beside the screen's title and line.
QWidget *taxHeader()
{
    auto *band = new QWidget;
    band->setObjectName("taxHeaderBand");
    band->setAttribute(Qt::WA_StyledBackground);
    band->setProperty("look", "taxHeaderBand");
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(16);
    auto *tile = text(QStringLiteral("👛"), "taxHeaderTile");
    auto *shadow = new QGraphicsDropShadowEffect(tile);
    QColor glow = AppTheme::color(AppTheme::Role::SuccessFill, false);
    // Alpha runs from 0 to 255, so 80 leaves the glow about 31 % opaque.
    glow.setAlpha(80);
    shadow->setColor(glow);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    // The tile takes ownership of the effect. A widget holds one effect at a time, so setting
    // another would delete this shadow.
    tile->setGraphicsEffect(shadow);
    row->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        text(QStringLiteral("Tax Management System"), "displayTitle", "taxHeaderTitle"));
    titles->addWidget(
        text(QStringLiteral("Comprehensive tax planning, compliance and optimization"),
            "taxHeaderLine", "taxHeaderLine"));
    row->addLayout(titles, 1);
    return band;
}

} // namespace

// An invalid `today` falls back to the system date; a valid one fixes which financial year load()
// asks for.
TaxManagementScreen::TaxManagementScreen(
    const Row &organization, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_today(today.isValid() ? today : QDate::currentDate())
{
    setObjectName("taxManagementScreen");
    // Tabs are given as functions that build their page. The GST one captures this screen because
    // gstTab() stores label pointers in members; those pointers rely on the page staying alive, so
    // its pages must not be rebuilt or dropped behind them.
    m_tabs = new CentralizedTabBarView(
        {{QStringLiteral("Tax Planning"), {}, [] { return planningTab(); }},
            {QStringLiteral("Income Tax"), {}, [] { return incomeTaxTab(); }},
            {QStringLiteral("GST Management"), {}, [this] { return gstTab(); }},
            {QStringLiteral("TDS/TCS"), {}, [] { return tdsTab(); }},
            {QStringLiteral("Tax Calendar"), {}, [] { return calendarTab(); }}},
        CentralizedTabBarView::Pages::KeptOnceShown);
    auto *body = new QFrame;
    body->setObjectName("taxBodyCard");
    body->setProperty("look", "taxBodyCard");
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(taxHeader());
    bodyColumn->addWidget(m_tabs, 1);
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Tax Management"), .collapsibleSidebar = true}, body, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // Started last, when the tabs and the frame are in place. The GST tab need not be built by
    // then, as gstTab() picks up figures that came earlier.
    load();
}

void TaxManagementScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        "TaxManagementScreen", [](const DestinationArgs &args) {
            auto *screen = new TaxManagementScreen(args.organization);
            // The collapsed state is no constructor argument, so it is set through the frame,
            // which the constructor has already made.
            screen->frame()->setSidebarCollapsed(args.isCollapsed);
            return screen;
        });
}

QWidget *TaxManagementScreen::gstTab()
{
    // The cards start with "…" and no sample badge, since their values are loaded. Each hands its
    // value label back through a member pointer.
    QWidget *tab
        = page(cardRow({figureCard("GST Collected", "…", "⊕", kTaxGreen, false, &m_collected),
                   figureCard("Input Credit", "…", "⊖", kTaxBlue, false, &m_inputCredit),
                   figureCard("GST Payable", "…", "💳", kTaxRed, false, &m_payable)}),
            gstReturnsCard());
    // Covers the load that finished before this tab was built; without it the cards would keep
    // their "…".
    showGstFigures();
    return tab;
}

// The figures loaded, on the GST tab's cards once it is built.
void TaxManagementScreen::showGstFigures()
{
    // gstTab() sets the three label pointers together, so testing one is enough. The list is empty
    // until a load succeeds and then holds three texts, so at(0) to at(2) are in range past this
    // check.
    if (!m_collected || m_gstFigures.size() != 3)
        return;
    m_collected->setText(m_gstFigures.at(0));
    m_inputCredit->setText(m_gstFigures.at(1));
    m_payable->setText(m_gstFigures.at(2));
}

// Reads what the card shows now, which is "…" before the figures arrive and an empty string before
// the tab is built. Any title other than the two tested gives the payable figure.
QString TaxManagementScreen::gstFigure(const QString &title) const
{
    if (!m_collected)
        return {};
    if (title == QLatin1String("GST Collected"))
        return m_collected->text();
    if (title == QLatin1String("Input Credit"))
        return m_inputCredit->text();
    return m_payable->text();
}

void TaxManagementScreen::load()
{
    const DateRange year = GstReturnService::financialYear(m_organization, m_today);
    // The task copies the date range and uses no member of the screen, so it shares no state with
    // the widgets while it runs.
    runAsync(
        this, [year] { return TaxAccountService::gstPosition(year.from, year.to); },
        [this](const AsyncResult<TaxAccountService::GstPosition> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading GST figures: ") + result.error());
                // A failed load leaves m_gstFigures and the cards as they were, and figuresLoaded
                // is not emitted, so a listener must not count on it always coming.
                return;
            }
            const TaxAccountService::GstPosition p = result.value();
            // The order is fixed: collected, input credit, payable, which showGstFigures() reads
            // by position. The texts are stored and not just shown, so a GST tab built later can
            // still use them.
            m_gstFigures = {Views::rupees(p.collected), Views::rupees(p.inputCredit),
                Views::rupees(p.payable())};
            showGstFigures();
            // Comes after the labels are refreshed, so a listener that calls gstFigure() reads the
            // new texts if the GST tab is built.
            emit figuresLoaded();
        });
}

} // namespace torvane
