/*
 * Asks how a newly entered person is related to someone already stored, as partner, child or
 * parent, and collects the answer without writing it to the store. The constructor builds one
 * frame per mode in a shared place and then resets all state; SetPersonInfo must follow, because
 * the pickers, list filters and checks read the person it sets. Choosing a mode shows its frame,
 * the pickers set the other persons, and the lists propose the relation text. OK runs the check of
 * the chosen mode, which both validates the input and builds the result, and the dialog closes
 * only if that check passes.
 */
#include "entry/frmDgAddRelation.h"

#include "common/modQuorvane_canvas.h"
#include "common/modQuorvane_ui.h"
#include "entry/frmDgSelParent.h"
#include "entry/frmDgSelPerson.h"
#include "entry/PickerDialog.h"
#include "entry/RelationInputKit.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace RelationInputKit;

namespace {

const QString TitleRelation = QStringLiteral("関係情報");
const QString TitleCouple = QStringLiteral("配偶者");
const QString TitleParent = QStringLiteral("親");
const QString TitleAsk = QStringLiteral("関係");
const QString AskSuffix = QStringLiteral("\r\n\r\nよろしいですか？");
constexpr long ManualPage = 24;

// The note frame's picture: two boxes joined by a line, as in a family tree.
QPixmap notePicture() {
    QPixmap pixmap(72, 56);
    // A new QPixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(255, 255, 200));
    p.drawRect(4, 4, 26, 14);
    p.drawRect(42, 4, 26, 14);
    // The joining line runs at y 11, the middle of the upper boxes (4 + 14 / 2), across the gap
    // from x 30 to 42. The line down starts at the middle of that gap, x 36, which is also the
    // middle of the lower box (23 + 26 / 2).
    p.drawLine(30, 11, 42, 11);
    p.drawLine(36, 11, 36, 38);
    p.setBrush(QColor(220, 235, 255));
    p.drawRect(23, 38, 26, 14);
    return pixmap;
}

} // namespace

