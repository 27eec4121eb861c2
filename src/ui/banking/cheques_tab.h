#pragma once

#include "core/cheque_book_model.h"
#include "core/cheque_model.h"
#include "core/models/account_model.h"
#include "core/row.h"

#include <QList>
#include <QWidget>

#include <functional>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The banking screen's overview of cheque books and of the cheques of one chosen book. It reads
// the lists it is given and writes nothing; give it the books of ChequeService::getChequeBooks,
// whose used and remaining counts come from the cheques. Issuing and managing cheques open the
// cheque management screen.
class ChequesTab : public QWidget
{
    Q_OBJECT

public:
    explicit ChequesTab(const Row &organization, QWidget *parent = nullptr);

    void setLists(const QList<AccountModel> &bankAccounts, const QList<ChequeBookModel> &books,
        const QList<ChequeModel> &cheques);
    // None: "All Books". Kept across setLists and matched by id.
    void selectBook(std::optional<qint64> bookId);
    std::optional<qint64> selectedBook() const { return m_selected; }

    QPushButton *selectorButton() const { return m_selector; }
    QWidget *listArea() const { return m_list; }
    // "<account> • <bank>", "Unknown Account • " when the account is not listed.
    QString bankAccountLabel(qint64 bankAccountId) const;
    static QString bankAccountLabel(const QList<AccountModel> &banks, qint64 bankAccountId);
    // "#<book number>", "N/A" for no book, "#Unknown" for a book not listed.
    QString bookLabel(const std::optional<qint64> &bookId) const;

    // A book's card: number, status, bank, range, usage bar with its colour, the remaining
    // count, "Issue Cheque" (enabled while cheques remain) and the details button.
    static QWidget *bookCard(const ChequeBookModel &book, const QString &bankLabel,
        const QString &detailsText, std::function<void()> onIssue, std::function<void()> onDetails);

    void openBookPicker();
    void openChequeManagement();

private:
    void rebuild();
    const ChequeBookModel *book(const std::optional<qint64> &id) const;
    QWidget *chequeCard(const ChequeModel &cheque);
    QWidget *emptyState(const QString &title, const QString &text, const QString &button);
    QWidget *pickerEntry(const QString &title, const QString &subtitle, const QString &badges,
        bool highlighted, std::optional<qint64> bookId);

    Row m_organization;
    QList<AccountModel> m_banks;
    QList<ChequeBookModel> m_books;
    QList<ChequeModel> m_cheques;
    std::optional<qint64> m_selected;
    QPushButton *m_selector;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
};

} // namespace torvane
