#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

// Asks the cloud account service to mail a password-reset link; the sent view shows only once
// the service has accepted the request.
class AuthPasswordResetSheet : public QWidget
{
    Q_OBJECT

public:
    explicit AuthPasswordResetSheet(QWidget *parent = nullptr);

    bool busy() const { return m_busy; }
    bool sent() const { return m_sent; }

private:
    void sendResetLink();

    QStackedWidget *m_views = nullptr;
    QLabel *m_error = nullptr;
    QLineEdit *m_email = nullptr;
    QPushButton *m_send = nullptr;
    bool m_busy = false;
    bool m_sent = false;
};

} // namespace torvane
