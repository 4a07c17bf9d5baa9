// HeirTable: the statutory shares of the heirs marked in the table.
#include "inheritance/HeirTable.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

// How far the decedent's descendants split per stirpes.
constexpr int16_t DescendantDepth = 10;

// Writes the fraction as given, without reducing it, so two equal heirs of 1/2 read 1/4 each but a
// full branch may read 2/10.
QString ShareText(int64_t numerator, int64_t denominator) {
    return QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
}

struct Fraction {
    int16_t n;
    int16_t d;
};

// Sets the flag for its lifetime.
class RenouncersAccept {
public:
    // The destructor sets the flag to false and not to its earlier value, so two of these must not
    // be nested on one flag. Being a scope object, it also resets the flag when the calculation
    // throws.
    explicit RenouncersAccept(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RenouncersAccept() { m_flag = false; }
    RenouncersAccept(const RenouncersAccept&) = delete;
    RenouncersAccept& operator=(const RenouncersAccept&) = delete;

private:
    bool& m_flag;
};

// A share as ShareText writes it.
Fraction ParseShare(const QString& text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    return {int16_t(CellInt(text.left(slash))), int16_t(CellInt(text.mid(slash + 1)))};
}

} // namespace

// The share calculations for the current law and for estate succession read conditions through
// here. While m_renouncersAccept is set, a renounced heir counts as accepted without its cell
// being changed, so the user's entry survives the trial run.
int HeirTable::shareCondition(int row) const {
    const int condition = int(ValueMatrix(row, HeirCol::Condition));
    if (m_renouncersAccept && condition == Condition::Renounced &&
        Kind::SharingType(int(ValueMatrix(row, HeirCol::HeirType))))
        return Condition::Accepted;
    return condition;
}

// Runs calcBody once when renunciation needs no special treatment. Otherwise it runs it as if
// nobody had renounced, drops the renouncers' shares and scales up the rest in proportion.
// Example: spouse 1/3 and two children 2/6 each, one of whom renounces. Over the common
// denominator 6 the kept parts are 2 and 2, total 4, greatest common divisor 2, so spouse and
// child get 1/2 each.
void HeirTable::calcRateRenouncedToCoHeirs(int16_t intLaw, void (HeirTable::*calcBody)()) {
    // Read as plain digits: most rows of a large table hold no condition.
    auto renounced = [this](int row) {
        const Row& r = RowAt(row);
        // Looks at the cell itself and not at shareCondition, which would hide the renouncers
        // while the flag is set.
        return CellInt(r.cells[HeirCol::Condition]) == Condition::Renounced &&
               Kind::SharingType(CellInt(r.cells[HeirCol::HeirType]));
    };
    bool anyRenounced = false;
    if (RenouncedSharesGoToCoHeirs(intLaw, m_inhDate))
        for (int row = 1; row < Rows() && !anyRenounced; ++row)
            anyRenounced = renounced(row);
    if (!anyRenounced) {
        (this->*calcBody)();
        return;
    }
    try {
        {
            // The shares as if every renouncer had accepted.
            const RenouncersAccept asIfAccepted(m_renouncersAccept);
            (this->*calcBody)();
        }
        // Those of the heirs who did not renounce, over their least common denominator.
        std::vector<std::pair<int, Fraction>> kept;
        int64_t common = 1;
        for (int row = 1; row < Rows(); ++row) {
            const QString text = TextMatrix(row, HeirCol::Share);
            if (text.isEmpty() || renounced(row))
                continue;
            const Fraction share = ParseShare(text);
            kept.push_back({row, share});
            common = std::lcm(common, int64_t(share.d));
            // The limit keeps the 64-bit arithmetic in range: the next lcm multiplies by a 16-bit
            // denominator at most, and so do the products below.
            if (common > INT32_MAX)
                throw RuntimeError::overflow();
        }
        // The flag's scope has ended by now, so this second run sees the renunciations again.
        if (kept.empty()) {
            // Nobody but renouncers: they count as never heirs.
            (this->*calcBody)();
            return;
        }
        for (Row& r : m_rows)
            r.cells[HeirCol::Share].clear();
        // Starting the divisor at 0 works because gcd(0, x) is x. The kept parts become numerators
        // and their total the new denominator, so the shares again add up to one.
        int64_t total = 0, divisor = 0;
        for (auto& [row, share] : kept) {
            const int64_t part = int64_t(share.n) * (common / share.d);
            total += part;
            divisor = std::gcd(divisor, part);
        }
        for (const auto& [row, share] : kept) {
            const int64_t part = int64_t(share.n) * (common / share.d);
            SetTextMatrix(row, HeirCol::Share, ShareText(CheckedInt16(part / divisor), CheckedInt16(total / divisor)));
        }
    } catch (const RuntimeError&) {
        // A failure midway must not leave some rows with old shares and others with new ones. The
        // callers, CalcRate and CalcRateLegacy, show the error.
        for (Row& r : m_rows)
            r.cells[HeirCol::Share].clear();
        throw;
    }
}

