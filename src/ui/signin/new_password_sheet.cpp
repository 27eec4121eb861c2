#include "new_password_sheet.h"

#include "services/signin/organization_password_recovery.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace torvane {

namespace {
constexpr int kDigits = 8;
}

NewPasswordSheet::NewPasswordSheet(Row organization, BottomSheet *passwordSheet, QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
    , m_passwordSheet(passwordSheet)
{
    setObjectName(QStringLiteral("newPasswordSheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    auto *title = new QLabel(QStringLiteral("Set New Password"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    layout->addWidget(title);
    const QString name = m_organization.value(QStringLiteral("company_name")).toString();
    auto *subtitle = new QLabel(name.isEmpty() ? QStringLiteral("Organization") : name);
    subtitle->setObjectName(QStringLiteral("newPasswordOrganization"));
    layout->addWidget(subtitle);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < kDigits; ++i) {
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("newDigit%1").arg(i));
        field->setMaxLength(1);
        field->setEchoMode(QLineEdit::Password);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedSize(40, 44);
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), field));
        connect(field, &QLineEdit::textChanged, this, [this, i] { onDigitChanged(i); });
        row->addWidget(field);
        m_fields.append(field);
    }
    row->addStretch();
    layout->addLayout(row);
    m_update = new QPushButton(QStringLiteral("Update Password"));
    m_update->setObjectName(QStringLiteral("updatePasswordButton"));
    connect(m_update, &QPushButton::clicked, this, &NewPasswordSheet::updatePassword);
    layout->addWidget(m_update);
}

void NewPasswordSheet::onDigitChanged(int index)
{
    // A deleted digit keeps the focus where it is.
    if (m_fields[index]->text().isEmpty() || index >= kDigits - 1)
        return;
    m_fields[index + 1]->setFocus();
}

void NewPasswordSheet::updatePassword()
{
    QString digits;
    for (QLineEdit *field : std::as_const(m_fields))
        digits += field->text();
    if (digits.size() != kDigits || m_busy)
        return;
    m_busy = true;
    m_update->setEnabled(false);
    const Row organization = m_organization;
    runAsync(
        this,
        [organization, digits] {
            OrganizationPasswordRecovery::setNewPassword(organization, digits);
        },
        [this](const AsyncResult<void> &result) {
            m_busy = false;
            m_update->setEnabled(true);
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                return;
            }
            BottomSheet *own = BottomSheet::of(this);
            QPointer<QWidget> context = own ? own->parentWidget() : nullptr;
            // The password sheet the recovery started from closes with this one.
            if (m_passwordSheet)
                m_passwordSheet->finish(QVariant());
            if (own)
                own->finish(QVariant());
            if (context)
                MessageComponent::success(context,
                    QStringLiteral("Password updated successfully. Please try logging in again."));
        });
}

} // namespace torvane
