/*
 * Builds the product form as a scrolling column of five cards and a submit button, and keeps it in
 * step with a ProductFormState that it points to but does not own. Input callbacks write to the
 * state first; the refresh methods then carry the state back into the widgets. Stock value, profit
 * and margin are derived from the opening stock, cost and sale price as these are typed. Saving is
 * left to the submit action, and code that changes the state from outside has to call
 * syncFromState to make the change visible.
 */
#include "ui/masters/product_entry_form.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/product_figures.h"
#include "ui/masters/product_form_state.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Lays cells side by side by stretch weight. A null cell becomes empty stretch of its weight, so
// {m_unit, 1}, {nullptr, 1} holds the unit field to about half the line instead of letting it fill
// the whole width.
QWidget *row(std::initializer_list<std::pair<QWidget *, int>> cells)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const auto &[cell, stretch] : cells) {
        if (cell)
            layout->addWidget(cell, stretch);
        else
            layout->addStretch(stretch);
    }
    return line;
}

// An editable field. The callbacks given to it store the text as typed; it is turned into numbers
// only when a figure is computed.
CentralizedTextField *typed(const QString &label, const QString &hint, const QString &name,
    std::function<void(const QString &)> onChanged)
{
    return new CentralizedTextField(
        {.label = label, .hint = hint, .onChanged = std::move(onChanged), .objectName = name});
}

// A read-only field that works as a button: onTap opens a picker, and the text changes only when
// refreshPickers writes the stored choice into it.
CentralizedTextField *tapped(
    const QString &label, const QString &hint, const QString &name, std::function<void()> onTap)
{
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .readOnly = true,
        .suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText),
        .onTap = std::move(onTap),
        .objectName = name});
}

// An output field without callbacks; refreshFigures supplies its text, and nothing flows back into
// the state.
CentralizedTextField *shown(const QString &label, const QString &name)
{
    return new CentralizedTextField({.label = label,
        .hint = QStringLiteral("Auto-calculated"),
        .readOnly = true,
        .objectName = name});
}

} // namespace

