#pragma once
// The person editor: one person's names in kanji and kana, sex, birth, death
// and retirement dates with the age, kind (the decedent or another person),
// representative mark, addresses, postal code, phone, personal code,
// remarks, extra dated items and, in a statutory list, the attribute print
// mode.
//
// Protocol: construct; SetMode; for a new person SetInheriteeType, for an
// existing one SetEditPerson (and LockEditSex when the person has
// relations); exec(); when IsOK take the record with GetEditPerson. The
// caller may show the dialog again, with everything still entered, when its
// own checks refuse the record. The dialog never touches the person store:
// the checks that involve other persons are the caller's. The kanji names
// are taken without the half- and full-width blanks at their ends.
//
// Esc and the close box are Cancel; no button answers Enter.
//
// Five small buttons help fill the boxes without changing the store: the
// surname's kana from the surname readings (also proposed when the empty
// kana box gets the focus), a surname, an address or a domicile already
// used in the diagram, and the postal code of the typed address.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <array>
#include <cstdint>

class CCalendar;
class CPerson;
class GridControl;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmDgEditPerson : public OkForm {
    Q_OBJECT
public:
    // store: the open diagram, only read for the surname and address
    // pickers; blnInputDateCode: the date-code setting, for the date dialog;
    // blnDebugMode shows the person id; strManualFile is the manual the help
    // button opens.
    frmDgEditPerson(const CPerson& store, const CCalendar& calendar, bool blnInputDateCode, bool blnDebugMode, const QString& strManualFile,
                    QWidget* parent = nullptr);

    // Leaves only the selected sex option enabled.
    void LockEditSex();
    // intMode 0 add, 1 edit; intFigureType the DiagramType. The attribute
    // print frame shows only when editing a person of a statutory list.
    void SetMode(int16_t intMode, int16_t intFigureType);
    // 1 selects the decedent, 0 another person; other values change nothing.
    void SetInheriteeType(uint8_t bytInheritee);
    // Loads a person; the fields the dialog does not show pass through to
    // GetEditPerson unchanged.
    void SetEditPerson(const PersonData& person);
    void GetEditPerson(PersonData& person) const { person = m_person; }

    // Controls, named as the design names them.
    QLineEdit* txtFNameKanji;
    QLineEdit* txtFNameKana;
    QLineEdit* txtLNameKanji;
    QLineEdit* txtLNameKana;
    QFrame* fraSex;
    QRadioButton* optSexM;
    QRadioButton* optSexF;
    QRadioButton* optSexU;
    QLineEdit* txtBirthDay;
    QPushButton* cmdInpBirthday;
    QLabel* lblAge;
    QCheckBox* chkDead;
    QFrame* fraDeadDay;
    QLineEdit* txtDeadDay;
    QPushButton* cmdInpDeadDay;
    QCheckBox* chkRetire;
    QFrame* fraRetireDay;
    QLineEdit* txtRetireDay;
    QPushButton* cmdInpRetireDay;
    QRadioButton* optTypeInheritee;
    QRadioButton* optTypeOther;
    QCheckBox* chkRepresent;
    QLabel* lblAddressKind;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtMail;
    QLineEdit* txtTel;
    QLabel* lblBaseAddressKind;
    QPlainTextEdit* txtBaseAddress;
    QLabel* lblRegAddress;
    QPlainTextEdit* txtRegAddress;
    QLineEdit* txtCCode;
    QPlainTextEdit* txtNote;
    QPushButton* cmdEditExData;
    GridControl* vsfgExData; // display only: heading, then date text and content
    QFrame* fraShowAttr;
    QRadioButton* optShowAttrAuto;
    QRadioButton* optShowAttrOn;
    QRadioButton* optShowAttrOff;
    QLabel* lblID;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    std::array<QToolButton*, 9> cmdClipboardCopy;
    // Surname, address and postal-code assistance.
    QToolButton* imgSelFName;
    QToolButton* imgSearchFNameKana;
    QToolButton* imgSelAddress;
    QToolButton* imgSelBaseAddress;
    QToolButton* imgSearchPost;
    // The readings of a surname with more than one, popped up under the kana
    // box: one item per reading ("&1 ｻﾄｳ" …), a separator and "&0 (キャンセル)".
    QMenu* mnuKana;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows a dialog this one opens (date, extra items, pickers, postal
    // search) modally. Tests
    // override it to answer in the user's place.
    virtual void RunModal(QDialog& dialog);

private slots:
    void chkDead_Click();
    void chkRetire_Click();
    void cmdCancel_Click();
    void cmdClipboardCopy_Click(int Index);
    void cmdEditExData_Click();
    void cmdHelp_Click();
    void cmdInpBirthday_Click();
    void cmdInpDeadDay_Click();
    void cmdInpRetireDay_Click();
    void cmdOK_Click();
    void imgSearchFNameKana_Click();
    void imgSearchPost_Click();
    void imgSelAddress_Click();
    void imgSelBaseAddress_Click();
    void imgSelFName_Click();
    void mnuKanaList_Click(int Index);
    void optTypeInheritee_Click();
    void optTypeOther_Click();

private:
    // The steps of building the form, in the order they run.
    void buildPictureButtons();
    QGridLayout* buildNameRows();
    void buildSexRow();
    void buildDateRows();
    QWidget* buildKindRow();
    void buildAttrRow();
    QGridLayout* layoutLeftPane(QGridLayout* names, QWidget* typeBox);
    QGridLayout* buildAddressPane();
    QHBoxLayout* buildButtonRow();
    void setTabOrderAsRead();
    void connectEvents();
    void Form_Load(bool blnDebugMode);
    // The checks of OK, in order; False after the first that fails.
    bool CheckInput();
    void RenewAge();
    void FillExDataList();
    // Runs the date dialog on one working date and shows the result in box.
    void InputDate(DateData& date, QLineEdit* box);
    // An address box's text without line breaks at its ends; False (after
    // telling the user) when more than four line breaks remain inside.
    bool ReadAddress(const QPlainTextEdit* box, QString& address);

    void txtFNameKana_GotFocus();
    // Runs an address picker and puts what it returns in the boxes.
    void SelectAddress(bool blnDomicileView, bool blnToDomicile);

    const CPerson& m_store;
    const CCalendar& m_calendar;
    QStringList m_kanaReadings; // the readings the kana menu offers, by item index
    bool m_inputDateCode;
    QString m_manualFile;
    bool m_placed = false;
    int16_t m_mode = 0;
    int16_t m_figureType = 0;
    PersonData m_person;
    DateData m_birth;
    DateData m_death;
    DateData m_retirement;
    std::array<PersonExtraData, MaxExtraItems> m_exData{};
    int16_t m_exCount = 0;
};