// Tells whether a row takes a part of the split, either itself or through its line. An accepted
// heir does; a renouncer does not, and its line is not searched. For any other row, such as a
// predeceased child, one accepted heir at most intDepth generations below is enough. With a depth
// of 0 only the row itself can count.
bool HeirTable::IsHeirBranch(int16_t intCategory, int lngRow, int16_t intGeneration, int16_t intDepth) const {
    const int type = int(ValueMatrix(lngRow, HeirCol::HeirType));
    if (Kind::SharingType(type)) {
        const int condition = shareCondition(lngRow);
        if (condition == Condition::Accepted)
            return true;
        if (condition == Condition::Renounced)
            return false;
    }
    // The row's own line: the rows right below it, deeper in the same category.
    for (int row = lngRow + 1; row < Rows(); ++row) {
        const int generation = int(ValueMatrix(row, HeirCol::Generation));
        // The table lists a person's line directly below that person, so the first row of another
        // category, or one no deeper, ends the search.
        if (int(ValueMatrix(row, HeirCol::Category)) != intCategory || generation <= intGeneration)
            return false;
        if (generation - intGeneration <= intDepth && Kind::SharingType(int(ValueMatrix(row, HeirCol::HeirType))) &&
            shareCondition(row) == Condition::Accepted)
            return true;
    }
    return false;
}

// Collects the branches of one generation, in table order, from lngStartRow on. Rows of other
// categories and deeper rows are passed over, while a shallower row ends the list. Started just
// below a parent, it therefore finds that parent's children and not those of the next one. When
// nothing is found the vector is left untouched, so callers must go by the returned count.
int16_t HeirTable::GetHeirRowList(int16_t intCategory, int16_t intGeneration, int16_t intDepth, int lngStartRow,
                                  std::vector<int>& rows) const {
    int16_t count = 0;
    for (int row = std::max(1, lngStartRow); row < Rows(); ++row) {
        if (int(ValueMatrix(row, HeirCol::Category)) != intCategory)
            continue;
        const int generation = int(ValueMatrix(row, HeirCol::Generation));
        if (generation < intGeneration)
            break;
        if (generation == intGeneration && IsHeirBranch(intCategory, row, intGeneration, intDepth)) {
            rows.resize(size_t(count) + 1);
            rows[size_t(count)] = row;
            count = CheckedInt16(int64_t(count) + 1);
        }
    }
    return count;
}

// Splits a share among the branches of one generation, and calls itself through splitAmongBranches
// for the lines below. The result is the number of branches at this level, not of heirs; callers
// test it against 0 to see whether the group takes anything.
int16_t HeirTable::CalcRateGroup(int16_t intCategory, int16_t intGeneration, int lngStartRow, int16_t intNumerator,
                                 int16_t intDenominator, int16_t intDepth) {
    std::vector<int> branches;
    const int16_t n = GetHeirRowList(intCategory, intGeneration, intDepth, lngStartRow, branches);
    branches.resize(size_t(n));
    splitAmongBranches(intCategory, intGeneration, branches, intNumerator, intDenominator, intDepth);
    return n;
}