// `state` must not be null and must outlive the form: it is read before the constructor ends, and
// the callbacks keep using the pointer.
ProductEntryForm::ProductEntryForm(ProductFormState *state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("productEntryForm"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // Lets the body follow the width of the viewport, so the cards widen and narrow with the
    // window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // Sections keep their natural height; the page scrolls instead of squeezing them.
    for (QWidget *section : {imageSection(), detailsSection(), additionalSection(),
             pricingSection(), marketplaceSection()}) {
        section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(section);
    }
    // The two fields belong to different sections, so this Enter link has to wait until both
    // section methods have run. qOverload<> selects the setFocus() that takes no focus reason.
    connect(m_openingValue->lineEdit(), &QLineEdit::returnPressed, m_mrp->lineEdit(),
        qOverload<>(&QWidget::setFocus));
    m_submit = new QPushButton(body);
    m_submit->setObjectName(QStringLiteral("productSubmitButton"));
    m_submit->setMinimumHeight(48);
    m_submit->setProperty("look", "primary");
    connect(m_submit, &QPushButton::clicked, this, [this] {
        // The state is asked as well as the button's enabled flag, because the button changes only
        // when refreshButton runs. A save already marked in the state thus blocks a second submit
        // even if the button still looks active.
        if (!m_state->isSaving && m_actions.submit)
            m_actions.submit();
    });
    column->addWidget(m_submit);
    // Takes up the spare height on a tall window, so the cards and the button stay together at the
    // top.
    column->addStretch(1);
    scroll->setWidget(body);
    // Has to come last: it writes to fields of four sections and to m_submit, all of which are
    // null until the code above has created them.
    syncFromState();
}

// Leaves the thumbnail row empty; refreshImages fills it and decides what is visible.
QWidget *ProductEntryForm::imageSection()
{
    m_upload = new QPushButton;
    m_upload->setObjectName(QStringLiteral("imageUploadArea"));
    m_upload->setFixedHeight(180);
    m_upload->setCursor(Qt::PointingHandCursor);
    m_upload->setProperty("look", "uploadBox");
    connect(m_upload, &QPushButton::clicked, this, &ProductEntryForm::pickImages);
    m_imageCount = new GlyphLabel;
    m_imageCount->setObjectName(QStringLiteral("selectedImagesLabel"));
    m_thumbnails = new QWidget;
    m_thumbnailRow = new QHBoxLayout(m_thumbnails);
    m_thumbnailRow->setContentsMargins(0, 0, 0, 0);
    m_thumbnailRow->setSpacing(12);
    // The strip is 20 px taller than the 120 px thumbnails. With the vertical bar switched off,
    // thumbnails that do not fit the width are reached by scrolling sideways.
    auto *strip = new QScrollArea;
    strip->setObjectName(QStringLiteral("imageThumbnails"));
    strip->setWidget(m_thumbnails);
    strip->setWidgetResizable(true);
    strip->setFixedHeight(140);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setProperty("look", "clearScroll");
    m_thumbnails->setProperty("look", "clear");
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // refreshImages hides this outer scroll area and not just the widget inside it, so that no 140
    // px gap remains when there are no images.
    m_strip = strip;
    return new SectionBodyContainer(
        QStringLiteral("Product Image"), QIcon(), {m_upload, m_imageCount, strip});
}

QWidget *ProductEntryForm::detailsSection()
{
    m_name = typed(QStringLiteral("Product Name *"), QStringLiteral("Enter product name"),
        QStringLiteral("productName"), [this](const QString &t) { m_state->name = t; });
    m_hsn = typed(QStringLiteral("HSN Code"), QStringLiteral("Enter HSN code"),
        QStringLiteral("hsnCode"), [this](const QString &t) { m_state->hsnCode = t; });
    m_description = typed(QStringLiteral("Description"), QStringLiteral("Enter Description"),
        QStringLiteral("productDescription"),
        [this](const QString &t) { m_state->description = t; });
    // Enter walks from name to HSN code to description, and the chain ends there.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, m_hsn->lineEdit(),
        qOverload<>(&QWidget::setFocus));
    connect(m_hsn->lineEdit(), &QLineEdit::returnPressed, m_description->lineEdit(),
        qOverload<>(&QWidget::setFocus));
    return new SectionBodyContainer(QStringLiteral("Product Details"), QIcon(),
        {row({{m_name, 2}, {m_hsn, 1}}), m_description});
}

