#pragma once

#include "services/organization/organization_creation_service.h"

#include <QWidget>

#include <functional>

namespace torvane {

// The dialog that explains a failed creation: a title, "What Happened?", "What You Can Do" and
// the raw error under "Technical Details"; "OK" closes it, "Try Again" also reopens the sheet.
class CreationErrorDialog : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        QString title, happened, canDo;
    };
    static Texts textsFor(const QString &error, OrganizationCreationService::FailureKind kind);

    CreationErrorDialog(const QString &error, OrganizationCreationService::FailureKind kind,
        std::function<void()> onTryAgain, QWidget *parent = nullptr);
};

} // namespace torvane
