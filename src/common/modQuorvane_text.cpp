// Shared helpers, text theme: age texts, numerals, wrapping, numbers, trimming.
#include "common/modQuorvane_text.h"

#include "platform/core/Clock.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

namespace {

constexpr int kMaxPosition = 32767;

// Character positions are 16-bit counters: a longer text cannot be walked.
void checkPositions(const QString& strText) {
    // A text of exactly 32767 characters still passes. The limit also keeps counts derived from
    // the text within int16_t.
    if (strText.size() > kMaxPosition)
        throw RuntimeError::overflow();
}

// Used by GetAgeText when no age can be worked out: a deceased person without an end date, or a
// birth later than the end.
QString blankAgeText(bool blnDeceased, bool blnWide) {
    if (blnDeceased)
        return blnWide ? QStringLiteral("（享年　　歳）") : QStringLiteral("（享年    歳）");
    return blnWide ? QStringLiteral("（　　歳）") : QStringLiteral("（現在    歳）");
}

} // namespace

QString GetAgeText(int32_t lngBirth, bool blnDeceased, int32_t lngEnd, bool blnWide) {
    // A missing birth date is tested first and gives an empty text, not the blank form, for living
    // and deceased alike.
    if (lngBirth < 1)
        return QString();
    int32_t end = 0;
    if (blnDeceased) {
        if (lngEnd < 1)
            return blankAgeText(true, blnWide);
        end = lngEnd;
    } else {
        const QDate today = Clock::today();
        // Today is packed like the date arguments, so both can be compared and divided the same
        // way: 5 March 2024 becomes 20240305.
        end = today.year() * 10000 + today.month() * 100 + today.day();
    }
    // A birth equal to the end passes this test and gives age 0.
    if (lngBirth > end)
        return blankAgeText(blnDeceased, blnWide);

    // The year difference counts one too many until the birthday is reached. Birth 19800615 and
    // end 20240614 give 2024 - 1980 = 44, then 614 < 615 lowers it to 43. A birth on 29 February
    // counts from 1 March in common years, since 228 < 229.
    int32_t age = end / 10000 - lngBirth / 10000;
    if (end % 10000 < lngBirth % 10000)
        --age;
    const QString digits = QString::number(age);
    if (blnDeceased)
        return blnWide ? QStringLiteral("（享年") + VbText::toWide(digits) + QStringLiteral("歳）")
                       : QStringLiteral("（享年 ") + digits + QStringLiteral(" 歳）");
    return blnWide ? QStringLiteral("（") + VbText::toWide(digits) + QStringLiteral("歳）")
                   : QStringLiteral("（現在 ") + digits + QStringLiteral(" 歳）");
}

QString ConvKanjiNumber(const QString& strText, int intFormal) {
    static const char16_t plain[] = u"〇一二三四五六七八九";
    static const char16_t formal[] = u"〇壱弐参四五六七八九";
    const char16_t* numerals = intFormal != 0 ? formal : plain;
    QString out = strText;
    // Each digit is overwritten in the copy, so the length stays the same and other characters
    // pass through. Both digit ranges are contiguous, so the distance from their zero is the table
    // index: '３' gives 3, which is 三 or 参.
    for (QChar& c : out) {
        if (c >= u'0' && c <= u'9')
            c = QChar(numerals[c.unicode() - u'0']);
        else if (c >= u'０' && c <= u'９')
            c = QChar(numerals[c.unicode() - u'０']);
    }
    return out;
}

QString ReplaceHyphen(const QString& strText) {
    QString out = strText;
    out.replace(QChar(0xFF0D), QChar(0x2010));
    return out;
}

