/*
 * Builds the scanner screen and takes a code from its source to a product page. Typed codes,
 * history rescans and accepted camera reads meet in processScannedCode, which records the code,
 * shows a notice, calls the owner's callback and starts the product lookup. The lookup runs
 * asynchronously on copies of the product list and its code index, which loadProducts fills
 * together, and a hit pushes the detail page. What the screen shows follows from m_mode,
 * m_cameraMode and m_hasCameraPermission, so code that changes one of them calls refreshBody
 * afterwards. Likewise refreshHistory has to follow a change to m_history.
 */
#include "ui/scanner/barcode_scanner_widget.h"

#include "core/clock.h"
#include "core/console.h"
#include "services/scanner/product_lookup.h"
#include "services/stock/product_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/navigation/destination_registry.h"
#include "ui/scanner/camera_scanner.h"
#include "ui/scanner/product_detail_view.h"
#include "ui/scanner/scanner_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// These values are indexes into m_body and must keep the order in which the constructor adds the
// views.
enum BodyPage { ManualPage, CameraPage, ProductsPage, SharingPage };

// The looks of the application's style sheet the scanner's buttons take.
constexpr const char *kPlainButton = "plainButton";

// True for exactly 13 characters from 0 to 9. The comparison is with the ASCII digits, so digits
// of other scripts do not pass. The check digit is not computed, so a mistyped 13-digit number
// passes too, while a 12-digit code waits for Enter or the button.
bool isAutoSubmitCode(const QString &text)
{
    if (text.size() != BarcodeScannerWidget::kAutoSubmitLength)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Shortens a code for the notice only; history, callback and lookup get it whole. A code of 30
// characters stays as it is, and one of 31 becomes its first 30 plus three dots.
QString shownCode(const QString &code)
{
    const int limit = BarcodeScannerWidget::kShownCodeLength;
    return code.size() > limit ? code.left(limit) + QStringLiteral("...") : code;
}

} // namespace

// Builds the four views first, then the bars around them, and starts the product load last. The
// load finishes later, so the screen comes up with an empty product list.
BarcodeScannerWidget::BarcodeScannerWidget(
    ScanCallback onScanned, const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_onScanned(std::move(onScanned))
    , m_organization(organization)
{
    setObjectName(QStringLiteral("barcodeScannerWidget"));
    setProperty("look", "page");
    m_body = new QStackedWidget(this);
    m_body->setObjectName(QStringLiteral("scannerBody"));
    m_manualView = buildManualView();
    m_cameraView = buildCameraView();
    m_productsView = buildProductsView();
    m_sharingView = buildSharingView();
    for (QWidget *view : {m_manualView, m_cameraView, m_productsView, m_sharingView})
        m_body->addWidget(view);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    column->addWidget(buildModeSelector());
    column->addWidget(m_body, 1);
    column->addWidget(buildBottomControls());
    // This has to come after the bars are built, because it writes to the mode buttons and to the
    // camera toggle.
    refreshBody();
    loadProducts();
    // Queued, so the request runs from the event loop after the constructor has returned and the
    // caller has the finished widget. If the widget is destroyed before that, Qt drops the call.
    QMetaObject::invokeMethod(
        this, [this] { requestCameraPermission(); }, Qt::QueuedConnection);
}

// The scanner pointer starts as null and may still be null here, when the screen closes before a
// scanner was set up.
BarcodeScannerWidget::~BarcodeScannerWidget()
{
    if (m_scanner)
        m_scanner->stop();
}

// Lets the screen be opened by name. Its callback does nothing, because a screen opened this way
// has no owner waiting for the code and deals with the result itself.
void BarcodeScannerWidget::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("BarcodeScannerWidget"), [](const DestinationArgs &args) {
            return new BarcodeScannerWidget([](const QString &) {}, args.organization);
        });
}

