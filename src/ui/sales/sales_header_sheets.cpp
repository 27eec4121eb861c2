/*
 * Runs the sheets opened from the head of the sales form: GST nature, material centre, transport,
 * broker, and billing or shipping. Where a list is needed, the screen's track gets a loading
 * function and a callback that takes its AsyncResult, and static helpers turn the loaded rows into
 * display lists. Choices end up in the screen's SalesFormState, partly through text controllers
 * handed straight to a sheet. When a sheet with such controllers finishes, redrawForm brings the
 * form in line with them.
 */
#include "ui/sales/sales_header_sheets.h"

#include "core/console.h"
#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "services/gst/centralized_gst_service.h"
#include "services/ledger/account_service.h"
#include "services/masters/broker_service.h"
#include "services/masters/material_center_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/billing_shipping_controller_bottom_sheet.h"
#include "ui/pickers/broker_controller_bottom_sheet.h"
#include "ui/pickers/broker_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/transport_controller_bottom_sheet.h"
#include "ui/sales/window_sales_management.h"
#include "ui/trade/trade_item_pickers.h"

#include <QWidget>

namespace torvane {

SalesHeaderSheets::SalesHeaderSheets(WindowSalesManagement *screen)
    : QObject(screen)
    , m_screen(screen)
{ }

void SalesHeaderSheets::dropFocus()
{
    // focusWidget is null when no widget in the screen has taken focus. Clearing it keeps a form
    // field from receiving keystrokes while a sheet is opening.
    if (QWidget *focused = m_screen->focusWidget())
        focused->clearFocus();
}

// A name that already has a percent sign is used as it is; others get the rate appended. "GST
// SALE" with rate 18 becomes "GST SALE (18%)", "GST SALE (5%)" stays, and a row with neither name
// nor rate gives "Unknown GST Rate (0%)".
QStringList SalesHeaderSheets::gstNatureChoices(const RowList &rates)
{
    QStringList choices;
    for (const Row &rate : rates) {
        const QString name = RowValues::first(rate, {"gst_nature", "rate_name"}).toString();
        const QString shown = name.isEmpty() ? QStringLiteral("Unknown GST Rate") : name;
        if (shown.contains(QLatin1Char('%'))) {
            choices << shown;
            continue;
        }
        const QVariant value = RowValues::first(rate, {"rate", "rate_percentage"});
        choices << QStringLiteral("%1 (%2%)")
                       .arg(shown, value.isValid() ? value.toString() : QStringLiteral("0"));
    }
    return choices;
}

QStringList SalesHeaderSheets::fallbackGstNatures()
{
    return {QStringLiteral("L/GST-Exempt"), QStringLiteral("GST SALE (5%)"),
        QStringLiteral("GST SALE (12%)"), QStringLiteral("GST SALE (18%)"),
        QStringLiteral("GST SALE (28%)")};
}

// Each entry pairs a name with a line of details: "Main" at "North" with no manager, enabled,
// gives "No manager • North • 🟢 Active". Rows without a name are dropped, while disabled ones stay
// and are marked.
QList<std::pair<QString, QString>> SalesHeaderSheets::materialCentres(const RowList &rows)
{
    QList<std::pair<QString, QString>> centres;
    for (const Row &row : rows) {
        const QString name = RowValues::first(row, {"center_name", "name"}).toString();
        if (name.isEmpty())
            continue;
        const QString manager = row.value(QStringLiteral("manager_name")).toString();
        const QString status = ModelFields::oneOrTrue(row.value(QStringLiteral("is_enabled")))
            ? QStringLiteral("🟢 Active")
            : QStringLiteral("🔴 Disabled");
        centres.append({name,
            QStringList {manager.isEmpty() ? QStringLiteral("No manager") : manager,
                row.value(QStringLiteral("location")).toString(), status}
                .join(QStringLiteral(" • "))});
    }
    return centres;
}

QList<std::pair<QString, QString>> SalesHeaderSheets::transporters(const RowList &accounts)
{
    QList<std::pair<QString, QString>> table;
    for (const Row &account : accounts) {
        const auto has = [&account](const char *key) {
            return account.value(QString::fromLatin1(key))
                .toString()
                .contains(QLatin1String("transport"), Qt::CaseInsensitive);
        };
        // account_type must equal "transport", case aside, whereas a group name only has to
        // contain it: a group "Road Transporters" qualifies, an account_type "Transporter" by
        // itself does not.
        const bool transport = account.value(QStringLiteral("account_type"))
                                   .toString()
                                   .compare(QLatin1String("transport"), Qt::CaseInsensitive)
                == 0
            || has("groupAccount") || has("group_account");
        if (!transport || !ModelFields::oneOrTrue(account.value(QStringLiteral("is_enabled"))))
            continue;
        const QString name
            = RowValues::first(account, {"account_name", "accountName"}).toString().trimmed();
        if (name.isEmpty())
            continue;
        const QString gstin = account.value(QStringLiteral("gstin")).toString().trimmed();
        // A list searched by name, and not a hash, keeps the accounts in their loaded order. Two
        // accounts "Fast" with GSTIN A and then B leave one entry, "Fast" with B; a later blank
        // GSTIN also replaces the earlier one.
        auto same = std::find_if(
            table.begin(), table.end(), [&name](const auto &entry) { return entry.first == name; });
        if (same == table.end())
            table.append({name, gstin});
        else
            same->second = gstin; // the name keeps its place, the later GSTIN wins
    }
    return table;
}

void SalesHeaderSheets::selectGstNature()
{
    // The hold starts before the load, so it also covers the wait until the picker opens; the
    // callback below ends it.
    m_screen->holdKeysForSheet();
    m_screen->track(
        [] {
            // Caught here so that the reason reaches the console and the user still gets a list.
            // The valueOr below covers a load that fails in some other way; a load that finds no
            // rates gives an empty list, not the fallback.
            try {
                return gstNatureChoices(CentralizedGSTService::getSaleGstRates());
            } catch (const std::exception &error) {
                Console::failure(QStringLiteral("Error loading GST rates: %1").arg(error.what()));
                return fallbackGstNatures();
            }
        },
        [this](const AsyncResult<QStringList> &choices) {
            m_screen->pickGstNature(choices.valueOr(fallbackGstNatures()));
            // Has to follow pickGstNature: called earlier, it would run before the picker had a
            // chance to open.
            m_screen->releaseKeysUnlessSheet();
        });
}

// Unlike the GST nature there is no built-in list to fall back on, so each dead end gets its own
// message and no picker opens: a failed load, an empty table, and rows of which none has a name.
void SalesHeaderSheets::selectMaterialCenter()
{
    m_screen->track([] { return MaterialCenterService::getAllMaterialCenters(); },
        [this](const AsyncResult<RowList> &rows) {
            if (!rows.ok()) {
                Console::failure(
                    QStringLiteral("Error loading material centers: %1").arg(rows.error()));
                MessageComponent::error(
                    m_screen, QStringLiteral("Failed to load material centers. Please try again."));
                return;
            }
            if (rows.value().isEmpty()) {
                MessageComponent::warning(m_screen,
                    QStringLiteral(
                        "No material centers found. Please add material centers first."));
                return;
            }
            const auto centres = materialCentres(rows.value());
            if (centres.isEmpty()) {
                MessageComponent::warning(m_screen,
                    QStringLiteral("No valid material centers found. Please check material center "
                                   "names."));
                return;
            }
            QStringList names;
            QHash<QString, QString> details;
            for (const auto &[name, detail] : centres) {
                names << name;
                details.insert(name, detail);
            }
            AccountPickerOptions options;
            options.accountGroups = details;
            options.loadGroupNames = [] { return QStringList(); }; // details, not account groups
            options.selectedValue
                = TradeItemPickers::marked(m_screen->state().materialCentreController.text());
            m_screen->pickMaterialCentre(names, QStringLiteral("Material Center"), options);
        });
}

void SalesHeaderSheets::openTransportController()
{
    dropFocus();
    m_screen->track([] { return transporters(AccountService::getAccounts()); },
        [this](const AsyncResult<QList<std::pair<QString, QString>>> &result) {
            const auto table = result.valueOr({});
            SalesFormState &s = m_screen->state();
            // The sheet receives pointers to the form's own controllers, so its edits are in the
            // state at once and need no copying back on close.
            BottomSheet *sheet = TransportControllerBottomSheet::show(
                m_screen,
                {&s.transporterNameController, &s.transporterGstinController,
                    &s.vehicleNoController, &s.lrNoController, &s.lrDateController,
                    &s.driverNameController, &s.driverNumberController, &s.stationController,
                    &s.pinCodeController, &s.distanceController},
                [this, table](const QString &current, const QString &) {
                    QStringList names;
                    for (const auto &entry : table)
                        names << entry.first;
                    AccountPickerOptions options;
                    options.selectedValue = TradeItemPickers::marked(current);
                    AccountSelectionBottomSheet::show(
                        m_screen, names,
                        [this, table](const QString &name) {
                            SalesFormState &form = m_screen->state();
                            form.transporterNameController.setText(name);
                            QString gstin;
                            // Names in the table are unique, so at most one entry matches. With no
                            // match or a blank GSTIN the field is emptied, so the number of the
                            // former transporter does not stay beside the new name.
                            for (const auto &entry : table)
                                if (entry.first == name)
                                    gstin = entry.second;
                            form.transporterGstinController.setText(gstin);
                        },
                        QStringLiteral("Transporter Name"), options);
                },
                [this] {
                    BottomSheet *date = DatePickerBottomSheet::show(
                        m_screen, m_screen->now(), QStringLiteral("LR Date"));
                    if (date)
                        connect(date, &BottomSheet::finished, m_screen, [this](const QVariant &v) {
                            if (v.isValid())
                                m_screen->state().lrDateController.setText(
                                    v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
                        });
                });
            // Connected only to a sheet that was really returned. The redraw then shows in the
            // form what was changed in the sheet.
            if (sheet)
                connect(
                    sheet, &BottomSheet::finished, m_screen, [this] { m_screen->redrawForm(); });
        });
}

// Works in three steps: the broker sheet edits the form's controllers, its picker callback opens
// the selection sheet, and a chosen name then starts a lookup of the broker's contact.
void SalesHeaderSheets::openBrokerController()
{
    dropFocus();
    SalesFormState &s = m_screen->state();
    BottomSheet *sheet = BrokerControllerBottomSheet::show(m_screen, &s.brokerNameController,
        &s.brokerNumberController, &s.commissionChargeController,
        [this](const QString &, const QString &) {
            BrokerSelectionBottomSheet::show(m_screen, QStringLiteral("Broker"),
                m_screen->organization().value(QStringLiteral("organizationId")).toString(),
                [this](const QString &chosen) {
                    m_screen->track(
                        [chosen] {
                            // Stored names are trimmed before the comparison and the first match
                            // wins; chosen itself is taken as it comes. A name that is not found
                            // gives an empty contact.
                            for (const Row &broker : BrokerService::getBrokers())
                                if (broker.value(QStringLiteral("broker_name")).toString().trimmed()
                                    == chosen)
                                    return broker.value(QStringLiteral("contact")).toString();
                            return QString();
                        },
                        [this, chosen](const AsyncResult<QString> &contact) {
                            if (!contact.ok()) {
                                Console::failure(QStringLiteral("Error fetching broker: %1")
                                                     .arg(contact.error()));
                                return;
                            }
                            // Name and number are set together after the lookup, so a failed load
                            // leaves the former pair as it was.
                            m_screen->state().brokerNameController.setText(chosen);
                            m_screen->state().brokerNumberController.setText(contact.value());
                        });
                });
        });
    if (sheet)
        connect(sheet, &BottomSheet::finished, m_screen, [this] { m_screen->redrawForm(); });
}

// Shows one party, chosen when the sheet opens: the shipping party under Billing/Shipping,
// otherwise the voucher's own party. Picking another billing type in the sheet changes the state
// but not which party's controllers this sheet was given.
void SalesHeaderSheets::openBillingShippingController()
{
    dropFocus();
    SalesFormState &s = m_screen->state();
    const bool shipping = s.billingType == SalesFormState::kBillingShipping;
    const Row details = shipping ? s.shippingPartyDetails : s.selectedPartyDetails;
    // What the sheet shows and the form does not keep lives as long as the sheet.
    auto *shown = new QObject(m_screen);
    // Each controller made here has shown as its parent, so deleting shown frees them all.
    const auto text = [shown](const QString &value) { return new TextController(value, shown); };
    // A shipping party without a state shows a dash; for the voucher's party the text already has
    // it from setPartyState.
    const QString state = shipping ? (details.value(QStringLiteral("state")).toString().isEmpty()
                                  ? QStringLiteral("-")
                                  : details.value(QStringLiteral("state")).toString())
                                   : s.partyStateController.text();
    // Billing type and party name are the form's own controllers, so edits reach the state. The
    // dealer type, address, state, phone, email and GSTIN are copies that go when the sheet does,
    // which is why the dealer callback below sets both the state and its copy.
    BillingShippingControllerBottomSheet::Controllers controllers {&s.billingTypeController,
        text(s.dealerType), shipping ? &s.shippingPartyController : &s.partyController,
        text(details.value(QStringLiteral("addressLine1")).toString()), text(state),
        text(details.value(QStringLiteral("phoneNumber")).toString()),
        text(details.value(QStringLiteral("email")).toString()),
        text(details.value(QStringLiteral("gstin")).toString())};
    TextController *dealer = controllers.dealerType;
    BottomSheet *sheet = BillingShippingControllerBottomSheet::show(m_screen, s.billingType,
        s.dealerType, controllers,
        {.onBillingType =
                [this] {
                    AccountPickerOptions options;
                    options.selectedValue = m_screen->state().billingType;
                    AccountSelectionBottomSheet::show(
                        m_screen,
                        {SalesFormState::kAsSelectedParty, SalesFormState::kBillingShipping},
                        [this](const QString &type) {
                            m_screen->state().billingType = type;
                            m_screen->state().billingTypeController.setText(type);
                        },
                        QStringLiteral("Type of Billing"), options);
                },
            .onDealerType =
                [this, dealer] {
                    AccountPickerOptions options;
                    options.company = m_screen->organization();
                    options.selectedValue = m_screen->state().dealerType;
                    AccountSelectionBottomSheet::show(
                        m_screen,
                        {QStringLiteral("Registered"), QStringLiteral("Unregistered"),
                            QStringLiteral("Composition")},
                        [this, dealer](const QString &type) {
                            m_screen->state().dealerType = type;
                            dealer->setText(type);
                        },
                        QStringLiteral("Type of Dealer"), options);
                },
            .onParty = [this] { selectShippingParty(); }});
    // Without a sheet no finished signal will come to free the copies, so they are deleted here at
    // once.
    if (!sheet) {
        delete shown;
        return;
    }
    // deleteLater keeps the controllers alive while finished is still being delivered, as the
    // sheet was given pointers to them.
    connect(sheet, &BottomSheet::finished, m_screen, [this, shown] {
        shown->deleteLater();
        m_screen->redrawForm();
    });
}

void SalesHeaderSheets::selectShippingParty()
{
    // The names the form already holds are checked first, so with none of them the user gets the
    // dialog and no load is started.
    if (m_screen->state().accounts.isEmpty()) {
        m_screen->itemPickers()->showNoAccountDialog();
        return;
    }
    m_screen->track([] { return AccountService::getAccounts(); },
        [this](const AsyncResult<RowList> &accounts) {
            QStringList names;
            QHash<QString, QString> groups;
            QHash<QString, double> balances;
            // A failed load counts as no accounts, and the picker opens with an empty list.
            for (const Row &account : accounts.valueOr({})) {
                const QString name = RowValues::first(account, {"account_name", "accountName"})
                                         .toString()
                                         .trimmed();
                // Disabled accounts and blank names are left out of the list and of both hashes,
                // whose keys are the same trimmed names the picker gets.
                if (name.isEmpty()
                    || !ModelFields::oneOrTrue(account.value(QStringLiteral("is_enabled"))))
                    continue;
                names << name;
                groups.insert(
                    name, RowValues::first(account, {"groupAccount", "group_account"}).toString());
                balances.insert(name, account.value(QStringLiteral("balance")).toDouble());
            }
            AccountPickerOptions options;
            options.accountGroups = groups;
            options.accountBalances = balances;
            options.company = m_screen->organization();
            options.isSalesScreen = true;
            options.selectedValue
                = TradeItemPickers::marked(m_screen->state().shippingPartyController.text());
            AccountSelectionBottomSheet::show(
                m_screen, names,
                [this](const QString &name) {
                    // The name is set and the form redrawn before the details are asked for, so
                    // the choice does not wait for them.
                    m_screen->state().shippingPartyController.setText(name);
                    m_screen->redrawForm();
                    m_screen->updateShippingPartyDetails(name);
                },
                QStringLiteral("Select Shipping Party"), options);
        });
}

} // namespace torvane
