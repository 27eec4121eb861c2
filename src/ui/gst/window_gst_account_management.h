#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace torvane {

class CentralizedExistingTab;
class CentralizedTextField;
class MasterTabPages;

// The GST rate master: "Add GST" holds the form (name, rate from 0 to 100, GST type), "GST List"
// the owner's rates with search, edit and delete.
class WindowGstAccountManagement : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - GST Management");
    static inline const QStringList kGstTypes {"CGST", "SGST", "IGST", "UTGST", "Cess"};

    explicit WindowGstAccountManagement(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    MasterTabPages *tabs() const { return m_tabs; }
    CentralizedExistingTab *listTab() const { return m_list; }
    CentralizedTextField *nameField() const { return m_name; }
    CentralizedTextField *rateField() const { return m_rate; }
    const RowList &rates() const { return m_rates; }
    RowList filteredRates() const;
    bool isEditMode() const { return m_editing.has_value(); }

    void setGstType(const std::optional<QString> &type);
    void setSearch(const QString &text);
    void submit();
    void editRate(const Row &row);
    void deleteRate(const Row &row);
    void load();

signals:
    void ratesLoaded();
    void actionFinished();

private:
    QWidget *buildForm();
    void refreshList();
    void refreshForm();
    void clearEditMode();

    Row m_organization;
    MasterTabPages *m_tabs;
    CentralizedExistingTab *m_list;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_rate = nullptr;
    CentralizedTextField *m_type = nullptr;
    QPushButton *m_submit = nullptr;

    RowList m_rates;
    QString m_searchQuery;
    std::optional<QString> m_gstType;
    std::optional<Row> m_editing;
    bool m_isLoading = true;
    bool m_isSaving = false;
};

} // namespace torvane
