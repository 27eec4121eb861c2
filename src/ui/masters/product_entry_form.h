#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;
struct ProductFormState;

// The "Add Product" tab: image, details, additional details, pricing and marketplace cards and
// the Add/Update button. It edits the screen's ProductFormState as the user types, so a fresh
// form over the same state shows what was left.
class ProductEntryForm : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> submit;
        // Tap on "Unit" with no unit to choose from.
        std::function<void()> openUnitsMaster;
    };

    ProductEntryForm(ProductFormState *state, Actions actions, QWidget *parent = nullptr);

    // Shows the state afresh (after a product is loaded or the form is emptied).
    void syncFromState();
    // Adds picked files by the form's rules (at most three, no path twice, order kept).
    void addPickedImages(const QStringList &files);
    void removeImage(int index);

private:
    QWidget *imageSection();
    QWidget *detailsSection();
    QWidget *additionalSection();
    QWidget *pricingSection();
    QWidget *marketplaceSection();
    void pickImages();
    void recomputeStockValue();
    void refreshFigures();
    void refreshImages();
    void refreshReminder();
    void refreshButton();
    void refreshPickers();

    ProductFormState *m_state;
    Actions m_actions;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_hsn = nullptr;
    CentralizedTextField *m_description = nullptr;
    CentralizedTextField *m_materialCenter = nullptr;
    CentralizedTextField *m_category = nullptr;
    CentralizedTextField *m_unit = nullptr;
    CentralizedTextField *m_opening = nullptr;
    CentralizedTextField *m_openingValue = nullptr;
    CentralizedTextField *m_reminder = nullptr;
    CentralizedTextField *m_minimum = nullptr;
    CentralizedTextField *m_mrp = nullptr;
    CentralizedTextField *m_sale = nullptr;
    CentralizedTextField *m_cost = nullptr;
    CentralizedTextField *m_profit = nullptr;
    CentralizedTextField *m_margin = nullptr;
    QPushButton *m_upload = nullptr;
    QLabel *m_imageCount = nullptr;
    QWidget *m_strip = nullptr;
    QWidget *m_thumbnails = nullptr;
    QHBoxLayout *m_thumbnailRow = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace torvane