// Example: 1/2 for two full branches and one half branch gives sharing 3, half 1, units 5 and
// group 10, so the full ones get 2/10 each and the half one 1/10, together 1/2 again.
void HeirTable::splitAmongBranches(int16_t intCategory, int16_t intGeneration, const std::vector<int>& branches,
                                   int16_t intNumerator, int16_t intDenominator, int16_t intDepth) {
    // A full branch is two units and a half branch one; all half: one each.
    int16_t sharing = 0, half = 0;
    // This count must pass over the same rows as the writing loop below. A branch counted here but
    // given nothing there would leave part of the share unassigned.
    for (const int row : branches) {
        const int condition = shareCondition(row);
        if (condition == Condition::Renounced || condition == Condition::Divided)
            continue;
        if (condition != Condition::Accepted && intDepth <= 0)
            continue;
        sharing = CheckedInt16(int64_t(sharing) + 1);
        if (int(ValueMatrix(row, HeirCol::FamilyType)) == FamilyType::Illegitimate && m_illegitimateHalf)
            half = CheckedInt16(int64_t(half) + 1);
    }
    // When all sharing branches are half ones, nobody is left to compare them with, and they split
    // equally.
    const int16_t units = half > 0 && half != sharing ? CheckedInt16(2 * int64_t(sharing) - half) : sharing;
    const int16_t group = CheckedInt16(int64_t(units) * intDenominator);

    for (const int row : branches) {
        const bool halfRow = int(ValueMatrix(row, HeirCol::FamilyType)) == FamilyType::Illegitimate;
        // With m_illegitimateHalf off, half stays 0 and each branch gets the plain numerator,
        // whatever its family type.
        const int16_t unit = half > 0 && !halfRow ? CheckedInt16(2 * int64_t(intNumerator)) : intNumerator;
        const int condition = shareCondition(row);
        if (condition == Condition::Accepted)
            SetTextMatrix(row, HeirCol::Share, ShareText(unit, group));
        else if (condition != Condition::Renounced && condition != Condition::Divided && intDepth > 0)
            CalcRateGroup(intCategory, CheckedInt16(int64_t(intGeneration) + 1), row + 1, unit, group,
                          CheckedInt16(int64_t(intDepth) - 1));
    }
}

// Splits the descendants' share per stirpes from the children down, or per head at the nearest
// degree when blnByDegree is set. Example of the latter: with no child as heir, and two
// grandchildren by one child and one by another, each gets 1/3, where the per-stirpes split would
// give 1/4, 1/4 and 1/2.
int16_t HeirTable::calcRateDescendants(int16_t intNumerator, int16_t intDenominator, bool blnByDegree) {
    // The nearest generation holding an heir in its own right.
    int degree = -1;
    if (blnByDegree) {
        for (int row = 1; row < Rows(); ++row) {
            const int type = int(ValueMatrix(row, HeirCol::HeirType));
            const int condition = shareCondition(row);
            // Representatives stand in another person's place and so do not set the degree. An
            // heir with condition Divided does set it, although splitAmongBranches gives that row
            // no share.
            if (int(ValueMatrix(row, HeirCol::Category)) != HeirCategory::Descendant || type == Kind::Representative ||
                !Kind::SharingType(type) || (condition != Condition::Accepted && condition != Condition::Divided))
                continue;
            const int g = std::max(0, int(ValueMatrix(row, HeirCol::Generation)));
            if (degree < 0 || g < degree)
                degree = g;
        }
    }
    // The degree is -1 when the split is not by degree or no heir in its own right was found, and
    // 0 when a child is one; each case is split from the children down.
    if (degree <= 0)
        return CalcRateGroup(HeirCategory::Descendant, 0, 1, intNumerator, intDenominator, DescendantDepth);

    // Per head at that degree, whichever child each head descends from; the
    // split reaches as deep below the children as the per-stirpes one.
    const int16_t generation = CheckedInt16(degree);
    const int16_t depth = int16_t(std::max(0, DescendantDepth - degree));
    // The heads are gathered from the whole table, since GetHeirRowList would stop at the next
    // child's row.
    std::vector<int> heads;
    for (int row = 1; row < Rows(); ++row)
        if (int(ValueMatrix(row, HeirCol::Category)) == HeirCategory::Descendant &&
            int(ValueMatrix(row, HeirCol::Generation)) == degree &&
            IsHeirBranch(HeirCategory::Descendant, row, generation, depth))
            heads.push_back(row);
    splitAmongBranches(HeirCategory::Descendant, generation, heads, intNumerator, intDenominator, depth);
    return CheckedInt16(int64_t(heads.size()));
}