// The pickers read their lists from the state at the moment of the tap, so lists filled in after
// the form was built are offered without rebuilding it.
QWidget *ProductEntryForm::additionalSection()
{
    m_materialCenter = tapped(QStringLiteral("Link Product With Material Center"),
        QStringLiteral("Select material center"), QStringLiteral("materialCenterField"), [this] {
            GenericSelectionBottomSheet::showMaterialCenters(
                this, m_state->materialCenters,
                [this](const QString &name) {
                    // The choice goes into the state first, since refreshPickers reads it back
                    // from there.
                    m_state->materialCenter = name;
                    refreshPickers();
                },
                m_state->materialCenter);
        });
    m_category = tapped(QStringLiteral("Category"), QStringLiteral("Select category"),
        QStringLiteral("categoryField"), [this] {
            GenericSelectionBottomSheet::showCategories(
                this, m_state->categories,
                [this](const CategoryModel &chosen) {
                    m_state->category = chosen;
                    refreshPickers();
                },
                m_state->category);
        });
    m_unit = tapped(
        QStringLiteral("Unit"), QStringLiteral("Select unit"), QStringLiteral("unitField"), [this] {
            // With no units to choose from, the tap leads to the units master if that action is
            // set and otherwise does nothing. The other two pickers open their sheet even when
            // their list is empty.
            if (m_state->units.isEmpty()) {
                if (m_actions.openUnitsMaster)
                    m_actions.openUnitsMaster();
                return;
            }
            GenericSelectionBottomSheet::showUnits(
                this, m_state->units,
                [this](const UnitModel &chosen) {
                    m_state->unit = chosen;
                    refreshPickers();
                },
                m_state->unit);
        });
    m_opening = typed(QStringLiteral("Opening Stock Balance"),
        QStringLiteral("Enter opening stock balance"), QStringLiteral("openingStockBalance"),
        [this](const QString &t) {
            // Must precede recomputeStockValue, which takes its inputs from the state and not from
            // the field.
            m_state->openingStock = t;
            recomputeStockValue();
        });
    m_openingValue
        = new CentralizedTextField({.label = QStringLiteral("Opening Stock Value (Auto)"),
            .hint = QStringLiteral("Auto-calculated from balance × cost per item"),
            .readOnly = true,
            .objectName = QStringLiteral("openingStockValue")});
    // A read-only text field used as a switch: a tap flips the flag, and refreshReminder writes
    // "Enabled" or "Disabled" into it.
    m_reminder = new CentralizedTextField({.label = QStringLiteral("Enable Low Stock Reminder"),
        .hint = QStringLiteral("Get notified when stock is low"),
        .readOnly = true,
        .onTap =
            [this] {
                m_state->enableLowStockReminder = !m_state->enableLowStockReminder;
                // Switching off discards the limit: with 5 typed, going off and on again leaves an
                // empty field. The clearing comes before refreshReminder because that copies
                // minimumStock into the field.
                if (!m_state->enableLowStockReminder)
                    m_state->minimumStock.clear();
                refreshReminder();
            },
        .objectName = QStringLiteral("lowStockReminder")});
    m_minimum = typed(QStringLiteral("Minimum Stock Limit"),
        QStringLiteral("Enter minimum stock limit"), QStringLiteral("minimumStockLimit"),
        [this](const QString &t) { m_state->minimumStock = t; });
    // The field owns this effect. refreshReminder casts it back without a check, so the field must
    // keep an opacity effect for as long as the form lives.
    m_minimum->setGraphicsEffect(new QGraphicsOpacityEffect(m_minimum));
    connect(m_opening->lineEdit(), &QLineEdit::returnPressed, m_openingValue->lineEdit(),
        qOverload<>(&QWidget::setFocus));
    return new SectionBodyContainer(QStringLiteral("Additional Details"), QIcon(),
        {row({{m_materialCenter, 1}, {m_category, 1}}), row({{m_unit, 1}, {nullptr, 1}}),
            row({{m_opening, 1}, {m_openingValue, 1}}), row({{m_reminder, 1}, {m_minimum, 1}})});
}

QWidget *ProductEntryForm::pricingSection()
{
    // The MRP is stored and nothing more; neither the stock value nor profit or margin depends on
    // it, so no refresh follows.
    m_mrp = typed(QStringLiteral("MRP Price"), QStringLiteral("Enter MRP price"),
        QStringLiteral("mrpPrice"), [this](const QString &t) { m_state->mrpPrice = t; });
    m_sale = typed(QStringLiteral("Sale Price"), QStringLiteral("Enter sale price"),
        QStringLiteral("salePrice"), [this](const QString &t) {
            m_state->salePrice = t;
            // The sale price sets the stock value only while there is no cost. Ten units with sale
            // 45 and cost 0 make 450.00; once the cost is 40 they make 400.00.
            recomputeStockValue();
            refreshFigures();
        });
    m_cost = typed(QStringLiteral("Cost per Item"), QStringLiteral("Enter cost per item"),
        QStringLiteral("costPerItem"), [this](const QString &t) {
            m_state->costPerItem = t;
            recomputeStockValue();
            refreshFigures();
        });
    m_profit = shown(QStringLiteral("Profit"), QStringLiteral("profitField"));
    m_margin = shown(QStringLiteral("Margin"), QStringLiteral("marginField"));
    connect(m_mrp->lineEdit(), &QLineEdit::returnPressed, m_sale->lineEdit(),
        qOverload<>(&QWidget::setFocus));
    connect(m_sale->lineEdit(), &QLineEdit::returnPressed, m_cost->lineEdit(),
        qOverload<>(&QWidget::setFocus));
    return new SectionBodyContainer(QStringLiteral("Pricing Details"), QIcon(),
        {row({{m_mrp, 1}, {m_sale, 1}}), row({{m_cost, 1}, {m_profit, 1}}),
            row({{m_margin, 1}, {nullptr, 1}})});
}

