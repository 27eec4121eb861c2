#pragma once

#include "ui/notes/note_form_style.h"
#include "ui/notes/note_line.h"
#include "ui/notes/note_totals.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace torvane {

// The credit or debit note form: document, party and reason details, an item table with
// discount and GST percentages per line, totals rounded to the whole unit with the round off,
// the amount in words and terms. The form keeps nothing; its four actions say so.
//
//   navigator->push(new NoteFormScreen(NoteFormStyle::creditNote()));
class NoteFormScreen : public QWidget
{
    Q_OBJECT

public:
    explicit NoteFormScreen(NoteFormStyle style, QWidget *parent = nullptr);
    ~NoteFormScreen() override;

    // "CreditNoteScreen" and "DebitNoteScreen", opened without arguments.
    static void registerDestinations();

    // The four actions' messages: each says what was not done.
    static QString draftMessage();
    QString submitMessage() const;
    static QString pdfMessage();
    static QString emailMessage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildDocumentSection();
    QWidget *buildPartySection();
    QWidget *buildReasonSection();
    QWidget *buildItemsSection();
    QWidget *buildTotalsSection();
    QWidget *buildTermsSection();
    QWidget *buildActions();

    QWidget *section(const QString &title, QVBoxLayout **body);
    QWidget *field(const QString &label, const QString &objectName, const QString &hint = {},
        int lines = 1, bool required = false, const QString &text = {});
    QWidget *dropdown(const QString &label, const QString &objectName, const QStringList &options,
        const QString &current, bool required = false);
    static void addRow(QVBoxLayout *body, QWidget *left, QWidget *right = nullptr);

    void fillItemRow(int row);
    void rebuildItemRows();
    void addItem();
    void removeItem(int index);
    void calculateTotals();
    QString money(double amount) const;
    void notify(const QString &message);

    NoteFormStyle m_style;
    QList<NoteLine> m_lines {NoteLine {}};
    NoteTotals m_totals;
    QString m_currency = QStringLiteral("INR");
    QTableWidget *m_items = nullptr;
    QHash<QString, QLabel *> m_totalLabels;
    QLabel *m_grandTotal = nullptr;
    QLabel *m_words = nullptr;
    bool m_faded = false;
};

} // namespace torvane
