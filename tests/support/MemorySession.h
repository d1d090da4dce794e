// SPDX-License-Identifier: MIT
// MemorySession: a session over an in-memory database, behaving as the engine's session does.
#pragma once

#include "sourcesafe/SourceSafeSession.h"
#include "tests/support/MemoryNode.h"

#include <memory>

namespace qm::test {

// Keeps what belongs to one session, namely its code page, user name and open flag, beside the
// state it shares with other sessions. One session can therefore be open while another over the
// same tree is still closed.
class MemorySession : public sourcesafe::SourceSafeSession
{
public:
    explicit MemorySession(std::shared_ptr<MemoryState> state);

    void SetCodePage(const QString& codePage) override;
    void OpenDatabase(const QString& iniPath, const QString& userName, const QString& password) override;
    bool IsOpen() const override;
    QStringList UserNames() const override;
    std::unique_ptr<sourcesafe::SourceSafeItem> GetItem(const QString& path, bool deleted) const override;

    QString CodePage() const override { return m_CodePage; }
    // The name given to the last successful OpenDatabase; empty until there was one.
    QString OpenedUser() const { return m_UserName; }

private:
    std::shared_ptr<MemoryState> m_State;
    QString m_CodePage = QStringLiteral("cp1252");
    QString m_UserName;
    bool m_Open = false;
};

} // namespace qm::test
