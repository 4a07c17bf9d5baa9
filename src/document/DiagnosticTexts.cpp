/*
 * Turns store records into plain text by asking the store for lists and the material tables for
 * names. Both functions only read, keep no state between calls and return an empty string when
 * there is nothing to list.
 */
#include "document/DiagnosticTexts.h"

#include "model/PersonName.h"

#include <QStringList>

namespace {
const QString LineEnd = QStringLiteral("\r\n");
} // namespace

QString RelationChainText(const CPerson& store, const CMaterial& material, int32_t lngPersonID) {
    int16_t count = 0;
    QVector<int32_t> ids;
    QVector<CPerson::RelationChain> chains;
    QVector<int16_t> lengths;
    store.GetRelationChainList(count, ids, chains, lengths);
    const int index = ids.indexOf(lngPersonID);
    // The three lists run parallel, so one index serves all. An unknown id gives -1 and ends here.
    if (index < 0 || index >= chains.size() || index >= lengths.size())
        return QString();
    QString text;
    // The cap keeps i inside the chain even if the stored length is larger; a length of 0 leaves
    // the text empty.
    const int16_t length = std::min<int16_t>(lengths[index], CPerson::MaxRelationChain);
    for (int16_t i = 0; i < length; ++i) {
        const int16_t code = chains[index][static_cast<size_t>(i)];
        text += QString::number(code) + QLatin1Char(' ') + material.GetRelationNameByCode(code) + LineEnd;
    }
    return text;
}

QString InheritanceListText(const CPerson& store, const CMaterial& material) {
    QVector<InheritanceData> records;
    const int16_t count = store.GetInheritanceDataByInheriteeID(0, records);
    // Lines are collected and joined once, so a long listing costs no more
    // than its length.
    QStringList lines;
    lines.reserve(count);
    for (int16_t i = 0; i < count; ++i) {
        const InheritanceData& r = records[i];
        lines << QStringList{QString::number(i + 1),
                             PersonNameOf(store, r.decedentId),
                             QStringLiteral("→"),
                             PersonNameOf(store, r.heirId),
                             material.GetInheritanceNameByCode(r.inheritanceKind),
                             material.GetInhConditionNameByCode(r.condition),
                             r.share}
                     .join(QLatin1Char(' '));
    }
    if (lines.isEmpty())
        return QString();
    // join puts CR LF only between lines, so the last one gets its own: two records give two line
    // ends.
    return lines.join(LineEnd) + LineEnd;
}