QWidget *ProductEntryForm::marketplaceSection()
{
    auto *label = new GlyphLabel(QStringLiteral("🛍 Torvane"));
    label->setProperty("bold", true);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("marketplaceBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "outlinedBox");
    auto *boxRow = new QHBoxLayout(box);
    boxRow->addWidget(new GlyphLabel(QStringLiteral("Add Product On Torvane")), 1);
    auto *toggle = new QCheckBox(box);
    toggle->setObjectName(QStringLiteral("marketplaceSwitch"));
    toggle->setAccessibleName(QStringLiteral("Add Product On Torvane"));
    // Listing on the marketplace is not offered yet: the switch springs back.
    connect(toggle, &QCheckBox::toggled, toggle, [toggle](bool on) {
        // Unchecking emits toggled again, this time with false, and the test above lets that
        // second call end without further change.
        if (on)
            toggle->setChecked(false);
    });
    boxRow->addWidget(toggle);
    return new SectionBodyContainer(
        QStringLiteral("Marketplace"), QIcon(), {row({{label, 1}, {box, 2}})});
}

// Call this after changing the state from outside, including isSaving: the submit button's label
// and enabled flag are refreshed nowhere else.
void ProductEntryForm::syncFromState()
{
    m_name->setText(m_state->name);
    m_hsn->setText(m_state->hsnCode);
    m_description->setText(m_state->description);
    m_opening->setText(m_state->openingStock);
    // The stock value is kept in the state and copied from it. Profit and margin have no field
    // there, so refreshFigures works them out anew.
    m_openingValue->setText(m_state->openingStockValue);
    m_minimum->setText(m_state->minimumStock);
    m_mrp->setText(m_state->mrpPrice);
    m_sale->setText(m_state->salePrice);
    m_cost->setText(m_state->costPerItem);
    refreshPickers();
    refreshReminder();
    refreshFigures();
    refreshImages();
    refreshButton();
}

// An unset choice becomes empty text, so a sync after ProductFormState::clear() also empties these
// fields.
void ProductEntryForm::refreshPickers()
{
    m_materialCenter->setText(m_state->materialCenter.value_or(QString()));
    m_category->setText(m_state->category ? m_state->category->name : QString());
    m_unit->setText(m_state->unit ? m_state->unit->name : QString());
}

void ProductEntryForm::refreshReminder()
{
    const bool on = m_state->enableLowStockReminder;
    m_reminder->setText(on ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    m_minimum->setText(m_state->minimumStock);
    // Read-only stops typing, NoFocus keeps Tab and clicks from landing here, and the low opacity
    // shows that the field is off. It stays in place rather than being hidden, so the row does not
    // shift.
    m_minimum->lineEdit()->setReadOnly(!on);
    m_minimum->lineEdit()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    static_cast<QGraphicsOpacityEffect *>(m_minimum->graphicsEffect())->setOpacity(on ? 1.0 : 0.3);
}

// stockValueText returns empty text when units or price are missing, so an earlier value is wiped
// from both state and field instead of lingering.
void ProductEntryForm::recomputeStockValue()
{
    m_state->openingStockValue
        = ProductFigures::stockValueText(ProductDraft::number(m_state->openingStock),
            ProductDraft::number(m_state->costPerItem), ProductDraft::number(m_state->salePrice));
    m_openingValue->setText(m_state->openingStockValue);
}

// Half-filled prices need no special case here, as both texts are "--" until sale and cost are
// above 0.
void ProductEntryForm::refreshFigures()
{
    const double sale = ProductDraft::number(m_state->salePrice);
    const double cost = ProductDraft::number(m_state->costPerItem);
    m_profit->setText(ProductFigures::profitText(sale, cost));
    m_margin->setText(ProductFigures::marginText(sale, cost));
}

void ProductEntryForm::refreshButton()
{
    m_submit->setEnabled(!m_state->isSaving);
    // Saving takes precedence over the mode, so an edit being saved reads "Saving…" and not
    // "Update Product".
    if (m_state->isSaving)
        m_submit->setText(QStringLiteral("Saving…"));
    else
        m_submit->setText(
            m_state->isEditMode ? QStringLiteral("Update Product") : QStringLiteral("Add Product"));
}

void ProductEntryForm::pickImages()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Select Images"),
        QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    // A cancelled dialog returns an empty list and leaves the held images as they are.
    if (!files.isEmpty())
        addPickedImages(files);
}

// Also open to callers that have paths without going through the dialog. Picks that find no room
// are dropped without a message.
void ProductEntryForm::addPickedImages(const QStringList &files)
{
    m_state->images = ProductFigures::mergeImages(m_state->images, files);
    refreshImages();
}

void ProductEntryForm::removeImage(int index)
{
    // Also covers an empty list, for which no index passes.
    if (index < 0 || index >= m_state->images.size())
        return;
    // Later images move down one place: removing index 1 of three turns the old index 2 into 1.
    // The thumbnails must then be rebuilt, because each remove button carries the index it was
    // created with.
    m_state->images.removeAt(index);
    refreshImages();
}

void ProductEntryForm::refreshImages()
{
    const QStringList &images = m_state->images;
    // The prompt disappears once an image is held, but the button stays clickable for adding more.
    m_upload->setText(images.isEmpty()
            ? QStringLiteral("☁\nClick to upload images\nMaximum 3 images allowed")
            : QString());
    m_imageCount->setText(QStringLiteral("Selected Images (%1/%2)")
                              .arg(images.size())
                              .arg(ProductFigures::kMaxImages));
    m_imageCount->setVisible(!images.isEmpty());
    m_strip->setVisible(!images.isEmpty());
    // A remove button may be the sender of this very call, so old thumbnails go later.
    while (QLayoutItem *item = m_thumbnailRow->takeAt(0)) {
        // The trailing stretch has no widget and only its item is deleted. Old thumbnails are
        // hidden and detached at once, since deleteLater waits for the event loop while the new
        // ones reuse their object names.
        if (QWidget *old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt hands the item to the caller, so it has to be freed here; this does not delete
        // the widget it held.
        delete item;
    }
    for (int i = 0; i < images.size(); ++i) {
        auto *thumb = new GlyphLabel(m_thumbnails);
        thumb->setObjectName(QStringLiteral("imageThumbnail%1").arg(i));
        thumb->setFixedSize(120, 120);
        thumb->setToolTip(images[i]);
        const QPixmap picture(images[i]);
        // An unreadable file keeps a tile without a picture, so it can still be removed. Otherwise
        // both sides are scaled to at least 120: a 400 × 200 picture becomes 240 × 120, and the
        // fixed label size cuts off the excess.
        if (!picture.isNull())
            thumb->setPixmap(
                picture.scaled(120, 120, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        auto *remove = new QPushButton(QStringLiteral("✕"), thumb);
        remove->setObjectName(QStringLiteral("removeImage%1").arg(i));
        remove->setFixedSize(22, 22);
        // x = 94 puts the right edge of the 22 px button at 116, leaving the same 4 px at the side
        // as at the top.
        remove->move(120 - 26, 4);
        remove->setProperty("look", "removeDot");
        remove->setAccessibleName(QStringLiteral("Remove image"));
        // The index is captured by value, so each button keeps its own and not the loop's final
        // count.
        connect(remove, &QPushButton::clicked, this, [this, i] { removeImage(i); });
        m_thumbnailRow->addWidget(thumb);
    }
    // The clearing loop removed the previous stretch too, so it is added afresh; it keeps one or
    // two tiles packed at the start of the row.
    m_thumbnailRow->addStretch(1);
}

} // namespace torvane
