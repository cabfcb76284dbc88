#!/usr/bin/env bash
# The two-user trial of the running program on the storage emulator.
#
#   two-users.sh setup                 emulator, table gate, number service, account,
#                                      two private homes (A: AG01 user 17 "Anna",
#                                      B: AG01 user 18 "Bruno"); starts afresh
#   two-users.sh xvfb <display>        a virtual screen (e.g. :93)
#   two-users.sh start <A|B> <display> the program of that user on that screen
#   two-users.sh stop-program <A|B> <display>
#   two-users.sh table <up|down|silent>  what the program meets at the table endpoint
#   two-users.sh shot <display> <name> screenshot into the trial folder as <name>.png
#   two-users.sh dump                  the projects' entities, the blobs, the status log
#   two-users.sh teardown              stops everything this script started, by pid
#
# Everything lives under $BRISANTO_TRIAL (default /tmp/brisanto-trial); the
# build is $BRISANTO_BUILD (default build/ of this tree). The table gate sits
# between the programs and the emulator's table port; the blob endpoint is
# the emulator's own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="${BRISANTO_BUILD:-$root/build}"
trial="${BRISANTO_TRIAL:-/tmp/brisanto-trial}"
state="$trial/state"
helper="$build/tests/cloud_trial"
phrase="pass phrase of the trial account"

user_id() { case "$1" in A) echo 17 ;; B) echo 18 ;; *) echo "user A or B" >&2; exit 2 ;; esac; }
env_value() { sed -n "s/^$2=//p" "$1"; }

kill_pid_file() {
  local f="$1"
  [ -f "$f" ] || return 0
  local pid; pid="$(cat "$f")"
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$f"
}

write_settings() {
  local user="$1" home="$trial/home-$1"
  local gate blob counter
  gate="$(env_value "$state/services.env" TABLE_GATE_PORT)"
  blob="$(env_value "$state/azurite.env" BLOB_PORT)"
  counter="$(env_value "$state/services.env" COUNTER_BASE)"
  mkdir -p "$home/.config/Selvadon" "$home/Documents"
  cat >"$home/.config/Selvadon/Brisanto.conf" <<CONF
[Options]
CloudPassPhrase=$phrase
CloudTableEndpoint=http://127.0.0.1:$gate/devstoreaccount1
CloudBlobEndpoint=http://127.0.0.1:$blob/devstoreaccount1
CloudTimeout=60
AGENZIA=AG01
IDUTENTE=$(user_id "$user")
CounterAddress=$counter
CONF
}

set_table() {
  echo "$1" >"$state/table-state"
  for _ in $(seq 1 50); do
    [ "$(cat "$state/table-state.now" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "the table gate did not turn $1" >&2
  exit 1
}

case "${1:-}" in
  setup)
    "$0" teardown || true
    rm -rf "$trial"
    mkdir -p "$state"
    [ -x "$helper" ] || { echo "build first: $helper is missing" >&2; exit 1; }
    "$root/tests/cloud/azurite/azurite.sh" start "$state"
    # A copy of the staged program: the account file goes into its data folder.
    cp -a "$build/stage" "$trial/stage"
    setsid "$helper" serve "$state" 101 >"$state/services.log" 2>&1 </dev/null &
    echo $! >"$state/services.pid"
    for _ in $(seq 1 50); do [ -f "$state/services.env" ] && break; sleep 0.1; done
    [ -f "$state/services.env" ] || { echo "the trial services did not start" >&2; exit 1; }
    set_table up
    "$helper" seed "$state" "$trial/stage" "$phrase"
    write_settings A
    write_settings B
    echo "trial ready in $trial"
    ;;
  xvfb)
    display="${2:?display}"
    setsid Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$trial/xvfb${display#:}.log" 2>&1 </dev/null &
    echo $! >"$trial/xvfb${display#:}.pid"
    sleep 1
    ;;
  start)
    user="${2:?user}"; display="${3:?display}"; user_id "$user" >/dev/null
    run="$trial/run-$user-${display#:}"
    HOME="$trial/home-$user" XDG_CONFIG_HOME= XDG_DATA_HOME= DISPLAY="$display" \
      setsid "$trial/stage/bin/brisanto" >"$run.log" 2>&1 </dev/null &
    echo $! >"$run.pid"
    ;;
  stop-program)
    display="${3:?display}"
    kill_pid_file "$trial/run-${2:?user}-${display#:}.pid"
    ;;
  table)
    set_table "${2:?up, down or silent}"
    ;;
  shot)
    DISPLAY="${2:?display}" import -window root "$trial/${3:?name}.png"
    echo "$trial/$3.png"
    ;;
  dump)
    "$helper" dump "$state"
    ;;
  teardown)
    for f in "$trial"/run-*.pid "$trial"/xvfb*.pid "$state/services.pid"; do
      [ -e "$f" ] && kill_pid_file "$f"
    done
    [ -d "$state" ] && "$root/tests/cloud/azurite/azurite.sh" stop "$state"
    ;;
  *)
    sed -n '2,19p' "$0" >&2
    exit 2
    ;;
esac
