#pragma once

#include "core/row.h"
#include "services/scanner/product_lookup.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace torvane {

class CameraScanner;
class Clock;
class ClockAnimation;

// The smart scanner: codes read from the camera, typed or wedged in by a keyboard scanner, or
// read from a picture file are looked up among the signed-in user's products and open the
// product's detail page. Its Products mode stores a QR payload on a product; its Sharing mode
// prints and shares a product's QR label.
class BarcodeScannerWidget : public QWidget
{
    Q_OBJECT

public:
    enum Mode { AllCodes = 0, Products = 1, Sharing = 2 };

    static constexpr int kHistoryLimit = 50;
    static constexpr int kRecentShown = 5;
    static constexpr int kRepeatAfterSeconds = 3;
    static constexpr int kAutoSubmitMs = 500;
    static constexpr int kAutoSubmitLength = 13;
    static constexpr int kShownCodeLength = 30;
    static constexpr int kGenerationSteps = 5;
    static constexpr int kGenerationStepMs = 1000;

    using ScanCallback = std::function<void(const QString &code)>;
    // Asks where a label is printed; false when the user cancelled.
    using PrinterChooser = std::function<bool(QPrinter &printer)>;

    BarcodeScannerWidget(
        ScanCallback onScanned, const Row &organization, QWidget *parent = nullptr);
    ~BarcodeScannerWidget() override;

    static void registerDestination();

    // The scan pipeline's entry points: a code from any source, and one camera frame's codes.
    void processScannedCode(const QString &code);
    void onDetect(const QStringList &texts);
    // A camera frame or a picture file; its codes go to onDetect.
    void readCameraFrame(const QImage &frame);
    void openImageFile(const QString &path);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    bool isCameraMode() const { return m_cameraMode; }
    bool hasCameraPermission() const { return m_hasCameraPermission; }
    const RowList &scanHistory() const { return m_history; }
    const RowList &products() const { return m_products; }
    std::optional<Row> selectedProduct() const { return m_selected; }
    void selectProduct(const Row &entry);
    void setPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

    void loadProducts();
    void generateQrCode(const Row &entry);
    void showQrCode(const Row &entry);
    // The label actions of the Sharing mode.
    void handleAction(const QString &action);

signals:
    void productsLoaded();
    void generationFinished(qint64 productId, bool stored);
    void lookupFinished();
    void labelWritten(const QString &path);
    void imageRead();

private:
    QWidget *buildTopBar();
    QWidget *buildModeSelector();
    QWidget *buildBottomControls();
    QWidget *buildManualView();
    QWidget *buildInputCard();
    QWidget *buildCameraView();
    QWidget *buildNoCameraPanel();
    QWidget *buildCameraFrame();
    QWidget *buildHistoryRow(const Row &entry);
    void refreshHistory();
    void refreshBody();
    void refreshFlash();

    void toggleCameraMode();
    void requestCameraPermission();
    void initializeScanner();
    void startScanner();
    void toggleFlash();
    void chooseImageFile();
    void onCodeEdited(const QString &text);
    void checkProduct(const QString &code);
    void showProductDetailView(const Row &product, const QString &code);
    void showHistorySheet();
    void showSettingsSheet();

    // Quick actions and their sheets.
    QWidget *buildQuickActionsGrid();
    // `tone` fills the tile with a tone of the application's style sheet.
    QPushButton *buildQuickAction(const QString &label, const QString &icon, const char *tone,
        const QString &objectName, std::function<void()> onTap = {});
    void handleQuickAction(const QString &label);
    void showHelpSheet();
    void showReportsDialog();
    void showPriceCheck();
    void navigateToSupport();
    void navigateToProductManagement();

    // Products mode.
    QWidget *buildProductsView();
    void refreshProductsView();
    QWidget *buildProductCard(const Row &entry);
    QWidget *buildQrStatusWidget(const Row &entry);
    // A generation goes on when the screen closes, so it holds the screen weakly.
    static void runGenerationStep(QPointer<BarcodeScannerWidget> self, Clock *clock,
        QPointer<QObject> keeper, const Row &entry, int step);
    static void storeQrCode(QPointer<BarcodeScannerWidget> self, Clock *clock,
        QPointer<QObject> keeper, const Row &entry);
    void showGenerationProgress(qint64 id, int step);
    void finishGeneration(
        qint64 id, const QString &name, const QString &payload, const QString &error);
    void showQrGeneratedSuccess(const QString &name);

    // Sharing mode.
    QWidget *buildSharingView();
    void refreshSharingView();
    QWidget *buildProductPreview(const Row &entry);
    QWidget *buildProductDetailsTemplate(const Row &entry);
    QWidget *buildQrLabelTemplate(const Row &entry);
    QWidget *buildActionButtons();
    void showProductSelectionSheet();
    void shareLabel(const QString &done, const QString &failed);
    void printLabel();
    // Writes the label picture and offers it on the share sheet; `onShared` runs once the user
    // took a way to share it. Throws when the picture cannot be written.
    void shareQrImage(const QString &payload, const QString &name, std::function<void()> onShared);

    Clock *clock() const;

    ScanCallback m_onScanned;
    Row m_organization;
    Mode m_mode = AllCodes;
    bool m_cameraMode = false;
    bool m_flashOn = false;
    bool m_hasCameraPermission = false;
    RowList m_history;
    RowList m_products;
    ProductLookup::Codes m_productCodes; // in step with m_products
    std::optional<Row> m_selected;
    int m_templatePage = 0;
    // Generations under way: the product's id and the share done.
    QHash<qint64, double> m_generating;
    std::optional<QString> m_lastScannedCode;
    std::optional<QDateTime> m_lastScanTime;
    PrinterChooser m_chooser;

    CameraScanner *m_scanner = nullptr;
    ClockAnimation *m_scanLine = nullptr;
    QToolButton *m_flashButton = nullptr;
    QList<QPushButton *> m_modeButtons;
    QStackedWidget *m_body = nullptr;
    QStackedWidget *m_cameraPages = nullptr;
    QWidget *m_manualView = nullptr;
    QWidget *m_cameraView = nullptr;
    QWidget *m_productsView = nullptr;
    QWidget *m_sharingView = nullptr;
    QLineEdit *m_codeField = nullptr;
    QVBoxLayout *m_historyRows = nullptr;
    QWidget *m_historyCard = nullptr;
    QPushButton *m_cameraToggle = nullptr;
    QLabel *m_productsTitle = nullptr;
    QVBoxLayout *m_productRows = nullptr;
    bool m_productCardsMade = false;
    QVBoxLayout *m_sharingColumn = nullptr;
    QLabel *m_pickerName = nullptr;
};

} // namespace torvane
