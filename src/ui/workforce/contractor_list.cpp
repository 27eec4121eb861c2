/*
 * Shows the loaded contractors as a searchable column of cards and rebuilds that column whenever
 * its state changes. The setters, the search box and a tap on a card each alter the kept rows, the
 * loading flag, the query or the selected id, and then call redraw(), which derives the page, the
 * count and the cards from them. Nothing is fetched or deleted here: the refresh and delete
 * buttons only emit signals, and new rows or removals come in through setContractors() and
 * removeContractor(). The selection is kept as an id because the cards themselves do not outlive a
 * redraw.
 */
#include "ui/workforce/contractor_list.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/workforce/contractor_rate_example.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The values are indexes into m_states, so they must follow the order in which the constructor
// adds the three pages.
enum Page { LoadingPage, EmptyPage, CardsPage };

// An empty value reads "N/A". Amounts arrive already formatted, so a contractor without a rate
// shows "₹0" and not "N/A".
QWidget *dataCell(const QString &label, const QString &value, const char *ink = "text")
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto *caption = TextLook::label(label, TypeScale::Size::Caption, "muted");
    auto *text = new GlyphLabel(value.isEmpty() ? QStringLiteral("N/A") : value);
    text->setObjectName("cellValue");
    TextLook::set(text, ink);
    text->setProperty("textWeight", "600");
    column->addWidget(caption);
    column->addWidget(text);
    return cell;
}

