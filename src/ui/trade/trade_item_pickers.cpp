/*
 * Opens the sheets and dialogs that fill a voucher form's rows, and hands each choice to the form
 * state before the form is redrawn. A product choice runs in a chain: the stock line is fetched,
 * showStockLine fills the row, and after a pause showQuantityDialog opens, which leaves the
 * keyboard in the Price box. Rows can come or go between these steps, so the callbacks hold a row
 * weakly and look up its position again when they need one. Keys are held from the product choice
 * on, so the branches here that end without a quantity sheet must call releaseKeysUnlessSheet.
 */
#include "ui/trade/trade_item_pickers.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/bill_sundry_selection_bottom_sheet.h"
#include "ui/pickers/product_selection_bottom_sheet.h"
#include "ui/pickers/quantity_controller_bottom_sheet.h"
#include "ui/trade/trade_entry_form.h"
#include "ui/trade/trade_item_table.h"
#include "ui/trade/trade_voucher_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A small centred dialog: an icon, a title, a line and one button.
BottomSheet *showEmptyDialog(QWidget *context, const QString &icon, const QString &title,
    const QString &line, const QString &button, const QString &objectName,
    std::function<void()> onButton)
{
    auto *content = new QWidget;
    content->setObjectName(objectName);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(12);
    auto *glyph = new GlyphLabel(icon);
    glyph->setProperty("textSize", "glyph");
    auto *heading = new GlyphLabel(title);
    heading->setProperty("look", "title");
    auto *text = new GlyphLabel(line);
    text->setProperty("look", "muted");
    auto *action = MasterWidgets::submitButton(objectName + QStringLiteral("Button"));
    action->setText(QStringLiteral("+ ") + button);
    QObject::connect(action, &QPushButton::clicked, content, [content, onButton] {
        // The dialog is finished before onButton runs, so it is already closing when the button's
        // action pushes the next screen.
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
        onButton();
    });
    // The casts give the braced list one element type; the labels and the button have different
    // pointer types, and the loop would not compile without them.
    for (QWidget *w : {static_cast<QWidget *>(glyph), static_cast<QWidget *>(heading),
             static_cast<QWidget *>(text), static_cast<QWidget *>(action)})
        column->addWidget(w, 0, Qt::AlignHCenter);
    return BottomSheet::open(context, content,
        {.dismissible = true, .placement = BottomSheet::Placement::Center, .maxWidth = 420});
}

} // namespace

// The screen is also the QObject parent and deletes this object with itself, which is why m_screen
// is used without a null check.
TradeItemPickers::TradeItemPickers(TradeVoucherScreen *screen)
    : QObject(screen)
    , m_screen(screen)
{ }

void TradeItemPickers::selectProduct(int index)
{
    TradeFormState &state = m_screen->formState();
    if (index < 0 || index >= state.items().size())
        return;
    // Checked before the picker opens, and also what makes products.first() valid further down.
    if (state.products.isEmpty()) {
        showNoProductDialog(m_screen, m_screen->organization());
        return;
    }
    const std::shared_ptr<TradeItem> &held = state.items().at(index);
    // Decides what the picker opens marked. An empty row marks nothing; otherwise a model carrying
    // just the row's name is passed. If that name is not in the list and the traits ask for it,
    // the first product takes its place: with Soap and Tea listed, a row reading "Sope" opens on
    // Soap, or without the trait on a product named "Sope".
    std::optional<ProductModel> selected;
    if (!held->item.isEmpty()) {
        selected = ProductModel {};
        selected->productName = held->item;
        const bool listed = std::any_of(state.products.begin(), state.products.end(),
            [&held](const ProductModel &p) { return p.productName == held->item; });
        if (!listed && m_screen->traits().preselectsFirstProduct)
            selected = state.products.first();
    }
    ProductSelectionBottomSheet::show(
        m_screen, state.products,
        [this, row = std::weak_ptr<TradeItem>(held)](const ProductModel &product) {
            // The quantity follows the product: what is typed till its sheet is up goes there.
            m_screen->holdKeysForSheet();
            const QString name = product.productName;
            // The first function fetches and captures just the name, so it touches neither the
            // form nor the row; the second receives the answer and does the form work.
            m_screen->track(
                [name] {
                    return StockLine {CentralizedStockService::getCurrentStockBalance(name),
                        CentralizedStockService::getAveragePrice(name)};
                },
                [this, row, product](const AsyncResult<StockLine> &result) {
                    // A failed fetch becomes a StockLine of zeros, so the product still goes into
                    // the row and the chain to the quantity sheet goes on.
                    showStockLine(row, product, result.valueOr({}));
                });
        },
        selected, QStringLiteral("Item"));
}