// Gives the navigator's clock, or the system's when there is no navigator or it has none. It is
// looked up at each call and not stored, because the widget may be placed under a navigator after
// it was constructed.
Clock *BarcodeScannerWidget::clock() const
{
    const Navigator *navigator = Navigator::of(this);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

QWidget *BarcodeScannerWidget::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("scannerTopBar"));
    bar->setFixedHeight(60);
    bar->setProperty("look", "scannerTopBar");
    auto *row = new QHBoxLayout(bar);
    row->addWidget(backButton(this, QStringLiteral("scannerBack")));
    row->addStretch(1);
    row->addWidget(scannerLabel(QStringLiteral("▦ Smart Scanner"), QStringLiteral("scannerTitle"),
        TypeScale::Size::Headline, "text", true));
    row->addStretch(1);
    m_flashButton = new QToolButton(bar);
    m_flashButton->setObjectName(QStringLiteral("scannerFlash"));
    m_flashButton->setToolTip(QStringLiteral("Flash"));
    m_flashButton->setAccessibleName(m_flashButton->toolTip());
    m_flashButton->setProperty("look", "flashButton");
    connect(m_flashButton, &QToolButton::clicked, this, [this] {
        m_flashOn = !m_flashOn;
        refreshFlash();
    });
    row->addWidget(m_flashButton);
    refreshFlash();
    return bar;
}

// Finds the buttons by object name, so a tool button below this widget whose name ends in "Flash"
// follows m_flashOn without being registered. Renaming scannerFlash would take it out of the
// update.
void BarcodeScannerWidget::refreshFlash()
{
    for (QToolButton *button : findChildren<QToolButton *>(QRegularExpression("Flash$"))) {
        button->setText(m_flashOn ? QStringLiteral("⚡") : QStringLiteral("ϟ"));
        AppStyleSheet::setState(button, "lit", m_flashOn);
    }
}

QWidget *BarcodeScannerWidget::buildModeSelector()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 16, 4);
    const struct
    {
        const char *label;
        const char *name;
    } modes[] = {{"All Codes", "scannerModeAll"}, {"Products", "scannerModeProducts"},
        {"Sharing", "scannerModeSharing"}};
    // The index doubles as the Mode value, so the labels must stay in the order of that enum:
    // index 1 is Products in both.
    for (int i = 0; i < 3; ++i) {
        auto *button = scannerButton(
            QString::fromUtf8(modes[i].label), QString::fromUtf8(modes[i].name), "modeButton");
        // A click on a checkable button flips it by itself. The refreshBody call behind setMode
        // sets the checks again from m_mode, so a click on the current mode leaves it checked.
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, i] { setMode(Mode(i)); });
        m_modeButtons << button;
        row->addWidget(button, 1);
    }
    return box;
}

QWidget *BarcodeScannerWidget::buildBottomControls()
{
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("scannerBottomControls"));
    box->setProperty("look", "scannerBottomBar");
    auto *row = new QHBoxLayout(box);
    m_cameraToggle = scannerButton(QString(), QStringLiteral("scannerCameraToggle"), kPlainButton);
    connect(m_cameraToggle, &QPushButton::clicked, this, &BarcodeScannerWidget::toggleCameraMode);
    auto *history = scannerButton(
        QStringLiteral("🕘 History"), QStringLiteral("scannerHistory"), kPlainButton);
    connect(history, &QPushButton::clicked, this, &BarcodeScannerWidget::showHistorySheet);
    auto *settings = scannerButton(
        QStringLiteral("⚙ Settings"), QStringLiteral("scannerSettings"), kPlainButton);
    connect(settings, &QPushButton::clicked, this, &BarcodeScannerWidget::showSettingsSheet);
    for (QPushButton *button : {m_cameraToggle, history, settings})
        row->addWidget(button, 1);
    return box;
}

void BarcodeScannerWidget::setMode(Mode mode)
{
    m_mode = mode;
    refreshBody();
}

// Brings the visible page, the button states and the scan line in step with the mode, camera and
// permission fields. It can be called repeatedly, since it works from those fields and not from
// what was shown before.
void BarcodeScannerWidget::refreshBody()
{
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons[i]->setChecked(i == m_mode);
    // The camera choice counts in the All Codes mode alone. With m_cameraMode set, All Codes gives
    // CameraPage, while Products still gives ProductsPage.
    const int page = m_mode == AllCodes ? (m_cameraMode ? CameraPage : ManualPage)
                                        : (m_mode == Products ? ProductsPage : SharingPage);
    m_body->setCurrentIndex(page);
    // The cards are made when the page is first needed; once the flag is set, returning to the
    // page does not build them again.
    if (page == ProductsPage && !m_productCardsMade)
        refreshProductsView();
    m_cameraToggle->setText(
        m_cameraMode ? QStringLiteral("⌨ Manual Mode") : QStringLiteral("📷 Camera Mode"));
    // Page 1 needs both the camera page in front and the permission; otherwise the stack falls
    // back to page 0.
    const bool showFrame = page == CameraPage && m_hasCameraPermission;
    m_cameraPages->setCurrentIndex(showFrame ? 1 : 0);
    // The scan line moves only while the frame is shown. The isRunning test leaves a line that is
    // already moving alone when another refresh comes in.
    if (m_scanLine && showFrame && !m_scanLine->isRunning())
        m_scanLine->forward();
    else if (m_scanLine && !showFrame)
        m_scanLine->stop();
}

