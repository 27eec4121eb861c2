#pragma once

#include "core/row.h"
#include "services/masters/transport_master_service.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_list_form_screen.h"

#include <optional>

class QCheckBox;

namespace torvane {

class CentralizedTextField;
class WindowTransportList;

// The transport master: tab 0 adds or edits a transporter (with its own ledger account), tab 1
// lists them for editing and deletion.
class WindowTransportManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    explicit WindowTransportManagement(const Row &organization, QWidget *parent = nullptr);

    int currentTab() const;
    const RowList &transports() const { return rows(); }
    WindowTransportList *list()
    {
        listPage();
        return m_list;
    }
    std::optional<QString> selectedGroup() const { return m_selectedGroup; }
    std::optional<QString> selectedTransportType() const { return m_selectedType; }
    // The form as it would be saved now.
    TransportMasterService::Form form() const;

    void loadTransports() { load(); }
    void editTransport(const Row &transport) { edit(transport); }
    void deleteTransport(const Row &transport) { remove(transport); }
    // Asks, then deletes the transporter and tells the outcome on a sheet of its own.
    void remove(const Row &transport) override;
    void chooseGroup(const QString &group);
    void chooseTransportType(const QString &type);
    void setBankDetailsEnabled(bool enabled);

signals:
    void transportsLoaded();

protected:
    QWidget *buildForm() override;
    ListPage buildList() override;
    void fillList() override;
    void refreshForm() override;

private:
    MasterScreenDescription description();
    // The bank switch, group and type of an edited transporter, or cleared.
    void showKept(const std::optional<Row> &transport);
    void performDelete(const Row &transport);
    void showOutcome(bool success, const QString &text);

    bool m_bankDetailsEnabled = false;
    std::optional<QString> m_selectedGroup;
    std::optional<QString> m_selectedType;

    LedgerMasterParts::Heading m_heading;
    WindowTransportList *m_list = nullptr;
    QCheckBox *m_bankSwitch = nullptr;
    QWidget *m_bankFields = nullptr;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_owner = nullptr;
    CentralizedTextField *m_group = nullptr;
    CentralizedTextField *m_type = nullptr;
    CentralizedTextField *m_contact = nullptr;
    CentralizedTextField *m_email = nullptr;
    CentralizedTextField *m_gst = nullptr;
    CentralizedTextField *m_address = nullptr;
    CentralizedTextField *m_holder = nullptr;
    CentralizedTextField *m_accountNumber = nullptr;
    CentralizedTextField *m_ifsc = nullptr;
    CentralizedTextField *m_branch = nullptr;
    CentralizedTextField *m_branchAddress = nullptr;
};

} // namespace torvane
