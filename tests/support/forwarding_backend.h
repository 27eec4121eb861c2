/*
 * Passes each backend call unchanged to a wrapped backend and returns its result. A test derives
 * from it and overrides just the call it wants to fail, count or alter, while the rest still reach
 * the real store.
 */
#pragma once

#include "cloud/client/backend.h"

namespace torvane::test {

// A backend that hands every call to another, for tests that change one call of a real store.
class ForwardingBackend : public cloud::Backend
{
public:
    // The wrapped backend is held by reference and not owned, so it must outlive this object.
    explicit ForwardingBackend(cloud::Backend &inner)
        : m_inner(inner)
    { }
    cloud::QueryResult run(const cloud::QueryDraft &draft) override { return m_inner.run(draft); }
    RowTable runTable(const cloud::QueryDraft &draft) override { return m_inner.runTable(draft); }
    QVariant rpc(const QString &name, const QVariantMap &params) override
    {
        return m_inner.rpc(name, params);
    }
    RowList rpcRows(const QString &name, const QVariantMap &params) override
    {
        return m_inner.rpcRows(name, params);
    }
    RowTable rpcTable(const QString &name, const QVariantMap &params) override
    {
        return m_inner.rpcTable(name, params);
    }
    // Calls that the work makes through this wrapper still meet a subclass's overrides; calls the
    // wrapped backend makes on itself do not.
    void atomically(const std::function<void()> &work) override { m_inner.atomically(work); }
    cloud::AuthResult signUp(const QString &email, const QString &password) override
    {
        return m_inner.signUp(email, password);
    }
    cloud::AuthResult signIn(const QString &email, const QString &password) override
    {
        return m_inner.signIn(email, password);
    }
    void signOut(cloud::SignOutScope scope) override { m_inner.signOut(scope); }
    std::optional<cloud::AuthSession> currentSession() const override
    {
        return m_inner.currentSession();
    }
    void resetPasswordForEmail(const QString &email) override
    {
        m_inner.resetPasswordForEmail(email);
    }

private:
    cloud::Backend &m_inner;
};

} // namespace torvane::test
