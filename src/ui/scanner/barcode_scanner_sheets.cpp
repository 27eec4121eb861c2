/*
 * Builds the scanner's grid of quick action tiles and carries out what a tap on a tile asks for. A
 * tap opens a sheet, pushes a page, empties the scan history or shows a notice. The help, reports
 * and price sheets follow one path: a fresh content widget gets its heading and close button from
 * scannerSheetColumn, is filled, and goes to BottomSheet::open. Reports and prices read m_history
 * and m_products at the moment of opening, so an open sheet does not follow later scans or a later
 * product load.
 */
#include "ui/scanner/barcode_scanner_widget.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/masters/window_product_management.h"
#include "ui/scanner/scanner_widgets.h"
#include "ui/signin/support_bottom_sheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

struct HelpSection
{
    const char *heading;
    const char *text;
};

// The texts hold bullets outside ASCII, so showHelpSheet reads them with QString::fromUtf8. The
// sheet shows the sections in the order given here, and a new entry needs no other change.
const HelpSection kHelpSections[] = {
    {"Quick Guide",
        "• Switch between Camera and Manual modes\n• Scan QR codes and barcodes\n• View product "
        "details instantly\n• Generate QR codes for products\n• Check prices and manage "
        "inventory"},
    {"Features",
        "• Add Product: Navigate to product management\n• Price Check: View all product "
        "prices\n• Clear History: Remove scan history\n• Export Data: Export scan data\n• "
        "Reports: View scan statistics"},
    {"Tips",
        "• Hold camera steady for better scanning\n• Ensure good lighting for QR codes\n• Use "
        "manual mode for damaged codes\n• Check scan history for recent scans"},
};

// Takes a share of the navigator's height in whole pixels: 70 percent of 800 gives 560.
// Multiplying before dividing matters, because 70 / 100 alone would be 0 in integers. Without a
// navigator the result is 0, which as a minimum height asks for nothing.
int sheetHeight(const QWidget *context, int percent)
{
    const Navigator *navigator = Navigator::of(context);
    return navigator ? navigator->height() * percent / 100 : 0;
}

// Makes one line of the price sheet, with name over category on the left and the price on the
// right. A price that is missing or cannot be read as a number converts to 0 before it is
// formatted.
QWidget *priceRow(const Row &entry)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("priceCheckRow"));
    auto *line = new QHBoxLayout(row);
    auto *names = new QVBoxLayout;
    names->addWidget(
        scannerLabel(entry.value(QStringLiteral("name"), QStringLiteral("Unknown")).toString(),
            QStringLiteral("priceCheckName"), "text", true));
    names->addWidget(
        scannerLabel(entry.value(QStringLiteral("category"), QStringLiteral("N/A")).toString(),
            QStringLiteral("priceCheckCategory"), TypeScale::Size::Caption, "muted"));
    // The stretch gives the names the spare width, which keeps the prices lined up at the right
    // edge.
    line->addLayout(names, 1);
    line->addWidget(
        scannerLabel(scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()),
            QStringLiteral("priceCheckPrice"), TypeScale::Size::Subtitle, "positive", true));
    return row;
}

} // namespace

