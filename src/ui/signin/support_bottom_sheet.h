#pragma once

#include "core/row.h"

#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

// Files a support ticket for the signed-in account and lists the account's own tickets. The
// screen name it was opened from is stored with the ticket.
class SupportBottomSheet : public QWidget
{
    Q_OBJECT

public:
    explicit SupportBottomSheet(const QString &screenName, QWidget *parent = nullptr);

    // "5/3/2025" from the timestamp's own date; "Unknown" when missing or unreadable.
    static QString formatDate(const QVariant &createdAt);
    // The sheet's tone of a ticket's status, compared in lower case: open is warning.
    static const char *statusTone(const QVariant &status);

    bool loading() const { return m_loading; }
    bool submitting() const { return m_submitting; }
    // Milliseconds between a filed ticket and the sheet closing; tests set 0.
    void setCloseDelayMs(int ms) { m_closeDelayMs = ms; }

private:
    QWidget *buildForm();
    QWidget *buildList();
    void showList(bool list);
    void submit();
    void loadTickets();
    void renderTickets();
    void notifyAgain(qint64 id);
    void deleteTicket(qint64 id);
    void setStatus(const QString &text, bool success);

    QStackedWidget *m_views = nullptr;
    QPushButton *m_toggle = nullptr;
    QLineEdit *m_screen = nullptr;
    QLineEdit *m_orgName = nullptr;
    QLineEdit *m_orgEmail = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QComboBox *m_issueType = nullptr;
    QComboBox *m_priority = nullptr;
    QComboBox *m_visibility = nullptr;
    QLabel *m_fieldError = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_submit = nullptr;
    QLabel *m_banner = nullptr;
    QVBoxLayout *m_rows = nullptr;
    RowList m_tickets;
    qint64 m_expanded = -1;
    bool m_loading = false;
    bool m_submitting = false;
    int m_closeDelayMs = 2000;
};

// Opens the sheet over the navigator of `context`; returns at once.
void showSupportBottomSheet(QWidget *context, const QString &screenName);

} // namespace torvane
