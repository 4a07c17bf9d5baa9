// The inheritance dialog's editing: the heir table's edit rules and
// current-row highlight, 相続分計算, 全削除, the two date commands and help.
#include "inheritance/frmDgEditInheritance.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_ui.h"
#include "entry/frmInpDate.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString RecalcTitle = QStringLiteral("相続分再計算");
// The longest share a user may type.
constexpr int ShareLength = 40;
// Page numbers handed to OpenManual by the two help buttons; they have to follow the manual's page
// numbering.
constexpr int ManualPage = 42;
constexpr int SharesManualPage = 76;

} // namespace

// Called from the constructor before the first ShowTable, so the connection from the check box to
// the table is in place when that sets the box.
void frmDgEditInheritance::setUpEditing() {
    // Only the default: SetManualFile can replace it after construction, and the help commands
    // read the member at each click.
    m_manualFile = ManualFilePath();
    // The dialog colours the current row itself.
    vsfgInheritance->setHighlightCurrent(false);
    connect(vsfgInheritance, &GridControl::startEdit, this, &frmDgEditInheritance::vsfgInheritance_StartEdit);
    connect(vsfgInheritance, &GridControl::rowColChange, this, &frmDgEditInheritance::vsfgInheritance_RowColChange);
    connect(cmdCalcInhRate, &QPushButton::clicked, this, &frmDgEditInheritance::cmdCalcInhRate_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDgEditInheritance::cmdClear_Click);
    connect(cmdInpInhDay, &QPushButton::clicked, this, &frmDgEditInheritance::cmdInpInhDay_Click);
    connect(cmdSetDeadDate, &QPushButton::clicked, this, &frmDgEditInheritance::cmdSetDeadDate_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgEditInheritance::cmdHelp_Click);
    connect(cmdHelpInhRate, &QPushButton::clicked, this, &frmDgEditInheritance::cmdHelpInhRate_Click);
    // The shares read the box from the table.
    connect(chkIllegitimateHalf, &QCheckBox::toggled, this, [this](bool on) { m_table.SetIllegitimateHalf(on); });
}

// The heir type is always chosen; the condition and the share only for a
// row with an heir type; the build's cells never.
void frmDgEditInheritance::vsfgInheritance_BeforeEdit(int row, int col, bool& cancel) {
    // Covers the heading row and any row the table does not have, so that the lookup below gets a
    // valid row.
    if (row < 1 || row >= m_table.Rows()) {
        cancel = true;
        return;
    }
    if (col == HeirCol::HeirType)
        return;
    if ((col == HeirCol::Condition || col == HeirCol::Share) && m_table.ValueMatrix(row, HeirCol::HeirType) != 0)
        return;
    cancel = true;
}

void frmDgEditInheritance::vsfgInheritance_StartEdit(int, int col, bool&) {
    // The limit is set at the start of an edit and only for the share, the one editable column
    // that is typed and not picked from a list.
    if (col == HeirCol::Share)
        vsfgInheritance->setEditMaxLength(ShareLength);
}

// Carries the edited cell over to m_table, adjusts the cells of the row that depend on it,
// recalculates shares if asked to, and redraws. The redraw is needed because the dependent cells
// have changed in the table only.
void frmDgEditInheritance::vsfgInheritance_AfterEdit(int row, int col) {
    if (row < 1 || row >= m_table.Rows())
        return;
    switch (col) {
    case HeirCol::HeirType: {
        // The blank entry of the list has code 0, so choosing it stores "0" and takes the branch
        // that empties the row.
        const int type = int(vsfgInheritance->valueMatrix(row, col));
        m_table.SetTextMatrix(row, col, QString::number(type));
        // A row given a type starts as Accepted, whatever condition it had before.
        if (type > 0) {
            m_table.SetTextMatrix(row, HeirCol::Condition, CellText(InheritanceCondition::Accepted));
        } else {
            // Without an heir type the row is no heir any more, so its record id, condition and
            // share go too. Otherwise they would stay behind in cells that BeforeEdit no longer
            // lets the user change.
            m_table.SetTextMatrix(row, HeirCol::RecordID, QString());
            m_table.SetTextMatrix(row, HeirCol::Condition, QString());
            m_table.SetTextMatrix(row, HeirCol::Share, QString());
        }
        break;
    }
    case HeirCol::Condition: {
        const int condition = int(vsfgInheritance->valueMatrix(row, col));
        m_table.SetTextMatrix(row, col, QString::number(condition));
        // Only an Accepted heir keeps a share here; any other condition empties it.
        if (condition != InheritanceCondition::Accepted)
            m_table.SetTextMatrix(row, HeirCol::Share, QString());
        break;
    }
    case HeirCol::Share:
        // The share is taken over as the text the user typed, with no conversion to a number.
        m_table.SetTextMatrix(row, col, vsfgInheritance->textMatrix(row, col));
        break;
    default:
        return;
    }
    // A typed share does not start the calculation, since that would overwrite what was just
    // entered. With false passed, nothing is calculated while no kind is chosen.
    if ((col == HeirCol::HeirType || col == HeirCol::Condition) && chkCalcAuto->isChecked())
        calcSharesByKind(false);
    ShowTable();
}

