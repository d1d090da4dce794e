#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into temporary folders as the packages would (DESTDIR, prefix /usr) and checks
# what lands there: only the four programs, hardened; the window's catalogues; a desktop entry,
# metadata and a MIME type that their validators and a file manager's lookup accept; the icons
# the entry names; manual pages that render; the tools' shell completions; then the two Debian
# packages of one CPack run: each holds exactly its part of the installation, lintian finds no
# error and no warning in either, and quillmark-tools depends on no library of Qt's GUI:
# check-install.sh [BUILD FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=com.marrowfen.Quillmark
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "check-install: $*" >&2; exit 1; }
# The files under a folder, as the paths they install to.
files_under() { (cd "$1" && find . -type f | sed 's|^\./|/|' | sort); }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

programs=$(cd "$root/usr/bin" && ls | tr '\n' ' ')
[ "$programs" = "quillmark quillmark-annotate quillmark-dump quillmark-report " ] || fail "usr/bin holds: $programs"
"$root/usr/bin/quillmark-report" --version | grep -q '^quillmark-report (Quillmark) ' ||
    fail "the installed quillmark-report does not run"
"$root/usr/bin/quillmark" --version | grep -qx "quillmark (Quillmark) $version" ||
    fail "the installed quillmark does not tell its version without a display"

# Debian's hardening: relocations read-only and bound at start-up, the stack protector, and libc's
# checked functions where the compiler could not prove a size.
checked=0
for program in quillmark quillmark-annotate quillmark-dump quillmark-report; do
    binary=$root/usr/bin/$program
    symbols=$(nm -D "$binary")
    grep -q GNU_RELRO <<<"$(readelf -lW "$binary")" || fail "$program is linked without -z relro"
    grep -q BIND_NOW <<<"$(readelf -dW "$binary")" || fail "$program is linked without -z now"
    grep -q ' U __stack_chk_fail' <<<"$symbols" || fail "$program is built without the stack protector"
    if grep -v __stack_chk_fail <<<"$symbols" | grep -q ' U __.*_chk@'; then checked=$((checked + 1)); fi
done
[ "$checked" -gt 0 ] || fail "no program calls a fortified libc function: built without -D_FORTIFY_SOURCE=2"

# The sample a first start offers, reported on with a fresh home as a new user would.
sample=$root/usr/share/quillmark/sample/srcsafe.ini
[ -f "$sample" ] || fail "no sample database under usr/share/quillmark/sample"
rows=$(HOME=$work/home XDG_CONFIG_HOME=$work/home/.config "$root/usr/bin/quillmark-report" --database "$sample" \
    --user Ann --password-stdin </dev/null | grep -c '\$/') || fail "the installed sample gives no rows"
[ "$rows" -gt 0 ] || fail "the installed sample gives no rows"

# The window's catalogues, where it looks for them beside its bin folder: each a Qt catalogue.
for language in zh_CN zh_TW; do
    catalogue=$root/usr/share/quillmark/translations/quillmark_$language.qm
    [ -f "$catalogue" ] || fail "no catalogue quillmark_$language.qm under usr/share/quillmark/translations"
    [ "$(head -c 16 "$catalogue" | od -An -tx1 | tr -d ' \n')" = 3cb86418caef9c95cd211cbf60a1bddd ] ||
        fail "quillmark_$language.qm is not a Qt catalogue"
done

desktop=$root/usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=quillmark %f" "$desktop" || fail "the desktop entry passes no file to quillmark"
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size-pixel icon"
done

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null ||
    fail "appstreamcli: $(appstreamcli validate --no-net "$metainfo")"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no licence"