void HeirTable::CalcRate() {
    try {
        calcRateRenouncedToCoHeirs(CivilLawType::Current, &HeirTable::calcRateCurrent);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("CalcRate"), e);
    }
}

// Tries descendants, then ascendants, then siblings; shared records whether a class took anything,
// and the next is tried only if not. Each class sets the spouse's fraction beside its own, so the
// spouse's share can be written only at the end. Example since 1981: spouse and two children give
// 1/2 and 1/4 each.
void HeirTable::calcRateCurrent() {
    for (Row& r : m_rows)
        r.cells[HeirCol::Share].clear();
    auto takes = [this](int row, std::initializer_list<int> types) {
        const int type = int(ValueMatrix(row, HeirCol::HeirType));
        return std::find(types.begin(), types.end(), type) != types.end() && shareCondition(row) == Condition::Accepted;
    };
    // The search stops at the first spouse who takes; a further spouse row gets no share.
    int spouse = 0;
    for (int row = 1; row < Rows() && spouse == 0; ++row)
        if (int(ValueMatrix(row, HeirCol::Category)) == HeirCategory::Spouse &&
            takes(row, {Kind::LegalHeir, Kind::SpecialBeneficiary}))
            spouse = row;
    const bool since1981 = CurrentLawPeriodOf(m_inhDate) == CurrentLawPeriod::From1981;

    // Descendants.
    Fraction spouseShare = since1981 ? Fraction{1, 2} : Fraction{1, 3};
    Fraction share = spouse == 0 ? Fraction{1, 1} : since1981 ? Fraction{1, 2} : Fraction{2, 3};
    bool shared =
        calcRateDescendants(share.n, share.d, DescendantsByNearestDegree(CivilLawType::Current, m_inhDate)) > 0;

    // Ascendants, of whatever generation the heir determination took.
    if (!shared) {
        spouseShare = since1981 ? Fraction{2, 3} : Fraction{1, 2};
        share = spouse == 0 ? Fraction{1, 1} : since1981 ? Fraction{1, 3} : Fraction{1, 2};
        int16_t heirs = 0;
        for (int row = 1; row < Rows(); ++row)
            if (int(ValueMatrix(row, HeirCol::Category)) == HeirCategory::Ascendant &&
                takes(row, {Kind::LegalHeir, Kind::SpecialBeneficiary}))
                heirs = CheckedInt16(int64_t(heirs) + 1);
        // With no ascendant heir this is 0, but then the loop below writes nothing. Two parents
        // beside a spouse since 1981 get 1/6 each out of 1/3.
        const int16_t denominator = CheckedInt16(int64_t(share.d) * heirs);
        for (int row = 1; row < Rows(); ++row)
            if (int(ValueMatrix(row, HeirCol::Category)) == HeirCategory::Ascendant &&
                takes(row, {Kind::LegalHeir, Kind::SpecialBeneficiary}))
                SetTextMatrix(row, HeirCol::Share, ShareText(share.n, denominator));
        shared = heirs > 0;
    }

    // Siblings: a sibling who shares only one parent with the decedent
    // is half a unit; one born outside marriage to both parents is not.
    if (!shared) {
        spouseShare = since1981 ? Fraction{3, 4} : Fraction{2, 3};
        share = spouse == 0 ? Fraction{1, 1} : since1981 ? Fraction{1, 4} : Fraction{1, 3};
        const int16_t depth = SiblingRepresentationDepth(m_inhDate);
        // Without a sibling row the start stays past the end, and the list comes back empty.
        int first = Rows();
        for (int row = 1; row < Rows(); ++row)
            if (int(ValueMatrix(row, HeirCol::Category)) == HeirCategory::Sibling) {
                first = row;
                break;
            }
        std::vector<int> siblings;
        const int16_t m = GetHeirRowList(HeirCategory::Sibling, 0, depth, first, siblings);
        int16_t half = 0;
        for (int16_t i = 0; i < m; ++i)
            if (ValueMatrix(siblings[size_t(i)], HeirCol::HalfSibling) > 0)
                half = CheckedInt16(int64_t(half) + 1);
        // If all are half siblings this gives m units of one each, an equal split. Example since
        // 1981 with a spouse: two full siblings and one half sibling make 5 units and denominator
        // 20, so 2/20, 2/20 and 1/20, together 1/4.
        const int16_t units = half > 0 ? CheckedInt16(2 * int64_t(m) - half) : m;
        const int16_t denominator = CheckedInt16(int64_t(units) * share.d);
        for (int16_t i = 0; i < m; ++i) {
            const int row = siblings[size_t(i)];
            const bool halfRow = ValueMatrix(row, HeirCol::HalfSibling) > 0;
            const int16_t unit = half > 0 && !halfRow ? CheckedInt16(2 * int64_t(share.n)) : share.n;
            const int condition = shareCondition(row);
            if (condition == Condition::Accepted) {
                SetTextMatrix(row, HeirCol::Share, ShareText(unit, denominator));
                shared = true;
            } else if (condition != Condition::Renounced && depth > 0) {
                // One level of the depth is used up by going to the sibling's children. At depth 1
                // the call gets 0, so only those children themselves can take, not their own
                // lines.
                if (CalcRateGroup(HeirCategory::Sibling, 1, row + 1, unit, denominator,
                                  CheckedInt16(int64_t(depth) - 1)) > 0)
                    shared = true;
            }
        }
    }

    // If no other class took anything, the spouse has the whole.
    if (spouse > 0)
        SetTextMatrix(spouse, HeirCol::Share, shared ? ShareText(spouseShare.n, spouseShare.d) : QStringLiteral("1/1"));
}

