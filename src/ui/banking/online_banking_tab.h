#pragma once

#include "core/models/account_model.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

// The banking screen's "Online" tab. No bank can be reached from here, so every action says
// "Online banking is not available" and changes nothing; the synchronisation and settings cards
// are examples and marked "Sample". An account counts as connected when it has an online
// banking id.
class OnlineBankingTab : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNotAvailable = QStringLiteral("Online banking is not available");

    explicit OnlineBankingTab(QWidget *parent = nullptr);

    void setAccounts(const QList<AccountModel> &accounts);
    static bool isConnected(const AccountModel &account);
    void showConnectDialog();

private:
    void notAvailable();
    void rebuild();
    QWidget *connectedSection();
    QWidget *availableBanksSection();
    QWidget *sampleSection(const QString &title, const QString &button, const char *name,
        const QList<std::pair<QString, QString>> &cards);

    QList<AccountModel> m_accounts;
    QVBoxLayout *m_column;
};

} // namespace torvane