void TradeItemPickers::showStockLine(
    const std::weak_ptr<TradeItem> &row, const ProductModel &product, const StockLine &line)
{
    TradeFormState &form = m_screen->formState();
    const TradeScreenTraits &traits = m_screen->traits();
    // If the row was removed during the fetch, just this step is skipped; the stock message below
    // is shown all the same.
    if (const auto live = row.lock()) {
        form.applyProduct(*live, product, line.averagePrice);
        m_screen->redrawForm();
    }
    const QString message = form.stockMessage(product, line.stock, line.averagePrice);
    // Without the trait the message is plain information. With it the stock picks the kind: 5
    // shows as success, while 0 and -2 both show as an error.
    if (!traits.stockLineByStock)
        MessageComponent::info(m_screen, message);
    else if (line.stock > 0)
        MessageComponent::success(m_screen, message, 3000);
    else
        MessageComponent::error(m_screen, message, 3000);
    // The position is worked out after the pause, not before: if the first row is removed
    // meanwhile, the third row's index goes from 2 to 1. When the row is gone or the screen is
    // hidden no sheet will come, so the held keys are let go.
    m_screen->after(traits.quantityAfterProductMs, [this, row] {
        const auto again = row.lock();
        if (again && m_screen->isVisible())
            showQuantityDialog(int(m_screen->formState().items().indexOf(again)));
        else
            m_screen->releaseKeysUnlessSheet();
    });
}

