#pragma once

#include "core/models/account_model.h"
#include "services/banking/bank_statement_csv.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;

namespace torvane {

// The banking screen's "Import/Export" tab. Import reads a bank's statement (CSV) for one bank
// account and hands its lines to the reconciliation; export writes the books' statement lines
// of every bank account to a CSV file. Nothing is stored in the books.
class StatementImportTab : public QWidget
{
    Q_OBJECT

public:
    // The chosen file's path, or empty when the dialog was cancelled.
    using OpenPicker = std::function<QString(QWidget *parent)>;
    using SavePicker = std::function<QString(QWidget *parent, const QString &suggested)>;

    explicit StatementImportTab(QWidget *parent = nullptr);

    void setAccounts(const QList<AccountModel> &accounts) { m_accounts = accounts; }
    void importStatement();
    void exportStatements();
    // Tests stand in for the system's file dialogs.
    void setOpenPicker(OpenPicker picker) { m_open = std::move(picker); }
    void setSavePicker(SavePicker picker) { m_save = std::move(picker); }

    QPushButton *importButton() const { return m_importButton; }
    QPushButton *exportButton() const { return m_exportButton; }

signals:
    void statementRead(const AccountModel &account, const BankStatementCsv::Read &read);
    void importFinished(bool read);
    void exportFinished(bool written);

private:
    void readFile(const QString &path, const AccountModel &account);

    QList<AccountModel> m_accounts;
    OpenPicker m_open;
    SavePicker m_save;
    QPushButton *m_importButton;
    QPushButton *m_exportButton;
};

} // namespace torvane
