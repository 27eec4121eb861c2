#pragma once

#include "ui/pickers/entry_sheet_frame.h"

#include <functional>

namespace torvane {

class CentralizedTextField;

// Describes an item row's quantity: its unit terms, the value as an expression ("10+5") and a
// note. It evaluates nothing: "Save" (or Return in the note) hands the three texts over exactly
// as typed; any other way of closing hands nothing. A caller that refuses some values says why
// through `refusal`: the reason then shows under the value and the sheet stays open.
class QuantityControllerBottomSheet : public EntrySheetFrame
{
    Q_OBJECT
public:
    using SaveFn = std::function<void(
        const QString &quantityTerms, const QString &quantityValue, const QString &description)>;
    // Why the value cannot be saved; empty when it can.
    using RefusalFn = std::function<QString(const QString &quantityValue)>;

    static BottomSheet *show(QWidget *context, SaveFn onSave, const QString &currentValue,
        const QString &title, const QString &description = {}, const QString &quantityTerms = {},
        RefusalFn refusal = {});

    QuantityControllerBottomSheet(SaveFn onSave, const QString &currentValue, const QString &title,
        const QString &description, const QString &quantityTerms, RefusalFn refusal = {},
        QWidget *parent = nullptr);

    CentralizedTextField *termsField() const { return m_terms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False when the value is refused.
    bool save();

    SaveFn m_onSave;
    RefusalFn m_refusal;
    CentralizedTextField *m_terms;
    CentralizedTextField *m_value;
    CentralizedTextField *m_description;
};

} // namespace torvane