// Stacks the input card, the quick actions and the recent scans in one scrolling column.
QWidget *BarcodeScannerWidget::buildManualView()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(16);
    column->addWidget(buildInputCard());
    column->addWidget(buildQuickActionsGrid());
    m_historyCard = scannerCard(QStringLiteral("scannerHistoryCard"));
    auto *card = new QVBoxLayout(m_historyCard);
    auto *head = new QHBoxLayout;
    head->addWidget(scannerLabel(QStringLiteral("Scan History"),
        QStringLiteral("scannerHistoryTitle"), TypeScale::Size::Subtitle, "text", true));
    head->addStretch(1);
    auto *clear = scannerButton(
        QStringLiteral("Clear All"), QStringLiteral("scannerHistoryClear"), kPlainButton);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_history.clear();
        refreshHistory();
    });
    head->addWidget(clear);
    card->addLayout(head);
    m_historyRows = new QVBoxLayout;
    card->addLayout(m_historyRows);
    column->addWidget(m_historyCard);
    column->addStretch(1);
    auto *view = new QWidget;
    setScrolledContent(view, content);
    // Must follow the creation of m_historyRows and m_historyCard, which it uses unchecked. With
    // no scans yet it hides the card.
    refreshHistory();
    return view;
}

QWidget *BarcodeScannerWidget::buildInputCard()
{
    QFrame *card = scannerCard(QStringLiteral("scannerInputCard"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(scannerLabel(
        QStringLiteral("Enter Barcode/QR Code"), QStringLiteral("scannerCodeLabel"), "text", true));
    m_codeField = new QLineEdit(card);
    m_codeField->setObjectName(QStringLiteral("scannerCodeField"));
    m_codeField->setPlaceholderText(QStringLiteral("Type or scan code here..."));
    m_codeField->setClearButtonEnabled(true);
    m_codeField->setMinimumHeight(40);
    auto *codeMark = new QAction(GlyphIcon::icon(QStringLiteral("▦"), AppTheme::Role::MutedText),
        QStringLiteral("▦"), m_codeField);
    codeMark->setToolTip(QStringLiteral("Code")); // what a screen reader says for the mark
    m_codeField->addAction(codeMark, QLineEdit::LeadingPosition);
    // The text is copied before the field is cleared. Clearing also settles a pending automatic
    // submit: when 13 digits are followed by Enter within the delay, onCodeEdited's timer finds
    // another text in the field and does nothing, so the code is taken once.
    connect(m_codeField, &QLineEdit::returnPressed, this, [this] {
        const QString code = m_codeField->text();
        if (code.isEmpty())
            return;
        m_codeField->clear();
        processScannedCode(code);
    });
    connect(m_codeField, &QLineEdit::textChanged, this, &BarcodeScannerWidget::onCodeEdited);
    column->addWidget(m_codeField);
    auto *buttons = new QHBoxLayout;
    auto *manual = scannerButton(QStringLiteral("⌨ Manual Entry"),
        QStringLiteral("scannerManualEntry"), "scannerButton", "accent");
    connect(
        manual, &QPushButton::clicked, this, [this] { processScannedCode(m_codeField->text()); });
    auto *camera = scannerButton(
        QStringLiteral("📷 Camera Scan"), QStringLiteral("scannerCameraScan"), kPlainButton);
    connect(camera, &QPushButton::clicked, this, [this] {
        m_cameraMode = true;
        refreshBody();
    });
    buttons->addWidget(manual, 1);
    buttons->addWidget(camera, 1);
    column->addLayout(buttons);
    return card;
}

// A keyboard scanner types an EAN-13 code without Enter: it is taken once the field stays
// unchanged for a moment.
void BarcodeScannerWidget::onCodeEdited(const QString &text)
{
    if (!isAutoSubmitCode(text))
        return;
    // The text is captured by value and compared with the field when the delay ends. If a 14th
    // digit arrives after 200 ms, the field no longer matches at 500 ms and nothing is submitted.
    clock()->after(kAutoSubmitMs, this, [this, text] {
        if (m_codeField->text() != text)
            return;
        // Cleared before processing, so another timer still waiting with the same text finds the
        // field empty. The change signal this sends ends at the length test above.
        m_codeField->clear();
        processScannedCode(text);
    });
}

// Makes the row used by both the history card and the history sheet. The type only picks the mark
// at the left: "QR" gets the square one, anything else the bars.
QWidget *BarcodeScannerWidget::buildHistoryRow(const Row &entry)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("scannerHistoryRow"));
    auto *line = new QHBoxLayout(row);
    const QString code = entry.value(QStringLiteral("code")).toString();
    const bool qr = entry.value(QStringLiteral("type")).toString() == QStringLiteral("QR");
    line->addWidget(scannerLabel(qr ? QStringLiteral("▦") : QStringLiteral("║▌"), QString()));
    auto *text = scannerLabel(code, QStringLiteral("historyCode"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(text, 1);
    line->addWidget(scannerLabel(
        entry.value(QStringLiteral("time")).toString(), QStringLiteral("historyTime"), "muted"));
    auto *again = new QToolButton(row);
    again->setObjectName(QStringLiteral("historyRescan"));
    again->setText(QStringLiteral("↻"));
    again->setToolTip(QStringLiteral("Scan again"));
    again->setAccessibleName(again->toolTip());
    // Goes straight to processScannedCode, so the repeat check in onDetect does not apply and a
    // rescan is taken at once. It adds a new entry at the top and leaves the old one in place.
    connect(again, &QToolButton::clicked, this, [this, code] { processScannedCode(code); });
    line->addWidget(again);
    return row;
}

// Rebuilds the card's rows from the start of m_history, which is newest first. With 12 entries,
// those at 0 to 4 are shown; the sheet lists the rest as well.
void BarcodeScannerWidget::refreshHistory()
{
    clearLayout(m_historyRows);
    for (int i = 0; i < m_history.size() && i < kRecentShown; ++i)
        m_historyRows->addWidget(buildHistoryRow(m_history[i]));
    m_historyCard->setVisible(!m_history.isEmpty());
}

// Lists the whole kept history, at most kHistoryLimit entries. The rows are made once, so a rescan
// from the open sheet does not add a line to it.
void BarcodeScannerWidget::showHistorySheet()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scannerHistorySheet"));
    QVBoxLayout *column
        = scannerSheetColumn(content, QStringLiteral("Scan History"), "scannerHistorySheetClose");
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const Row &entry : m_history)
        rows->addWidget(buildHistoryRow(entry));
    rows->addStretch(1);
    auto *scroll = new QWidget;
    setScrolledContent(scroll, list);
    column->addWidget(scroll, 1);
    // Asks for seven tenths of the navigator's height, 560 of 800 pixels. Without a navigator the
    // content keeps its natural height.
    if (const Navigator *navigator = Navigator::of(this))
        content->setMinimumHeight(navigator->height() * 7 / 10);
    BottomSheet::open(this, content);
}

