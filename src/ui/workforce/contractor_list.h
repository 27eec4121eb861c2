#pragma once

#include "core/row.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace torvane {

// The "Existing Contractors" tab: the search over name, company and e-mail, and one card per
// contractor with its terms; a tapped card is highlighted and offers its delete button.
class ContractorList : public QWidget
{
    Q_OBJECT

public:
    explicit ContractorList(QWidget *parent = nullptr);

    void setLoading(bool loading);
    void setContractors(const RowList &contractors);
    const RowList &contractors() const { return m_contractors; }
    // Drops the card of contractor `id` only; namesakes stay.
    void removeContractor(const QVariant &id);
    // Rows whose name, company or e-mail hold the query (case ignored, not trimmed).
    static RowList filter(const RowList &contractors, const QString &query);
    void select(const Row &contractor);
    std::optional<QVariant> selectedId() const { return m_selectedId; }
    QLineEdit *searchField() const { return m_search; }
    // "₹" and the amount to the nearest whole rupee.
    static QString wholeRupees(const QVariant &amount);

signals:
    void refreshRequested();
    void deleteRequested(const Row &contractor);

private:
    void redraw();
    QWidget *card(const Row &contractor);

    RowList m_contractors;
    std::optional<QVariant> m_selectedId;
    bool m_loading = true;
    QLineEdit *m_search;
    QLabel *m_count;
    QStackedLayout *m_states;
    QWidget *m_cards;
    QVBoxLayout *m_cardColumn;
};

} // namespace torvane
