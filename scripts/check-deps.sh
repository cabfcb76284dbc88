#!/usr/bin/env bash
# Fails when the build read a file that a fresh Debian machine would not have
# after scripts/install-deps.sh: every Debian package owning
#   - a CMake package configuration the configure step found (*_DIR entries),
#   - a system header in the compiler's dependency records,
#   - a system library on a link line,
#   - a program the tests run,
# must lie in the dependency closure (without recommends) of
# scripts/packages.txt; packages of priority "required" and essential ones are
# on every machine and count as present. Files outside any Debian package
# (/usr/local, /opt, a home folder) fail too.
#
#   scripts/check-deps.sh [build-dir [package-list]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
list="${2:-$root/scripts/packages.txt}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Programs the tests start, beside what the compiler and linker read.
test_programs=(/usr/bin/node pdftotext pdftoppm openssl)

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list" | grep -v '^$')

# The package lists of apt are needed for the closure; a machine that never
# ran apt-get update has none.
if ! apt-cache show "${packages[0]}" >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
fi

# Dependency closure: every package apt-cache visits, and every provider it
# names for a virtual package.
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
  --no-breaks --no-replaces --no-enhances "${packages[@]}" 2>/dev/null |
  sed -n -e 's/^<\{0,1\}\([^ <>:]*\).*/\1/p' -e 's/^    \([^ <>:]*\).*/\1/p' |
  grep -v '^$' | sort -u >"$work/closure"
printf '%s\n' "${packages[@]}" >>"$work/closure"
dpkg-query -W -f='${Package}\t${Priority}\t${Essential}\n' |
  awk -F'\t' '$2 == "required" || $3 == "yes" { print $1 }' >>"$work/closure"
sort -u -o "$work/closure" "$work/closure"

# The files the build read, one "file<TAB>what" a line.
{
  # CMake package configurations.
  sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/.*\)$/\1/p' "$build/CMakeCache.txt" |
    while read -r dir; do
      for f in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
        if [ -f "$f" ]; then printf '%s\tCMake package\n' "$f"; break; fi
      done
    done
  # Headers from the compiler's dependency records.
  ninja -C "$build" -t deps 2>/dev/null | sed -n 's/^    \(\/.*\)$/\1/p' | sort -u |
    sed 's/$/\theader/'
  # Libraries on the link lines: absolute paths and -l names.
  grep -h '^ *LINK_LIBRARIES = ' "$build/build.ninja" "$build"/CMakeFiles/*.ninja 2>/dev/null |
    sed 's/^ *LINK_LIBRARIES = //' | tr ' ' '\n' | sort -u |
    while read -r item; do
      case "$item" in
        /*) printf '%s\tlibrary\n' "$item" ;;
        -l*)
          name="${item#-l}"
          f="$(c++ -print-file-name="lib$name.so")"
          [ "$f" = "lib$name.so" ] && f="$(c++ -print-file-name="lib$name.a")"
          case "$f" in /*) printf '%s\tlibrary\n' "$f" ;; esac
          ;;
      esac
    done
  for p in "${test_programs[@]}"; do
    f="$(command -v "$p" || true)"
    if [ -z "$f" ]; then
      printf '%s\tmissing program\n' "$p"
    else
      printf '%s\tprogram the tests run\n' "$f"
    fi
  done
} | awk -F'\t' -v src="$root/" -v bld="$build/" \
  'index($1, src) != 1 && index($1, bld) != 1' | sort -u >"$work/files"

# Lexically clean each path ("a/b/../c" is "a/c"), and add the resolved path
# and the merged-/usr twin, since dpkg records a file under one of them.
grep -v $'\tmissing program$' "$work/files" | cut -f1 >"$work/paths" || true
tr '\n' '\0' <"$work/paths" | xargs -0 -r realpath -m -s -- >"$work/clean"
tr '\n' '\0' <"$work/paths" | xargs -0 -r realpath -m -- >"$work/real"
{
  grep $'\tmissing program$' "$work/files" | awk -F'\t' '{ print $1 "\t" $2 "\t" $1 }' || true
  grep -v $'\tmissing program$' "$work/files" | paste - "$work/clean" "$work/real" |
    awk -F'\t' '{
      for (i = 3; i <= 4; i++) {
        c = $i
        print $1 "\t" $2 "\t" c
        if (c ~ /^\/usr\/(lib|bin|sbin)\//) print $1 "\t" $2 "\t" substr(c, 5)
        else if (c ~ /^\/(lib|bin|sbin)\//) print $1 "\t" $2 "\t/usr" c
      }
    }' || true
} >"$work/candidates"

# Owner of every file dpkg installed.
awk '{ p = FILENAME; sub(/.*\//, "", p); sub(/\.list$/, "", p); sub(/:.*/, "", p)
       print $0 "\t" p }' /var/lib/dpkg/info/*.list >"$work/owners"

awk -F'\t' '
  FILENAME == ARGV[1] { inclosure[$1] = 1; next }
  FILENAME == ARGV[2] { owner[$1] = owner[$1] " " $2; next }
  {
    file = $1; what = $2; cand = $3
    if (!(file in seen)) { seen[file] = 0; order[++n] = file; kind[file] = what }
    if (cand in owner) { seen[file] = 1; owners[file] = owners[file] owner[cand] }
  }
  END {
    bad = 0
    for (i = 1; i <= n; i++) {
      f = order[i]
      if (kind[f] == "missing program") {
        printf "check-deps: the tests run %s, which is not installed\n", f; bad = 1; continue
      }
      if (!seen[f]) {
        printf "check-deps: %s (%s) belongs to no Debian package\n", f, kind[f]; bad = 1; continue
      }
      split(owners[f], list, " ")
      ok = 0; names = ""
      for (j in list) {
        if (list[j] == "") continue
        if (list[j] in inclosure) ok = 1
        if ((f SUBSEP list[j]) in named) continue
        named[f, list[j]] = 1
        names = names (names == "" ? "" : ", ") list[j]
      }
      if (!ok && !(names in reported)) {
        reported[names] = 1
        printf "check-deps: missing package %s: the build or its tests read %s (%s), and the package list does not bring it in\n", names, f, kind[f]
        bad = 1
      }
    }
    exit bad
  }' "$work/closure" "$work/owners" "$work/candidates" && status=0 || status=$?

files=$(wc -l <"$work/files")
if [ "$status" -eq 0 ]; then
  echo "check-deps: the $files system files the build and the tests read all come from $list and its dependencies"
else
  echo "check-deps: add the packages named above to $list" >&2
fi
exit "$status"
