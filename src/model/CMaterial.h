#pragma once
// The fixed code tables of the program: relation names, couple relation kinds,
// inheritance kinds, heir conditions and paper sizes. The records store the
// codes; these tables turn them into names. Filled once on construction and
// read-only afterwards. Every lookup takes the first row of its code in table
// order; a code the table does not hold gives "", 0 or false.
#include <QString>
#include <cstdint>
#include <vector>

// Relation kind of a RelationMaster row.
namespace RelationKind {
constexpr uint8_t None = 0;
constexpr uint8_t Spouse = 1;
constexpr uint8_t Child = 2;
constexpr uint8_t Parent = 3;
constexpr uint8_t Sibling = 4;
} // namespace RelationKind

struct RelationMaster {
    int16_t code = 0;
    QString name;
    uint8_t sex = 0;  // 0 not given, 1 male, 2 female
    uint8_t kind = 0; // RelationKind
};

struct CoupleRelMaster {
    int16_t code = 0; // CoupleRelCode
    QString name;
    QString husbandLabel;
    QString wifeLabel;
};

struct InheritanceMaster {
    int16_t code = 0;  // the inheritance kind stored in InheritanceData
    int16_t group = 0; // 0 owner/decedent/others, 1 current-law heirs, 2 old-law and others
    QString name;
    QString printName; // the wording in person boxes and lists; "" for code 0
};

struct InhConditionMaster {
    int16_t code = 0; // the condition stored in InheritanceData
    QString name;
    int16_t takesShare = 0; // 1 when an heir in this condition receives a share
};

struct PaperSizeMaster {
    int16_t code = 0; // the paper code of the paper settings
    QString name;
    int16_t shortSide = 0; // millimetres
    int16_t longSide = 0;  // millimetres
};

class CMaterial {
public:
    CMaterial();

    QString GetInhConditionNameByCode(int16_t intCode) const;
    QString GetRelationNameByCode(int16_t intCode) const;
    QString GetCoupleRelNameByCode(int16_t intCode) const;
    uint8_t GetRelationTypeByCode(int16_t intCode) const;
    QString GetInheritanceNameByCode(int16_t intCode) const;
    QString GetInhPrintNameByCode(int16_t intCode) const;
    int16_t GetInheritanceTypeByCode(int16_t intCode) const;
    // True with the long and short side in millimetres; false leaves both untouched.
    bool GetPaperSizeByCode(int16_t intCode, int16_t& intPaperSizeL, int16_t& intPaperSizeS) const;
    QString GetPaperSizeNameByCode(int16_t intCode) const;

    // Whole-table copies in table order (the order the dialogs offer); the
    // caller's list is replaced and the row count returned.
    int16_t GetRelationMaster(std::vector<RelationMaster>& list) const;
    int16_t GetCoupleRelMaster(std::vector<CoupleRelMaster>& list) const;
    int16_t GetInheritanceMaster(std::vector<InheritanceMaster>& list) const;
    int16_t GetInhConditionMaster(std::vector<InhConditionMaster>& list) const;
    int16_t GetPaperSizeMaster(std::vector<PaperSizeMaster>& list) const;

    // Copies the relation row of the code; false (row untouched) when there is none.
    bool GetRelationMasterByCode(int16_t intCode, RelationMaster& row) const;
    // The husband's label for sex 1, the wife's for sex 2; "" for another sex
    // or an unknown code.
    QString GetCoupleRelSexName(int16_t intCode, uint8_t bytSex) const;

private:
    void InitMaterial();

    std::vector<RelationMaster> m_relation;
    std::vector<CoupleRelMaster> m_coupleRel;
    std::vector<InheritanceMaster> m_inheritance;
    std::vector<InhConditionMaster> m_inhCondition;
    std::vector<PaperSizeMaster> m_paperSize;
};
