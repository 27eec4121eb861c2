#pragma once

#include "ui/pickers/entry_sheet_frame.h"

#include <functional>

namespace torvane {

class CentralizedTextField;

// Describes an item row's quantity: its unit terms, the value as an expression ("10+5") and a
// note. It evaluates nothing: "Save" (or Return in the note) hands the three texts over exactly
// as typed; any other way of closing hands nothing.
class QuantityControllerBottomSheet : public EntrySheetFrame
{
    Q_OBJECT
public:
    using SaveFn = std::function<void(
        const QString &quantityTerms, const QString &quantityValue, const QString &description)>;

    static BottomSheet *show(QWidget *context, SaveFn onSave, const QString &currentValue,
        const QString &title, const QString &description = {}, const QString &quantityTerms = {});

    QuantityControllerBottomSheet(SaveFn onSave, const QString &currentValue, const QString &title,
        const QString &description, const QString &quantityTerms, QWidget *parent = nullptr);

    CentralizedTextField *termsField() const { return m_terms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();

    SaveFn m_onSave;
    CentralizedTextField *m_terms;
    CentralizedTextField *m_value;
    CentralizedTextField *m_description;
};

} // namespace torvane
