#!/bin/sh
# Builds the Debian package from a finished build folder and checks it as a user's machine would
# see it: its control fields and contents, then, unpacked into a temporary root, the installed
# runner on the installed example, the desktop entry, the AppStream metainfo, the MIME types
# and the manual pages.
#   check_package.sh BUILD-FOLDER SOURCE-FOLDER VERSION
set -u
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "$*" >&2; fail=1; }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli update-mime-database gio man; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (make deps installs it)" >&2; exit 1; }
done

# The package.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "cpack failed" >&2
    exit 1
fi
set -- "$work"/out/quillmark_"$version"_*.deb
[ -f "$1" ] && [ $# -eq 1 ] || { echo "no single quillmark_${version}_*.deb in:" >&2; ls "$work/out" >&2; exit 1; }
deb=$1

# Control fields: the project's version, the libraries found by dpkg-shlibdeps and the fonts.
dpkg-deb --info "$deb" >"$work/info" || problem "dpkg-deb --info failed"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = quillmark ] || problem "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || problem "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || problem "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || problem "no Maintainer"
[ -n "$(field Section)" ] || problem "no Section"
[ -n "$(field Description)" ] || problem "no Description"
for dep in fonts-liberation libc6 'libqt6widgets6' 'libsqlite3-0' 'libmdb3'; do
    field Depends | grep -q "\(^\|, \)$dep\( \|,\|\$\)" || problem "Depends lacks $dep: $(field Depends)"
done

# Contents: everything lands under /usr, executables executable, nothing from the build folder.
dpkg-deb --contents "$deb" >"$work/contents" || problem "dpkg-deb --contents failed"
awk '{print $NF}' "$work/contents" | sed 's|^\./|/|' >"$work/paths"
for path in \
    /usr/bin/quillmark /usr/bin/quillmark-run /usr/bin/quillmark-fits \
    /usr/bin/quillmark-mdb-import \
    /usr/share/quillmark/examples/shaft/shaft.qmp /usr/share/quillmark/examples/shaft/Image/shaft.jpg \
    /usr/share/quillmark/examples/bushing/bushing.qmp \
    /usr/share/quillmark/examples/bushing/Image/bushing.jpg \
    /usr/share/man/man1/quillmark.1.gz /usr/share/man/man1/quillmark-run.1.gz \
    /usr/share/man/man1/quillmark-fits.1.gz \
    /usr/share/applications/org.quillmark.Quillmark.desktop \
    /usr/share/mime/packages/quillmark.xml \
    /usr/share/icons/hicolor/scalable/apps/quillmark.svg \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-quillmark-project.svg \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-quillmark-module.svg \
    /usr/share/metainfo/org.quillmark.Quillmark.metainfo.xml \
    /usr/share/doc/quillmark/README.md; do
    grep -qxF "$path" "$work/paths" || problem "the package lacks $path"
done
if [ -f "$source/doc/CMakeLists.txt" ]; then
    grep -q '^/usr/share/doc/quillmark/reference/.*\.html$' "$work/paths" ||
        problem "the package lacks the language reference (/usr/share/doc/quillmark/reference/*.html)"
fi
outside=$(grep -v '^/usr/' "$work/paths" | grep -vx '/')
[ -z "$outside" ] || problem "paths outside /usr: $outside"
grep -F "$build" "$work/paths" >&2 && problem "paths of the build folder in the package"
grep ' \./usr/bin/.' "$work/contents" | grep -v '^-rwxr-xr-x' >&2 && problem "an executable without rwxr-xr-x"

# Unpacked into a temporary root: the installed programs on the installed example.
root=$work/root
dpkg -x "$deb" "$root" || { echo "dpkg -x failed" >&2; exit 1; }
bin=$root/usr/bin
examples=$root/usr/share/quillmark/examples
for name in quillmark quillmark-run quillmark-fits; do
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$name" --version 2>&1)" = "$name $version" ] ||
        problem "installed $name --version: $("$bin/$name" --version 2>&1)"
done
"$bin/quillmark-run" --svg "$work/shaft.svg" "$examples/shaft/shaft.qmp" >"$work/installed.out" 2>"$work/installed.err"
status=$?
[ "$status" -eq 0 ] || { cat "$work/installed.err" >&2; problem "installed quillmark-run on the example: status $status"; }
"$build/app/quillmark-run" "$source/examples/shaft/shaft.qmp" >"$work/built.out" 2>/dev/null
[ -s "$work/installed.out" ] || problem "installed quillmark-run printed no process sheet"
cmp -s "$work/built.out" "$work/installed.out" || problem "the installed example prints another process sheet than the source's"
head -c 200 "$work/shaft.svg" 2>/dev/null | grep -q '<svg' || problem "no drawing in $work/shaft.svg"
[ "$("$bin/quillmark-fits" 50 h 7)" = "50h7(-0.025) IT=25 upper=0 lower=-25" ] || problem "installed quillmark-fits 50 h 7"

# The desktop entry: valid, its program and icon installed, its types described.
desktop=$root/usr/share/applications/org.quillmark.Quillmark.desktop
desktop-file-validate "$desktop" >&2 || problem "desktop-file-validate failed"
entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_program=$(entry Exec | cut -d' ' -f1)
[ -x "$bin/$exec_program" ] || problem "Exec names $exec_program, which is not installed"
entry Exec | grep -q ' %f$' || problem "Exec does not pass the file (%f): $(entry Exec)"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] || problem "Icon $(entry Icon) not installed"
entry Categories | tr ';' '\n' | grep -qx Engineering || problem "Categories lack Engineering"
grep -q '^Comment\[ru\]=' "$desktop" || problem "no Russian Comment"

# AppStream: valid offline, pointing at the entry, its newest release the package's version.
metainfo=$root/usr/share/metainfo/org.quillmark.Quillmark.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 || { cat "$work/appstream" >&2; problem "appstreamcli validate failed"; }
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" || problem "metainfo launches another desktop entry"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || problem "metainfo's newest release is $newest, the package's version $version"

# MIME: the database builds, and files are told apart by name and, for projects, by content.
mime=$root/usr/share/mime
update-mime-database "$mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log" >&2; problem "update-mime-database failed"; }
for type in $(entry MimeType | tr ';' ' '); do
    [ -f "$mime/${type%%/*}/${type#*/}.xml" ] || problem "MimeType $type is not described"
    [ -f "$root/usr/share/icons/hicolor/scalable/mimetypes/$(echo "$type" | tr / -).svg" ] || problem "no icon for $type"
done
mkdir -p "$work/files"
cp "$examples/shaft/shaft.qmp" "$work/files/shaft.qmp"
cp "$examples/bushing/bushing.qmp" "$work/files/project-without-extension"
printf 'PRINTF(%s);\r\n' "'x'" >"$work/files/module.qmu"
printf 'just text\r\n' >"$work/files/notes"
detected() {
    XDG_DATA_HOME=$work/nohome XDG_DATA_DIRS=$root/usr/share:/usr/share \
        gio info -a standard::content-type "$work/files/$1" | sed -n 's/^ *standard::content-type: //p'
}
for case in shaft.qmp:application/x-quillmark-project \
    project-without-extension:application/x-quillmark-project \
    module.qmu:application/x-quillmark-module notes:text/plain; do
    file=${case%%:*} want=${case#*:}
    got=$(detected "$file")
    [ "$got" = "$want" ] || problem "$file is taken as $got, not $want"
done

# The installed manual pages render without warnings.
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || problem "man -l $page: $warnings"
done

[ $fail -eq 0 ] && echo "package $(basename "$deb") checked"
exit $fail
