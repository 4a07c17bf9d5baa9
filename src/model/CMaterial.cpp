/*
 * Five in-memory tables are filled by the constructor through InitMaterial, and everything else
 * reads them. A lookup walks one table from the top with findByCode, then copies a field or a
 * whole row out, so callers get their own values and no pointer into the tables. When the code has
 * no row, the lookup falls back to an empty, zero or false result instead of throwing. The
 * whole-table getters go through copyTable and hand out rows in the order InitMaterial lists them.
 */
#include "model/CMaterial.h"

#include "model/FamilyRecords.h"

namespace {

// The first row of the code in table order, or nullptr.
template <typename Row> const Row* findByCode(const std::vector<Row>& table, int16_t code) {
    // A plain linear scan is enough here: the longest table, the relations, has 37 rows. It works
    // for any row type that has a code field.
    for (const Row& row : table) {
        if (row.code == code)
            return &row;
    }
    // Each caller has to test for this before reading a field.
    return nullptr;
}

// The assignment discards whatever the caller's list held, so nothing is appended to old rows. The
// narrowing cast cannot lose anything at these table sizes.
template <typename Row> int16_t copyTable(const std::vector<Row>& table, std::vector<Row>& list) {
    list = table;
    return static_cast<int16_t>(table.size());
}

} // namespace

CMaterial::CMaterial() {
    InitMaterial();
}