// House succession goes undivided to one person: the first accepted house heir in table order gets
// 1/1, and the other rows stay empty.
void HeirTable::CalcRateHouse() {
    for (Row& r : m_rows)
        r.cells[HeirCol::Share].clear();
    for (int row = 1; row < Rows(); ++row) {
        if (int(ValueMatrix(row, HeirCol::HeirType)) == Kind::HouseHeir &&
            int(ValueMatrix(row, HeirCol::Condition)) == Condition::Accepted) {
            SetTextMatrix(row, HeirCol::Share, QStringLiteral("1/1"));
            return;
        }
    }
}

void HeirTable::CalcRateLegacy() {
    try {
        calcRateRenouncedToCoHeirs(CivilLawType::OldEstate, &HeirTable::calcRateEstate);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("CalcRateLegacy"), e);
    }
}

// The classes exclude one another here: descendants take everything, else the first accepted
// spouse, else the ascendants in equal parts. Unlike under the current law, the spouse gets
// nothing beside descendants.
void HeirTable::calcRateEstate() {
    for (Row& r : m_rows)
        r.cells[HeirCol::Share].clear();
    if (calcRateDescendants(1, 1, DescendantsByNearestDegree(CivilLawType::OldEstate, m_inhDate)) > 0)
        return;
    auto estateHeir = [this](int row, int16_t category) {
        return int(ValueMatrix(row, HeirCol::Category)) == category &&
               int(ValueMatrix(row, HeirCol::HeirType)) == Kind::EstateHeir &&
               shareCondition(row) == Condition::Accepted;
    };
    for (int row = 1; row < Rows(); ++row) {
        if (estateHeir(row, HeirCategory::Spouse)) {
            SetTextMatrix(row, HeirCol::Share, QStringLiteral("1/1"));
            return;
        }
    }
    // The ascendants are counted first because each share needs the final number as its
    // denominator.
    int16_t heirs = 0;
    for (int row = 1; row < Rows(); ++row)
        if (estateHeir(row, HeirCategory::Ascendant))
            heirs = CheckedInt16(int64_t(heirs) + 1);
    for (int row = 1; row < Rows(); ++row)
        if (estateHeir(row, HeirCategory::Ascendant))
            SetTextMatrix(row, HeirCol::Share, ShareText(1, heirs));
}
