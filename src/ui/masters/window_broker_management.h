#pragma once

#include "core/row.h"
#include "services/masters/broker_master_service.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_list_form_screen.h"

#include <QHash>
#include <QStringList>

#include <optional>

class QCheckBox;

namespace torvane {

class CentralizedTextField;
class WindowBrokerList;

// The broker master: tab 0 adds or edits a broker (and its own ledger account), tab 1 lists the
// organization's brokers with their details, for editing and deletion.
class WindowBrokerManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    static inline const QStringList kBrokerTypes {
        "Agent", "Transport Broker", "Commission Agent", "Clearing Agent"};
    static inline const QStringList kCommissionTypeChoices {
        "% Percentage", "Flat Amount", "Slab-wise"};
    static inline const QStringList kApplicableOn {"Sales", "Purchase", "Both", "Custom"};

    // "% Percentage" gives "Percentage", "Flat Amount" "Flat", anything else "Slab".
    static QString commissionTypeFromChoice(const QString &choice);
    // The selector's wording of a stored type; "Slab-wise" for any other value.
    static QString commissionTypeLabel(const QString &type);

    explicit WindowBrokerManagement(const Row &organization, QWidget *parent = nullptr);

    QString organizationId() const;
    int currentTab() const;
    WindowBrokerList *list()
    {
        listPage();
        return m_list;
    }
    const QStringList &expenseAccounts() const { return m_expenseAccounts; }
    std::optional<QString> selectedGroup() const { return m_selectedGroup; }
    std::optional<QString> defaultExpenseAccount() const { return m_defaultExpenseAccount; }
    QString brokerType() const { return m_brokerType; }
    QString commissionType() const { return m_commissionType; }
    QString commissionApplicableOn() const { return m_commissionApplicableOn; }
    bool showsAddressSection() const { return m_addressOn; }
    bool showsCommissionSection() const { return m_commissionOn; }
    BrokerMasterService::Form form() const;

    void loadBrokers() { load(); }
    void loadExpenseAccounts();
    void editBroker(const Row &broker) { edit(broker); }
    void deleteBroker(const Row &broker) { remove(broker); }

    // What a choice in each picker does.
    void chooseGroup(const QString &group);
    void chooseBrokerType(const QString &type);
    void chooseState(const QString &state);
    void chooseCommissionType(const QString &choice);
    void chooseApplicableOn(const QString &choice);
    void chooseExpenseAccount(const QString &account);
    void setAddressSection(bool on);
    void setCommissionSection(bool on);
    void openExpenseAccountPicker();

signals:
    void brokersLoaded();
    void expenseAccountsLoaded();

protected:
    QWidget *buildForm() override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override;

private:
    MasterScreenDescription description();
    // What the form keeps beside its text fields, taken from an edited broker or cleared.
    void showKept(const std::optional<Row> &broker);
    MasterRefusal refusal();
    void openListPicker(const QString &label, const QStringList &items,
        std::function<void(const QString &)> onChosen);

    bool m_addressOn = false;
    bool m_commissionOn = false;
    std::optional<QString> m_selectedGroup;
    std::optional<QString> m_defaultExpenseAccount;
    QString m_brokerType = QStringLiteral("Agent");
    QString m_commissionType = QStringLiteral("Percentage");
    QString m_commissionApplicableOn = QStringLiteral("Sales");
    QString m_district; // no input of its own; kept from the edited broker and written back
    QStringList m_expenseAccounts;
    QHash<QString, QString> m_expenseAccountTypes;

    LedgerMasterParts::Heading m_heading;
    WindowBrokerList *m_list = nullptr;
    QCheckBox *m_addressSwitch = nullptr;
    QCheckBox *m_commissionSwitch = nullptr;
    QWidget *m_addressFields = nullptr;
    QWidget *m_commissionFields = nullptr;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_contact = nullptr;
    CentralizedTextField *m_email = nullptr;
    CentralizedTextField *m_group = nullptr;
    CentralizedTextField *m_type = nullptr;
    CentralizedTextField *m_remarks = nullptr;
    CentralizedTextField *m_address = nullptr;
    CentralizedTextField *m_city = nullptr;
    CentralizedTextField *m_state = nullptr;
    CentralizedTextField *m_commissionTypeField = nullptr;
    CentralizedTextField *m_commissionRate = nullptr;
    CentralizedTextField *m_applicableOn = nullptr;
    CentralizedTextField *m_expense = nullptr;
};

} // namespace torvane