// A card that reports a click anywhere on it.
class ContractorCard : public QFrame
{
public:
    explicit ContractorCard(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    { }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only the left button counts as a tap; releasing another one leaves the selection as it
        // is.
        if (event->button() == Qt::LeftButton)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

ContractorList::ContractorList(QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit)
    , m_count(new GlyphLabel)
{
    setObjectName("contractorList");
    auto *column = new QVBoxLayout(this);
    column->addLayout(LedgerMasterParts::listStrip(this, "Search Existing Contractors",
        "refreshContractorsButton", "Refresh contractors list", m_count, "contractorCount",
        [this] { emit refreshRequested(); }));
    // The callback ignores the text it is handed because redraw() reads the query from m_search
    // itself.
    LedgerMasterParts::setUpSearch(m_search, "contractorSearch",
        "Search by name, company, or email...", [this](const QString &) { redraw(); });
    m_search->setClearButtonEnabled(true);
    column->addWidget(m_search);

    auto *states = new QWidget;
    m_states = new QStackedLayout(states);
    auto *progress = new QProgressBar;
    progress->setObjectName("contractorsLoading");
    // A range from 0 to 0 makes the bar a busy indicator, which needs no known length of the load.
    progress->setRange(0, 0);
    m_states->addWidget(progress);
    // A blank page that redraw() fills with the notice matching the current query.
    m_states->addWidget(new QWidget);
    m_cards = new QWidget;
    m_cardColumn = new QVBoxLayout(m_cards);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_cards);
    m_states->addWidget(scroll);
    column->addWidget(states, 1);
    // m_loading starts as true, so this first call shows the loading page.
    redraw();
}

void ContractorList::setLoading(bool loading)
{
    // The rows are kept while loading, so turning the flag off again brings the former cards back.
    m_loading = loading;
    redraw();
}

void ContractorList::setContractors(const RowList &contractors)
{
    m_contractors = contractors;
    // A new list may no longer hold the selected contractor, so it starts with no card selected.
    m_selectedId.reset();
    m_loading = false;
    redraw();
}

void ContractorList::removeContractor(const QVariant &id)
{
    m_contractors.removeIf([&](const Row &row) { return row.value("id") == id; });
    m_selectedId.reset();
    redraw();
}

RowList ContractorList::filter(const RowList &contractors, const QString &query)
{
    if (query.isEmpty())
        return contractors;
    const QString needle = query.toLower();
    RowList matches;
    for (const Row &row : contractors)
        for (const char *key : {"name", "company", "email"})
            if (row.value(key).toString().toLower().contains(needle)) {
                matches.append(row);
                // One hit is enough: without the break, a row matching by both name and e-mail
                // would be listed twice.
                break;
            }
    return matches;
}

// Works as a toggle: tapping the selected card clears the selection, and tapping another one moves
// it there, so at most one id is selected.
void ContractorList::select(const Row &contractor)
{
    const QVariant id = contractor.value("id");
    if (m_selectedId && *m_selectedId == id)
        m_selectedId.reset();
    else
        m_selectedId = id;
    redraw();
}

QString ContractorList::wholeRupees(const QVariant &amount)
{
    return ContractorRateExample::wholeRupees(amount.toDouble());
}

void ContractorList::redraw()
{
    while (QLayoutItem *item = m_cardColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *empty = m_states->widget(EmptyPage);
    // A widget that has a layout does not accept a second one, so the old layout must go before a
    // new notice is laid out. Deleting a layout leaves its widgets alive, hence the separate sweep
    // over the direct children.
    delete empty->layout();
    qDeleteAll(empty->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const RowList shown = filter(m_contractors, m_search->text());
    // Counts the rows that pass the search, not all that are loaded: 2 matches out of 40 read "2".
    m_count->setText(QString::number(shown.size()));
    if (m_loading) {
        m_states->setCurrentIndex(LoadingPage);
        return;
    }
    if (shown.isEmpty()) {
        auto *column = new QVBoxLayout(empty);
        column->addWidget(LedgerMasterParts::emptyNotice("noContractors",
            m_search->text().isEmpty() ? "No contractors available" : "No contractors found",
            m_search->text().isEmpty() ? QString() : "Try adjusting your search terms"));
        m_states->setCurrentIndex(EmptyPage);
        return;
    }
    for (const Row &contractor : shown)
        m_cardColumn->addWidget(card(contractor));
    // The stretch takes the spare height, so a few cards stay at the top at their natural size.
    m_cardColumn->addStretch(1);
    m_states->setCurrentIndex(CardsPage);
}

QWidget *ContractorList::card(const Row &contractor)
{
    const bool selected = m_selectedId && *m_selectedId == contractor.value("id");
    // The lambda holds its own copy of the row, so a tap does not depend on where the row stands
    // in m_contractors.
    auto *frame = new ContractorCard([this, contractor] { select(contractor); });
    frame->setObjectName("contractorCard");
    frame->setProperty("selected", selected);
    frame->setProperty("look", "contractorCard");
    frame->setAccessibleName(contractor.value("name").toString());
    auto *column = new QVBoxLayout(frame);
    auto *header = new QHBoxLayout;
    auto *name = new GlyphLabel(QStringLiteral("🏢 ") + contractor.value("name").toString());
    name->setObjectName("contractorName");
    TextLook::set(name, selected ? "hub" : "text", true);
    header->addWidget(name, 1);
    if (selected) {
        auto *remove = new QToolButton;
        remove->setObjectName("deleteContractorButton");
        remove->setText(QStringLiteral("🗑"));
        remove->setToolTip(QStringLiteral("Delete contractor"));
        remove->setAccessibleName(remove->toolTip());
        TextLook::set(remove, "negative");
        // The card stays until removeContractor() is called; the button only passes the request
        // on.
        connect(remove, &QToolButton::clicked, this,
            [this, contractor] { emit deleteRequested(contractor); });
        header->addWidget(remove);
    }
    column->addLayout(header);

    const auto text = [&contractor](const char *key) { return contractor.value(key).toString(); };
    auto *grid = new QGridLayout;
    const QList<QWidget *> cells {dataCell("Category", text("category")),
        dataCell("Company", text("company")), dataCell("Email", text("email")),
        dataCell("Phone", text("phone")),
        dataCell(text("rateType"), wholeRupees(contractor.value("rate")), "positive"),
        dataCell("Product", text("product")), dataCell("Reflection", text("reflection")),
        dataCell("Contract Start", text("contractStart")),
        dataCell("Contract End", text("contractEnd")),
        dataCell("Payment Terms", text("paymentTerms")),
        dataCell("Payment Amount", wholeRupees(contractor.value("paymentAmount")), "link"),
        dataCell("License No.", text("licenseNumber")),
        dataCell("Agreement Type", text("agreementType")),
        dataCell("Contract Value", text("contractValue"), "negative"),
        dataCell("Security Deposit", text("securityDeposit")),
        dataCell("Group", text("group"), "warning")};
    // Fills three columns row by row: cell 4, the rate, lands in row 1, column 1, and the last of
    // the 16 cells in row 5, column 0.
    for (int i = 0; i < cells.size(); ++i)
        grid->addWidget(cells[i], i / 3, i % 3);
    column->addLayout(grid);
    if (!text("address").isEmpty()) {
        auto *address = new GlyphLabel(QStringLiteral("Address: ") + text("address"));
        address->setObjectName("contractorAddress");
        address->setWordWrap(true);
        // Caps a long address at two lines of text plus 4 pixels, so that one card cannot grow
        // without limit.
        address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 4);
        column->addWidget(address);
    }
    return frame;
}

} // namespace torvane
