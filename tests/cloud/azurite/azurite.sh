#!/usr/bin/env bash
# Starts or stops the storage emulator that the cloud tests talk to.
#   azurite.sh start <state-dir>   start on loopback, free ports, in memory;
#                                  writes <state-dir>/azurite.env
#   azurite.sh stop <state-dir>    stop the one started there, by its pid
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# The node of the nodejs package that scripts/install-deps.sh installs, never
# another one that happens to come first on the PATH.
node=/usr/bin/node
if [ ! -x "$node" ]; then
  echo "Node.js is not installed: run scripts/install-deps.sh" >&2
  exit 1
fi
cmd="${1:?start or stop}"
state="${2:?state folder}"
mkdir -p "$state"
env_file="$state/azurite.env"
pid_file="$state/azurite.pid"

free_port() {
  "$node" -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close();});'
}

stop() {
  if [ -f "$pid_file" ]; then
    pid="$(cat "$pid_file")"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$pid_file"
  fi
  rm -f "$env_file"
}

case "$cmd" in
  stop)
    stop
    ;;
  start)
    stop
    main="$here/node_modules/azurite/dist/src/azurite.js"
    if [ ! -f "$main" ]; then
      echo "Azurite is not installed: run scripts/install-deps.sh" >&2
      exit 1
    fi
    for attempt in 1 2 3; do
      blob_port="$(free_port)"
      table_port="$(free_port)"
      queue_port="$(free_port)"
      # The time limit ends an emulator whose stop never comes (a killed run).
      setsid timeout 3600 "$node" "$main" --silent --inMemoryPersistence --disableTelemetry \
        --skipApiVersionCheck --disableProductStyleUrl \
        --blobHost 127.0.0.1 --blobPort "$blob_port" \
        --tableHost 127.0.0.1 --tablePort "$table_port" \
        --queueHost 127.0.0.1 --queuePort "$queue_port" \
        >"$state/azurite.log" 2>&1 </dev/null &
      echo $! >"$pid_file"
      for _ in $(seq 1 150); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$blob_port") 2>/dev/null &&
           (exec 3<>"/dev/tcp/127.0.0.1/$table_port") 2>/dev/null; then
          printf 'BLOB_PORT=%s\nTABLE_PORT=%s\n' "$blob_port" "$table_port" >"$env_file"
          exit 0
        fi
        kill -0 "$(cat "$pid_file")" 2>/dev/null || break
        sleep 0.1
      done
      stop
    done
    echo "Azurite did not start:" >&2
    cat "$state/azurite.log" >&2 || true
    exit 1
    ;;
  *)
    echo "usage: $0 start|stop <state-dir>" >&2
    exit 2
    ;;
esac
