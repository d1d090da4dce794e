// Creating a folder path: every missing level is made, an existing folder is success, and a file
// in the way of a level stops it.
#include "common/CreateFolderPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(CreateFolderPathTest, MakesEveryMissingLevelAndStopsAtAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("existing")));
    QFile file(dir.filePath(QStringLiteral("Proj")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Row
    {
        const char* Name;
        QString Path;
        bool Exists;
        QString Made; // the folder that exists afterwards, when it differs from the path
    };
    const QString root = dir.path();
    const Row rows[] = {
        {"an existing folder", root + QStringLiteral("/existing"), true, {}},
        {"three missing levels", root + QStringLiteral("/A/B/C"), true, {}},
        {"a trailing separator", root + QStringLiteral("/D/E/"), true, root + QStringLiteral("/D/E")},
        {"trailing white space", root + QStringLiteral("/F  "), true, root + QStringLiteral("/F")},
        {"a file in the way of a level", root + QStringLiteral("/Proj/src"), false, {}},
        {"a file at the path itself", root + QStringLiteral("/Proj"), false, {}},
        {"an empty path", QString(), false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(CreateFolderPath(row.Path), row.Exists);
        if (row.Exists) {
            EXPECT_TRUE(QFileInfo(row.Made.isEmpty() ? row.Path : row.Made).isDir());
        }
    }
    EXPECT_TRUE(QFileInfo(file.fileName()).isFile()) << "the file in the way is left as it was";
}

} // namespace
} // namespace qm
