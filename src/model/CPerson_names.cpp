// Relation names: the 続柄 text of every person the passes reach from the
// decedent, in the wording of the diagram type.
#include "model/CPerson.h"

#include "model/CMaterial.h"

#include <QSet>

namespace {

constexpr int16_t ExplanationDiagram = 0;
constexpr int16_t StatutoryList = 1;

// The passes stop this far from the decedent.
constexpr int16_t MaxGeneration = 5;
constexpr int16_t MaxCoupleDepth = 10;

const CMaterial& material() {
    static const CMaterial table;
    return table;
}

// A child named by its own relation, adoption marked.
QString childName(const RelationData& relation) {
    QString name = material().GetRelationNameByCode(relation.relationCode);
    if (relation.familyType == FamilyType::Adopted)
        name += QStringLiteral("（養子）");
    return name;
}

} // namespace

struct CPerson::RelationNaming {
    int16_t figureType = ExplanationDiagram;
    QSet<int32_t> named; // persons already named in this run; the passes skip them
};

void CPerson::WriteRelationName(int32_t lngPersonID, const QString& strName) {
    const int pos = personIndex().byId.first(lngPersonID);
    if (pos < 0)
        return;
    m_personsEdited = true; // as a rewrite of the person always marked it
    // A name that stays leaves the record unwritten: writing it would cost
    // a copy of the whole list while another holder (a command's snapshot)
    // shares it, and the list names nearly everyone as before.
    if (std::as_const(m_persons)[pos].relationName != strName)
        m_persons[pos].relationName = strName;
}

bool CPerson::SetRelationNameAll(int16_t FigureType) {
    PersonData decedent;
    if (!GetInheriteeData(decedent))
        return false;
    RelationNaming run;
    run.figureType = FigureType;

    WriteRelationName(decedent.id, QString());
    run.named.insert(decedent.id);
    SetRelationNameCouple(decedent.id, true, 0, run);
    SetRelationNameDescendant(decedent.id, 0, run);
    SetRelationNameAscendant(decedent.id, 0, run);

    // Siblings share the father, the mother, or both parents (also when both
    // are unrecorded) of one of the decedent's own relations. A sibling met
    // through two of those relations is named twice, the later naming standing.
    QVector<int32_t> siblings;
    QVector<RelationData> own;
    const int16_t ownCount = GetRelationDataByChild(decedent.id, own);
    for (int i = 0; i < ownCount; ++i) {
        const RelationData& mine = own[i];
        for (const RelationData& relation : std::as_const(m_relations)) {
            const bool sameParents = relation.fatherId == mine.fatherId && relation.motherId == mine.motherId;
            const bool sameMother = mine.motherId > 0 && relation.motherId == mine.motherId;
            const bool sameFather = mine.fatherId > 0 && relation.fatherId == mine.fatherId;
            if (!(sameParents || sameMother || sameFather) || relation.childId == decedent.id ||
                run.named.contains(relation.childId))
                continue;
            PersonData sibling;
            if (!GetPersonData(relation.childId, sibling))
                continue;
            QString name;
            if (FigureType == ExplanationDiagram) {
                name = childName(relation);
            } else if (decedent.birth.adDate >= 1 && sibling.birth.adDate >= 1) {
                const bool male = sibling.sex == Sex::Male;
                if (sibling.birth.adDate < decedent.birth.adDate)
                    name = male ? QStringLiteral("兄") : QStringLiteral("姉");
                else
                    name = male ? QStringLiteral("弟") : QStringLiteral("妹");
            } else {
                const bool bothWomen = sibling.sex == Sex::Female && decedent.sex == Sex::Female;
                name = bothWomen ? QStringLiteral("姉妹") : QStringLiteral("兄弟");
            }
            WriteRelationName(sibling.id, name);
            siblings.append(sibling.id);
        }
    }
    for (int32_t id : std::as_const(siblings))
        run.named.insert(id);
    for (int32_t id : std::as_const(siblings))
        SetRelationNameCouple(id, false, 0, run);
    return true;
}