void TradeItemPickers::showQuantityDialog(int index)
{
    TradeFormState &state = m_screen->formState();
    // An index of -1, which indexOf gives for a row no longer in the list, ends here too, and the
    // keys held for the sheet are released.
    if (index < 0 || index >= state.items().size()) {
        Console::failure(QStringLiteral("Invalid item index: %1").arg(index));
        m_screen->releaseKeysUnlessSheet();
        return;
    }
    const std::shared_ptr<TradeItem> &row = state.items().at(index);
    const auto weak = std::weak_ptr<TradeItem>(row);
    BottomSheet *sheet = QuantityControllerBottomSheet::show(
        m_screen,
        [this, weak](const QString &terms, const QString &value, const QString &description) {
            // The row may have been removed while the sheet was open; then the entered quantity is
            // dropped.
            if (const auto live = weak.lock()) {
                m_screen->formState().applyQuantitySheet(*live, terms, value, description);
                m_screen->redrawForm();
            }
        },
        state.quantitySheetValue(*row), QStringLiteral("Quantity Controller"),
        row->quantityDescription.value_or(QString()), row->quantityTerms.value_or(QString()),
        [](const QString &value) {
            // An empty answer means the value is accepted. "3*4" comes to 12 and passes, while "0"
            // gets the refusal text, the same one the table shows under its Quantity box.
            return NumberText::calculateExpression(value) > 0 ? QString()
                                                              : TradeItemTable::kQuantityRefusal;
        });
    // Without a sheet there is no finished signal to wait for, so the keys are released at once.
    if (!sheet) {
        m_screen->releaseKeysUnlessSheet();
        return;
    }
    // Back on the bill: the row's price is the next thing to check.
    connect(sheet, &BottomSheet::finished, this, [this, weak] {
        TradeEntryForm *form = m_screen->form();
        const auto live = weak.lock();
        if (!form || !form->itemTable() || !live)
            return;
        // Both the position and the box are looked up now, because a rebuild of the table replaces
        // its boxes. For a row no longer listed the index is -1, field() returns null and the
        // focus stays where it is.
        const int at = int(m_screen->formState().items().indexOf(live));
        if (auto *price = form->itemTable()->field(at, QStringLiteral("priceField")))
            price->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

void TradeItemPickers::selectUnit(int index)
{
    TradeFormState &state = m_screen->formState();
    if (index < 0 || index >= state.items().size())
        return;
    const std::shared_ptr<TradeItem> &row = state.items().at(index);
    AccountPickerOptions options;
    // The unit list opens on the row's present unit; the organization goes along for kinds whose
    // traits ask for it.
    options.selectedValue = marked(row->unit);
    if (m_screen->traits().unitPickerNamesCompany)
        options.company = m_screen->organization();
    AccountSelectionBottomSheet::show(
        m_screen, state.unitChoices(),
        [this, weak = std::weak_ptr<TradeItem>(row)](const QString &unit) {
            if (const auto live = weak.lock())
                TradeFormState::chooseUnit(*live, unit);
            m_screen->redrawForm();
        },
        QStringLiteral("Unit"), options);
}

void TradeItemPickers::showBillSundryDropdown(int index)
{
    TradeFormState &state = m_screen->formState();
    if (index < 0 || index >= state.billSundryItems.size())
        return;
    const std::shared_ptr<BillSundryItem> &row = state.billSundryItems.at(index);
    BillSundrySelectionBottomSheet::show(m_screen, state.allBillSundryAccounts, marked(row->label),
        [this, weak = std::weak_ptr<BillSundryItem>(row)](const QString &name) {
            TradeFormState &form = m_screen->formState();
            // chooseBillSundry takes a position, so the row is searched for at the moment of
            // choice. If row 0 was removed while row 2 was being edited, the choice goes to
            // position 1; a removed row gives -1 and is skipped.
            if (const int at = int(form.billSundryItems.indexOf(weak.lock())); at >= 0)
                form.chooseBillSundry(at, name);
            m_screen->redrawForm();
        },
        {state.billSundryAccounts, state.taxAccounts, state.billSundryPositivity});
}

void TradeItemPickers::openMaster(
    QWidget *context, const Row &organization, const QString &name, const QString &title)
{
    DestinationArgs args;
    args.organization = organization;
    // Does nothing when the context has no navigator around it.
    if (Navigator *navigator = Navigator::of(context))
        navigator->push(DestinationRegistry::build(name, title, args));
}

void TradeItemPickers::showNoProductDialog(QWidget *context, const Row &organization)
{
    // This is static and has no screen to rely on, so the button holds the context through a
    // QPointer and does nothing once that widget is deleted. The organization is copied for the
    // same later use.
    showEmptyDialog(context, QStringLiteral("📦"), QStringLiteral("No Products Found"),
        QStringLiteral("Create your first product to get started"), QStringLiteral("Add Product"),
        QStringLiteral("noProductDialog"), [context = QPointer<QWidget>(context), organization] {
            if (context)
                openMaster(context, organization, QStringLiteral("WindowProductManagement"),
                    QStringLiteral("Product Management"));
        });
}

void TradeItemPickers::showNoAccountDialog()
{
    showEmptyDialog(m_screen, QStringLiteral("🏦"), QStringLiteral("No Accounts Found"),
        QStringLiteral("Create your first account to get started"), QStringLiteral("Add Account"),
        QStringLiteral("noAccountDialog"), [this] {
            openMaster(m_screen, m_screen->organization(),
                QStringLiteral("WindowAccountManagement"), QStringLiteral("Account Management"));
        });
}

std::optional<QString> TradeItemPickers::marked(const QString &current)
{
    // An empty text becomes no value at all, which differs from a value that is an empty string;
    // "PCS" is passed on as it is.
    return current.isEmpty() ? std::nullopt : std::optional<QString>(current);
}

} // namespace torvane
