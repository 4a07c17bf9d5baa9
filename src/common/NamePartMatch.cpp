/*
 * Folds the search part once at construction, then tests the kanji against the part as typed and
 * the kana against the folded part.
 */
#include "common/NamePartMatch.h"

#include "platform/core/VbText.h"

NamePartMatch::NamePartMatch(const QString& strPart, bool blnContains)
    : m_part(strPart), m_folded(VbText::foldForTextCompare(strPart)), m_contains(blnContains) {}

bool NamePartMatch::fieldPasses(const QString& field, const QString& part) const {
    // Case-sensitive comparison suits both uses: kanji must match exactly, and kana arrives here
    // with its case already folded.
    return m_contains ? field.contains(part, Qt::CaseSensitive) : field.startsWith(part, Qt::CaseSensitive);
}

bool NamePartMatch::Matches(const QString& kanji, const QString& foldedKana) const {
    return m_part.isEmpty() || fieldPasses(kanji, m_part) || fieldPasses(foldedKana, m_folded);
}

bool NamePartMatch::MatchesUnfolded(const QString& kanji, const QString& kana) const {
    // The kanji test alone decides many persons without folding their kana.
    return m_part.isEmpty() || fieldPasses(kanji, m_part) || fieldPasses(VbText::foldForTextCompare(kana), m_folded);
}
