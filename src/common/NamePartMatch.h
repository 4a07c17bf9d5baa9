#pragma once
// One part of a person-name search (the surname part or the given-name part),
// shared by the search in the open diagram and the search across the saved
// diagrams, so that both find the same persons for the same text.
//
// The part is used exactly as typed (a part of one blank finds only names
// holding a blank). An empty part matches every person. Otherwise it matches
// when the kanji field, compared code for code, or the kana field, compared
// in the text comparison of a Japanese system (width, hiragana/katakana and
// letter case ignored: VbText::foldForTextCompare on both sides), begins with
// it (prefix) or holds it anywhere (contains).
#include <QString>

class NamePartMatch {
public:
    NamePartMatch(const QString& strPart, bool blnContains);

    bool IsEmpty() const { return m_part.isEmpty(); }
    // foldedKana is the kana field already folded (VbText::foldForTextCompare),
    // so that a caller testing one person many times folds it once.
    bool Matches(const QString& kanji, const QString& foldedKana) const;
    // The same for a kana field as stored; folds it only when needed.
    bool MatchesUnfolded(const QString& kanji, const QString& kana) const;

private:
    bool fieldPasses(const QString& field, const QString& part) const;

    QString m_part;
    QString m_folded;
    bool m_contains;
};