// The switches show how the scanner works and change nothing.
void BarcodeScannerWidget::showSettingsSheet()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scannerSettingsSheet"));
    QVBoxLayout *column = scannerSheetColumn(
        content, QStringLiteral("Scanner Settings"), "scannerSettingsSheetClose");
    for (const char *label : {"Auto Focus", "Beep Sound", "Vibration", "Save History"}) {
        auto *box = new QCheckBox(QString::fromUtf8(label), content);
        box->setChecked(true);
        // Unticking a box emits toggled, and this ticks it again. That emits toggled once more,
        // but the box is then already ticked, so setChecked changes nothing and the exchange ends.
        connect(box, &QCheckBox::toggled, box, [box] { box->setChecked(true); });
        column->addWidget(box);
    }
    BottomSheet::open(this, content);
}

// Takes a code from any source and ignores an empty one. The history entry and the notice come
// before the lookup, so a code that matches no product is still recorded and reported.
void BarcodeScannerWidget::processScannedCode(const QString &code)
{
    if (code.isEmpty())
        return;
    // Haptics and the click sound have no counterpart on this desktop.
    const QDateTime now = clock()->now();
    // New entries go to the front, an order that refreshHistory and the trimming below rely on.
    // The time text is for display, while the timestamp keeps the full date.
    m_history.prepend(Row {{QStringLiteral("code"), code},
        {QStringLiteral("type"), ProductLookup::codeType(code)},
        {QStringLiteral("time"), now.toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("timestamp"), now}});
    // Each call adds one entry, so removing one is enough: 51 becomes 50, and the oldest goes.
    if (m_history.size() > kHistoryLimit)
        m_history.removeLast();
    refreshHistory();
    MessageComponent::success(this, QStringLiteral("Code Scanned: ") + shownCode(code), 2000);
    // The owner hears of each code here, before it is known whether a product matches.
    if (m_onScanned)
        m_onScanned(code);
    checkProduct(code);
}

