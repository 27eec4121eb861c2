#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QVBoxLayout;

namespace torvane {

// One card of a picker list.
struct PickerRow
{
    QString title;
    // Second lines, each in a tone of the application's sheet ("muted", "positive", "negative",
    // "warning", "link", "brand").
    QList<QPair<QString, QString>> lines;
    QString badge; // e.g. "CONNECTED"; empty for none
    bool selected = false; // bold title and a check mark
    bool enabled = true; // false: shown blocked, cannot be chosen
    QString icon; // glyph on a tinted tile before the texts; empty for none
    QString iconTone = QStringLiteral("brand");
    QList<QPair<QString, QString>> tags; // small tags under the title, each in its tone
    bool linesInOneRow = false; // the second lines side by side instead of one under another
};

// The frame every picker sheet shares: title "Select <label>" (with optional count badge, add and
// refresh buttons), a search field, a row of chips, and a list of cards with a keyboard-focused
// row. Subclasses own the items, filtering and keys; the frame lays out and reports clicks.
class PickerFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowScrollStep = 80;

    explicit PickerFrame(const QString &label, QWidget *parent = nullptr);

    // What the picker chooses: the label without a leading "Select ", so no title reads
    // "Select Select Party".
    static QString subject(const QString &label);

    // Pickers take 60 % of the window's height.
    QSize sizeHint() const override;

    QString label() const { return m_label; }
    QLineEdit *searchField() const { return m_search; }
    QListWidget *list() const { return m_list; }
    int focusedRow() const { return m_focused; }
    int rowCount() const { return int(m_rows.size()); }
    const QList<PickerRow> &rows() const { return m_rows; }
    // Texts of the chips on show, in order ("All" first).
    QStringList chipTexts() const;
    void clickChip(const QString &text);

signals:
    void rowClicked(int index);

protected:
    void setRows(const QList<PickerRow> &rows);
    void setFocusedRow(int index);
    // Chips after an optional caption; `chosen` is the text drawn filled.
    void setChips(const QString &caption, const QStringList &texts, const QString &chosen,
        const std::function<void(const QString &)> &onChosen);
    void setChipsLoading(bool loading);
    void showCount(int count);
    // Replaces the "No <label> found" text of the empty list.
    void setEmptyText(const QString &text);
    // A spinner line in place of the list while the rows are being loaded.
    void setListLoading(bool loading);
    QToolButton *addHeaderButton(
        const QString &objectName, const QString &text, const QString &toolTip, bool leading);
    QVBoxLayout *extrasLayout() const { return m_extras; }
    // Called for each key press in the search field or on the frame; return true to consume. The
    // frame's own answer is the list keys, choosing through rowClicked.
    virtual bool handleKey(QKeyEvent *event);
    // The list keys of the pickers: Down and Up move the focused row (Up from the first row
    // hands the focus back to the search field), Return chooses it through `choose` (the first
    // row that can be chosen when none is focused), and so does the number pad's Enter when
    // `keypadEnter` is set. True when the key was one of these.
    bool handleListKeys(
        QKeyEvent *event, const std::function<void(int)> &choose, bool keypadEnter = true);
    virtual void searchChanged(const QString &text) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void finishSheet();
    // Closes the sheet, then hands the chosen value to the caller's callback: the page beneath
    // takes input again by then, so the callback may move the keyboard there or open another
    // sheet over it. Value and callback are copies: the call may change the picker's lists.
    template <typename Callback, typename Value>
    void chooseAndFinish(const Callback &onSelected, Value value)
    {
        const Callback callback = onSelected;
        finishSheet();
        if (callback)
            callback(value);
    }

    // The first row that can be chosen, or -1.
    int firstEnabledRow() const;

private:
    void refreshEmptyState();

    QString m_label;
    QList<PickerRow> m_rows;
    int m_focused = -1;
    QHBoxLayout *m_header;
    QLabel *m_title;
    QLabel *m_count;
    QVBoxLayout *m_extras;
    QLineEdit *m_search;
    QWidget *m_chips;
    QLabel *m_chipsLoading;
    QListWidget *m_list;
    QWidget *m_empty;
    QLabel *m_listLoading;
    bool m_isListLoading = false;
    QLabel *m_emptyTitle;
    QLabel *m_emptyHint;
};

} // namespace torvane
