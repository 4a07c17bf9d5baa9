/*
 * Reads the decedent from the store once into a DecedentTexts, from which the placeholder and
 * title functions build their strings without the store.
 */
#include "drawing/DecedentTexts.h"

#include "model/FamilyRecords.h"

DecedentTexts GetDecedentTexts(const CPerson& store, const ConfigData& config) {
    DecedentTexts texts;
    if (!store.GetInheriteeData(texts.decedent))
        return texts;
    texts.found = true;
    if (config.被相続人生存時表記 == 1 && texts.decedent.deceased == 0)
        texts.role = QStringLiteral("所有者");
    texts.name = PersonDisplayName(texts.decedent);
    return texts;
}

// The role goes in first, so a "%1" that happens to stand in the name is left alone.
QString ReplaceDecedentTexts(const QString& strTemplate, const DecedentTexts& texts) {
    QString text = strTemplate;
    text.replace(QStringLiteral("%1"), texts.role, Qt::CaseSensitive);
    text.replace(QStringLiteral("%2"), texts.name, Qt::CaseSensitive);
    return text;
}

QString MakeInfoDefaultTitle(const DecedentTexts& texts) {
    return QStringLiteral("被相続人　") + texts.name + QStringLiteral("　　法定相続情報");
}
