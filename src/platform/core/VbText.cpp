#include "platform/core/VbText.h"

#include "platform/core/RuntimeError.h"

#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace {

constexpr char16_t kVoicedMark = 0xFF9E;     // ﾞ
constexpr char16_t kSemiVoicedMark = 0xFF9F; // ﾟ

// Half-width katakana U+FF61..U+FF9F and their full-width forms, in order.
constexpr char16_t kFullKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, // ｡｢｣､･ｦｧｨ
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, // ｩｪｫｬｭｮｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, // ｱｲｳｴｵｶｷｸ
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, // ｹｺｻｼｽｾｿﾀ
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, // ﾁﾂﾃﾄﾅﾆﾇﾈ
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, // ﾉﾊﾋﾌﾍﾎﾏﾐ
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, // ﾑﾒﾓﾔﾕﾖﾗﾘ
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,         // ﾙﾚﾛﾜﾝﾞﾟ
};
constexpr char16_t kHalfKanaFirst = 0xFF61;
constexpr char16_t kHalfKanaLast = 0xFF9F;
static_assert(sizeof(kFullKana) / sizeof(kFullKana[0]) == kHalfKanaLast - kHalfKanaFirst + 1);

// The kana tables in both directions, composed voiced forms included. The
// composed forms are found by Unicode composition of kana + combining mark, so
// that exactly the pairs with a precomposed character (ガ, パ, ヴ, ヷ …) join.
struct KanaTables {
    QHash<char16_t, char16_t> wide;      // half-width -> full-width
    QHash<quint32, char16_t> wideVoiced; // (half << 16 | mark) -> composed
    QHash<char16_t, QString> narrow;     // full-width -> half-width (1 or 2 chars)

    KanaTables() {
        for (char16_t half = kHalfKanaFirst; half <= kHalfKanaLast; ++half) {
            const char16_t full = kFullKana[half - kHalfKanaFirst];
            wide.insert(half, full);
            narrow.insert(full, QString(QChar(half)));
            if (half == kVoicedMark || half == kSemiVoicedMark)
                continue;
            const std::pair<char16_t, char16_t> marks[] = {{kVoicedMark, 0x3099}, {kSemiVoicedMark, 0x309A}};
            for (const auto& [mark, combining] : marks) {
                const QString composed =
                    (QString(QChar(full)) + QChar(combining)).normalized(QString::NormalizationForm_C);
                if (composed.size() != 1)
                    continue;
                wideVoiced.insert(quint32(half) << 16 | mark, composed.at(0).unicode());
                narrow.insert(composed.at(0).unicode(), QString(QChar(half)) + QChar(mark));
            }
        }
    }
};

const KanaTables& kanaTables() {
    static const KanaTables tables;
    return tables;
}