QWidget *BarcodeScannerWidget::buildQuickActionsGrid()
{
    QFrame *card = scannerCard(QStringLiteral("scannerQuickActions"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(scannerLabel(QStringLiteral("Quick Actions"),
        QStringLiteral("quickActionsTitle"), TypeScale::Size::Title, "text", true));
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    // The order of this list is the order on screen, since the loop below places the tiles by
    // index.
    const QList<QPushButton *> tiles {
        buildQuickAction(QStringLiteral("Add\nProduct"), QStringLiteral("➕"), "positive",
            QStringLiteral("quickAddProduct"), [this] { navigateToProductManagement(); }),
        buildQuickAction(QStringLiteral("Price\nCheck"), QStringLiteral("₹"), "accent",
            QStringLiteral("quickPriceCheck"), [this] { showPriceCheck(); }),
        buildQuickAction(QStringLiteral("Clear\nHistory"), QStringLiteral("✖"), "negative",
            QStringLiteral("quickClearHistory"),
            [this] {
                // The list is emptied first because refreshHistory builds the rows and the card's
                // visibility from it. The last camera code and its time are kept, so onDetect
                // still ignores a quick repeat of that code.
                m_history.clear();
                refreshHistory();
            }),
        buildQuickAction(QStringLiteral("Export\nData"), QStringLiteral("⬇"), "teal",
            QStringLiteral("quickExportData")),
        buildQuickAction(QStringLiteral("Reports"), QStringLiteral("📊"), "warning",
            QStringLiteral("quickReports"), [this] { showReportsDialog(); }),
        buildQuickAction(QStringLiteral("Help"), QStringLiteral("?"), "indigo",
            QStringLiteral("quickHelp"), [this] { showHelpSheet(); }),
    };
    // Three tiles to a row: index 4 lands in row 1, column 1, and the six tiles fill two rows.
    for (int i = 0; i < tiles.size(); ++i)
        grid->addWidget(tiles[i], i / 3, i % 3);
    column->addLayout(grid);
    return card;
}

// Puts the icon on a line above the label and ties the tap to onTap. A caller that passes no
// onTap, as the export tile does, gets the notice of handleQuickAction instead.
QPushButton *BarcodeScannerWidget::buildQuickAction(const QString &label, const QString &icon,
    const char *tone, const QString &objectName, std::function<void()> onTap)
{
    auto *tile = scannerButton(icon + QLatin1Char('\n') + label, objectName, "quickTile", tone);
    tile->setMinimumHeight(72);
    // An empty std::function throws when called, so the fallback has to be in place before the
    // connection takes onTap over.
    if (!onTap)
        onTap = [this, label] { handleQuickAction(label); };
    connect(tile, &QPushButton::clicked, this, std::move(onTap));
    return tile;
}

// Exporting scan data is not there yet: the notice says so and nothing is written.
void BarcodeScannerWidget::handleQuickAction(const QString &label)
{
    MessageComponent::info(this, label + QStringLiteral(" feature coming soon!"));
}

// Lays the help sections out in a scrolling area with a support button below it. The button sits
// in the outer column, so it stays in view while the text scrolls.
void BarcodeScannerWidget::showHelpSheet()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scannerHelpSheet"));
    content->setMinimumHeight(sheetHeight(this, 70));
    QVBoxLayout *column
        = scannerSheetColumn(content, QStringLiteral("❔ Scanner Help"), "scannerHelpClose");
    auto *text = new QWidget;
    auto *sections = new QVBoxLayout(text);
    for (const HelpSection &section : kHelpSections) {
        sections->addWidget(scannerLabel(QString::fromUtf8(section.heading),
            QStringLiteral("helpHeading"), TypeScale::Size::Subtitle, "indigo", true));
        auto *body = scannerLabel(QString::fromUtf8(section.text), QStringLiteral("helpText"));
        body->setWordWrap(true);
        sections->addWidget(body);
    }
    // The stretch takes up spare height, so short text stays at the top and is not spread out.
    sections->addStretch(1);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, text);
    column->addWidget(scroll, 1);
    auto *more = scannerButton(QStringLiteral("Need More Help?"), QStringLiteral("helpNeedMore"),
        "scannerButton", "indigo");
    more->setProperty("textSize", TypeScale::name(TypeScale::Size::Subtitle));
    more->setMinimumHeight(50);
    column->addWidget(more);
    // The connection below belongs to the button and not to the scanner, so the scanner is held
    // weakly and checked before use.
    QPointer<BarcodeScannerWidget> self(this);
    connect(more, &QPushButton::clicked, more, [more, self] {
        // The help sheet is finished before support opens, so the support sheet does not come up
        // on top of it.
        if (BottomSheet *sheet = BottomSheet::of(more))
            sheet->finish(QVariant());
        if (self)
            self->navigateToSupport();
    });
    BottomSheet::open(this, content);
}

// Shows two figures side by side. The scan figure is the length of the kept history, so it returns
// to 0 after Clear History and does not pass kHistoryLimit.
void BarcodeScannerWidget::showReportsDialog()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scannerReportsSheet"));
    QVBoxLayout *column
        = scannerSheetColumn(content, QStringLiteral("Scan Reports"), "scannerReportsClose");
    auto *icon = scannerLabel(QStringLiteral("📊"), QString(), TypeScale::Size::Glyph, "warning");
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *figures = new QHBoxLayout;
    const struct
    {
        // This is the type that size() of a Qt 6 list returns; an int here would be a narrowing
        // conversion, which brace initialization rejects.
        qsizetype count;
        const char *label;
        const char *name;
        const char *ink;
    } counts[] = {{m_history.size(), "Total Scans", "reportsTotalScans", "link"},
        {m_products.size(), "Products", "reportsProducts", "positive"}};
    for (const auto &count : counts) {
        auto *box = new QVBoxLayout;
        auto *value = scannerLabel(QString::number(count.count), QString::fromUtf8(count.name),
            TypeScale::Size::Headline, count.ink, true);
        value->setAlignment(Qt::AlignCenter);
        auto *label = scannerLabel(QString::fromUtf8(count.label), QString());
        label->setAlignment(Qt::AlignCenter);
        box->addWidget(value);
        box->addWidget(label);
        figures->addLayout(box, 1);
    }
    column->addLayout(figures);
    BottomSheet::open(this, content);
}

// Lists the products loaded so far, one priceRow for each. Before loadProducts has delivered, the
// list is empty and the sheet shows its heading alone.
void BarcodeScannerWidget::showPriceCheck()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scannerPriceCheck"));
    content->setMinimumHeight(sheetHeight(this, 60));
    QVBoxLayout *column
        = scannerSheetColumn(content, QStringLiteral("₹ Price Check"), "priceCheckClose");
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const Row &entry : m_products)
        rows->addWidget(priceRow(entry));
    rows->addStretch(1);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, list);
    column->addWidget(scroll, 1);
    BottomSheet::open(this, content);
}

void BarcodeScannerWidget::navigateToSupport()
{
    showSupportBottomSheet(this, QStringLiteral("BarCode GS"));
}

// Hands the scanner's organization on to the new page. Without a navigator above the widget the
// tap does nothing.
void BarcodeScannerWidget::navigateToProductManagement()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowProductManagement(m_organization));
}

} // namespace torvane