// Looks the code up asynchronously and reports one of three outcomes: a failed lookup, a product
// found, or no match.
void BarcodeScannerWidget::checkProduct(const QString &code)
{
    runAsync(
        this,
        [entries = m_products, codes = m_productCodes, code] {
            return ProductLookup::find(entries, codes, code);
        },
        [this, code](const AsyncResult<std::optional<Row>> &result) {
            // The error case comes first, as value() is read only for a result that succeeded. A
            // successful result can still hold no product, which is the last branch.
            if (!result.ok())
                MessageComponent::error(this, QStringLiteral("❌ Scan Error: ") + result.error());
            else if (result.value())
                showProductDetailView(*result.value(), code);
            else
                MessageComponent::error(
                    this, QStringLiteral("❌ Invalid QR Code\nPlease scan a valid product QR code"));
            // Sent after each of the three outcomes, so a listener learns that the lookup ended
            // but not how.
            emit lookupFinished();
        });
}

void BarcodeScannerWidget::showProductDetailView(const Row &product, const QString &code)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new ProductDetailView(product, code));
}

// Takes the first non-empty code of a frame and drops the others. A camera sees the same label in
// frame after frame, so a repeat within kRepeatAfterSeconds is ignored, while a different code
// passes at once.
void BarcodeScannerWidget::onDetect(const QStringList &texts)
{
    QString code;
    for (const QString &text : texts)
        if (!text.isEmpty()) {
            code = text;
            break;
        }
    if (code.isEmpty())
        return;
    const QDateTime now = clock()->now();
    // The division cuts to whole seconds: 2999 ms gives 2 and is ignored, 3000 ms gives 3 and is
    // taken.
    if (m_lastScannedCode == code && m_lastScanTime
        && m_lastScanTime->msecsTo(now) / 1000 < kRepeatAfterSeconds)
        return;
    // Ignored repeats do not reach this point, so the wait counts from the last accepted read. A
    // label held in view is therefore taken again about every three seconds.
    m_lastScannedCode = code;
    m_lastScanTime = now;
    processScannedCode(code);
}

// Fetches the products asynchronously and replaces the list when they arrive. On failure it logs
// and shows the error, keeps the products it had and does not emit productsLoaded.
void BarcodeScannerWidget::loadProducts()
{
    runAsync(
        this, [] { return ProductService::getAllProducts(); },
        [this](const AsyncResult<RowList> &result) {
            if (!result.ok()) {
                Console::failure(QStringLiteral("Error loading products: ") + result.error());
                MessageComponent::error(
                    this, QStringLiteral("Failed to load products: ") + result.error());
                return;
            }
            Console::print(
                QStringLiteral("📦 Loaded %1 products from Supabase").arg(result.value().size()));
            // The index is built from the new m_products, so the list must be assigned first.
            // Replacing one without the other would break the pairing that checkProduct passes to
            // the lookup.
            m_products = ProductLookup::entriesFromRows(result.value());
            m_productCodes = ProductLookup::codesOf(m_products);
            // Runs whichever page is in front, so cards made from the earlier list do not remain.
            refreshProductsView();
            Console::done(
                QStringLiteral("Products loaded successfully: %1 items").arg(m_products.size()));
            emit productsLoaded();
        });
}

} // namespace torvane