// Each table is assigned whole, so running this again would give the same rows and not double
// them. The row values are matched to the struct fields by position: moving a field in a row
// struct means moving the values here too, and two neighbouring fields of the same type would swap
// without a compile error.
void CMaterial::InitMaterial() {
    // Row order matters: the list copies feed the dialogs' choices in this order.
    m_relation = {
        {0, QStringLiteral("不明"), 0, RelationKind::None},
        {11, QStringLiteral("夫"), 1, RelationKind::Spouse},
        {12, QStringLiteral("前夫"), 1, RelationKind::Spouse},
        {13, QStringLiteral("内縁夫"), 1, RelationKind::Spouse},
        {14, QStringLiteral("愛人"), 1, RelationKind::Spouse},
        {21, QStringLiteral("妻"), 2, RelationKind::Spouse},
        {22, QStringLiteral("前妻"), 2, RelationKind::Spouse},
        {23, QStringLiteral("内縁妻"), 2, RelationKind::Spouse},
        {24, QStringLiteral("愛人"), 2, RelationKind::Spouse},
        {30, QStringLiteral("子"), 1, RelationKind::Child},
        {31, QStringLiteral("長男"), 1, RelationKind::Child},
        {32, QStringLiteral("二男"), 1, RelationKind::Child},
        {33, QStringLiteral("三男"), 1, RelationKind::Child},
        {34, QStringLiteral("四男"), 1, RelationKind::Child},
        {35, QStringLiteral("五男"), 1, RelationKind::Child},
        {36, QStringLiteral("六男"), 1, RelationKind::Child},
        {37, QStringLiteral("七男"), 1, RelationKind::Child},
        {38, QStringLiteral("八男"), 1, RelationKind::Child},
        {39, QStringLiteral("九男以降"), 1, RelationKind::Child},
        {50, QStringLiteral("子"), 2, RelationKind::Child},
        {51, QStringLiteral("長女"), 2, RelationKind::Child},
        {52, QStringLiteral("二女"), 2, RelationKind::Child},
        {53, QStringLiteral("三女"), 2, RelationKind::Child},
        {54, QStringLiteral("四女"), 2, RelationKind::Child},
        {55, QStringLiteral("五女"), 2, RelationKind::Child},
        {56, QStringLiteral("六女"), 2, RelationKind::Child},
        {57, QStringLiteral("七女"), 2, RelationKind::Child},
        {58, QStringLiteral("八女"), 2, RelationKind::Child},
        {59, QStringLiteral("九女以降"), 2, RelationKind::Child},
        {61, QStringLiteral("父"), 1, RelationKind::Parent},
        {71, QStringLiteral("母"), 2, RelationKind::Parent},
        {80, QStringLiteral("兄弟"), 1, RelationKind::Sibling},
        {81, QStringLiteral("兄"), 1, RelationKind::Sibling},
        {82, QStringLiteral("弟"), 1, RelationKind::Sibling},
        {90, QStringLiteral("姉妹"), 2, RelationKind::Sibling},
        {91, QStringLiteral("姉"), 2, RelationKind::Sibling},
        {92, QStringLiteral("妹"), 2, RelationKind::Sibling},
    };
    // The labels repeat relation names: couple code n uses the names of relation codes 10 + n and
    // 20 + n. Code 2, for example, has 前夫 and 前妻, the names of relations 12 and 22. The texts are
    // separate copies, so a changed wording has to be entered in both tables.
    m_coupleRel = {
        {1, QStringLiteral("夫婦"), QStringLiteral("夫"), QStringLiteral("妻")},
        {2, QStringLiteral("前夫婦"), QStringLiteral("前夫"), QStringLiteral("前妻")},
        {3, QStringLiteral("内縁"), QStringLiteral("内縁夫"), QStringLiteral("内縁妻")},
        {4, QStringLiteral("愛人"), QStringLiteral("愛人"), QStringLiteral("愛人")},
    };
    // Not in code order: 特別受益者 stands before 代襲相続人, and 家督相続人 after them.
    namespace Kind = InheritanceKind;
    // The number after the kind is the group. The last two texts are the name and the print name,
    // which differ in two rows: 法定相続人 prints as 相続人, and その他関係者 prints as nothing.
    m_inheritance = {
        {Kind::Owner, 0, QStringLiteral("所有者"), QStringLiteral("所有者")},
        {Kind::Decedent, 0, QStringLiteral("被相続人"), QStringLiteral("被相続人")},
        {Kind::LegalHeir, 1, QStringLiteral("法定相続人"), QStringLiteral("相続人")},
        {Kind::SpecialBeneficiary, 1, QStringLiteral("特別受益者"), QStringLiteral("特別受益者")},
        {Kind::Representative, 1, QStringLiteral("代襲相続人"), QStringLiteral("代襲相続人")},
        {Kind::HouseHeir, 2, QStringLiteral("家督相続人"), QStringLiteral("家督相続人")},
        {Kind::EstateHeir, 2, QStringLiteral("遺産相続人"), QStringLiteral("遺産相続人")},
        {Kind::SpecialConnection, 2, QStringLiteral("特別縁故者"), QStringLiteral("特別縁故者")},
        {Kind::Bequest, 2, QStringLiteral("遺贈"), QStringLiteral("遺贈")},
        {Kind::None, 0, QStringLiteral("その他関係者"), QString()},
    };
    // The final number is takesShare, set for 承認 alone. No lookup by code returns it; callers get
    // it from the full copy made by GetInhConditionMaster.
    m_inhCondition = {
        {InheritanceCondition::Accepted, QStringLiteral("承認"), 1},
        {InheritanceCondition::Divided, QStringLiteral("分割"), 0},
        {InheritanceCondition::Renounced, QStringLiteral("放棄"), 0},
        {InheritanceCondition::Disqualified, QStringLiteral("欠格"), 0},
        {InheritanceCondition::Disinherited, QStringLiteral("廃除"), 0},
    };
    // A sizes ISO 216, B sizes the JIS B series.
    m_paperSize = {
        {10, QStringLiteral("A0"), 841, 1189},  {11, QStringLiteral("A1"), 594, 841},
        {12, QStringLiteral("A2"), 420, 594},   {13, QStringLiteral("A3"), 297, 420},
        {14, QStringLiteral("A4"), 210, 297},   {15, QStringLiteral("A5"), 148, 210},
        {20, QStringLiteral("B0"), 1030, 1456}, {21, QStringLiteral("B1"), 728, 1030},
        {22, QStringLiteral("B2"), 515, 728},   {23, QStringLiteral("B3"), 364, 515},
        {24, QStringLiteral("B4"), 257, 364},   {25, QStringLiteral("B5"), 182, 257},
    };
}

