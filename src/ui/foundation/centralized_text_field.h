#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpacerItem;

namespace torvane {

// The labelled input box of every form: caption above, a rounded box with a prefix icon, the
// text and an optional suffix icon, and the validator's error below.
//
//   auto *name = new CentralizedTextField({.label = "Account Name", .hint = "Enter name",
//                                          .prefixIcon = icon, .objectName = "accountName"});
//   auto *party = new CentralizedTextField({.label = "Party", .hint = "Select party",
//       .prefixIcon = icon, .readOnly = true, .onTap = [this] { openPartyPicker(); }});
//
// With onTap the whole box is a tap target and the text takes no pointer input (picker fields;
// the screen writes the chosen value with setText); the field takes Tab focus, and Enter or
// Space on it runs onTap. Enter in a one-line field, and in a multi-line one that has a
// nextFocus, focuses nextFocus first (when it is on show) and then calls onSubmitted. A field
// with Qt::ImhFormattedNumbersOnly takes only a number (AmountValidator). Fill: the surface
// role when read-only, the card role when editable. The caption and the prefix icon are painted
// by the field and its box, in the places their layouts keep: a form holds dozens of fields and
// every widget is matched against the whole application sheet. The caption is drawn in the
// field's own text colour, which the sheet gives it (an `ink` set on the field recolours it).
class CentralizedTextField : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString label;
        QString hint;
        QIcon prefixIcon;
        bool readOnly = false;
        QIcon suffixIcon;
        std::optional<QColor> suffixIconColor;
        std::function<void()> onTap;
        std::function<void(const QString &)> onChanged;
        std::function<QString(const QString &)> validator; // empty text: valid
        std::function<void(const QString &)> onSubmitted;
        QWidget *nextFocus = nullptr;
        Qt::InputMethodHints inputHints = Qt::ImhNone;
        int maxLines = 1;
        QString objectName;
    };

    explicit CentralizedTextField(Options options, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // Replaces the suffix icon; a null icon hides it (a mark that shows state).
    void setSuffixIcon(const QIcon &icon);
    // Runs the validator and shows its error under the box; true when valid.
    bool validate();
    // Shows `message` under the box as the validator's error would; empty hides it.
    void setErrorText(const QString &message);
    QString errorText() const;
    // The editor inside the box (a QLineEdit, or a QPlainTextEdit when maxLines > 1).
    QWidget *editor() const;
    QLineEdit *lineEdit() const { return m_line; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;
    void placeCaption();
    void paintPrefix();
    void submit();
    void applyLook();
    void recheck();

    Options m_options;
    int m_captionPixels; // the caption's size when the field was made
    QSpacerItem *m_captionPlace;
    QWidget *m_box;
    QSpacerItem *m_prefixPlace;
    // Made only when there is something to show.
    QLabel *m_suffix = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_lines = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace torvane
