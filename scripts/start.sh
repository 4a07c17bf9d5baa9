#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program and what
# it ships (not the tests) and starts it. Its window needs a graphical
# session, so without one it stops before installing or building anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MESSAGE'
画面がありません。Tavelune はウィンドウを開くので、デスクトップ（グラフィカルセッション）の
中の端末から実行してください。画面のない機械（ssh やサーバー）で試すには、仮想の画面
xvfb を root で入れて（apt-get install --no-install-recommends xvfb xauth）、次のように
実行します（画面には何も出ず、Ctrl+C で終わるまで動き続けます。見る方法は README）:
    xvfb-run -a scripts/start.sh

No display: Tavelune opens a window, so run this command from a terminal inside a
desktop (graphical) session. To try it on a machine without a screen (over ssh, on
a server), install the virtual display xvfb as root (apt-get install
--no-install-recommends xvfb xauth) and run the line below; it shows nothing and
runs until Ctrl+C (the README says how to look at it):
    xvfb-run -a scripts/start.sh
MESSAGE
    exit 1
fi
"$root/scripts/install-deps.sh" program
"$root/scripts/build.sh" program
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # A root shell (su -) or a login without a desktop session has no runtime
    # folder: the program gets a private one (mode 0700) for this run rather
    # than Qt's warning and a folder of Qt's own choosing in /tmp.
    runtime="$(mktemp -d "${TMPDIR:-/tmp}/tavelune-runtime.XXXXXX")"
    trap 'rm -rf "$runtime"' EXIT
    XDG_RUNTIME_DIR="$runtime" "$root/build/tavelune" "$@"
    exit
fi
exec "$root/build/tavelune" "$@"
