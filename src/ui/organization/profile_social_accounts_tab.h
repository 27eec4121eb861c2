#pragma once

#include "core/models/social_account.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

// The Accounts tab of the organization profile: the social and mail accounts noted while the
// page is open, kept in memory only and gone when it closes.
class ProfileSocialAccountsTab : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileSocialAccountsTab(QWidget *parent = nullptr);

    void openAddAccount();
    const QList<SocialAccount> &accounts() const { return m_accounts; }
    static int columnsFor(int windowWidth); // 3 above 1400 px, else 2

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    QWidget *emptyView();
    QWidget *card(const SocialAccount &account);

    QList<SocialAccount> m_accounts;
    int m_columns = 2;
    QVBoxLayout *m_body;
};

} // namespace torvane
