/*
 * Declares a widget that keeps one organization's bank accounts, cheque books and cheques beside
 * the two filters for the cheque list. Its state is private: callers act on it through loadData,
 * the filter setters, editCheque and confirmDelete, and can follow results through the loaded and
 * deleteFinished signals. The accessors hand out the screen's own widgets and lists, not copies.
 */
#pragma once

#include "core/cheque_book_model.h"
#include "core/cheque_model.h"
#include "core/models/account_model.h"
#include "core/row.h"

#include <QList>
#include <QWidget>

#include <optional>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class AddChequeBookForm;
class CentralizedTabBarView;
class ChequeIssueForm;
class WorkingScreenFrame;

// The cheque screen: "Issue Cheque", "View Cheques" (filtered by book and direction, with edit
// and delete), "Cheque Books" (cards and a details dialog) and "Add Cheque Book". Books carry
// the used and remaining counts ChequeService works out from the cheques.
class ChequeManagementScreen : public QWidget
{
    Q_OBJECT

public:
    // Numbered from zero in the order in which the class comment names the tabs.
    static constexpr int kIssueTab = 0;
    static constexpr int kChequesTab = 1;
    static constexpr int kBooksTab = 2;
    static constexpr int kAddBookTab = 3;

    explicit ChequeManagementScreen(const Row &organization, QWidget *parent = nullptr);
    // Under "ChequeManagementScreen", opened with the organization.
    static void registerDestination();

    CentralizedTabBarView *tabs() const { return m_tabs; }
    ChequeIssueForm *issueForm() const { return m_issue; }
    AddChequeBookForm *bookForm() const { return m_bookForm; }
    QWidget *chequeList() const { return m_chequeList; }
    QWidget *bookList() const { return m_bookList; }
    // Refers to the member itself, so the contents change under the caller when the screen
    // replaces its list; copy the list to keep a snapshot. The same holds for cheques().
    const QList<ChequeBookModel> &books() const { return m_books; }
    const QList<ChequeModel> &cheques() const { return m_cheques; }
    QPushButton *bookFilterButton() const { return m_bookFilter; }
    QPushButton *typeFilterButton() const { return m_typeFilter; }

    void loadData();
    void setBookFilter(std::optional<qint64> bookId);
    void setTypeFilter(const QString &type);
    void editCheque(const ChequeModel &cheque);
    void confirmDelete(const ChequeModel &cheque);
    QDialog *showBookDetails(const ChequeBookModel &book);

signals:
    void loaded();
    void deleteFinished(bool deleted);

private:
    QWidget *chequesPage();
    QWidget *booksPage();
    void rebuildCheques();
    void rebuildBooks();
    QWidget *chequeCard(const ChequeModel &cheque);
    QWidget *emptyState(const QString &title, const QString &text, QPushButton *button = nullptr);
    QString bankLabel(qint64 bankAccountId) const;
    void chooseBookFilter();
    void chooseTypeFilter();

    Row m_organization;
    // This pointer and the next three have no default, unlike the ones set to nullptr below, so
    // the constructor must set them before anything reads them.
    WorkingScreenFrame *m_frame;
    CentralizedTabBarView *m_tabs;
    ChequeIssueForm *m_issue;
    AddChequeBookForm *m_bookForm;
    QWidget *m_chequeList = nullptr;
    QVBoxLayout *m_chequeLayout = nullptr;
    QWidget *m_bookList = nullptr;
    QVBoxLayout *m_bookLayout = nullptr;
    QPushButton *m_bookFilter = nullptr;
    QPushButton *m_typeFilter = nullptr;
    QList<AccountModel> m_banks;
    QList<ChequeBookModel> m_books;
    QList<ChequeModel> m_cheques;
    std::optional<qint64> m_filterBook;
    // The type filter starts as the text "ALL", while the book filter starts as an empty optional;
    // code that resets both has to use a different value for each.
    QString m_filterType = QStringLiteral("ALL");
    bool m_loading = false;
};

} // namespace torvane
