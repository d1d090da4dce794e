#!/usr/bin/env bash
# Installs a build into a temporary folder as a package would (DESTDIR, prefix /usr) and checks
# what lands there: only the three programs, a desktop entry and metadata that their validators
# pass, the icons the entry names, manual pages that render, and a Debian package of the same
# files whose dependencies dpkg-shlibdeps found: check-install.sh [BUILD FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=com.marrowfen.Quillmark
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

programs=$(cd "$root/usr/bin" && ls | tr '\n' ' ')
[ "$programs" = "quillmark quillmark-dump quillmark-report " ] || fail "usr/bin holds: $programs"
"$root/usr/bin/quillmark-report" --version | grep -q '^quillmark-report (Quillmark) ' ||
    fail "the installed quillmark-report does not run"

desktop=$root/usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size-pixel icon"
done

appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli: $(appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml")"

for tool in quillmark-dump quillmark-report; do
    page=$root/usr/share/man/man1/$tool.1.gz
    [ -f "$page" ] || fail "no manual page for $tool"
    text=$(MANWIDTH=80 man -l --warnings "$page" 2>"$work/warnings") || fail "man cannot render $tool.1"
    [ ! -s "$work/warnings" ] || fail "man warns on $tool.1: $(cat "$work/warnings")"
    for heading in NAME SYNOPSIS DESCRIPTION; do
        grep -q "^$heading" <<<"$text" || fail "$tool.1 has no $heading"
    done
    grep -q -- "--password-stdin" <<<"$text" || fail "$tool.1 lacks the options of --help"
    lexgrog "$page" | grep -q "\"$tool - " || fail "whatis cannot read the NAME of $tool.1"
done

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work/package"/quillmark_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6widgets6 libc6; do
    grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/packaged"
(cd "$root" && find . -type f | sed 's|^\./|/|' | sort) >"$work/installed"
diff -u "$work/installed" "$work/packaged" >&2 || fail "the package holds other files than the installation"
echo "check-install: installed files, desktop entry, metainfo, icons, manual pages and package are sound"
