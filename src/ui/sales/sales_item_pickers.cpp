/*
 * Opens the sheets and dialogs through which a party, product, quantity, unit or bill sundry is
 * chosen, and writes the choice into the screen's SalesFormState. Account lists and stock figures
 * are fetched by jobs given to the screen's track(), whose result handlers fall back to empty
 * values when a job brings none. Handlers for a row hold a weak_ptr and not an index, so a choice
 * that arrives after rows were removed reaches the right row or none. What a choice does to a row
 * is left to SalesItemRules and SalesBillSundryRules, and redrawForm() then brings the form up to
 * date.
 */
#include "ui/sales/sales_item_pickers.h"

#include "core/console.h"
#include "core/models/model_fields.h"
#include "services/ledger/account_service.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/bill_sundry_selection_bottom_sheet.h"
#include "ui/pickers/product_selection_bottom_sheet.h"
#include "ui/pickers/quantity_controller_bottom_sheet.h"
#include "ui/sales/sales_bill_sundry_rules.h"
#include "ui/sales/sales_entry_form.h"
#include "ui/sales/sales_item_rules.h"
#include "ui/sales/window_sales_management.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Carries both figures from the track() job to its result handler. The zero defaults are what a
// job without a value yields, and a stock of 0 is reported as out of stock.
struct StockLine
{
    double stock = 0;
    double averagePrice = 0;
};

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
    auto *glyph = new QLabel(icon);
    glyph->setStyleSheet(QStringLiteral("font-size:48px;"));
    auto *heading = new QLabel(title);
    heading->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    auto *text = new QLabel(line);
    text->setStyleSheet(QStringLiteral("color:#757575;"));
    auto *action = MasterWidgets::submitButton(objectName + QStringLiteral("Button"));
    action->setText(QStringLiteral("+ ") + button);
    // The sheet is finished before onButton() runs, so the dialog has been told to close by the
    // time the action opens another screen. With content as the context object, the connection
    // ends when that widget is destroyed.
    QObject::connect(action, &QPushButton::clicked, content, [content, onButton] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
        onButton();
    });
    // The casts give the braced list a single element type; pointers to different widget classes
    // would not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(glyph), static_cast<QWidget *>(heading),
             static_cast<QWidget *>(text), static_cast<QWidget *>(action)})
        column->addWidget(w, 0, Qt::AlignHCenter);
    return BottomSheet::open(context, content,
        {.dismissible = true, .placement = BottomSheet::Placement::Center, .maxWidth = 420});
}

} // namespace

// The screen becomes the QObject parent and so deletes this object along with itself; m_screen is
// a plain back pointer that owns nothing.
SalesItemPickers::SalesItemPickers(WindowSalesManagement *screen)
    : QObject(screen)
    , m_screen(screen)
{ }

// Grows the set of permitted groups down the group tree, then keeps the accounts whose group is in
// that set, in the order given. The two hashes are keyed by account name, so if a name occurs
// twice they hold the group and balance of the later row.
SalesItemPickers::PartyChoices SalesItemPickers::partyChoices(
    const RowList &groups, const RowList &accounts)
{
    QSet<QString> allowed {QStringLiteral("Sundry Creditors"), QStringLiteral("Sundry Debtors")};
    // Repeating the pass until it adds nothing makes the order of the group rows irrelevant. With
    // B under A listed before A under Sundry Debtors, the first pass adds A, the second adds B and
    // the third adds nothing and ends the loop. A name is added only once, so groups that are each
    // other's parent cannot keep it running.
    for (bool added = true; added;) {
        added = false;
        for (const Row &group : groups) {
            const QString name = group.value(QStringLiteral("group_name")).toString();
            if (!name.isEmpty() && !allowed.contains(name)
                && allowed.contains(group.value(QStringLiteral("parent_group")).toString())) {
                allowed.insert(name);
                added = true;
            }
        }
    }
    PartyChoices choices;
    for (const Row &account : accounts) {
        const QString name
            = ModelFields::first(account, {"accountName", "account_name"}).toString();
        const QString group
            = ModelFields::first(account, {"groupAccount", "group_account"}).toString();
        // The empty name is never put into the set, so an account without a group is dropped here
        // as well.
        if (name.isEmpty() || !allowed.contains(group))
            continue;
        choices.names << name;
        choices.groups.insert(name, group);
        choices.balances.insert(name, account.value(QStringLiteral("balance")).toDouble());
    }
    return choices;
}

// The form's own account list only decides between the dialog and the picker. selectAccount() asks
// AccountService itself and can still end in the same dialog when no account belongs to a
// permitted group.
void SalesItemPickers::accountFieldTapped()
{
    if (m_screen->state().accounts.isEmpty())
        showNoAccountDialog();
    else
        selectAccount();
}

