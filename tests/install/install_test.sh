#!/bin/sh
# Installs the built game into a temporary prefix as `cmake --install` does for a player,
# validates the desktop entry and the AppStream metadata with Debian's validators, and starts the
# installed game headless for a few frames from another folder: it finds its game folder from its
# own place and writes only into the player's folder. With "deb" it also makes the Debian package
# with cpack and checks its dependencies and contents.
# usage: install_test.sh BUILD_DIR [deb]
set -eu
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qw_install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
id=org.quillwick.Quillwick

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/packages.txt installs it)"
done

if [ "${2:-}" = deb ]; then
  cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
  deb=$(ls "$work"/package/quillwick_*.deb) || fail "no package in $work/package"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for need in libsdl2 libopenal1 libsndfile1 libassimp libtinyxml2 libgl1 libegl1 fonts-dejavu-core; do
    echo "$depends" | grep -q "$need" || fail "the package does not depend on $need"
  done
  dpkg-deb -c "$deb" >"$work/contents"
  for file in ./usr/bin/quillwick ./usr/share/quillwick/Data/Settings/LevelSetting.xml \
      ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
      ./usr/share/icons/hicolor/256x256/apps/$id.png; do
    grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
  done
  echo "the Debian package $(basename "$deb") holds the game"
  exit 0
fi

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
for file in bin/quillwick share/quillwick/Data/Settings/LevelSetting.xml "share/quillwick/Art Assets" \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon"
done
left=$(find "$prefix/share/quillwick" -name data.dat -o -name settings.txt -o -name keys.txt -o -name mynewfile.xml)
[ -z "$left" ] || fail "a developer's files were installed: $left"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# From another folder, with nothing of the player's yet.
mkdir "$work/elsewhere" "$work/xdg"
before=$(cd "$prefix" && find . | sort | md5sum)
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/xdg" "$prefix/bin/quillwick" --headless --frames 5 \
   --dump-at "4:$work/dump.json" >"$work/game.log" 2>&1) || { cat "$work/game.log"; fail "the installed game"; }
grep -q '"states":\["GSMenu"\]' "$work/dump.json" || { cat "$work/game.log"; fail "the installed game is not at its menu"; }
[ -f "$work/xdg/quillwick/data.dat" ] || fail "no progress file in the player's folder"
[ -f "$work/xdg/quillwick/keys.txt" ] || fail "no keys file in the player's folder"
[ "$(cd "$prefix" && find . | sort | md5sum)" = "$before" ] || fail "the installed game wrote into its prefix"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the installed game wrote into the folder it was started from"
echo "installed, validated and started"
