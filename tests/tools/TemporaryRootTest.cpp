// SPDX-License-Identifier: MIT
// The temporary root is a private folder of this user: made with owner-only rights, narrowed when
// found wider, and refused when it is a link or a file.
#include "tools/TemporaryRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qm::tools {
namespace {

// Gives the permission bits, including set-id and sticky. lstat describes a link itself and not
// its target, and -1 cannot be mistaken for a mode.
int ModeOf(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 07777);
}

TEST(TemporaryRootTest, IsMadeForTheOwnerOnlyWhateverTheUmask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With a umask of 0 nothing is taken away from the rights asked for, so a folder made too wide
    // would show. The umask belongs to the whole process and is put back before an ASSERT can
    // leave the test.
    const mode_t previous = ::umask(0);
    // The folder "cache" does not exist yet either, so Prepare has to make the parent as well.
    const QString root = dir.filePath(QStringLiteral("cache/quillmark"));
    const bool prepared = TemporaryRoot::Prepare(root);
    ::umask(previous);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(ModeOf(root), 0700);
    EXPECT_TRUE(TemporaryRoot::Prepare(root)) << "an existing private root is taken as it is";
}

TEST(TemporaryRootTest, AWiderRootIsNarrowedAndALinkOrFileIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wide = dir.filePath(QStringLiteral("wide"));
    ASSERT_TRUE(QDir().mkdir(wide));
    // These are Qt's flags in hexadecimal, not an octal mode: each 7 is read, write and execute
    // for owner, user, group and others, which gives mode 0777.
    ASSERT_TRUE(QFile::setPermissions(wide, QFile::Permissions(0x7777)));
    EXPECT_TRUE(TemporaryRoot::Prepare(wide));
    EXPECT_EQ(ModeOf(wide), 0700);

    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    // The target is a real folder, so following the link would succeed; the refusal can come just
    // from its being a link.
    ASSERT_TRUE(QDir().mkdir(target));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(TemporaryRoot::Prepare(link)) << "a link could lead anywhere";

    const QString file = dir.filePath(QStringLiteral("file"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(TemporaryRoot::Prepare(file));
    EXPECT_FALSE(TemporaryRoot::Prepare(QString()));
}

TEST(TemporaryRootTest, TheDefaultLiesInTheUsersCacheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The variable is changed for the single call to DefaultPath and set back before the check.
    const QByteArray previous = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
    const QString root = TemporaryRoot::DefaultPath();
    qputenv("XDG_CACHE_HOME", previous);
    EXPECT_EQ(root, dir.path() + QStringLiteral("/quillmark"));
}

} // namespace
} // namespace qm::tools