# The MIME type, as a file manager finds it: a file named srcsafe.ini, in any case, is of the
# type, and the desktop entry is the application registered for it.
mime=$work/data/mime
mkdir -p "$mime/packages" "$work/data/applications" "$work/home" "$work/database"
cp /usr/share/mime/packages/freedesktop.org.xml "$root/usr/share/mime/packages/$id.xml" "$mime/packages/"
lookup() { env PATH="$root/usr/bin:$PATH" XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$work/data" LC_ALL=C.UTF-8 "$@"; }
output=$(lookup update-mime-database "$mime" 2>&1) || fail "update-mime-database: $output"
[ -z "$output" ] || fail "update-mime-database: $output"
cp "$desktop" "$work/data/applications/"
update-desktop-database "$work/data/applications"
for name in srcsafe.ini SRCSAFE.INI other.ini; do
    printf '[SourceSafe]\n' >"$work/database/$name"
    type=$(lookup gio info -a standard::content-type "$work/database/$name" | sed -n 's/^ *standard::content-type: //p')
    expected=application/x-sourcesafe-database
    [ "$name" != other.ini ] || expected=text/plain
    [ "$type" = "$expected" ] || fail "$name is of the type $type, not $expected"
done
grep -q "^Default application.*: $id.desktop" <<<"$(lookup gio mime application/x-sourcesafe-database)" ||
    fail "no application is registered for srcsafe.ini: $(lookup gio mime application/x-sourcesafe-database)"

guide=$root/usr/share/doc/quillmark/user-guide.html
[ -f "$guide" ] || fail "no user guide"
for picture in $(grep -o 'user-guide/[a-z-]*\.png' "$guide" | sort -u); do
    [ -f "$root/usr/share/doc/quillmark/$picture" ] || fail "the user guide's $picture is not installed"
done

for program in quillmark quillmark-annotate quillmark-dump quillmark-report; do
    page=$root/usr/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "no manual page for $program"
    text=$(MANWIDTH=80 man -l --warnings "$page" 2>"$work/warnings") || fail "man cannot render $program.1"
    [ ! -s "$work/warnings" ] || fail "man warns on $program.1: $(cat "$work/warnings")"
    for heading in NAME SYNOPSIS DESCRIPTION; do
        grep -q "^$heading" <<<"$text" || fail "$program.1 has no $heading"
    done
    option=--password-stdin
    [ "$program" != quillmark ] || option=SRCSAFE_INI
    grep -q -- "$option" <<<"$text" || fail "$program.1 lacks the options of --help"
    lexgrog "$page" | grep -q "\"$program - " || fail "whatis cannot read the NAME of $program.1"
    [ "$program" != quillmark ] || continue
    for heading in "EXIT STATUS" EXAMPLES; do
        grep -q "^$heading" <<<"$text" || fail "$program.1 has no $heading"
    done
done
# The JSON layout comes out as drawn: one member per line, its indentation kept.
MANWIDTH=80 man -l "$root/usr/share/man/man1/quillmark-report.1.gz" 2>/dev/null |
    grep -q '^          "options": {"recursive": BOOL, "ignoreDeleted": BOOL,$' ||
    fail "quillmark-report.1 reflows the JSON layout"

# The completions, where bash-completion and zsh look for them: each script parses, names every
# option of its tool's --help, and bash's offers the options of a word begun with a dash.
for program in quillmark-annotate quillmark-dump quillmark-report; do
    bash_completion=$root/usr/share/bash-completion/completions/$program
    zsh_completion=$root/usr/share/zsh/vendor-completions/_$program
    [ -f "$bash_completion" ] || fail "no bash completion of $program"
    [ -f "$zsh_completion" ] || fail "no zsh completion of $program"
    bash -n "$bash_completion" || fail "the bash completion of $program does not parse"
    if command -v zsh >/dev/null; then
        zsh -n "$zsh_completion" || fail "the zsh completion of $program does not parse"
    fi
    head -1 "$zsh_completion" | grep -qx "#compdef $program" || fail "the zsh completion does not name $program"
    for option in $("$root/usr/bin/$program" --help | sed -n 's/^  \(-[a-z], \)\{0,1\}\(--[a-z-]*\).*/\2/p'); do
        grep -q -- "$option" "$bash_completion" || fail "the bash completion of $program lacks $option"
        grep -q -- "'[^']*$option" "$zsh_completion" || fail "the zsh completion of $program lacks $option"
    done
    offered=$(bash -c 'source "$1"; COMP_WORDS=("$2" --pass); COMP_CWORD=1; "_${2//-/_}"; echo "${COMPREPLY[*]}"' \
        _ "$bash_completion" "$program")
    [ "$offered" = "--password-stdin" ] || fail "bash completes $program --pass as: $offered"
done

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
[ "$(cd "$work/package" && ls ./*.deb | tr '\n' ' ')" = "./quillmark-tools_${version}_amd64.deb ./quillmark_${version}_amd64.deb " ] ||
    fail "cpack made other packages than quillmark and quillmark-tools: $(ls "$work/package")"

# Each package holds exactly its part of the installation, and the two together all of it.
: >"$work/all-packaged"
for package in quillmark quillmark-tools; do
    deb=$work/package/${package}_${version}_amd64.deb
    component=window
    [ "$package" = quillmark ] || component=tools
    DESTDIR=$work/$component cmake --install "$build" --prefix /usr --component "$component" >/dev/null
    dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/packaged"
    diff -u <(files_under "$work/$component") "$work/packaged" >&2 || fail "$package holds other files than its installation"
    cat "$work/packaged" >>"$work/all-packaged"

    doc=$work/$component/usr/share/doc/$package
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$doc/copyright" ||
        fail "$package's copyright is not in the machine-readable form"
    grep -q '^License: MIT$' "$doc/copyright" || fail "$package's copyright names no MIT licence"
    head -1 < <(gzip -dc "$doc/changelog.gz") | grep -q "^quillmark ($version) " ||
        fail "$package's changelog has no entry for $version first"

    lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
        fail "lintian on $package: $(cat "$work/lintian")"
    ! grep -q '^[EW]: ' "$work/lintian" || fail "lintian on $package: $(cat "$work/lintian")"
done
diff -u <(files_under "$root") <(sort "$work/all-packaged") >&2 ||
    fail "the packages together hold other files than the installation"

depends() { dpkg-deb -f "$work/package/${1}_${version}_amd64.deb" Depends; }
tools=$(depends quillmark-tools)
window=$(depends quillmark)
for library in libqt6core6 libc6; do
    grep -q "$library" <<<"$tools" || fail "quillmark-tools does not depend on $library: $tools"
done
! grep -qE 'libqt6(gui|widgets|opengl|dbus|xcb)|qt6-qpa-plugins|libgl|libegl|libx11|libxcb|libwayland|libfontconfig|libfreetype' <<<"$tools" ||
    fail "quillmark-tools depends on a graphical library: $tools"
for tool in quillmark-annotate quillmark-dump quillmark-report; do
    ! grep -qE 'libQt6(Gui|Widgets)' <<<"$(ldd "$work/tools/usr/bin/$tool")" || fail "$tool links Qt's GUI"
done
for library in "quillmark-tools (= $version)" libqt6widgets6 qt6-qpa-plugins; do
    grep -qF "$library" <<<"$window" || fail "quillmark does not depend on $library: $window"
done
# The catalogues are the window's, and Qt's own for its standard buttons come recommended beside them.
grep -q '^/usr/share/quillmark/translations/quillmark_zh_CN\.qm$' < <(files_under "$work/window") ||
    fail "the catalogues are not in the quillmark package"
recommends=$(dpkg-deb -f "$work/package/quillmark_${version}_amd64.deb" Recommends)
grep -qF qt6-translations-l10n <<<"$recommends" || fail "quillmark does not recommend qt6-translations-l10n: $recommends"
echo "check-install: programs, hardening, catalogues, desktop entry, MIME type, metainfo, icons, manual pages, completions and both packages are sound"