void frmDgEditInheritance::vsfgInheritance_RowColChange() {
    if (m_showingTable)
        return;
    const int row = vsfgInheritance->row();
    // The table is told the row first; when it returns false there is nothing to repaint.
    if (!m_table.SetHighlightRow(row))
        return;
    const int last = m_table.Rows() - 1;
    // Recolours the cells in place, without a full ShowTable. That only works while the grid shows
    // exactly the table's rows, hence the comparison of the two counts.
    if (last >= 1 && vsfgInheritance->rows() == m_table.Rows()) {
        // The base colours are put back on all rows first and the highlight is painted last,
        // because the other order would wipe it out. With 4 data rows and row 2 current, rows 1 to
        // 4 are reset and then row 2 is coloured from the name to the last column.
        vsfgInheritance->setCellBackColor(1, HeirCol::Name, last, HeirCol::DeathText, HeirColour::Person);
        vsfgInheritance->setCellBackColor(1, HeirCol::HeirType, last, HeirCol::Share, QColor());
        if (row >= 1 && row <= last)
            vsfgInheritance->setCellBackColor(row, HeirCol::Name, row, HeirCol::Count - 1, HeirColour::Highlight);
    }
}

bool frmDgEditInheritance::calcSharesByKind(bool blnNoKindAsCurrent) {
    const int kind = m_table.CurrentKindRow();
    // Tested as a range, so the house kinds must keep neighbouring values. Kind 3, for example,
    // goes to CalcRateHouse and returns false, while no kind with blnNoKindAsCurrent set goes to
    // CalcRate and returns true.
    if (kind >= HeirKind::HouseDeath && kind <= HeirKind::HouseOther) {
        m_table.CalcRateHouse();
        return false;
    }
    if (kind == HeirKind::Estate) {
        m_table.CalcRateLegacy();
        return false;
    }
    if (kind == HeirKind::Current || blnNoKindAsCurrent) {
        m_table.CalcRate();
        return true;
    }
    return false;
}

// Calculates on request, in contrast to the automatic way in AfterEdit: it passes true, so a
// missing kind counts as current law, and it tells the user what the result leaves out of account.
void frmDgEditInheritance::cmdCalcInhRate_Click() {
    bool typesEntered = false, sharesPresent = false;
    for (int row = 1; row < m_table.Rows(); ++row) {
        typesEntered = typesEntered || !m_table.TextMatrix(row, HeirCol::HeirType).isEmpty();
        sharesPresent = sharesPresent || !m_table.TextMatrix(row, HeirCol::Share).isEmpty();
    }
    if (!typesEntered) {
        MsgBox(QStringLiteral("相続情報を入力してください。") + CRLF + CRLF +
                   QStringLiteral("相続種類と相続状態を元に、相続分を計算します。"),
               MsgButtons::OK, MsgIcon::Exclamation, RecalcTitle);
        return;
    }
    // Asked only when at least one share is present and would be replaced; with all shares empty
    // the calculation starts at once.
    if (sharesPresent && MsgBox(QStringLiteral("法定相続分（民法で定められた相続の割合）を計算します。") + CRLF + CRLF +
                                    QStringLiteral("入力されている相続分は更新されます。よろしいですか？"),
                                MsgButtons::YesNo, MsgIcon::Question, RecalcTitle) == MsgResult::No)
        return;
    // Only the current-law calculation returns true, so the two remarks about special
    // beneficiaries and divided estates do not appear for the house and estate kinds.
    if (calcSharesByKind(true)) {
        bool special = false, partitioned = false;
        for (int row = 1; row < m_table.Rows(); ++row) {
            const int type = int(m_table.ValueMatrix(row, HeirCol::HeirType));
            special = special || type == InheritanceKind::SpecialBeneficiary;
            // Divided counts only for the heir types that LineType accepts; one such row is enough
            // for the remark, which is shown once however many there are.
            partitioned =
                partitioned || (InheritanceKind::LineType(type) &&
                                m_table.ValueMatrix(row, HeirCol::Condition) == InheritanceCondition::Divided);
        }
        if (special)
            MsgBox(QStringLiteral("特別受益者が存在します。") + CRLF + CRLF +
                       QStringLiteral("相続分は、法定相続分で算出しています。") + CRLF +
                       QStringLiteral("実際の相続分は異なります。"),
                   MsgButtons::OK, MsgIcon::Information, RecalcTitle);
        if (partitioned)
            MsgBox(QStringLiteral("分割されています。") + CRLF + CRLF +
                       QStringLiteral("相続分は、分割を除いて法定相続分で算出しています。") + CRLF +
                       QStringLiteral("実際の相続分は異る場合があります。"),
                   MsgButtons::OK, MsgIcon::Information, RecalcTitle);
    }
    ShowTable();
    lblNotice->setText(QStringLiteral("相続分は、システムが推定で入力した内容です。") + CRLF +
                       QStringLiteral("実際の相続分は、協議・遺言等により異なる場合があるので、") + CRLF +
                       QStringLiteral("必ず確認してください。"));
    lblNotice->setVisible(true);
}

