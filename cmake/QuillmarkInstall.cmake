# Installing: the three programs and what a desktop needs beside them (packaging/), and a Debian
# package of exactly that through CPack (cpack -G DEB in the build folder). Nothing of the
# tests, benchmarks, fuzz targets or database writer is installed.
include(GNUInstallDirs)
add_subdirectory(packaging)

set(QM_PACKAGE_MAINTAINER "Quillmark maintainers <quillmark@marrowfen.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR Marrowfen)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report on the file versions of Visual SourceSafe databases")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION vcs)
# CPack puts the summary first and indents each line as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillmark opens a Microsoft Visual SourceSafe database by its srcsafe.ini
and lists the file versions of a project that match a query: files last
modified, all versions modified, or versions whose label or comment holds
a text, by anyone, by you or by another user, within dates or labels.
It reads SourceSafe 6.0 and 2005 databases from disk with its own engine
and never writes to them. quillmark-report and quillmark-dump do the same
from the command line.")
# The libraries the programs link come from dpkg-shlibdeps. The window's platform plugin is
# loaded at run time, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)
