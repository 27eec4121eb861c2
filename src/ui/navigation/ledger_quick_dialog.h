#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace torvane {

// "Select Ledger": a sheet listing the open organization's accounts (or products), narrowed as
// the user types, that opens the chosen row's account statement.
class LedgerQuickDialog : public QWidget
{
    Q_OBJECT

public:
    // Loads the rows of a type ("Account" or "Product"); runs off the UI thread.
    using Loader = std::function<RowList(const QString &type)>;

    explicit LedgerQuickDialog(
        const Row &organization, Loader loader = {}, QWidget *parent = nullptr);
    static LedgerQuickDialog *open(QWidget *context, const Row &organization, Loader loader = {});

    static RowList loadLedgerData(const Row &organization, const QString &type);

    const QString &selectedType() const { return m_type; }
    int highlightedRow() const { return m_highlighted; }
    QStringList visibleNames() const;
    void selectType(const QString &type);

signals:
    void loaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startLoad();
    void refreshList();
    void openRow(int filteredIndex);

    Row m_organization;
    Loader m_loader;
    QString m_type = QStringLiteral("Account");
    RowList m_rows;
    bool m_loading = true;
    int m_highlighted = -1;
    int m_loadGeneration = 0;
    QLineEdit *m_search;
    QListWidget *m_list;
    QLabel *m_empty;
    QPushButton *m_account;
    QPushButton *m_product;
};

} // namespace torvane