void SalesItemPickers::selectAccount()
{
    if (!m_screen->isVisible())
        return;
    if (QWidget *focused = m_screen->focusWidget())
        focused->clearFocus();
    m_screen->track(
        [] {
            // The job captures nothing and returns plain values; whatever touches the form waits
            // for the result handler.
            return partyChoices(AccountService::loadGroupAccounts(), AccountService::getAccounts());
        },
        [this](const AsyncResult<PartyChoices> &result) {
            const PartyChoices choices = result.valueOr({});
            // A load that brought no value ends here too, since valueOr({}) turns it into an empty
            // list of names.
            if (choices.names.isEmpty()) {
                showNoAccountDialog();
                return;
            }
            SalesFormState &state = m_screen->state();
            AccountPickerOptions options;
            options.accountBalances = choices.balances;
            options.accountGroups = choices.groups;
            options.company = m_screen->organization();
            options.isSalesScreen = true;
            const QString current = state.partyController.text();
            if (!current.isEmpty())
                options.selectedValue = current;
            options.openAccountMaster = [this](QWidget *, const Row &) {
                openMaster(m_screen, m_screen->organization(),
                    QStringLiteral("WindowAccountManagement"),
                    QStringLiteral("Account Management"));
            };
            AccountSelectionBottomSheet::show(
                m_screen, choices.names,
                [this](const QString &name) {
                    m_screen->state().partyController.setText(name);
                    m_screen->updatePartyState(name);
                    // entryForm() is asked for when the delay is over and not captured now, so a
                    // form that is absent by then merely skips the move to the notes.
                    m_screen->after(300, [this] {
                        if (m_screen->entryForm())
                            m_screen->entryForm()->focusNotes();
                    });
                },
                QStringLiteral("Account"), options);
        });
}

// Works in two steps: the sheet yields a product, then a track() job looks up its stock by name,
// and its handler fills the row, shows the message and calls afterStockLine. With an index out of
// range or no products loaded it returns before the sheet opens, and the callback is not called.
void SalesItemPickers::selectProduct(int index, std::function<void()> afterStockLine)
{
    SalesFormState &state = m_screen->state();
    if (index < 0 || index >= state.saleItems.size())
        return;
    if (state.products.isEmpty()) {
        showNoProductDialog();
        return;
    }
    // The row itself is remembered because indexes shift when SalesItemRules::removeItem() erases
    // a row. A shared_ptr here would keep a removed row alive for as long as the sheet holds its
    // handler.
    const std::weak_ptr<SaleItem> row = state.saleItems.at(index);
    std::optional<ProductModel> selected;
    if (!state.saleItems.at(index)->item.isEmpty()) {
        // A row keeps the product's name but no model, so the sheet is given a bare one that
        // carries the name. For an empty row no selection is passed.
        selected = ProductModel {};
        selected->productName = state.saleItems.at(index)->item;
        selected->description = QString();
    }
    ProductSelectionBottomSheet::show(
        m_screen, state.products,
        [this, row, afterStockLine](const ProductModel &product) {
            const QString name = product.productName;
            m_screen->track(
                [name] {
                    return StockLine {CentralizedStockService::getCurrentStockBalance(name),
                        CentralizedStockService::getAveragePrice(name)};
                },
                [this, row, product, afterStockLine](const AsyncResult<StockLine> &result) {
                    const StockLine line = result.valueOr({});
                    // The row may have gone while the figures were being fetched. Nothing is
                    // filled in or redrawn then, but the stock message and afterStockLine still
                    // follow.
                    if (const auto live = row.lock()) {
                        SalesItemRules::applyProduct(
                            m_screen->state(), *live, product, line.averagePrice);
                        m_screen->redrawForm();
                    }
                    const QString message
                        = SalesItemRules::stockMessage(product, line.stock, line.averagePrice);
                    if (line.stock > 0)
                        MessageComponent::success(m_screen, message, 3000);
                    else
                        MessageComponent::error(m_screen, message, 3000);
                    if (afterStockLine)
                        afterStockLine();
                });
        },
        selected, QStringLiteral("Item"));
}

// Chains the product sheet and the quantity sheet for the first row through selectProduct()'s
// callback. The second sheet is delayed further after the stock message, and showQuantityDialog()
// checks index 0 again in case the rows have changed by then.
void SalesItemPickers::quickEntryFromNotes()
{
    if (m_screen->state().saleItems.isEmpty())
        return;
    selectProduct(0, [this] { m_screen->after(500, [this] { showQuantityDialog(0); }); });
}

