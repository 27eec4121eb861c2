#include "ui/pickers/quantity_controller_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace torvane {

BottomSheet *QuantityControllerBottomSheet::show(QWidget *context, SaveFn onSave,
    const QString &currentValue, const QString &title, const QString &description,
    const QString &quantityTerms)
{
    auto *sheet = new QuantityControllerBottomSheet(
        std::move(onSave), currentValue, title, description, quantityTerms);
    BottomSheet *opened = open(context, sheet);
    if (opened)
        sheet->m_terms->editor()->setFocus();
    return opened;
}

QuantityControllerBottomSheet::QuantityControllerBottomSheet(SaveFn onSave,
    const QString &currentValue, const QString &title, const QString &description,
    const QString &quantityTerms, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("🧮"), QColor(0x7C, 0x3A, 0xED), title,
        QStringLiteral("Configure quantity calculations and terms"), parent)
    , m_onSave(std::move(onSave))
{
    setObjectName("quantityControllerBottomSheet");
    CentralizedTextField::Options note;
    note.label = QStringLiteral("Description");
    note.hint = QStringLiteral("Additional notes (optional)");
    note.maxLines = 3;
    note.objectName = QStringLiteral("quantityDescription");
    m_description = new CentralizedTextField(note);
    CentralizedTextField::Options value;
    value.label = QStringLiteral("Quantity Value");
    value.hint = QStringLiteral("Enter expression (e.g., 10+5, 20*2)");
    value.nextFocus = m_description->editor();
    value.objectName = QStringLiteral("quantityValue");
    m_value = new CentralizedTextField(value);
    CentralizedTextField::Options terms;
    terms.label = QStringLiteral("Quantity Terms");
    terms.hint = QStringLiteral("Enter quantity terms (e.g., Bags, Boxes)");
    terms.nextFocus = m_value->editor();
    terms.objectName = QStringLiteral("quantityTerms");
    m_terms = new CentralizedTextField(terms);
    m_terms->setText(quantityTerms);
    m_value->setText(currentValue);
    m_description->setText(description);
    m_description->editor()->installEventFilter(this);
    body()->addWidget(m_terms);
    body()->addWidget(m_value);
    body()->addWidget(m_description);
    body()->addStretch();
    addCancelSave([this] { save(); });
}

bool QuantityControllerBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The note is the last field: Return saves instead of starting a new line.
    if (watched == m_description->editor() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            save();
            closeSheet();
            return true;
        }
    }
    return EntrySheetFrame::eventFilter(watched, event);
}

void QuantityControllerBottomSheet::save()
{
    const auto onSave = m_onSave;
    if (onSave)
        onSave(m_terms->text(), m_value->text(), m_description->text());
}

} // namespace torvane
