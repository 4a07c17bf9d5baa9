// Arbitrary bytes as a separated text file, read to the end twice: with
// commas and untrimmed items, and with tabs and trimmed items. A line of too
// many items may be refused with its RuntimeError; what is read must keep the
// reader's bounds.
#include "support/FuzzSupport.h"

#include "common/CCsvRead.h"
#include "platform/core/RuntimeError.h"

namespace {

void readAll(const QString& path, const QString& separator, bool trim) {
    CCsvRead csv;
    csv.SetSeparateChar(separator);
    fuzz::check(csv.OpenFile(path), "an existing file did not open");
    int32_t lines = 0;
    try {
        while (!csv.IsEof()) {
            fuzz::check(csv.ReadFile(trim), "reading an open file failed");
            ++lines;
            fuzz::check(csv.RecordNum() == lines, "the line count went astray");
            const int n = csv.ItemNum();
            fuzz::check(n >= 1 && n <= CCsvRead::MaxItems, "an item count outside 1 to 1000");
            for (int i = 0; i <= n; ++i)
                (void)csv.ItemValue(i);
            fuzz::check(csv.ItemValue(n).isEmpty() || n == CCsvRead::MaxItems, "an item past the count");
            fuzz::check(csv.ItemValue(-1).isEmpty(), "an item before the first");
        }
    } catch (const RuntimeError&) {
        // Too many items on a line.
    }
    csv.CloseFile();
    fuzz::check(csv.IsEof() && !csv.IsOpened(), "a closed file still reads as open");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::installSilentUi();
    static const QString path = fuzz::scratchPath(QStringLiteral("list.csv"));
    fuzz::writeScratch(path, data, size);
    readAll(path, QStringLiteral(","), false);
    readAll(path, QStringLiteral("\t"), true);
    return 0;
}
