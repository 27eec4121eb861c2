#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace torvane {

// A text value a form owns and any number of fields show and edit: the form keeps the
// controller, a sheet binds its own field to it, and a change made on either side appears on
// the other at once. It outlives the sheets that edit it.
//
//   TextController vehicle;                 // owned by the voucher form
//   vehicle.bind(sheetLineEdit);            // typing in the sheet writes vehicle.text()
//   vehicle.setText("MH12AB1234");          // the open sheet shows it
class TextController : public QObject
{
    Q_OBJECT
public:
    explicit TextController(const QString &text = {}, QObject *parent = nullptr);

    QString text() const { return m_text; }
    // Emits changed() only when the text differs.
    void setText(const QString &text);
    void clear() { setText({}); }

    // Two-way: the editor shows the text now and from now on, and what is typed into it
    // becomes the text. The binding ends when either side is destroyed.
    void bind(QLineEdit *editor);

signals:
    void changed(const QString &text);

private:
    QString m_text;
};

} // namespace torvane