bool isBlankChar(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isDigitChar(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Parses the numeric text; on success leaves in 'plain' the number as the C
// locale reads it (no blanks, no group separators, 'e' as exponent mark).
bool parseNumeric(const QString& text, QString* plain) {
    const int n = text.size();
    int i = 0;
    QString out;
    while (i < n && isBlankChar(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        out += text[i++];
        while (i < n && isBlankChar(text[i]))
            ++i;
    }
    int digits = 0;
    while (i < n && (isDigitChar(text[i]) || (text[i] == u',' && digits > 0))) {
        if (text[i] != u',') {
            out += text[i];
            ++digits;
        }
        ++i;
    }
    if (i < n && text[i] == u'.') {
        out += u'.';
        ++i;
        while (i < n && isDigitChar(text[i])) {
            out += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        out += u'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            out += text[i++];
        int expDigits = 0;
        while (i < n && isDigitChar(text[i])) {
            out += text[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    while (i < n && isBlankChar(text[i]))
        ++i;
    if (i != n)
        return false;
    if (plain)
        *plain = out;
    return true;
}

template <typename Int> Int roundChecked(double value) {
    const double r = std::nearbyint(value); // the default rounding mode sends halves to even
    if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
        throw RuntimeError::overflow();
    return static_cast<Int>(r);
}

} // namespace

int VbText::ansiCharWidth(char32_t codePoint) {
    if (codePoint <= 0x7F || (codePoint >= kHalfKanaFirst && codePoint <= kHalfKanaLast))
        return 1;
    return 2;
}

int VbText::charLengthAt(const QString& text, int index) {
    if (index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate())
        return 2;
    return 1;
}

int VbText::ansiByteLength(const QString& text) {
    // One pass over the UTF-16 units: every text of a drawing is measured at
    // each repaint.
    const QChar* unit = text.constData();
    const qsizetype count = text.size();
    int bytes = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (unit[i].isHighSurrogate() && i + 1 < count && unit[i + 1].isLowSurrogate()) {
            bytes += 2; // a pair is one character outside the code page
            ++i;
        } else {
            bytes += ansiCharWidth(unit[i].unicode());
        }
    }
    return bytes;
}

QString VbText::toWide(const QString& text) {
    const KanaTables& kana = kanaTables();
    // Written in place: a character never becomes more than one, so the
    // result is at most as long as the text (dates and shares of every box
    // pass here on each renewal).
    QString out(text.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i];
        if (c >= 0x21 && c <= 0x7E) {
            to[written++] = char16_t(c - 0x21 + 0xFF01);
        } else if (c == u' ') {
            to[written++] = 0x3000;
        } else if (c >= kHalfKanaFirst && c <= kHalfKanaLast) {
            if (i + 1 < size) {
                const auto voiced = kana.wideVoiced.constFind(quint32(c) << 16 | from[i + 1]);
                if (voiced != kana.wideVoiced.constEnd()) {
                    to[written++] = char16_t(*voiced);
                    ++i;
                    continue;
                }
            }
            to[written++] = char16_t(kana.wide.value(c));
        } else {
            to[written++] = c;
        }
    }
    out.truncate(written);
    return out;
}

QString VbText::toNarrow(const QString& text) {
    const KanaTables& kana = kanaTables();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - 0xFF01 + 0x21));
        } else if (c == 0x3000) {
            out += u' ';
        } else {
            const auto half = kana.narrow.constFind(c);
            if (half != kana.narrow.constEnd())
                out += *half;
            else
                out += ch;
        }
    }
    return out;
}

namespace {

bool isKatakanaOrKanaMark(char16_t c) {
    return (c >= 0x30A1 && c <= 0x30FC) || c == 0x3001 || c == 0x3002 || c == 0x300C || c == 0x300D || c == 0x309B ||
           c == 0x309C;
}

} // namespace

QString VbText::toHalfWidthKana(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
            c = char16_t(c + 0x60); // hiragana to katakana
        if (isKatakanaOrKanaMark(c))
            out += toNarrow(QString(QChar(c)));
        else
            out += QChar(c);
    }
    return out;
}

QString VbText::foldForTextCompare(const QString& text) {
    return toNarrow(toHalfWidthKana(text)).toCaseFolded();
}

QString VbText::ltrim(const QString& text) {
    int start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString VbText::rtrim(const QString& text) {
    int end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString VbText::trim(const QString& text) {
    return rtrim(ltrim(text));
}

int32_t VbText::roundToLong(double value) {
    return roundChecked<int32_t>(value);
}

int16_t VbText::roundToInteger(double value) {
    return roundChecked<int16_t>(value);
}

bool VbText::isNumeric(const QString& text) {
    return parseNumeric(text, nullptr);
}

double VbText::toDouble(const QString& text) {
    QString plain;
    if (!parseNumeric(text, &plain))
        throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("型が一致しません。"));
    // The syntax is checked already, so a failed conversion is out of range:
    // too large is an overflow, too small reads as 0.
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!std::isfinite(value))
        throw RuntimeError::overflow();
    return ok ? value : 0.0;
}

int32_t VbText::toLong(const QString& text) {
    return roundToLong(toDouble(text));
}

QString VbText::decodeLocalText(const QByteArray& bytes, bool* usedCodePage) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(view);
    if (usedCodePage)
        *usedCodePage = utf8.hasError();
    if (!utf8.hasError())
        return text;
    QStringDecoder cp932("windows-31j");
    return cp932(view);
}
