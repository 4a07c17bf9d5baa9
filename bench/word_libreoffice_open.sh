#!/bin/sh
# How long LibreOffice takes to open the Word export of a large family: the
# export bench writes the .docx of the 1000-person family as 人物整列 lays it
# out on nine A3 pages and of the same family in its rows, whose relation
# lines cross many times; each is converted to PDF with
# `soffice --headless --convert-to pdf`, and the seconds of each conversion
# are printed. A figure, never a failure of CI.
#
# Usage: bench/word_libreoffice_open.sh [build folder] [persons]
set -eu
build=${1:-build}
persons=${2:-1000}
bench="$build/bench/word_export_bench"
[ -x "$bench" ] || { echo "no $bench: build the target word_export_bench" >&2; exit 1; }
command -v soffice >/dev/null || { echo "soffice not found: install libreoffice-writer-nogui" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QUORVANE_SCREENSHOTS="$work" QT_QPA_PLATFORM=offscreen "$bench" \
    --benchmark_filter="BM_ExportWordWholeDiagram/persons:$persons/" --benchmark_min_time=0 >/dev/null
# A first conversion sets up LibreOffice's profile, so that the figures
# measure the documents alone.
echo warm-up > "$work/warm-up.txt"
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf --outdir "$work" \
    "$work/warm-up.txt" >/dev/null 2>&1
for docx in "$work/family-$persons-arranged.docx" "$work/family-$persons.docx"; do
    [ -f "$docx" ] || { echo "the bench wrote no $docx" >&2; exit 1; }
    start=$(date +%s.%N)
    soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf --outdir "$work" "$docx" \
        >/dev/null 2>&1
    end=$(date +%s.%N)
    pdf="$work/$(basename "$docx" .docx).pdf"
    pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
    printf '%s\t%s kB\t%s pages\t%.1f s\n' "$(basename "$docx")" "$(($(stat -c %s "$docx") / 1024))" \
        "${pages:-?}" "$(echo "$end - $start" | bc)"
done
