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

int sheetHeight(const QWidget *context, int percent)
{
    const Navigator *navigator = Navigator::of(context);
    return navigator ? navigator->height() * percent / 100 : 0;
}

QWidget *priceRow(const Row &entry)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("priceCheckRow"));
    auto *line = new QHBoxLayout(row);
    auto *names = new QVBoxLayout;
    names->addWidget(
        scannerLabel(entry.value(QStringLiteral("name"), QStringLiteral("Unknown")).toString(),
            QStringLiteral("priceCheckName"), QStringLiteral("font-weight: 600;")));
    names->addWidget(scannerLabel(
        entry.value(QStringLiteral("category"), QStringLiteral("N/A")).toString(),
        QStringLiteral("priceCheckCategory"), QStringLiteral("color: #6B7280; font-size: 11px;")));
    line->addLayout(names, 1);
    line->addWidget(
        scannerLabel(scannerRupees(entry.value(QStringLiteral("onMrpPrice")).toDouble()),
            QStringLiteral("priceCheckPrice"),
            QStringLiteral("color: #2E7D32; font-size: 16px; font-weight: bold;")));
    return row;
}

} // namespace

QWidget *BarcodeScannerWidget::buildQuickActionsGrid()
{
    QFrame *card = scannerCard(QStringLiteral("scannerQuickActions"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(scannerLabel(QStringLiteral("Quick Actions"),
        QStringLiteral("quickActionsTitle"), QStringLiteral("font-size: 18px; font-weight: 600;")));
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    const QList<QPushButton *> tiles {
        buildQuickAction(QStringLiteral("Add\nProduct"), QStringLiteral("➕"),
            QColor(0x4C, 0xAF, 0x50), QStringLiteral("quickAddProduct"),
            [this] { navigateToProductManagement(); }),
        buildQuickAction(QStringLiteral("Price\nCheck"), QStringLiteral("₹"),
            QColor(0x21, 0x96, 0xF3), QStringLiteral("quickPriceCheck"),
            [this] { showPriceCheck(); }),
        buildQuickAction(QStringLiteral("Clear\nHistory"), QStringLiteral("✖"),
            QColor(0xF4, 0x43, 0x36), QStringLiteral("quickClearHistory"),
            [this] {
                m_history.clear();
                refreshHistory();
            }),
        buildQuickAction(QStringLiteral("Export\nData"), QStringLiteral("⬇"),
            QColor(0x00, 0x96, 0x88), QStringLiteral("quickExportData")),
        buildQuickAction(QStringLiteral("Reports"), QStringLiteral("📊"), QColor(0xFF, 0x98, 0x00),
            QStringLiteral("quickReports"), [this] { showReportsDialog(); }),
        buildQuickAction(QStringLiteral("Help"), QStringLiteral("?"), QColor(0x3F, 0x51, 0xB5),
            QStringLiteral("quickHelp"), [this] { showHelpSheet(); }),
    };
    for (int i = 0; i < tiles.size(); ++i)
        grid->addWidget(tiles[i], i / 3, i % 3);
    column->addLayout(grid);
    return card;
}

QPushButton *BarcodeScannerWidget::buildQuickAction(const QString &label, const QString &icon,
    const QColor &colour, const QString &objectName, std::function<void()> onTap)
{
    auto *tile = scannerButton(icon + QLatin1Char('\n') + label, objectName,
        QStringLiteral("QPushButton { color: white; font-size: 10px; font-weight: 600;"
                       " border-radius: 15px; background: qlineargradient(x1:0, y1:0, x2:1,"
                       " y2:1, stop:0 rgba(%1, %2, %3, 204), stop:1 rgba(%1, %2, %3, 153)); }")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue()));
    tile->setMinimumHeight(72);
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
        sections->addWidget(
            scannerLabel(QString::fromUtf8(section.heading), QStringLiteral("helpHeading"),
                QStringLiteral("color: #3F51B5; font-size: 16px; font-weight: bold;")));
        auto *body = scannerLabel(QString::fromUtf8(section.text), QStringLiteral("helpText"));
        body->setWordWrap(true);
        sections->addWidget(body);
    }
    sections->addStretch(1);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, text);
    column->addWidget(scroll, 1);
    auto *more = scannerButton(QStringLiteral("Need More Help?"), QStringLiteral("helpNeedMore"),
        QStringLiteral("QPushButton { background: #3F51B5; color: white; font-size: 16px;"
                       " border-radius: 10px; }"));
    more->setMinimumHeight(50);
    column->addWidget(more);
    QPointer<BarcodeScannerWidget> self(this);
    connect(more, &QPushButton::clicked, more, [more, self] {
        if (BottomSheet *sheet = BottomSheet::of(more))
            sheet->finish(QVariant());
        if (self)
            self->navigateToSupport();
    });
    BottomSheet::open(this, content);
}

void BarcodeScannerWidget::showReportsDialog()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scannerReportsSheet"));
    QVBoxLayout *column
        = scannerSheetColumn(content, QStringLiteral("Scan Reports"), "scannerReportsClose");
    auto *icon = scannerLabel(
        QStringLiteral("📊"), QString(), QStringLiteral("font-size: 48px; color: #FF9800;"));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *figures = new QHBoxLayout;
    const struct
    {
        qsizetype count;
        const char *label;
        const char *name;
        const char *colour;
    } counts[] = {{m_history.size(), "Total Scans", "reportsTotalScans", "#1E88E5"},
        {m_products.size(), "Products", "reportsProducts", "#43A047"}};
    for (const auto &count : counts) {
        auto *box = new QVBoxLayout;
        auto *value = scannerLabel(QString::number(count.count), QString::fromUtf8(count.name),
            QStringLiteral("color: %1; font-size: 24px; font-weight: bold;").arg(count.colour));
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

void BarcodeScannerWidget::navigateToProductManagement()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowProductManagement(m_organization));
}

} // namespace torvane