void CPerson::SetRelationNameCouple(int32_t lngPersonID, bool blnInheritee, int16_t intDepth, RelationNaming& run) {
    if (intDepth >= MaxCoupleDepth)
        return;
    QVector<CoupleRelData> couples;
    const int16_t count = GetCoupleRelDataByPerson(lngPersonID, couples);
    if (count == 0)
        return;
    PersonData person;
    GetPersonData(lngPersonID, person); // a person not in the store has no sex and names nobody

    QVector<int32_t> partners;
    for (int i = 0; i < count; ++i) {
        const CoupleRelData& couple = couples[i];
        int32_t partner = 0;
        uint8_t partnerSex = Sex::NotRecorded; // by the partner's role in the couple
        if (person.sex == Sex::Male) {
            partner = couple.wifeId;
            partnerSex = Sex::Female;
        } else if (person.sex == Sex::Female) {
            partner = couple.husbandId;
            partnerSex = Sex::Male;
        } else {
            continue;
        }
        if (run.named.contains(partner))
            continue;
        // In the statutory list only the decedent's spouse and former spouse
        // carry a couple label; every other partner is named by sex.
        QString name;
        const bool spouseOfDecedent = blnInheritee && (couple.coupleRelCode == 1 || couple.coupleRelCode == 2);
        if (run.figureType == StatutoryList && !spouseOfDecedent)
            name = partnerSex == Sex::Female ? QStringLiteral("女") : QStringLiteral("男");
        else
            name = material().GetCoupleRelSexName(couple.coupleRelCode, partnerSex);
        WriteRelationName(partner, name);
        partners.append(partner);
    }
    for (int32_t id : std::as_const(partners))
        run.named.insert(id);
    for (int32_t id : std::as_const(partners))
        SetRelationNameCouple(id, false, static_cast<int16_t>(intDepth + 1), run);
}

void CPerson::SetRelationNameDescendant(int32_t lngPersonID, int16_t intGeneration, RelationNaming& run) {
    static const QString descendantNames[] = {QStringLiteral("孫"), QStringLiteral("曾孫"), QStringLiteral("玄孫"),
                                              QStringLiteral("来孫")};
    if (intGeneration >= MaxGeneration)
        return;
    QVector<RelationData> relations;
    const int16_t count = GetRelationDataByParent(lngPersonID, relations);
    QVector<int32_t> children;
    for (int i = 0; i < count; ++i) {
        const RelationData& relation = relations[i];
        if (run.named.contains(relation.childId))
            continue;
        const bool byGeneration = intGeneration > 0 && run.figureType != ExplanationDiagram;
        WriteRelationName(relation.childId, byGeneration ? descendantNames[intGeneration - 1] : childName(relation));
        children.append(relation.childId);
    }
    for (int32_t id : std::as_const(children))
        run.named.insert(id);
    // Each child's whole line is named before the next child's.
    for (int32_t id : std::as_const(children))
        SetRelationNameDescendant(id, static_cast<int16_t>(intGeneration + 1), run);
    for (int32_t id : std::as_const(children))
        SetRelationNameCouple(id, false, 0, run);
}

void CPerson::SetRelationNameAscendant(int32_t lngPersonID, int16_t intGeneration, RelationNaming& run) {
    struct Names {
        const char16_t* father;
        const char16_t* mother;
    };
    static const Names byGeneration[] = {
        {u"父", u"母"}, {u"祖父", u"祖母"}, {u"曾祖父", u"曾祖母"}, {u"高祖父", u"高祖母"}, {u"高祖父", u"高祖母"},
    };
    if (intGeneration >= MaxGeneration)
        return;
    const Names& names = run.figureType == ExplanationDiagram ? byGeneration[0] : byGeneration[intGeneration];
    QVector<RelationData> relations;
    const int16_t count = GetRelationDataByChild(lngPersonID, relations);
    // Only this call's own parents are skipped: the ascendants are renamed
    // even when another pass named them first.
    QVector<int32_t> parents;
    for (int i = 0; i < count; ++i) {
        const RelationData& relation = relations[i];
        const QString prefix = relation.familyType == FamilyType::Adopted ? QStringLiteral("養") : QString();
        const std::pair<int32_t, const char16_t*> both[] = {{relation.fatherId, names.father},
                                                            {relation.motherId, names.mother}};
        for (const auto& [id, name] : both) {
            if (id <= 0 || parents.contains(id))
                continue;
            WriteRelationName(id, prefix + QString::fromUtf16(name));
            parents.append(id);
        }
    }
    for (int32_t id : std::as_const(parents))
        run.named.insert(id);
    for (int32_t id : std::as_const(parents))
        SetRelationNameAscendant(id, static_cast<int16_t>(intGeneration + 1), run);
    for (int32_t id : std::as_const(parents))
        SetRelationNameCouple(id, false, 0, run);
}
