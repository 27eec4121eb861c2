/*
 * Sends a password-reset request for a typed e-mail address and shows how it went. The constructor
 * stacks two pages, the form at index 0 and the confirmation at index 1. The button and the Enter
 * key both lead to sendResetLink, which checks the field, runs the request through runAsync and
 * then either turns to the confirmation or writes into the error line of the form. m_busy spans
 * the time from the start of a request to its result, so requests from one sheet don't overlap.
 */
#include "auth_password_reset_sheet.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

AuthPasswordResetSheet::AuthPasswordResetSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("authPasswordResetSheet"));
    auto *outer = new QVBoxLayout(this);
    m_views = new QStackedWidget;
    outer->addWidget(m_views);

    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    auto *title = new GlyphLabel(QStringLiteral("Reset Password"));
    title->setProperty("look", "signinHeadline");
    layout->addWidget(title);
    auto *line = new GlyphLabel(
        QStringLiteral("Enter your registered email to receive a password reset link"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    layout->addWidget(line);
    m_error = new GlyphLabel;
    m_error->setObjectName(QStringLiteral("resetError"));
    m_error->setWordWrap(true);
    m_error->setProperty("look", "signinError");
    // The label stays hidden until there is something to say; a hidden widget takes no room in the
    // layout.
    m_error->hide();
    layout->addWidget(m_error);
    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("resetEmail"));
    m_email->setPlaceholderText(QStringLiteral("Registered Email"));
    layout->addWidget(m_email);
    m_send = new QPushButton(QStringLiteral("Send Reset Link"));
    m_send->setObjectName(QStringLiteral("sendResetLink"));
    layout->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, &AuthPasswordResetSheet::sendResetLink);
    connect(m_email, &QLineEdit::returnPressed, this, &AuthPasswordResetSheet::sendResetLink);
    // Pages are chosen by insertion order: sendResetLink switches to index 1, so the form has to
    // be added before the confirmation.
    m_views->addWidget(form);

    auto *done = new QWidget;
    auto *doneLayout = new QVBoxLayout(done);
    auto *icon = new GlyphLabel(QStringLiteral("\u2709"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "signinSentIcon");
    doneLayout->addWidget(icon);
    auto *sentTitle = new GlyphLabel(QStringLiteral("Reset Link Sent!"));
    sentTitle->setObjectName(QStringLiteral("resetSentTitle"));
    sentTitle->setAlignment(Qt::AlignCenter);
    sentTitle->setProperty("look", "signinHeadline");
    doneLayout->addWidget(sentTitle);
    auto *sentLine = new GlyphLabel(QStringLiteral(
        "Check your email for a password reset link. Click the link to reset your password."));
    sentLine->setAlignment(Qt::AlignCenter);
    sentLine->setWordWrap(true);
    doneLayout->addWidget(sentLine);
    auto *close = new QPushButton(QStringLiteral("Done"));
    close->setObjectName(QStringLiteral("resetDone"));
    close->setProperty("look", "signinGo");
    connect(close, &QPushButton::clicked, this, [this] {
        // The sheet is looked up at click time, and nothing happens if this widget isn't inside
        // one.
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(true);
    });
    doneLayout->addWidget(close);
    m_views->addWidget(done);
}

void AuthPasswordResetSheet::sendResetLink()
{
    // Disabling the button isn't enough, because Enter in the e-mail field also lands here and
    // still works during a request.
    if (m_busy)
        return;
    // Outer spaces are dropped before the check, so a field holding only blanks counts as empty
    // and sends nothing.
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        m_error->setText(QStringLiteral("Please enter your email address"));
        m_error->show();
        return;
    }
    m_busy = true;
    m_send->setEnabled(false);
    m_error->hide();
    runAsync(
        this,
        [email] {
            try {
                SupabaseService::resetPasswordForEmail(email);
            } catch (const cloud::CloudError &error) {
                // Only this code becomes an ordinary false. Any other cloud error is rethrown and
                // reaches the callback as a failed result, which keeps "not offered here" apart
                // from "went wrong".
                if (error.code() != u"reset_unavailable")
                    throw;
                return false; // a store without a mail service
            }
            return true;
        },
        [this](const AsyncResult<bool> &result) {
            // Both are restored before the branches, so a failed request can be repeated with the
            // address still in the field.
            m_busy = false;
            m_send->setEnabled(true);
            // There are three endings: true turns the page, false explains that this kind of
            // account has no reset mail, and an error is logged in detail while the user sees a
            // general text.
            if (result.ok() && result.value()) {
                m_sent = true;
                m_views->setCurrentIndex(1);
                return;
            }
            if (!result.ok())
                Console::print(QStringLiteral("Password reset request failed: ") + result.error());
            m_error->setText(result.ok()
                    ? QStringLiteral("Reset e-mails are not available for accounts kept on this "
                                     "computer.")
                    : QStringLiteral("Failed to send reset link. Please check your email."));
            m_error->show();
        });
}

} // namespace torvane