int16_t SplitTextByByte(const QString& strText, int16_t intLimit, QStringList& strLines) {
    // The length is checked before strLines is cleared, so a text that is too long leaves the
    // caller's list as it was.
    checkPositions(strText);
    strLines.clear();
    // Characters are measured in place (a surrogate pair is one character of
    // 2 bytes) and a line is taken in runs of the text, not character by
    // character: a box's texts are split on every renewal of the drawing.
    QString line;
    int runStart = 0; // where the characters not yet in line begin
    int lineBytes = 0;
    // Copies the pending characters up to end but does not move runStart. Whoever calls takeRun or
    // endLine must set runStart afterwards, or the same characters would be taken again.
    auto takeRun = [&](int end) {
        if (end <= runStart)
            return;
        if (line.isEmpty() && runStart == 0 && end == strText.size())
            line = strText; // the whole text is one line: shared, not copied
        else
            line.append(strText.constData() + runStart, end - runStart);
    };
    auto endLine = [&](int at) {
        takeRun(at);
        strLines.append(line);
        line.clear();
        lineBytes = 0;
    };
    for (int i = 0; i < strText.size();) {
        const int len = VbText::charLengthAt(strText, i);
        const QChar first = strText[i];
        const int at = i;
        i += len;
        // Taking the run before a CR or TAB and restarting after it drops the character. It adds
        // nothing to lineBytes, and the line goes on.
        if (len == 1 && (first == u'\r' || first == u'\t')) {
            takeRun(at);
            runStart = i;
            continue;
        }
        if (len == 1 && first == u'\n') {
            endLine(at);
            runStart = i;
            continue;
        }
        const int bytes = len == 2 ? 2 : VbText::ansiCharWidth(first.unicode());
        // An empty line takes the character even when it alone is wider than
        // the limit; breaking before it would only leave a blank line behind.
        const bool lineEmpty = line.isEmpty() && runStart == at;
        // The break goes before the character that does not fit. With limit 4, "あいう" counts 2,
        // then 4, then 6 > 4, so the lines are "あい" and "う". Setting runStart to at makes that
        // character the first of the new line.
        if (lineBytes + bytes > intLimit && !lineEmpty) {
            endLine(at);
            runStart = at;
        }
        lineBytes += bytes;
    }
    // The last line is added even when it is empty, so "a\n" gives "a" and "".
    takeRun(int(strText.size()));
    strLines.append(line);
    // The length check alone is not enough: 32767 LF characters make 32768 lines. strLines is
    // already filled when this throws.
    if (strLines.size() > kMaxPosition)
        throw RuntimeError::overflow();
    return int16_t(strLines.size());
}

bool IsNumericText(const QString& strText) {
    checkPositions(strText);
    // Signs, decimal points and blanks fail, so "-1" is not numeric here, whereas ValLong and
    // ValDouble apply the separate test VbText::isNumeric.
    for (const QChar c : strText) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int32_t ValLong(const QString& strText) {
    return VbText::isNumeric(strText) ? VbText::toLong(strText) : 0;
}

double ValDouble(const QString& strText) {
    return VbText::isNumeric(strText) ? VbText::toDouble(strText) : 0.0;
}

int16_t CountLineFeeds(const QString& strText) {
    // With at most 32767 characters the count cannot exceed what int16_t holds.
    checkPositions(strText);
    return int16_t(strText.count(u'\n'));
}

QString TrimNullChar(const QString& strText) {
    const qsizetype pos = strText.indexOf(QChar(0));
    if (pos < 0)
        return strText;
    // pos counts from 0 and the limit from 1: a NUL at index 32766 is accepted, one at index 32767
    // throws. A text without NUL has already returned, whatever its length.
    if (pos + 1 > kMaxPosition)
        throw RuntimeError::overflow();
    return strText.left(pos);
}

QString RemoveCrLfTab(const QString& strText) {
    QString out = strText;
    out.remove(u'\r');
    out.remove(u'\n');
    out.remove(u'\t');
    return out;
}

QString TrimCrLfTab(const QString& strText) {
    QString s = strText;
    // One pass removes at most one of each character at each end, so passes repeat until the
    // length stops changing. "\n\rA" loses the LF in the first pass and the CR in the second, and
    // the third changes nothing. A text made only of these characters ends up empty.
    for (;;) {
        const qsizetype before = s.size();
        for (const QChar c : {u'\r', u'\n', u'\t'}) {
            if (s.startsWith(c))
                s.remove(0, 1);
        }
        for (const QChar c : {u'\n', u'\r', u'\t'}) {
            if (s.endsWith(c))
                s.chop(1);
        }
        if (s.size() == before)
            return s;
    }
}

QString RemoveInvalidFileChar(const QString& strText) {
    QString out = strText;
    for (const QChar c : {u'\\', u'/', u':', u'*', u'?', u'<', u'>', u'|', u'"'})
        out.remove(c);
    // Trimming comes last because a removed character can expose a blank: "? a" becomes " a" and
    // then "a".
    return VbText::trim(out);
}

QString GetDiagramTypeName(int intDiagramType, int intShort) {
    if (intDiagramType == 1)
        return intShort != 0 ? QStringLiteral("一覧図") : QStringLiteral("法定相続情報一覧図");
    return intShort != 0 ? QStringLiteral("相続図") : QStringLiteral("相続関係説明図");
}

QString GetStatusMark(int intStatus) {
    switch (intStatus) {
    case 1:
        return QStringLiteral("○");
    case 2:
        return QStringLiteral("△");
    case 3:
        return QStringLiteral("×");
    case 4:
        return QStringLiteral("？");
    case 5:
        return QStringLiteral("－");
    default:
        return QString();
    }
}