QString CMaterial::GetInhConditionNameByCode(int16_t intCode) const {
    const auto* row = findByCode(m_inhCondition, intCode);
    return row ? row->name : QString();
}

// Names are not unique: 14 and 24 both give 愛人, 30 and 50 both give 子. The text therefore cannot
// be turned back into a code or a sex.
QString CMaterial::GetRelationNameByCode(int16_t intCode) const {
    const auto* row = findByCode(m_relation, intCode);
    return row ? row->name : QString();
}

QString CMaterial::GetCoupleRelNameByCode(int16_t intCode) const {
    const auto* row = findByCode(m_coupleRel, intCode);
    return row ? row->name : QString();
}

// None is the answer both for code 0 (不明) and for a code without a row. GetRelationMasterByCode
// tells the two apart.
uint8_t CMaterial::GetRelationTypeByCode(int16_t intCode) const {
    const auto* row = findByCode(m_relation, intCode);
    return row ? row->kind : RelationKind::None;
}

QString CMaterial::GetInheritanceNameByCode(int16_t intCode) const {
    const auto* row = findByCode(m_inheritance, intCode);
    return row ? row->name : QString();
}

// An empty text does not prove the code is unknown, since その他関係者 has an empty print name as well.
QString CMaterial::GetInhPrintNameByCode(int16_t intCode) const {
    const auto* row = findByCode(m_inheritance, intCode);
    return row ? row->printName : QString();
}

// Group 0 is also the real group of 所有者, 被相続人 and その他関係者, so it does not single out an unknown
// code.
int16_t CMaterial::GetInheritanceTypeByCode(int16_t intCode) const {
    const auto* row = findByCode(m_inheritance, intCode);
    return row ? row->group : 0;
}

// The long side comes first here, while the table rows hold the short side first. Code 14 (A4) is
// stored as 210, 297 and gives intPaperSizeL 297 and intPaperSizeS 210.
bool CMaterial::GetPaperSizeByCode(int16_t intCode, int16_t& intPaperSizeL, int16_t& intPaperSizeS) const {
    const auto* row = findByCode(m_paperSize, intCode);
    if (!row)
        return false;
    intPaperSizeL = row->longSide;
    intPaperSizeS = row->shortSide;
    return true;
}

QString CMaterial::GetPaperSizeNameByCode(int16_t intCode) const {
    const auto* row = findByCode(m_paperSize, intCode);
    return row ? row->name : QString();
}

int16_t CMaterial::GetRelationMaster(std::vector<RelationMaster>& list) const {
    return copyTable(m_relation, list);
}

int16_t CMaterial::GetCoupleRelMaster(std::vector<CoupleRelMaster>& list) const {
    return copyTable(m_coupleRel, list);
}

int16_t CMaterial::GetInheritanceMaster(std::vector<InheritanceMaster>& list) const {
    return copyTable(m_inheritance, list);
}

int16_t CMaterial::GetInhConditionMaster(std::vector<InhConditionMaster>& list) const {
    return copyTable(m_inhCondition, list);
}

int16_t CMaterial::GetPaperSizeMaster(std::vector<PaperSizeMaster>& list) const {
    return copyTable(m_paperSize, list);
}

// This is the one lookup by code that also gives the relation's sex. Code 31, for example, yields
// 長男 with sex 1 and kind Child.
bool CMaterial::GetRelationMasterByCode(int16_t intCode, RelationMaster& row) const {
    const auto* found = findByCode(m_relation, intCode);
    if (!found)
        return false;
    row = *found;
    return true;
}

// Couple code 3 gives 内縁夫 for sex 1 and 内縁妻 for sex 2. For code 4 both sexes give 愛人.
QString CMaterial::GetCoupleRelSexName(int16_t intCode, uint8_t bytSex) const {
    const auto* row = findByCode(m_coupleRel, intCode);
    if (!row)
        return QString();
    if (bytSex == 1)
        return row->husbandLabel;
    if (bytSex == 2)
        return row->wifeLabel;
    return QString();
}
