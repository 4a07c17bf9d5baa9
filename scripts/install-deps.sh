#!/usr/bin/env bash
# Installs the Debian packages of scripts/debian-packages.txt that are missing.
#   scripts/install-deps.sh program   what building and running the program needs
#   scripts/install-deps.sh tests     that and what the tests need (the default)
# Without root it installs with sudo; where there is no sudo, or sudo refuses,
# it prints the missing packages and the command to run as root instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
want="${1:-tests}"
case "$want" in
    program | tests) ;;
    *) echo "usage: scripts/install-deps.sh [program|tests]" >&2; exit 2 ;;
esac

missing=()
part=""
while read -r line; do
    line="${line%%#*}"; line="${line//[[:space:]]/}"
    [ -z "$line" ] && continue
    if [[ "$line" =~ ^\[(.*)\]$ ]]; then
        part="${BASH_REMATCH[1]}"
        continue
    fi
    [ "$part" = program ] || [ "$want" = tests ] || continue
    if ! dpkg-query -W -f='${Status}' "$line" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$line")
    fi
done < "$here/debian-packages.txt"
[ ${#missing[@]} -eq 0 ] && exit 0

# Says what to install by hand, and how, when this script cannot.
install_by_hand() {
    cat >&2 <<EOF
$1
次の Debian パッケージが足りません / These Debian packages are missing:
    ${missing[*]}
root として入れてから、もう一度実行してください / Install them as root, then run this command again:
    su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'
EOF
    exit 1
}

run=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
        install_by_hand "sudo がありません / There is no sudo here."
    run=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq ||
    install_by_hand "apt-get update が失敗しました / apt-get update failed."
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    install_by_hand "パッケージを入れられませんでした / The packages could not be installed."