frmDgAddRelation::frmDgAddRelation(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                                   const QString& strManualFile, QWidget* parent)
    : JobForm(0, parent), m_store(store), m_material(material), m_calendar(calendar), m_manualFile(strManualFile) {
    setWindowTitle(QStringLiteral("関係入力"));

    // The new person.
    fraPerson = new QFrame(this);
    fraPerson->setFrameShape(QFrame::NoFrame);
    lblPersonName = nameLabel(fraPerson, "lblPersonName");
    lblPersonKana = nameLabel(fraPerson, "lblPersonKana");
    lblSex = FormKit::named(new QLabel(fraPerson), "lblSex");
    // Room for two characters is kept even when the label is empty, as it is for a person without
    // a sex.
    lblSex->setMinimumWidth(lblSex->fontMetrics().horizontalAdvance(QStringLiteral("男男")));
    lblCondition = FormKit::named(new QLabel(fraPerson), "lblCondition");
    auto* person = new QGridLayout(fraPerson);
    person->setContentsMargins(0, 0, 0, 0);
    person->addWidget(new QLabel(QStringLiteral("人物情報"), fraPerson), 0, 0);
    person->addWidget(lblPersonKana, 0, 1);
    person->addWidget(lblPersonName, 1, 1);
    person->addWidget(lblSex, 1, 2);
    person->addWidget(lblCondition, 2, 1, 1, 2);
    // The empty last column takes the spare width, so the labels stay together on the left. The
    // mode frames do the same.
    person->setColumnStretch(3, 1);

    // The mode and the relation text.
    fraRelation = new QFrame(this);
    fraRelation->setFrameShape(QFrame::NoFrame);
    // The three modes share fraRelation as parent, which makes them exclusive. None is checked
    // here, so the dialog opens without a mode and cmdOK_Click has to handle that case.
    optRelCouple = new QRadioButton(QStringLiteral("配偶者(夫・妻)"), fraRelation);
    optRelChild = new QRadioButton(QStringLiteral("子"), fraRelation);
    optRelParent = new QRadioButton(QStringLiteral("親"), fraRelation);
    txtRelName = FormKit::textBox(fraRelation, "txtRelName", InputLimit::ImeMode::Hiragana);
    auto* relation = new QHBoxLayout(fraRelation);
    relation->setContentsMargins(0, 0, 0, 0);
    relation->addWidget(new QLabel(QStringLiteral("他の人物からの関係"), fraRelation));
    relation->addWidget(optRelCouple);
    relation->addWidget(optRelChild);
    relation->addWidget(optRelParent);
    relation->addSpacing(16);
    relation->addWidget(new QLabel(QStringLiteral("続柄表記"), fraRelation));
    relation->addWidget(txtRelName);
    relation->addStretch();

    // 配偶者 mode.
    fraCouple = new QGroupBox(QStringLiteral("配偶者の情報を入力してください"), this);
    lblCoupleName = nameLabel(fraCouple, "lblCoupleName");
    cmdSelCouple = FormKit::pushButton(QStringLiteral("選択..."), fraCouple);
    // Four widths for the four columns of CoupleCol; the two relation-name lists below take three
    // for RelCol.
    vsfgCoupleRelList = relationList(fraCouple, "vsfgCoupleRelList", {300, 900, 900, 900});
    auto* couple = new QGridLayout(fraCouple);
    couple->addWidget(new QLabel(QStringLiteral("配偶者"), fraCouple), 0, 0);
    couple->addWidget(lblCoupleName, 0, 1);
    couple->addWidget(cmdSelCouple, 0, 2);
    couple->addWidget(new QLabel(QStringLiteral("続柄"), fraCouple), 1, 0, Qt::AlignTop);
    couple->addWidget(vsfgCoupleRelList, 1, 1);
    couple->setColumnStretch(3, 1);

    // 子 mode: the new person is the child.
    fraParent = new QGroupBox(QStringLiteral("親の情報を入力してください"), this);
    // The underscore keeps the name apart from the constructor's parameter parent.
    auto* parent_ = new QGridLayout(fraParent);
    const char* parentCaptions[2] = {"父親", "母親"};
    // Index 0 is the father and 1 the mother, here as in m_parents and in cmdSelParent_Click.
    for (int i = 0; i < 2; ++i) {
        lblParentRelName[i] = new QLabel(QString::fromUtf8(parentCaptions[i]), fraParent);
        lblParentName[i] = nameLabel(fraParent, i == 0 ? "lblParentName0" : "lblParentName1");
        cmdSelParent[i] =
            FormKit::pushButton(QStringLiteral("選択..."), fraParent, i == 0 ? "cmdSelParent0" : "cmdSelParent1");
        parent_->addWidget(lblParentRelName[i], i, 0);
        parent_->addWidget(lblParentName[i], i, 1);
        parent_->addWidget(cmdSelParent[i], i, 2);
        // The index is captured by value, because the loop variable no longer exists when the
        // button is clicked.
        connect(cmdSelParent[i], &QPushButton::clicked, this, [this, i] { cmdSelParent_Click(i); });
    }
    cmdSelParents = FormKit::pushButton(QStringLiteral("両親選択..."), fraParent);
    // The button spans both parent rows, as it sets father and mother together.
    parent_->addWidget(cmdSelParents, 0, 3, 2, 1);
    vsfgParentRelList = relationList(fraParent, "vsfgParentRelList", {300, 900, 900});
    parent_->addWidget(new QLabel(QStringLiteral("親からの続柄"), fraParent), 2, 0, Qt::AlignTop);
    parent_->addWidget(vsfgParentRelList, 2, 1);
    // The call also sets the three option pointers, so it must come before the connections made
    // further down.
    parent_->addWidget(familyTypeBox(fraParent, optParentTypeDirect, optParentTypeAdopt, optParentTypeIllegitimate), 2,
                       2, 1, 2);
    parent_->setColumnStretch(4, 1);

    // 親 mode: the new person is a parent.
    fraChild = new QGroupBox(QStringLiteral("子の情報を入力してください"), this);
    lblChildName = nameLabel(fraChild, "lblChildName");
    cmdSelChild = FormKit::pushButton(QStringLiteral("選択..."), fraChild);
    vsfgChildRelList = relationList(fraChild, "vsfgChildRelList", {300, 900, 900});
    auto* child = new QGridLayout(fraChild);
    child->addWidget(new QLabel(QStringLiteral("子"), fraChild), 0, 0);
    child->addWidget(lblChildName, 0, 1);
    child->addWidget(cmdSelChild, 0, 2);
    child->addWidget(new QLabel(QStringLiteral("子への続柄"), fraChild), 1, 0, Qt::AlignTop);
    child->addWidget(vsfgChildRelList, 1, 1);
    child->addWidget(familyTypeBox(fraChild, optChildTypeDirect, optChildTypeAdopt, optChildTypeIllegitimate), 1, 2);
    child->setColumnStretch(3, 1);

    // Only the name column shows, across the whole list.
    showOnlyNameColumn(vsfgCoupleRelList, CoupleColName);
    showOnlyNameColumn(vsfgParentRelList, RelColName);
    showOnlyNameColumn(vsfgChildRelList, RelColName);

    // The note shown until a mode is chosen.
    fraNote = new QFrame(this);
    fraNote->setFrameShape(QFrame::StyledPanel);
    auto* picture = new QLabel(fraNote);
    picture->setPixmap(notePicture());
    lblNote = FormKit::named(new QLabel(fraNote), "lblNote");
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* note = new QHBoxLayout(fraNote);
    note->addWidget(picture, 0, Qt::AlignTop);
    note->addWidget(lblNote, 1);

    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this);
    cmdCancel = FormKit::pushButton(QStringLiteral("省略（後で入力）"), this);
    cmdRet = FormKit::pushButton(QStringLiteral("戻る"), this);
    cmdHelp = FormKit::pushButton(QStringLiteral("ヘルプ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdRet);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);

    // The mode frames and the note share one place, as large as the largest,
    // so that choosing a mode moves nothing else.
    auto* modes = new QGridLayout;
    for (QWidget* frame : std::initializer_list<QWidget*>{fraCouple, fraParent, fraChild, fraNote}) {
        FormKit::keepPlaceWhenHidden(frame);
        modes->addWidget(frame, 0, 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPerson);
    layout->addWidget(fraRelation);
    layout->addLayout(modes, 1);
    layout->addLayout(buttons);

    // clicked answers to the user only; an option checked from code with setChecked starts no
    // handler.
    connect(optRelCouple, &QRadioButton::clicked, this, &frmDgAddRelation::optRelCouple_Click);
    connect(optRelChild, &QRadioButton::clicked, this, &frmDgAddRelation::optRelChild_Click);
    connect(optRelParent, &QRadioButton::clicked, this, &frmDgAddRelation::optRelParent_Click);
    connect(cmdSelCouple, &QPushButton::clicked, this, &frmDgAddRelation::cmdSelCouple_Click);
    connect(cmdSelParents, &QPushButton::clicked, this, &frmDgAddRelation::cmdSelParents_Click);
    connect(cmdSelChild, &QPushButton::clicked, this, &frmDgAddRelation::cmdSelChild_Click);
    // The family type is part of the proposed text, so its options run the same handler as the
    // list. Before a row is chosen that handler does nothing.
    for (QRadioButton* option : {optParentTypeDirect, optParentTypeAdopt, optParentTypeIllegitimate})
        connect(option, &QRadioButton::clicked, this, &frmDgAddRelation::vsfgParentRelList_RowChange);
    for (QRadioButton* option : {optChildTypeDirect, optChildTypeAdopt, optChildTypeIllegitimate})
        connect(option, &QRadioButton::clicked, this, &frmDgAddRelation::vsfgChildRelList_Click);
    connect(vsfgCoupleRelList, &GridControl::rowChange, this, &frmDgAddRelation::vsfgCoupleRelList_RowChange);
    connect(vsfgParentRelList, &GridControl::rowChange, this, &frmDgAddRelation::vsfgParentRelList_RowChange);
    connect(vsfgChildRelList, &GridControl::click, this, &frmDgAddRelation::vsfgChildRelList_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgAddRelation::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgAddRelation::cmdCancel_Click);
    connect(cmdRet, &QPushButton::clicked, this, &frmDgAddRelation::cmdRet_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgAddRelation::cmdHelp_Click);

    // This must come last: it fills the lists, hides the frames and colours the labels built
    // above.
    Form_Load();
}

// Brings the dialog to its starting state: the note visible, no mode frame, no persons chosen and
// the lists freshly filled.
void frmDgAddRelation::Form_Load() {
    lblNote->setText(QStringLiteral("入力した人物が、被相続人または他の人物から、どういった関係かを入力してください。\r\n"
                                    "関係を入力することで、家系の枝を伸ばしていきます。\r\n\r\n"
                                    "この時点では省略し、後から入力することもできます。\r\n"
                                    "関係は、画面左の 関係ボタン から入力・編集できます。"));
    lblNote->setWordWrap(true);
    fraCouple->hide();
    fraParent->hide();
    fraChild->hide();
    fraNote->show();

    // Back is the result that stands until a button ends the step with another one.
    m_job = RelationStepJob::Back;
    m_childID = 0;
    m_childRelation = 0;
    m_childFamilyType = 0;
    // The type stays None until one of the checks passes and sets it.
    m_relType = RelType::None;
    // Fresh records stand for persons not chosen yet; the checks refuse a partner or a child whose
    // id is below 1.
    m_person = m_partner = m_child = PersonData();
    m_parents = {PersonData(), PersonData()};
    m_relation = RelationData();
    m_couple = CoupleRelData();
    m_couple.coupleRelCode = 0;

    // The lists must be filled before the loop below, which hides the rows it finds.
    FillCoupleKindList(vsfgCoupleRelList, m_material);
    FillChildNameList(vsfgParentRelList, m_material);
    FillChildNameList(vsfgChildRelList, m_material);
    // The names as a parent's child wait until the child is chosen.
    for (int r = 0; r < vsfgChildRelList->rows(); ++r)
        vsfgChildRelList->setRowHidden(r, true);
    // Each parent label belongs to one sex, so its colour is set once here. The partner and child
    // labels are coloured at each choice instead.
    FormKit::setTextColour(lblParentName[0], SexTextColour(Sex::Male));
    FormKit::setTextColour(lblParentName[1], SexTextColour(Sex::Female));
}

// Needs the filled lists, so it can only follow the construction. It shows the person and narrows
// the names in the 子 mode list to those that fit the person's sex.
void frmDgAddRelation::SetPersonInfo(const PersonData& person) {
    m_person = person;
    // The trim removes the separating space when the surname or the given name is missing.
    lblPersonKana->setText(VbText::trim(person.surnameKana + QLatin1Char(' ') + person.givenNameKana));
    lblPersonName->setText(PersonDisplayName(person));
    lblSex->setText(person.sex == Sex::Male ? QStringLiteral("男") : person.sex == Sex::Female ? QStringLiteral("女")
                                                                                              : QString());
    FormKit::setTextColour(lblSex, SexTextColour(person.sex));
    lblCondition->setText(PersonConditionLine(m_calendar, person, false));
    for (int r = 0; r < vsfgParentRelList->rows(); ++r) {
        // A name with sex 0 fits anyone and is left visible. For a daughter (2), names with sex 1
        // are hidden and those with 2 are shown; for a person with sex 0 both kinds are hidden.
        const int sex = int(vsfgParentRelList->valueMatrix(r, RelColSex));
        if (sex != 0)
            vsfgParentRelList->setRowHidden(r, sex != person.sex);
    }
}

// Returns what stands in the box, be it a proposed text or the user's own wording, since the
// proposals are written into the same editable field.
QString frmDgAddRelation::GetRelName() const {
    return txtRelName->text();
}

// The pickers are shown through the current UiServices, so whoever supplies those services
// controls how a modal dialog runs.
void frmDgAddRelation::RunModal(QDialog& dialog) {
    UiServices::current().runDialog(dialog);
}

// Shows one mode frame and makes its option bold. The frame and the option have to belong
// together, as they are compared separately and nothing here checks the pair.
void frmDgAddRelation::ShowMode(QGroupBox* frame, QRadioButton* option) {
    for (QGroupBox* each : {fraCouple, fraParent, fraChild})
        each->setVisible(each == frame);
    fraNote->hide();
    for (QRadioButton* each : {optRelCouple, optRelChild, optRelParent}) {
        // Only the weight of a copy of the option's font is changed, so its family and size stay
        // as they were.
        QFont font = each->font();
        font.setBold(each == option);
        each->setFont(font);
    }
    // What a check may have built earlier is dropped, so that no relation or couple data passes
    // from one mode into another.
    m_relation = RelationData();
    m_couple = CoupleRelData();
    m_couple.coupleRelCode = 0;
}

void frmDgAddRelation::optRelCouple_Click() {
    ShowMode(fraCouple, optRelCouple);
}

void frmDgAddRelation::optRelChild_Click() {
    ShowMode(fraParent, optRelChild);
    m_parents = {PersonData(), PersonData()};
}

void frmDgAddRelation::optRelParent_Click() {
    ShowMode(fraChild, optRelParent);
    m_child = PersonData();
}

// Lends this dialog's store, calendar and RunModal to the shared picker function. The return value
// is a PickerJob; lngID is meaningful only with OK.
int16_t frmDgAddRelation::PickPerson(QPushButton* button, std::initializer_list<int32_t> excluded, uint8_t bytFilter,
                                     int32_t lngDefault, int32_t& lngID) {
    return RelationInputKit::PickPerson(*this, button, m_store, m_calendar, excluded, bytFilter, lngDefault, lngID,
                                        [this](QDialog& picker) { RunModal(picker); });
}

void frmDgAddRelation::cmdSelCouple_Click() {
    // The partner is looked for among the opposite sex, so for a person without a sex no picker
    // opens.
    if (m_person.sex != Sex::Male && m_person.sex != Sex::Female)
        return;
    // For a man (1) the picker offers women (2), and for anyone else who gets this far, men.
    const uint8_t filter = m_person.sex == Sex::Male ? Sex::Female : Sex::Male;
    int32_t id = -1;
    // The new person is excluded from the choice, and the partner chosen before, if any, is
    // offered as the current row.
    const int16_t job = PickPerson(cmdSelCouple, {m_person.id}, filter, m_partner.id, id);
    if (job == PickerJob::OK) {
        PersonData chosen;
        // The picker returns only an id, so the full record is read from the store. If that fails,
        // the earlier partner stays.
        if (!m_store.GetPersonData(id, chosen))
            return;
        // The sex is tested again on the stored record, before anything is assigned, so a refused
        // choice leaves the earlier partner in place.
        if (chosen.sex != filter) {
            MsgBox(filter == Sex::Male ? QStringLiteral("配偶者は、男を指定してください。")
                                       : QStringLiteral("配偶者は、女を指定してください。"),
                   MsgButtons::OK, MsgIcon::Exclamation, TitleCouple);
            return;
        }
        m_partner = chosen;
        lblCoupleName->setText(PersonDisplayName(chosen));
        FormKit::setTextColour(lblCoupleName, SexTextColour(chosen.sex));
    } else if (job == PickerJob::Clear) {
        // Cancel reaches neither branch and changes nothing.
        m_partner = PersonData();
        lblCoupleName->clear();
    }
}

// Handles both parent buttons: Index 0 chooses the father among men, 1 the mother among women.
void frmDgAddRelation::cmdSelParent_Click(int Index) {
    const uint8_t filter = Index == 0 ? Sex::Male : Sex::Female;
    int32_t id = -1;
    // 1 - Index is the other parent: when the father (0) is chosen, the mother in m_parents[1] is
    // left out. So one person cannot be picked here as both parents.
    const int16_t job = PickPerson(cmdSelParent[Index], {m_person.id, m_parents[1 - Index].id}, filter,
                                   m_parents[Index].id, id);
    if (job == PickerJob::OK) {
        PersonData chosen;
        if (!m_store.GetPersonData(id, chosen))
            return;
        if (chosen.sex != filter) {
            MsgBox(Index == 0 ? QStringLiteral("父親は、男を指定してください。")
                              : QStringLiteral("母親は、女を指定してください。"),
                   MsgButtons::OK, MsgIcon::Exclamation, TitleParent);
            return;
        }
        m_parents[Index] = chosen;
        lblParentName[Index]->setText(PersonDisplayName(chosen));
    } else if (job == PickerJob::Clear) {
        m_parents[Index] = PersonData();
        lblParentName[Index]->clear();
    } else {
        // After Cancel the parents are unchanged, so the marks need no update.
        return;
    }
    // The marks depend on the exact pair of parents, so they are worked out again after either of
    // them is set or cleared.
    MarkUsedRelation(vsfgParentRelList, m_store, m_parents[0].id, m_parents[1].id);
}

void frmDgAddRelation::cmdSelParents_Click() {
    frmDgSelParent picker(m_store);
    // The new person must not be offered as its own parent.
    picker.RemoveParent(m_person.id);
    picker.SetDefault(m_parents[0].id, m_parents[1].id);
    RunModal(picker);
    int32_t husband = -1, wife = -1;
    picker.GetSelPersonID(husband, wife);
    const int16_t job = picker.GetJob();
    if (job == PickerJob::OK) {
        // Husband and wife are put in the order of m_parents, father first, so one loop serves
        // both.
        const int32_t ids[2] = {husband, wife};
        for (int i = 0; i < 2; ++i) {
            PersonData found;
            if (!m_store.GetPersonData(ids[i], found))
                continue;
            m_parents[i] = found;
            lblParentName[i]->setText(PersonDisplayName(found));
        }
        MarkUsedRelation(vsfgParentRelList, m_store, m_parents[0].id, m_parents[1].id);
    } else if (job == PickerJob::Clear) {
        m_parents = {PersonData(), PersonData()};
        lblParentName[0]->clear();
        lblParentName[1]->clear();
        // With both ids 0 the call only gives the names back their normal colour.
        MarkUsedRelation(vsfgParentRelList, m_store, 0, 0);
    }
}

void frmDgAddRelation::cmdSelChild_Click() {
    int32_t id = -1;
    // Filter 0 offers men and women, since a child may be of either sex.
    const int16_t job = PickPerson(cmdSelChild, {m_person.id}, 0, m_childID, id);
    if (job == PickerJob::OK) {
        PersonData chosen;
        if (m_store.GetPersonData(id, chosen)) {
            m_child = chosen;
            lblChildName->setText(PersonDisplayName(chosen));
            FormKit::setTextColour(lblChildName, SexTextColour(chosen.sex));
        }
        for (int r = 0; r < vsfgChildRelList->rows(); ++r) {
            const int sex = int(vsfgChildRelList->valueMatrix(r, RelColSex));
            // Form_Load hid every row, so this both shows and hides: for a son (1) the names with
            // sex 0 or 1 appear and those with 2 do not. Setting each row either way keeps the
            // list right when another child is chosen later.
            vsfgChildRelList->setRowHidden(r, sex != 0 && sex != m_child.sex);
        }
        // The row chosen before may now be hidden, so the choice is dropped together with the
        // text, and the user has to pick a name for this child.
        vsfgChildRelList->setRow(-1);
        txtRelName->clear();
    } else if (job == PickerJob::Clear) {
        m_child = PersonData();
        lblChildName->clear();
    }
}

// Proposes the wording for the new person's side of the couple, hence the lookup by the kind's
// code together with the sex of m_person rather than that of the partner.
void frmDgAddRelation::vsfgCoupleRelList_RowChange() {
    const int row = vsfgCoupleRelList->row();
    // The list has no current row after it is filled; the text is then left alone.
    if (row < 0)
        return;
    txtRelName->setText(m_material.GetCoupleRelSexName(int16_t(vsfgCoupleRelList->valueMatrix(row, CoupleColCode)),
                                                        m_person.sex));
}

void frmDgAddRelation::vsfgParentRelList_RowChange() {
    const int row = vsfgParentRelList->row();
    if (row < 0)
        return;
    // The name is looked up afresh each time instead of being taken from the text box. Switching
    // to 養子 and back therefore leaves no suffix behind, and repeated clicks do not add a second
    // one.
    QString text = m_material.GetRelationNameByCode(int16_t(vsfgParentRelList->valueMatrix(row, RelColCode)));
    if (optParentTypeAdopt->isChecked())
        text += QStringLiteral("（養子）");
    txtRelName->setText(text);
}

// The text names what the new person is to the child, so it follows from that person's sex and
// from adoption; the row only has to exist. 実子（非嫡出子） gives the same word as 実子（嫡出子）.
void frmDgAddRelation::vsfgChildRelList_Click() {
    if (vsfgChildRelList->row() < 0)
        return;
    const bool adopted = optChildTypeAdopt->isChecked();
    switch (m_person.sex) {
    case Sex::Male:
        txtRelName->setText(adopted ? QStringLiteral("養父") : QStringLiteral("父"));
        break;
    case Sex::Female:
        txtRelName->setText(adopted ? QStringLiteral("養母") : QStringLiteral("母"));
        break;
    default:
        txtRelName->setText(adopted ? QStringLiteral("養親") : QStringLiteral("親"));
        break;
    }
}

// Asks whether an unlikely order of births is meant, and returns true only for Yes. For a father
// the text reads "(父) ", his name, " は、", the new person's name and strWhen, then the question. It
// never refuses by itself: the caller stops when the answer is false.
bool frmDgAddRelation::ConfirmBirthOrder(const QString& strPrefix, const PersonData& other, const QString& strWhen) {
    const QString text = strPrefix + PersonDisplayName(other) + QStringLiteral(" は、") + PersonDisplayName(m_person) +
                         strWhen + AskSuffix;
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, TitleAsk) == MsgResult::Yes;
}

// Fills m_couple and sets m_relType only after both tests have passed; a false return has already
// told the user why.
bool frmDgAddRelation::CheckCouple() {
    if (m_partner.id < 1) {
        MsgBox(QStringLiteral("配偶者を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation, TitleRelation);
        return false;
    }
    const int row = vsfgCoupleRelList->row();
    if (row < 0) {
        MsgBox(QStringLiteral("続柄を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, TitleCouple);
        return false;
    }
    m_couple.id = 0;
    m_couple.coupleRelCode = int16_t(vsfgCoupleRelList->valueMatrix(row, CoupleColCode));
    // The new person's own side stays 0 and the partner takes the other. For a new man with
    // partner 12 this gives husband 0 and wife 12, for a new woman husband 12 and wife 0.
    // cmdSelCouple_Click picks no partner for a person without a sex, so "not male" means female
    // here.
    m_couple.husbandId = m_person.sex == Sex::Male ? 0 : m_partner.id;
    m_couple.wifeId = m_person.sex == Sex::Male ? m_partner.id : 0;
    m_relType = RelType::Couple;
    return true;
}

// Tests the parents first, then their dates, then the chosen name, and builds m_relation only when
// nothing stopped it.
bool frmDgAddRelation::CheckChild() {
    const PersonData& father = m_parents[0];
    const PersonData& mother = m_parents[1];
    if (father.id < 1 && mother.id < 1) {
        MsgBox(QStringLiteral("親を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation, TitleRelation);
        return false;
    }
    // One parent alone is enough; the couple test applies only when both are given.
    if (father.id >= 1 && mother.id >= 1 && !m_store.IsCouple(father.id, mother.id)) {
        MsgBox(QStringLiteral("入力した両親は、配偶関係ではありません。"), MsgButtons::OK, MsgIcon::Exclamation,
               TitleRelation);
        return false;
    }
    // Dates are compared only when both are known (adDate above 0). A parent born later than the
    // child leads to a question, and No ends the check. Father and mother are asked about
    // separately, so two questions can follow each other.
    if (m_person.birth.adDate > 0) {
        const QString later = QStringLiteral(" より後に生まれています。");
        if (father.birth.adDate > 0 && father.birth.adDate > m_person.birth.adDate &&
            !ConfirmBirthOrder(QStringLiteral("(父) "), father, later))
            return false;
        if (mother.birth.adDate > 0 && mother.birth.adDate > m_person.birth.adDate &&
            !ConfirmBirthOrder(QStringLiteral("(母) "), mother, later))
            return false;
    }
    const int row = vsfgParentRelList->row();
    if (row < 0) {
        MsgBox(QStringLiteral("続柄を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, TitleRelation);
        return false;
    }
    m_relation = RelationData();
    // A parent who is not chosen is stored as 0: an id of -1 becomes 0, while 15 stays 15.
    m_relation.fatherId = std::max(father.id, 0);
    m_relation.motherId = std::max(mother.id, 0);
    // The code comes from a hidden column of the chosen row, so it does not depend on what the
    // user typed as the relation text.
    m_relation.relationCode = int16_t(vsfgParentRelList->valueMatrix(row, RelColCode));
    m_relation.familyType = familyType(optParentTypeAdopt, optParentTypeIllegitimate);
    m_relType = RelType::Child;
    return true;
}

// Leaves its result in m_childID, m_childRelation and m_childFamilyType; m_relation is not used in
// this mode.
bool frmDgAddRelation::CheckParent() {
    if (m_child.id < 1) {
        MsgBox(QStringLiteral("子を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation, TitleRelation);
        return false;
    }
    // The new person becomes the father or the mother by its sex: without a
    // sex the link would name no parent at all.
    if (m_person.sex != Sex::Male && m_person.sex != Sex::Female) {
        MsgBox(QStringLiteral("性別が指定されていません。"), MsgButtons::OK, MsgIcon::Exclamation, TitleRelation);
        return false;
    }
    // The mirror of the test in CheckChild: here the new person is the parent, so the suspicious
    // case is a child with the earlier date.
    if (m_person.birth.adDate > 0 && m_child.birth.adDate > 0 && m_child.birth.adDate < m_person.birth.adDate &&
        !ConfirmBirthOrder(QStringLiteral("(子) "), m_child, QStringLiteral(" より前に生まれています。")))
        return false;
    // The id is kept even if the row test below fails. cmdSelChild_Click then offers this child as
    // the current row when the picker is opened again.
    m_childID = m_child.id;
    const int row = vsfgChildRelList->row();
    if (row < 0) {
        MsgBox(QStringLiteral("続柄を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, TitleRelation);
        return false;
    }
    m_childRelation = int16_t(vsfgChildRelList->valueMatrix(row, RelColCode));
    m_childFamilyType = familyType(optChildTypeAdopt, optChildTypeIllegitimate);
    m_relType = RelType::Parent;
    return true;
}

void frmDgAddRelation::cmdOK_Click() {
    // Stays false when no mode is chosen, so that case ends like a failed check, after its own
    // message.
    bool passed = false;
    if (optRelCouple->isChecked()) {
        passed = CheckCouple();
    } else if (optRelChild->isChecked()) {
        passed = CheckChild();
    } else if (optRelParent->isChecked()) {
        passed = CheckParent();
    } else {
        MsgBox(QStringLiteral("他の人物からの関係を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               TitleAsk);
    }
    // The dialog stays open with everything entered so far, and the user can correct it and press
    // OK again.
    if (!passed)
        return;
    endWith(RelationStepJob::OK);
}

// Leaves without any check. Only the job tells the caller that the relation was skipped, as
// opposed to Back from cmdRet_Click.
void frmDgAddRelation::cmdCancel_Click() {
    endWith(RelationStepJob::Skip);
}

void frmDgAddRelation::cmdRet_Click() {
    endWith(RelationStepJob::Back);
}

void frmDgAddRelation::cmdHelp_Click() {
    OpenManual(m_manualFile, ManualPage, this);
}
