# Sourced by the other scripts: configures and builds quietly. Every compile line goes to DIR/build.log; the
# terminal shows one progress line, then any warning, and the log's last lines when the build fails.

# How many compile jobs: -j N (or -jN, --jobs N) at the front of a script's arguments, else every core.
# salon_read_jobs "$@" sets SALON_JOBS and leaves the other arguments in SALON_ARGS.
salon_read_jobs() {
    SALON_JOBS=$(nproc)
    SALON_ARGS=()
    while [ $# -gt 0 ]; do
        case "$1" in
            -j | --jobs)
                [ $# -ge 2 ] || { echo "error: $1 needs a number of jobs" >&2; exit 2; }
                SALON_JOBS=$2
                shift 2
                ;;
            -j*) SALON_JOBS=${1#-j}; shift ;;
            --jobs=*) SALON_JOBS=${1#--jobs=}; shift ;;
            *) SALON_ARGS+=("$1"); shift ;;
        esac
    done
    case "$SALON_JOBS" in
        '' | *[!0-9]* | 0) echo "error: -j needs a whole number of jobs above 0, got '$SALON_JOBS'" >&2; exit 2 ;;
    esac
}

# salon_build DIR "CMAKE CONFIGURE OPTIONS..." [TARGET...]: configures DIR (Ninja) and builds the targets
# (all when none) with SALON_JOBS jobs.
salon_build() {
    local dir=$1 options=$2
    shift 2
    local -
    set -o pipefail
    local log="$dir/build.log" targets=()
    local t
    for t in "$@"; do targets+=(--target "$t"); done
    mkdir -p "$dir"
    # shellcheck disable=SC2086 # the options are words
    if ! cmake -S . -B "$dir" -G Ninja $options >"$log" 2>&1; then
        echo "error: configuring $dir failed; the end of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
    local status=0
    cmake --build "$dir" -j "${SALON_JOBS:-$(nproc)}" "${targets[@]}" 2>&1 | tee -a "$log" | salon_progress "$dir" ||
        status=$?
    if [ "$status" -ne 0 ]; then
        echo "error: building $dir failed; the end of $log:" >&2
        grep -n -m 20 -E 'error|FAILED' "$log" >&2 || tail -n 40 "$log" >&2
        echo "(the whole output is in $log)" >&2
        exit 1
    fi
    local warnings
    warnings=$(grep -c 'warning:' "$log" || true)
    if [ "$warnings" -gt 0 ]; then
        echo "$warnings warning(s) in $dir (the whole output is in $log):"
        grep 'warning:' "$log"
    fi
}

# Turns ninja's "[12/287] Building ..." lines into one progress line (rewritten in place on a terminal,
# printed once at the end otherwise).
salon_progress() {
    local label=$1 line done=0 total=0 nothing=0
    while IFS= read -r line; do
        [[ "$line" == *"no work to do"* ]] && nothing=1
        if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            done=${BASH_REMATCH[1]}
            total=${BASH_REMATCH[2]}
            [ -t 1 ] && printf '\r\033[Kbuilding %s: %d/%d' "$label" "$done" "$total"
        fi
    done
    [ -t 1 ] && printf '\r\033[K'
    if [ "$total" -eq 0 ] || [ "$nothing" -eq 1 ]; then
        echo "building $label: up to date"
    else
        echo "building $label: $done/$total done"
    fi
}
