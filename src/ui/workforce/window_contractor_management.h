#pragma once

#include "core/row.h"
#include "ui/masters/ledger_master_screen.h"

namespace torvane {

class ContractorForm;
class ContractorList;
class LoanSuccessOverlay;

// The contractor master: tab 0 adds a contractor with its ledger account, tab 1 lists the
// organization's contractors for a look and deletion. Without an open organization (no
// `dataPath`) nothing is read or written.
class WindowContractorManagement : public LedgerMasterScreen
{
    Q_OBJECT

public:
    explicit WindowContractorManagement(const Row &organization, QWidget *parent = nullptr);

    ContractorForm *form() const { return m_form; }
    // The list tab, built now if its tab has not shown yet: the screen opens on its form.
    ContractorList *list();
    bool hasOrganization() const;

    void loadContractors();
    void loadProducts();
    void saveContractor();
    void deleteContractor(const Row &contractor);
    void previewAgreement();

signals:
    void contractorsLoaded();
    void productsLoaded();
    // Once the print-and-preview dialog closed (true), or when the agreement could not be
    // composed (false).
    void previewFinished(bool shown);

private:
    void performDelete(const Row &contractor);
    void finishSave(const QString &name);

    ContractorForm *m_form;
    ContractorList *m_list = nullptr;
    LoanSuccessOverlay *m_success;
    // The contractors read last, kept for a list built after the read.
    RowList m_contractors;
    bool m_loadingContractors = false;
};

} // namespace torvane