// Opens the sheet with the expression entered earlier, such as "3*4" and not 12, so that it can be
// edited again. An index out of range is logged here, where the other row pickers return silently.
void SalesItemPickers::showQuantityDialog(int index)
{
    SalesFormState &state = m_screen->state();
    if (index < 0 || index >= state.saleItems.size()) {
        Console::failure(QStringLiteral("Invalid sale item index: %1").arg(index));
        return;
    }
    const std::shared_ptr<SaleItem> &row = state.saleItems.at(index);
    QuantityControllerBottomSheet::show(
        m_screen,
        [this, weak = std::weak_ptr<SaleItem>(row)](
            const QString &terms, const QString &value, const QString &description) {
            if (const auto live = weak.lock()) {
                SalesItemRules::applyQuantitySheet(
                    m_screen->state(), *live, terms, value, description);
                m_screen->redrawForm();
            }
        },
        SalesItemRules::quantitySheetValue(*row), QStringLiteral("Quantity Controller"),
        row->quantityDescription.value_or(QString()), row->quantityTerms.value_or(QString()));
}

// Uses the account sheet as a plain list of unit names: of its options only selectedValue is set,
// and only when the row already has a unit.
void SalesItemPickers::selectUnit(int index)
{
    SalesFormState &state = m_screen->state();
    if (index < 0 || index >= state.saleItems.size())
        return;
    const std::shared_ptr<SaleItem> &row = state.saleItems.at(index);
    AccountPickerOptions options;
    if (!row->unit.isEmpty())
        options.selectedValue = row->unit;
    AccountSelectionBottomSheet::show(
        m_screen, SalesItemRules::unitChoices(state),
        [this, weak = std::weak_ptr<SaleItem>(row)](const QString &unit) {
            if (const auto live = weak.lock()) {
                SalesItemRules::chooseUnit(*live, unit);
                m_screen->redrawForm();
            }
        },
        QStringLiteral("Unit"), options);
}

void SalesItemPickers::showBillSundryDropdown(int index)
{
    SalesFormState &state = m_screen->state();
    if (index < 0 || index >= state.billSundryItems.size())
        return;
    const std::shared_ptr<BillSundryItem> &row = state.billSundryItems.at(index);
    const std::optional<QString> current
        = row->label.isEmpty() ? std::nullopt : std::optional<QString>(row->label);
    BillSundrySelectionBottomSheet::show(m_screen, state.allBillSundryAccounts, current,
        [this, weak = std::weak_ptr<BillSundryItem>(row)](const QString &name) {
            const auto live = weak.lock();
            SalesFormState &form = m_screen->state();
            // chooseLabel() takes an index, so the row's present position is found by identity
            // when the choice arrives. If row 0 was removed while the sheet was open, the row
            // opened as 2 is found at 1. For a row that is gone, live is null and the loop does
            // not run.
            for (int i = 0; live && i < form.billSundryItems.size(); ++i)
                if (form.billSundryItems.at(i) == live)
                    SalesBillSundryRules::chooseLabel(form, i, name);
            m_screen->redrawForm();
        },
        {state.billSundryAccounts, state.taxAccounts, state.billSundryPositivity});
}

void SalesItemPickers::openMaster(
    QWidget *context, const Row &organization, const QString &name, const QString &title)
{
    DestinationArgs args;
    args.organization = organization;
    // When no navigator is found for the widget, the destination is not built and the call does
    // nothing.
    if (Navigator *navigator = Navigator::of(context))
        navigator->push(DestinationRegistry::build(name, title, args));
}

void SalesItemPickers::showNoProductDialog()
{
    showNoProductDialog(m_screen, m_screen->organization());
}

void SalesItemPickers::showNoProductDialog(QWidget *context, const Row &organization)
{
    // This static form has no object whose lifetime covers the context, so the widget is held in a
    // QPointer: if it is destroyed while the dialog is up, the button opens nothing. The
    // organization is copied into the handler for the same reason.
    showEmptyDialog(context, QStringLiteral("📦"), QStringLiteral("No Products Found"),
        QStringLiteral("Create your first product to get started"), QStringLiteral("Add Product"),
        QStringLiteral("noProductDialog"), [context = QPointer<QWidget>(context), organization] {
            if (context)
                openMaster(context, organization, QStringLiteral("WindowProductManagement"),
                    QStringLiteral("Product Management"));
        });
}

void SalesItemPickers::showNoAccountDialog()
{
    showEmptyDialog(m_screen, QStringLiteral("🏦"), QStringLiteral("No Accounts Found"),
        QStringLiteral("Create your first account to get started"), QStringLiteral("Add Account"),
        QStringLiteral("noAccountDialog"), [this] {
            openMaster(m_screen, m_screen->organization(),
                QStringLiteral("WindowAccountManagement"), QStringLiteral("Account Management"));
        });
}

} // namespace torvane
