#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace torvane {

class BottomSheet;
class CentralizedTextField;
class TextController;

// The frame the voucher forms' entry sheets share: a drag handle, an icon tile with a title
// and a subtitle, a scrolling body of labelled fields (two to a row) and the buttons below.
class EntrySheetFrame : public QWidget
{
    Q_OBJECT
public:
    struct EntryField
    {
        QString label {};
        QString hint {};
        QString objectName {};
        bool readOnly = false;
        bool dropDown = false; // an arrow at the end; meaningful with onTap
        std::function<void()> onTap {};
        Qt::InputMethodHints inputHints = Qt::ImhNone;
    };

    EntrySheetFrame(const QString &icon, const QString &title, const QString &subtitle,
        QWidget *parent = nullptr);

    // Opens the frame as a tall bottom sheet of its own.
    static BottomSheet *open(QWidget *context, EntrySheetFrame *frame);

    QSize sizeHint() const override;

    // A labelled field that shows and edits `controller` (the caller's text).
    static CentralizedTextField *makeField(const EntryField &entry, TextController *controller);
    // Two fields side by side; a null `right` leaves its half empty.
    void addRow(QWidget *left, QWidget *right = nullptr);
    // A row of two read-only fields: one chosen through the form's picker and the one that
    // choice fills in. A tap on the first hands both current texts to `onPick`, which writes
    // the choice into the two controllers.
    using PickFn = std::function<void(const QString &picked, const QString &filled)>;
    void addPickedPair(EntryField picked, TextController *pickedText, EntryField filled,
        TextController *filledText, PickFn onPick);
    QVBoxLayout *body() const { return m_body; }
    // A full-width "Done" that closes the sheet.
    QPushButton *addDoneButton();
    // "Cancel" (closes without calling back) and "Save" (runs `onSave`, then closes unless
    // `onSave` answered false: the sheet then stays open to be corrected).
    QPushButton *addCancelSave(std::function<bool()> onSave);
    void closeSheet();

private:
    QVBoxLayout *m_column;
    QVBoxLayout *m_body;
};

} // namespace torvane