void frmDgEditInheritance::cmdClear_Click() {
    // Goes on only with an explicit Yes; any other result leaves the table alone.
    if (MsgBox(QStringLiteral("相続情報を全て削除します。") + CRLF + CRLF + QStringLiteral("よろしいですか？"),
               MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("全削除")) != MsgResult::Yes)
        return;
    for (int row = 1; row < m_table.Rows(); ++row) {
        m_table.SetTextMatrix(row, HeirCol::RecordID, QString());
        // The type becomes "0", the code of the list's blank entry, while the other cells become
        // empty. The kind and the inheritance date are not touched, and the store is not written.
        m_table.SetTextMatrix(row, HeirCol::HeirType, QStringLiteral("0"));
        m_table.SetTextMatrix(row, HeirCol::Condition, QString());
        m_table.SetTextMatrix(row, HeirCol::Share, QString());
    }
    ShowTable();
}

// Changes only the table. The check box on screen follows with the next ShowTable, which both
// callers run right afterwards.
void frmDgEditInheritance::resetIllegitimateHalf() {
    const ADDate date = m_table.InhDate();
    m_table.SetIllegitimateHalf(IllegitimateHalfByDate(date));
}

void frmDgEditInheritance::cmdInpInhDay_Click() {
    int16_t law = 0, cause = 0;
    // Read before the date changes, so that SetHeirMark below is given the law and cause that
    // applied when the command began.
    m_table.GetLawType(law, cause);
    {
        frmInpDate dialog(m_table.Calendar(), false, this);
        dialog.SetDefault(m_table.InhDate());
        UiServices::current().runDialog(dialog);
        // Job 1 brings a date, job 2 removes it, and any other value leaves the date as it was.
        // SetHeirMark comes after SetInhDate because it is not passed the date, which must already
        // be in the table.
        switch (dialog.GetJob()) {
        case 1: {
            const ADDate date = dialog.GetDate();
            m_table.SetInhDate(date, date > 0 ? m_table.Calendar().ConvDateStrCode(date, DateStrType::Aligned)
                                              : m_table.InhDateText());
            m_table.SetHeirMark(law, cause);
            break;
        }
        case 2:
            m_table.SetInhDate(0, QString());
            m_table.SetHeirMark(law, cause);
            break;
        default:
            break;
        }
    }
    // Also after Cancel: the box always follows the date shown.
    resetIllegitimateHalf();
    ShowTable();
}

void frmDgEditInheritance::cmdSetDeadDate_Click() {
    int16_t law = 0, cause = 0;
    m_table.GetLawType(law, cause);
    const PersonData& decedent = m_table.Decedent();
    // The cause decides which of the decedent's dates is used; for a cause other than death or
    // retirement there is none, and the pointer stays null.
    const DateData* date = cause == InheritanceCause::Death        ? &decedent.death
                           : cause == InheritanceCause::Retirement ? &decedent.retirement
                                                                   : nullptr;
    // A date of 0 or less is unknown and does not replace the inheritance date already entered.
    // The two calls after this block run in that case as well.
    if (date && date->adDate > 0) {
        m_table.SetInhDate(date->adDate, m_table.Calendar().ConvDateDataStr(*date, QStringLiteral("1")));
        m_table.SetHeirMark(law, cause);
    }
    resetIllegitimateHalf();
    ShowTable();
}

void frmDgEditInheritance::cmdHelp_Click() {
    OpenManual(m_manualFile, ManualPage, this);
}

void frmDgEditInheritance::cmdHelpInhRate_Click() {
    OpenManual(m_manualFile, SharesManualPage, this);
}
