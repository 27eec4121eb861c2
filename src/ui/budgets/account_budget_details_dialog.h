#pragma once

#include "core/row.h"

#include <QDialog>

class QVBoxLayout;

namespace torvane {

// One account's budget in full: its four budget figures, contact details and every movement the
// shared account state holds for it, newest first, with debit and credit totals. Redrawn
// whenever the account state changes; reads only.
class AccountBudgetDetailsDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens the dialog over `context`'s window, 80 % of its size; it deletes itself on close.
    static AccountBudgetDetailsDialog *show(QWidget *context, const Row &accountRow,
        const QString &accountId, const QString &accountName);

    AccountBudgetDetailsDialog(const Row &accountRow, const QString &accountId,
        const QString &accountName, QWidget *parent = nullptr);

    // The label, icon glyph and colour of a movement type, compared in lower case.
    struct TypeLook
    {
        QString label;
        QString glyph;
        QString colour;
    };
    static TypeLook typeLook(const QString &type);

private:
    void redraw();
    QWidget *overviewCard() const;
    QWidget *detailsCard() const;
    QWidget *transactionsCard() const;

    Row m_row;
    QString m_accountId;
    QVBoxLayout *m_cards;
};

} // namespace torvane
