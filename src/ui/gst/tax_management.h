#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace torvane {

class CentralizedExistingTab;
class CentralizedTextField;
class MasterTabPages;

// The tax account master: the owner's "Duties & Taxes" accounts. The form adds one with its rate
// and description, or renames one no voucher names; the list searches, edits and deletes.
class TaxManagement : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Tax Management");

    explicit TaxManagement(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    MasterTabPages *tabs() const { return m_tabs; }
    CentralizedExistingTab *listTab() const { return m_list; }
    CentralizedTextField *nameField() const { return m_name; }
    CentralizedTextField *rateField() const { return m_rate; }
    CentralizedTextField *descriptionField() const { return m_description; }
    const RowList &taxAccounts() const { return m_taxAccounts; }
    RowList filteredTaxAccounts() const;
    bool isEditMode() const { return m_editing.has_value(); }

    void setSearch(const QString &text);
    void submit();
    void editTax(const Row &row);
    void deleteTax(const Row &row);
    void clearEditMode();
    void load();

signals:
    void taxAccountsLoaded();
    void actionFinished();

private:
    QWidget *buildForm();
    void refreshList();
    void refreshForm();

    Row m_organization;
    MasterTabPages *m_tabs;
    CentralizedExistingTab *m_list;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_rate = nullptr;
    CentralizedTextField *m_description = nullptr;
    QPushButton *m_submit = nullptr;

    RowList m_taxAccounts;
    QString m_searchQuery;
    std::optional<Row> m_editing;
    bool m_isLoading = true;
    bool m_isSaving = false;
};

} // namespace torvane
