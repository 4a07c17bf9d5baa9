// The heir table's dates: comparing dates of unequal precision, the depth
// of sibling representation by the date, and what choosing a kind does to
// the inheritance date and the date button.
#include "inheritance/HeirTable.h"

#include "model/CCalendar.h"

int16_t CompareDate(ADDate date1, ADDate date2) {
    const int32_t year1 = date1 / 10000, month1 = (date1 / 100) % 100, day1 = date1 % 100;
    const int32_t year2 = date2 / 10000, month2 = (date2 / 100) % 100, day2 = date2 % 100;
    if (year1 <= 0 || year2 <= 0)
        return 0;
    int32_t a = year1, b = year2;
    if (month1 > 0 && day1 > 0 && month2 > 0 && day2 > 0) {
        a = date1;
        b = date2;
    } else if (month1 > 0 && month2 > 0) {
        a = date1 / 100;
        b = date2 / 100;
    }
    return a > b ? 1 : a < b ? 2 : 3;
}

bool IllegitimateHalfByDate(ADDate lngInhDate) {
    return lngInhDate > 0 && lngInhDate < CivilLawDate::IllegitimateEqualShareFrom;
}

int16_t SiblingRepresentationDepth(ADDate lngInhDate) {
    // In 1947 after the new constitution nobody; from 1948 to 1980 the whole
    // line; since 1981, and before the current law or without a date, only a
    // sibling's children.
    switch (CurrentLawPeriodOf(lngInhDate)) {
    case CurrentLawPeriod::From1947:
        return 0;
    case CurrentLawPeriod::From1948:
        return 9;
    case CurrentLawPeriod::From1981:
        break;
    }
    return 1;
}

namespace {

// Estate succession of the old law, or the current law before its
// amendment of 1962 (in force 1962-07-01), which kept estate succession's
// rules on the nearest degree and on renunciation.
bool EstateSuccessionRules(int16_t intLaw, ADDate lngInhDate) {
    if (intLaw == CivilLawType::OldEstate)
        return true;
    return intLaw == CivilLawType::Current && lngInhDate >= CivilLawDate::CurrentLawFrom &&
           lngInhDate < CivilLawDate::Amendment1962From;
}

} // namespace

bool DescendantsByNearestDegree(int16_t intLaw, ADDate lngInhDate) {
    return EstateSuccessionRules(intLaw, lngInhDate);
}

bool RenouncedSharesGoToCoHeirs(int16_t intLaw, ADDate lngInhDate) {
    return EstateSuccessionRules(intLaw, lngInhDate);
}

void HeirTable::KindChanged(int row) {
    switch (row) {
    case HeirKind::Current:
    case HeirKind::HouseDeath:
    case HeirKind::Estate:
        m_inhDate = m_decedent.death.adDate;
        m_inhDateText = m_calendar.ConvDateDataStr(m_decedent.death, QStringLiteral("1"));
        m_dateButtonCaption = QStringLiteral("死亡日");
        m_dateButtonEnabled = true;
        break;
    case HeirKind::HouseRetire:
        m_inhDate = m_decedent.retirement.adDate;
        m_inhDateText = m_calendar.ConvDateDataStr(m_decedent.retirement, QStringLiteral("1"));
        m_dateButtonCaption = QStringLiteral("隠居日");
        m_dateButtonEnabled = true;
        break;
    case HeirKind::HouseMarriage:
    case HeirKind::HouseOther:
        m_inhDate = 0;
        m_inhDateText.clear();
        m_dateButtonCaption = QStringLiteral("死亡日");
        m_dateButtonEnabled = false;
        break;
    default:
        return;
    }
    int16_t law = 0, cause = 0;
    GetLawType(law, cause);
    SetHeirMark(law, cause);
}
