# SPDX-License-Identifier: MIT
# Installing: the programs and what a desktop needs beside them (packaging/), and two
# Debian packages of exactly that from one CPack run (cpack -G DEB in the build folder):
# quillmark-tools, the command-line tools, which need nothing of Qt's GUI, and quillmark, the
# window, which depends on it. Nothing of the tests, benchmarks, fuzz targets or database writer
# is installed.
include(GNUInstallDirs)

# The window's component is also that of every install() which names none (CMakeLists.txt).
set(QM_WINDOW_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
set(QM_TOOLS_COMPONENT tools)

# The sample database that a first start offers, which the window finds beside its bin folder.
install(DIRECTORY ${QM_SAMPLE_DATABASE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmark/sample
        COMPONENT ${QM_WINDOW_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillmark.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME quillmark COMPONENT ${QM_WINDOW_COMPONENT})

set(QM_PACKAGE_MAINTAINER "Quillmark maintainers <quillmark@marrowfen.invalid>" CACHE STRING
    "The Maintainer field of the Debian packages")
add_subdirectory(packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR Marrowfen)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${QM_WINDOW_COMPONENT} ${QM_TOOLS_COMPONENT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION vcs)
# The libraries the programs link come from dpkg-shlibdeps, for each package on its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Each description: its summary line, then the text, which CPack indents as the control file wants.
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME quillmark)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "report on the file versions of Visual SourceSafe databases
Quillmark opens a Microsoft Visual SourceSafe database by its srcsafe.ini
and lists the file versions of a project that match a query: files last
modified, all versions modified, or versions whose label or comment holds
a text, by anyone, by you or by another user, within dates or labels.
It reads SourceSafe 6.0 and 2005 databases from disk with its own engine
and never writes to them.

This package holds the window; quillmark-tools holds the command-line
tools.")
# The window's platform plugin is loaded at run time, so no linked library names it.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "quillmark-tools (= ${PROJECT_VERSION}), qt6-qpa-plugins")
# Qt's own catalogues translate the standard buttons and dialogs beside the window's catalogues.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME quillmark-tools)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "Visual SourceSafe reports, dumps and annotations from the command line
quillmark-report runs a Quillmark report over a Microsoft Visual SourceSafe
database without a window and prints its rows as tab-delimited, formatted,
XML, CSV, JSON or HTML text; quillmark-dump prints what the engine reads
from a database (users, projects, files, versions) as one JSON document;
quillmark-annotate prints one version of a file line by line, each line
with the version, user and date of the check-in that last changed it.
All read SourceSafe 6.0 and 2005 databases from disk with Quillmark's own
engine and never write to them; they need no graphical libraries, so they
suit build servers and scripts.")
include(CPack)
