// The inheritance dialog's automatic setting: the checks before it, 相続設定
// and 相続再設定, and the date button of the chosen kind.
#include "inheritance/frmDgEditInheritance.h"

#include "model/CPerson.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString EditTitle = QStringLiteral("相続情報編集");
const QString CRLF = QStringLiteral("\r\n");

// Row 0 is skipped, so a table with no further row gives false. Both setting buttons ask for
// confirmation only when this is true.
bool AnyHeirType(const HeirTable& table) {
    for (int row = 1; row < table.Rows(); ++row)
        if (table.ValueMatrix(row, HeirCol::HeirType) > 0)
            return true;
    return false;
}

bool Confirmed(const QString& text, MsgIcon icon, const QString& title) {
    return MsgBox(text, MsgButtons::YesNo, icon, title) == MsgResult::Yes;
}

} // namespace

void frmDgEditInheritance::ShowDateButton() {
    cmdSetDeadDate->setText(m_table.DateButtonCaption());
    cmdSetDeadDate->setEnabled(m_table.DateButtonEnabled());
}

// False means no valid kind or a question not answered with Yes; both buttons then leave before
// changing the table. The questions run in sequence, so one call can ask about the law and then
// about the event date.
bool frmDgEditInheritance::CheckInheritanceType() {
    const int kind = m_table.CurrentKindRow();
    if (kind < 1 || kind > HeirKind::Count) {
        MsgBox(QStringLiteral("相続種類を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, EditTitle);
        return false;
    }
    const ADDate date = m_table.InhDate();
    // A date of 0 raises no question here. Going by the message texts, 昭和22年5月2日 under the current
    // kind asks and 5月3日 does not; for the other kinds it is the reverse.
    if (kind == HeirKind::Current && date > 0 && date < CivilLawDate::CurrentLawFrom) {
        if (!Confirmed(QStringLiteral("新民法は、相続日が 昭和22年5月3日以降です。よろしいですか？"),
                       MsgIcon::Exclamation, EditTitle))
            return false;
    } else if (kind != HeirKind::Current && date >= CivilLawDate::CurrentLawFrom) {
        if (!Confirmed(QStringLiteral("旧民法は、相続日が 昭和22年5月2日以前です。よろしいですか？"),
                       MsgIcon::Exclamation, EditTitle))
            return false;
    }
    const PersonData& decedent = m_table.Decedent();
    // Both dates must be known before they can disagree, so a decedent without a recorded death or
    // retirement date causes no question.
    auto differs = [date](ADDate own) { return own > 0 && date > 0 && own != date; };
    if ((kind == HeirKind::Current || kind == HeirKind::HouseDeath || kind == HeirKind::Estate) &&
        differs(decedent.death.adDate)) {
        if (!Confirmed(QStringLiteral("相続年月日は、被相続人の死亡日ではありませんがよろしいですか？"),
                       MsgIcon::Exclamation, EditTitle))
            return false;
    } else if (kind == HeirKind::HouseRetire && differs(decedent.retirement.adDate)) {
        if (!Confirmed(QStringLiteral("相続年月日は、被相続人の隠居日ではありませんがよろしいですか？"),
                       MsgIcon::Exclamation, EditTitle))
            return false;
    }
    // Counts spouse rows with couple code 1 and a non-zero Alive value. Two or more bring up a
    // warning only; the check still passes.
    int married = 0;
    for (int row = 1; row < m_table.Rows(); ++row)
        if (m_table.ValueMatrix(row, HeirCol::Category) == HeirCategory::Spouse &&
            m_table.ValueMatrix(row, HeirCol::CoupleCode) == 1 && m_table.ValueMatrix(row, HeirCol::Alive) != 0)
            ++married;
    if (married >= 2)
        MsgBox(QStringLiteral("配偶者の夫婦関係が2名以上存在します。") + CRLF + CRLF +
                   QStringLiteral("既に離婚している配偶者は、関係を「前夫婦」にしてください。") + CRLF +
                   QStringLiteral("婚姻していない場合は、「内縁」または「愛人」にしてください。"),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("相続情報"));
    return true;
}

// Asks, checks, then lets the chosen kind pick one setter and its matching rate calculation. Each
// refusal returns before a setter has run, so the table and the notice stay as they were.
void frmDgEditInheritance::cmdSetAuto_Click() {
    if (AnyHeirType(m_table) && !Confirmed(QStringLiteral("家族関係から、相続情報を判定します。") + CRLF + CRLF +
                                               QStringLiteral("入力されている相続情報は更新されます。よろしいですか？"),
                                           MsgIcon::Question, QStringLiteral("相続自動設定")))
        return;
    if (!CheckInheritanceType())
        return;
    const QString caption = windowTitle();
    auto refuse = [&caption](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, caption); };
    const QString noDate = QStringLiteral("相続年月日を入力してください。");
    const bool dated = m_table.InhDate() > 0;
    switch (m_table.CurrentKindRow()) {
    case HeirKind::Current:
        // True goes with the warning that entered data is replaced; cmdSetAuto2_Click passes false
        // after promising to keep the entered states.
        m_table.SetInheritanceNow(true);
        m_table.CalcRate();
        break;
    case HeirKind::HouseRetire:
        // Retirement needs a date and then shares the house setting of the death case, which goes
        // ahead undated.
        if (!dated) {
            refuse(noDate);
            return;
        }
        [[fallthrough]];
    case HeirKind::HouseDeath:
        m_table.SetInheritanceHouse();
        m_table.CalcRateHouse();
        break;
    case HeirKind::HouseMarriage:
        if (!dated) {
            refuse(noDate);
            return;
        }
        m_table.SetInheritanceMarriage();
        m_table.CalcRateHouse();
        break;
    case HeirKind::HouseOther:
        // Ends without a setting either way; the date only chooses the message.
        refuse(dated ? QStringLiteral("その他の場合、自動で設定できません。") : noDate);
        return;
    case HeirKind::Estate:
        m_table.SetInheritanceLegacy();
        m_table.CalcRateLegacy();
        break;
    default:
        return;
    }
    ShowTable();
    lblNotice->setText(QStringLiteral("相続内容は、システムが推測して入力した内容です。") + CRLF +
                       QStringLiteral("実際の相続内容は、協議・遺言等により異なる場合があるので、") + CRLF +
                       QStringLiteral("必ず確認してください。"));
    lblNotice->setVisible(true);

    // A woman born before the old law's 入夫婚姻 ended may have been a house
    // head whose husband married into her house.
    const PersonData& decedent = m_table.Decedent();
    // The decedent flag or one accepted house-heir record is enough. The records are fetched only
    // when the flag is not set, and a count of zero or less leaves head false.
    bool head = decedent.isDecedent == 1;
    if (!head) {
        QVector<InheritanceData> records;
        const int16_t n = m_table.Store().GetInheritanceDataBySuccessorID(decedent.id, records);
        for (int i = 0; i < n && !head; ++i)
            head = records[i].inheritanceKind == InheritanceKind::HouseHeir &&
                   records[i].condition == InheritanceCondition::Accepted;
    }
    // Only informs, as the setting is already in the table. A birth date of 0 or one equal to the
    // limit shows nothing.
    if (decedent.sex == Sex::Female && head && decedent.birth.adDate > 0 &&
        decedent.birth.adDate < CivilLawDate::MarriageIntoHouseBornBefore &&
        m_table.CurrentKindRow() != HeirKind::HouseMarriage)
        MsgBox(QStringLiteral("旧民法で女性が戸主の場合、入夫婚姻による家督相続の可能性が") + CRLF +
                   QStringLiteral("あります。") + CRLF + QStringLiteral("戸籍を確認してください。"),
               MsgButtons::OK, MsgIcon::Information, caption);
}

// Runs the setting again for the current-law kind alone, through the same confirmation and checks,
// and leaves lblNotice untouched.
void frmDgEditInheritance::cmdSetAuto2_Click() {
    if (m_table.CurrentKindRow() != HeirKind::Current) {
        MsgBox(QStringLiteral("再設定は、現民法のみ可能です。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("相続再設定"));
        return;
    }
    if (AnyHeirType(m_table) &&
        !Confirmed(QStringLiteral("家族関係から、相続情報を判定します。") + CRLF + CRLF +
                       QStringLiteral("入力されている相続状態（放棄等）は維持されます。よろしいですか？"),
                   MsgIcon::Question, QStringLiteral("相続再設定")))
        return;
    if (!CheckInheritanceType())
        return;
    m_table.SetInheritanceNow(false);
    m_table.CalcRate();
    ShowTable();
}
