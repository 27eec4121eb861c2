#pragma once

#include "core/row.h"
#include "services/masters/transport_master_service.h"
#include "ui/masters/ledger_master_screen.h"

#include <optional>

class QCheckBox;

namespace torvane {

class CentralizedTextField;
class WindowTransportList;

// The transport master: tab 0 adds or edits a transporter (with its own ledger account), tab 1
// lists them for editing and deletion.
class WindowTransportManagement : public LedgerMasterScreen
{
    Q_OBJECT

public:
    explicit WindowTransportManagement(const Row &organization, QWidget *parent = nullptr);

    const RowList &transports() const { return m_transports; }
    WindowTransportList *list() const { return m_list; }
    std::optional<QString> selectedGroup() const { return m_selectedGroup; }
    std::optional<QString> selectedTransportType() const { return m_selectedType; }
    // The form as it would be saved now.
    TransportMasterService::Form form() const;

    void loadTransports();
    void submit();
    void editTransport(const Row &transport);
    void deleteTransport(const Row &transport);
    void clearEditMode();
    void chooseGroup(const QString &group);
    void chooseTransportType(const QString &type);
    void setBankDetailsEnabled(bool enabled);

signals:
    void transportsLoaded();

private:
    QWidget *buildFormTab();
    void refreshHeading();
    void refreshSaveButton();
    QList<LedgerMasterParts::BoundField> textFields() const;
    void performDelete(const Row &transport);
    void showOutcome(bool success, const QString &text);

    RowList m_transports;
    bool m_bankDetailsEnabled = false;
    std::optional<Row> m_editingTransport;
    std::optional<QString> m_selectedGroup;
    std::optional<QString> m_selectedType;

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
