#!/usr/bin/env bash
# Sets up the machine, builds, and installs the program folder, or updates it when it is there:
# ~/Zubo, or the folder named by ZUBO_HOME, or by --prefix. Also puts the main program into the
# desktop's applications menu, and with --autostart runs the checker at each logon, by the package's
# desktop entries (resources/*.desktop) made to start the programs of the folder.
#
#   scripts/install.sh [--prefix DIR] [--autostart] [--build-dir DIR] [--if-changed]
#
#   --prefix DIR     the program folder (default: $ZUBO_HOME, else ~/Zubo)
#   --autostart      also start the checker wakto19 at each logon (a desktop autostart entry)
#   --build-dir DIR  install from this finished build instead of setting up and building
#   --if-changed     do nothing, and need no package, when the folder holds the programs of this
#                    very source (scripts/run.sh)
#
# An update replaces what ships: the two programs, the icon, wav/ and the name-day files in
# baza/stale/. Everything else in the folder is the user's and is never touched: opcje.ini, the
# entries and photos in baza/, ulubione.sps, saved lists, lng/ and baza/stale/swieta.wps. A
# name-day file that differs from every version that ever shipped (resources/stale/shipped.sha256;
# ZUBO_SHIPPED_SUMS names another list, for tests) was changed by the user and is kept too, as is a
# link the user put in place of one.
#
# The menu entry is written anew; the checker's autostart entry of an earlier --autostart is renewed
# only while it is as that install wrote it (turned off in the desktop's startup settings, it stays).
#
# Every file is first installed into a folder beside the others, synced, and then renamed into
# place, so a failed or full disk stops the update before it has replaced anything. The programs go
# in stripped of their symbols and debug information (the build's own copies keep them).
#
# The folder's .zubo-install.sha256 records what was installed (each file's checksum, the desktop
# entries with their full paths) and from which source; scripts/uninstall.sh removes only what it
# lists, unchanged.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"

source "$source_dir/scripts/programfolder.sh"
program_folder
autostart=no
build_dir=""
if_changed=no
while [ $# -gt 0 ]; do
    case "$1" in
    --prefix | --prefix=*)
        program_folder "$@"
        shift "$prefix_arguments"
        ;;
    --autostart) autostart=yes; shift ;;
    --if-changed) if_changed=yes; shift ;;
    --build-dir) build_dir="${2:?--build-dir needs a folder}"; shift 2 ;;
    --build-dir=*) build_dir="${1#--build-dir=}"; shift ;;
    -h | --help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) echo "install.sh: unknown argument: $1 (see --help)" >&2; exit 2 ;;
    esac
done
case "$prefix" in *$'\n'* | *$'\r'*)
    echo "install.sh: a program folder with a line break in its name cannot go into a desktop entry" >&2
    exit 2 ;;
esac
shipped_sums="${ZUBO_SHIPPED_SUMS:-$source_dir/resources/stale/shipped.sha256}"

# Desktop entries take a command line: a path with blanks or special characters is quoted, and
# every backslash is doubled once more for the entry's own escaping.
exec_quoted() {
    if [[ "$1" =~ ^[A-Za-z0-9_/.+-]+$ ]]; then
        printf '%s' "$1"
    else
        local quoted="$1"
        quoted="${quoted//\\/\\\\}"
        quoted="${quoted//\"/\\\"}"
        quoted="${quoted//\`/\\\`}"
        quoted="${quoted//\$/\\\$}"
        quoted="\"$quoted\""
        quoted="${quoted//\\/\\\\}"
        printf '%s' "${quoted//%/%%}"
    fi
}
entry_string() {
    printf '%s' "${1//\\/\\\\}"
}

# The desktop entries are the package's own (resources/): the same names, comments, translations
# and keywords, with the program, its folder and the icon those of the program folder. Made before
# anything is touched, so an entry that cannot be made stops the install there.
entry_for_folder() {
    local template="$source_dir/resources/$1" line program execs=0
    [ -f "$template" ] || { echo "install.sh: $template is missing." >&2; return 1; }
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
        Exec=*)
            # The package's command is a program's name alone, found on the PATH.
            program="${line#Exec=}"
            if ! [[ "$program" =~ ^[A-Za-z0-9_.-]+$ ]]; then
                echo "install.sh: $template: Exec= must name a program alone, not \"$program\"." >&2
                return 1
            fi
            printf 'Exec=%s\nPath=%s\n' "$(exec_quoted "$prefix/$program")" "$(entry_string "$prefix")"
            execs=$((execs + 1))
            ;;
        Icon=*) printf 'Icon=%s\n' "$(entry_string "$prefix/zubo.png")" ;;
        *) printf '%s\n' "$line" ;;
        esac
    done <"$template"
    [ "$execs" -gt 0 ] || { echo "install.sh: $template has no Exec= line." >&2; return 1; }
}
menu_text="$(entry_for_folder zubo.desktop)" || exit 1
checker_text="$(entry_for_folder wakto19.desktop)" || exit 1

manifest="$prefix/.zubo-install.sha256"
# What this source is: a checksum over its files (the build folders and .git aside).
source_sum() {
    (cd "$source_dir" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f -print0 |
        LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-64)
}
source="$(source_sum)"
if [ "$if_changed" = yes ] && [ -x "$prefix/Zubo_37" ] && [ -x "$prefix/wakto19" ] &&
    grep -qx -- "# source $source" "$manifest" 2>/dev/null; then
    exit 0
fi

