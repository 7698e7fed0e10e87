#!/usr/bin/env bash
# Builds the Debian package of the two programs and prints the path of the .deb:
#
#   scripts/package.sh [--build-dir DIR]     (default: build-package/ beside build/)
#   sudo apt install "$(scripts/package.sh)"
#
# The package is built from debian/ by dpkg-buildpackage (debhelper with CMake and Ninja) in a copy
# of the source inside the build folder, so the source tree gets none of the build's files; the
# packages land beside that copy: zubo_<version>_<arch>.deb and its debug symbols,
# zubo-dbgsym_<version>_<arch>.deb. The build is of the programs alone, without the tests, laid
# out for /usr (see debian/rules). Each user's settings and data are in ~/Zubo (or ZUBO_HOME),
# made at the first start; `apt remove zubo` removes what the package installed and never that
# folder. The jobs of the build: CMAKE_BUILD_PARALLEL_LEVEL, else one per core.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$source_dir/build-package"
while [ $# -gt 0 ]; do
    case "$1" in
    --build-dir) build_dir="$(realpath -m -- "${2:?--build-dir needs a folder}")"; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) echo "package.sh: unknown argument: $1 (see --help)" >&2; exit 2 ;;
    esac
done

# Only the path of the package goes to standard output, so that "$(scripts/package.sh)" is that path.
"$source_dir/scripts/setup.sh" --package >&2

# The source as it is now, changes not yet committed included, without the build folders and .git.
copy="$build_dir/zubo"
rm -rf -- "$copy"
mkdir -p -- "$copy"
(cd "$source_dir" && find . -mindepth 1 -maxdepth 1 \( -name 'build*' -o -name .git \) -prune -o -print0 |
    xargs -0 cp -a -t "$copy" --)

version="$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)"
arch="$(dpkg --print-architecture)"
rm -f -- "$build_dir"/zubo_"$version"_* "$build_dir"/zubo-dbgsym_"$version"_*
(cd "$copy" && dpkg-buildpackage -us -uc -b -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}") >&2

deb="$build_dir/zubo_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "package.sh: dpkg-buildpackage wrote no $deb" >&2; exit 1; }
echo "$deb"
