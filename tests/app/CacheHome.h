// SPDX-License-Identifier: MIT
// CacheHome: points the user's cache folder, and so the temporary root of fetched versions, at a
// temporary folder of one test, so that tests running side by side never share one.
#pragma once

#include "tools/TemporaryRoot.h"

#include <QFile>
#include <QTemporaryDir>

namespace qm::test {

class CacheHome
{
public:
    CacheHome() : m_Previous(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", QFile::encodeName(m_Dir.path())); }
    ~CacheHome() { qputenv("XDG_CACHE_HOME", m_Previous); }
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;

    QString Path() const { return m_Dir.path(); }
    static QString TemporaryRoot() { return tools::TemporaryRoot::DefaultPath(); }

private:
    QTemporaryDir m_Dir;
    QByteArray m_Previous;
};

} // namespace qm::test
