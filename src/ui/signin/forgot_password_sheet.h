#pragma once

#include "core/row.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class BottomSheet;

// Confirms the signed-in account's e-mail and password, then lists its organizations; a chosen
// one goes on to the new-password sheet, opened over the password sheet beneath.
class ForgotPasswordSheet : public QWidget
{
    Q_OBJECT

public:
    // `passwordSheet`: the organization password sheet beneath, closed after a new password.
    explicit ForgotPasswordSheet(BottomSheet *passwordSheet, QWidget *parent = nullptr);

    bool busy() const { return m_busy; }

private:
    void verifyCredentials();
    void showOrganizations(const RowList &organizations);
    void showNewPasswordSheet(const Row &organization);

    QLabel *m_title = nullptr;
    QLabel *m_error = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_continue = nullptr;
    QStackedWidget *m_pages = nullptr;
    QVBoxLayout *m_list = nullptr;
    QPointer<BottomSheet> m_passwordSheet;
    bool m_busy = false;
};

} // namespace torvane
