// SPDX-License-Identifier: MIT
// qm-render-icons: writes the window's icon as the PNG files of an icon theme, so that the
// desktop shows the same drawing the window carries. Used at build time only.
//   qm-render-icons FOLDER NAME SIZE...  writes FOLDER/SIZExSIZE/apps/NAME.png for each SIZE
#include "resources/QuillmarkIcon.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: qm-render-icons FOLDER NAME SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int index = 3; index < argc; ++index) {
        char* end = nullptr;
        const long size = std::strtol(argv[index], &end, 10);
        if (*end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "qm-render-icons: '%s' is not a size from 1 to 1024\n", argv[index]);
            return 2;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(apps, name);
        if (!QDir().mkpath(apps) || !qm::resources::QuillmarkImage(static_cast<int>(size)).save(path, "PNG")) {
            std::fprintf(stderr, "qm-render-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
