#pragma once

#include "ui/foundation/centralized_text_field.h"

#include <QList>
#include <QString>

namespace torvane {

// The two building blocks both wizard pages are made of: a titled section card and a labelled
// field whose required mark is " *" (never doubled) in red.
class OnboardingFields
{
public:
    // Appends " *" unless the label already ends with it.
    static QString requiredLabel(const QString &label);

    static CentralizedTextField *field(const QString &objectName, const QString &label,
        const QString &hint, bool required = false, QWidget *parent = nullptr);
    // A read-only field that acts as a button.
    static CentralizedTextField *tapField(const QString &objectName, const QString &label,
        const QString &hint, std::function<void()> onTap, QWidget *parent = nullptr);

    // A white card: a grey strip with the title, then `children` side by side, equal widths.
    static QWidget *section(const QString &objectName, const QString &title,
        const QList<QWidget *> &children, QWidget *parent = nullptr);
};

} // namespace torvane
