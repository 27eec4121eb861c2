#pragma once

#include "cloud/client/backend.h"

namespace torvane::cloud {

// Stands for the hosted backend in builds without it: every call fails with a plain error
// instead of silently reading or writing the local store.
class UnavailableBackend : public Backend
{
public:
    QueryResult run(const QueryDraft &draft) override;
    QVariant rpc(const QString &name, const QVariantMap &params) override;
    void atomically(const std::function<void()> &work) override;
    AuthResult signUp(const QString &email, const QString &password) override;
    AuthResult signIn(const QString &email, const QString &password) override;
    void signOut(SignOutScope scope) override;
    std::optional<AuthSession> currentSession() const override;
    void resetPasswordForEmail(const QString &email) override;

    static QString message();
};

} // namespace torvane::cloud
