/*
 * Collects three texts about a quantity and passes them to a callback once an optional check
 * accepts the value. The save button and Return in the note both go through save(), whose result
 * decides whether the sheet may close. A refusal puts its reason on the value field and moves the
 * focus there, and the callback is not run.
 */
#include "ui/pickers/quantity_controller_bottom_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace torvane {

BottomSheet *QuantityControllerBottomSheet::show(QWidget *context, SaveFn onSave,
    const QString &currentValue, const QString &title, const QString &description,
    const QString &quantityTerms, RefusalFn refusal)
{
    auto *sheet = new QuantityControllerBottomSheet(
        std::move(onSave), currentValue, title, description, quantityTerms, std::move(refusal));
    BottomSheet *opened = open(context, sheet);
    // Typing starts in the terms, the first of the three fields, but only if the sheet really
    // opened.
    if (opened)
        sheet->m_terms->editor()->setFocus();
    return opened;
}

QuantityControllerBottomSheet::QuantityControllerBottomSheet(SaveFn onSave,
    const QString &currentValue, const QString &title, const QString &description,
    const QString &quantityTerms, RefusalFn refusal, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("🧮"), title,
        QStringLiteral("Configure quantity calculations and terms"), parent)
    , m_onSave(std::move(onSave))
    , m_refusal(std::move(refusal))
{
    setObjectName("quantityControllerBottomSheet");
    auto field = [](const char *label, const char *hint, const char *objectName, QWidget *nextFocus,
                     int maxLines = 1) {
        CentralizedTextField::Options options;
        options.label = QString::fromUtf8(label);
        options.hint = QString::fromUtf8(hint);
        options.nextFocus = nextFocus;
        options.maxLines = maxLines;
        options.objectName = QString::fromUtf8(objectName);
        return new CentralizedTextField(options);
    };
    // The fields are created from last to first because each one needs the editor of the field
    // that follows it as its next focus. The layout below adds them in reading order: terms,
    // value, description.
    m_description
        = field("Description", "Additional notes (optional)", "quantityDescription", nullptr, 3);
    m_value = field("Quantity Value", "Enter expression (e.g., 10+5, 20*2)", "quantityValue",
        m_description->editor());
    m_terms = field("Quantity Terms", "Enter quantity terms (e.g., Bags, Boxes)", "quantityTerms",
        m_value->editor());
    m_terms->setText(quantityTerms);
    m_value->setText(currentValue);
    m_description->setText(description);
    // Return would otherwise start a new line in this three-line editor, so its key presses pass
    // through eventFilter first.
    m_description->editor()->installEventFilter(this);
    body()->addWidget(m_terms);
    body()->addWidget(m_value);
    body()->addWidget(m_description);
    body()->addStretch();
    addCancelSave([this] { return save(); });
}

bool QuantityControllerBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The note is the last field: Return saves instead of starting a new line.
    if (watched == m_description->editor() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (save())
                closeSheet();
            // The key is consumed even when the value was refused, so no line break slips into the
            // note. Modifiers are not looked at, so Shift+Return saves too.
            return true;
        }
    }
    return EntrySheetFrame::eventFilter(watched, event);
}

bool QuantityControllerBottomSheet::save()
{
    const QString refused = m_refusal ? m_refusal(m_value->text()) : QString();
    // Set on every attempt: an empty reason replaces the one left by an earlier refusal.
    m_value->setErrorText(refused);
    if (!refused.isEmpty()) {
        m_value->editor()->setFocus();
        return false;
    }
    // The call runs on a local copy, so the callable stays alive whatever happens to the member
    // meanwhile.
    const auto onSave = m_onSave;
    if (onSave)
        onSave(m_terms->text(), m_value->text(), m_description->text());
    return true;
}

} // namespace torvane
