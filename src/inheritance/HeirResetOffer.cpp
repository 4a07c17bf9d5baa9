// 相続再設定 offered after a change that leaves inheritance records stale.
#include "inheritance/HeirResetOffer.h"

#include "document/DiagramCommands_inheritance.h"
#include "document/DiagramSession.h"
#include "model/PersonName.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

std::vector<HeirRecordFinding> TakeHeirRecordFindings(const DiagramSession& session) {
    const DiagramState& state = session.State();
    HeirRecordCheck check(state.gclsPerson, state.gclsMaterial, state.gclsCalendar);
    return check.CompareAll();
}

bool OfferHeirReset(DiagramSession& session, const std::vector<HeirRecordFinding>& before) {
    const DiagramState& state = session.State();
    const CPerson& store = state.gclsPerson;
    HeirRecordCheck check(store, state.gclsMaterial, state.gclsCalendar);
    const std::vector<HeirRecordFinding> after = check.CompareAll();
    std::vector<int32_t> concerned;
    for (const HeirRecordFinding& f : after)
        if (std::find(before.begin(), before.end(), f) == before.end() &&
            std::find(concerned.begin(), concerned.end(), f.decedentId) == concerned.end())
            concerned.push_back(f.decedentId);
    if (concerned.empty())
        return false;

    QString text = QStringLiteral("家族関係の変更により、相続情報が家族関係と合わなくなりました。") + CrLf;
    for (const int32_t decedent : concerned) {
        text += CrLf + QStringLiteral("被相続人 ") + PersonNameOf(store, decedent);
        for (const HeirRecordFinding& f : after)
            if (f.decedentId == decedent)
                text += CrLf + QStringLiteral("　") + PersonNameOf(store, f.personId) + QStringLiteral("：") +
                        HeirRecordCheck::FaultText(f.fault);
    }
    text += CrLf + CrLf + QStringLiteral("相続再設定を行いますか？") + CrLf +
            QStringLiteral("入力されている相続状態（放棄等）は維持されます。");
    if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("相続再設定")) != MsgResult::Yes)
        return false;

    bool stored = false;
    for (const int32_t decedent : concerned) {
        const QVector<InheritanceData> records = check.ResetRecords(decedent);
        if (DiagramCommands::StoreInheritanceData(session, decedent, records, int16_t(records.size()), false))
            stored = true;
    }
    return stored;
}
