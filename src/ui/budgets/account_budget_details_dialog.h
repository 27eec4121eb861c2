#pragma once

#include "core/row.h"

#include <QDialog>

class QVBoxLayout;

namespace torvane {

// One account's budget in full: its four budget figures, contact details and every movement of
// the account, newest first, with debit and credit totals. The account's movements and what it
// has spent are read into the shared account state as the dialog opens; redrawn whenever that
// state changes.
class AccountBudgetDetailsDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens the dialog over `context`'s window, 80 % of its size; it deletes itself on close.
    static AccountBudgetDetailsDialog *show(QWidget *context, const Row &accountRow,
        const QString &accountId, const QString &accountName);

    AccountBudgetDetailsDialog(const Row &accountRow, const QString &accountId,
        const QString &accountName, QWidget *parent = nullptr);

    // The label, icon glyph and tone of a movement type, compared in lower case.
    struct TypeLook
    {
        QString label;
        QString glyph;
        // The sheet's tone of its icon and amount.
        const char *tone;
    };
    static TypeLook typeLook(const QString &type);

signals:
    // The account's movements and figures have been read.
    void loaded();

private:
    void loadAccount();
    void redraw();
    QWidget *overviewCard() const;
    QWidget *detailsCard() const;
    QWidget *transactionsCard() const;

    Row m_row;
    QString m_accountId;
    QVBoxLayout *m_cards;
};

} // namespace torvane