if [ -z "$build_dir" ]; then
    "$source_dir/scripts/setup.sh" --build
    "$source_dir/scripts/build.sh" --programs
    build_dir="$source_dir/build"
fi

fresh=no
[ -e "$prefix/Zubo_37" ] || fresh=yes
mkdir -p -- "$prefix"
stage="$(mktemp -d -- "$prefix/.zubo-update.XXXXXX")"
trap 'rm -rf -- "$stage"' EXIT
# Nothing is renamed into place before every new file is on the disk, its bytes and the entry of its
# folder (the files before their folders: -depth).
if ! cmake --install "$build_dir" --prefix "$stage" --strip >/dev/null ||
    ! find "$stage" -depth \( -type f -o -type d \) -exec sync -- {} +; then
    echo "install.sh: the new files could not be written next to $prefix; nothing in it was changed." >&2
    exit 1
fi

# Whether a file is one of the shipped versions of the name-day file of its name.
shipped_version() {
    local sum
    sum="$(sha256sum <"$1" | cut -c1-64)"
    grep -qx -- "$sum  $(basename -- "$1")" "$shipped_sums"
}

(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n') | while IFS= read -r folder; do
    mkdir -p -- "$prefix/$folder"
done
# The record of this install, filled as the files go into place and renamed over the old one last.
record="$(mktemp -- "$prefix/.zubo-record.XXXXXX")"
trap 'rm -rf -- "$stage" "$record"' EXIT
echo "# source $source" >"$record"
(cd "$stage" && find . -type f -printf '%P\n') | sort | while IFS= read -r file; do
    target="$prefix/$file"
    case "$file" in
    baza/stale/Imiona_wg_dat.wps | baza/stale/Imiona_index.ind)
        # A link put in its place is the user's own whatever it leads to, as the programs hold it.
        if [ -L "$target" ] ||
            { [ -e "$target" ] && ! cmp -s -- "$stage/$file" "$target" && ! shipped_version "$target"; }; then
            echo "Kept $target: it was changed, so the new version was not installed over it."
            continue
        fi
        ;;
    esac
    sum="$(sha256sum <"$stage/$file" | cut -c1-64)"
    if ! mv -f -T -- "$stage/$file" "$target"; then
        echo "install.sh: $target could not be replaced; the update stopped there." >&2
        exit 1
    fi
    echo "$sum  $file" >>"$record"
done
# Every folder the files went into, and the folders above them, hold their new entries on the disk.
(cd "$stage" && find . -depth -type d -printf '%P\n') | while IFS= read -r folder; do
    sync -- "$prefix/$folder"
done

# Writes a desktop entry whole: into a temporary file beside it, synced, then renamed. Given the
# checksum the entry had when an earlier install wrote it, only over an entry that still has it,
# looked at right before the rename; else it stays as it is and this returns 2.
write_entry() {
    local target="$1" written="${2:-}" folder temp
    folder="$(dirname -- "$target")"
    mkdir -p -- "$folder"
    temp="$(mktemp -- "$folder/.zubo-entry.XXXXXX")"
    # Readable by all, as the desktop's own entries are (mktemp makes it the owner's alone).
    if ! cat >"$temp" || ! chmod 0644 -- "$temp" || ! sync -- "$temp"; then
        rm -f -- "$temp"
        return 1
    fi
    if [ -n "$written" ] && { [ -L "$target" ] || [ ! -f "$target" ] ||
        [ "$(sha256sum <"$target" | cut -c1-64)" != "$written" ]; }; then
        rm -f -- "$temp"
        return 2
    fi
    if ! mv -f -T -- "$temp" "$target" || ! sync -- "$folder"; then
        rm -f -- "$temp"
        return 1
    fi
    echo "$(sha256sum <"$target" | cut -c1-64)  $target" >>"$record"
}

applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
write_entry "$applications/zubo.desktop" <<<"$menu_text"

autostart_entry="${XDG_CONFIG_HOME:-$HOME/.config}/autostart/wakto19.desktop"
if [ "$autostart" = yes ]; then
    write_entry "$autostart_entry" <<<"$checker_text"
fi

# An entry written by an earlier install and not asked for now is renewed when it is still as that
# install wrote it; one changed since (as the desktop's startup settings turn an entry off) stays as
# it is. Either stays listed, so uninstall.sh still finds it.
if [ "$autostart" = no ] && [ -e "$autostart_entry" ] &&
    earlier="$(grep -F -- "  $autostart_entry" "$manifest" 2>/dev/null | tail -n 1)"; then
    renewed=0
    write_entry "$autostart_entry" "${earlier:0:64}" <<<"$checker_text" || renewed=$?
    case "$renewed" in
    0) ;;
    2) printf '%s\n' "$earlier" >>"$record" ;;
    *) exit 1 ;;
    esac
fi
if ! sync -- "$record" || ! mv -f -T -- "$record" "$manifest" || ! sync -- "$prefix"; then
    echo "install.sh: the record of the install, $manifest, could not be written." >&2
    exit 1
fi

echo "Zubo is in $prefix; the applications menu lists it."
if [ -e "$autostart_entry" ]; then
    echo "The checker runs at each logon ($autostart_entry)."
else
    echo "To run the checker at each logon: scripts/install.sh --autostart"
fi
if [ "$fresh" = yes ] && compgen -G "$source_dir/build/program/baza/*.wp?" >/dev/null; then
    echo "Entries of an earlier run are in $source_dir/build/program/: copy opcje.ini, baza/ and lng/"
    echo "from there into $prefix before adding new ones."
fi
