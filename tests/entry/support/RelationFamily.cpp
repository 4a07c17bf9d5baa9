/*
 * Sets up the family in the fixture's constructor and scripts answers to the pickers. The
 * answering methods only queue a closure on the scripted UI, so they must be called before the
 * action that opens the dialog, in the order the dialogs will appear. The free functions read
 * grids the way a user sees them, leaving out hidden rows, except for rowWithText().
 */
#include "entry/support/RelationFamily.h"

#include "entry/PickerDialog.h"
#include "entry/frmDgSelParent.h"
#include "entry/frmDgSelPerson.h"
#include "platform/grid/GridControl.h"

#include <QPushButton>
#include <QRadioButton>

std::vector<int32_t> offeredIDs(const frmDgSelPerson& picker) {
    std::vector<int32_t> ids;
    // Row 0 is the heading; the id is read from column 0.
    for (int r = 1; r < picker.vsfgPerson->rows(); ++r) {
        if (!picker.vsfgPerson->rowHidden(r))
            ids.push_back(picker.vsfgPerson->textMatrix(r, 0).toInt());
    }
    return ids;
}

QStringList shownTexts(const GridControl* list, int col) {
    QStringList texts;
    for (int r = list->fixedRows(); r < list->rows(); ++r) {
        if (!list->rowHidden(r))
            texts << list->textMatrix(r, col);
    }
    return texts;
}

// Searches heading and hidden rows as well, so a hit need not be visible, and a heading with the
// same text would win.
int rowWithText(const GridControl* list, int col, const QString& text) {
    for (int r = 0; r < list->rows(); ++r) {
        if (list->textMatrix(r, col) == text)
            return r;
    }
    return -1;
}

// Persons come first, because couples and children refer to them by given name.
RelationFamilyTest::RelationFamilyTest() {
    family.person(QStringLiteral("太郎"), Sex::Male, 19300101);
    family.person(QStringLiteral("花子"), Sex::Female, 19320202);
    family.person(QStringLiteral("一郎"), Sex::Male, 19550303);
    family.person(QStringLiteral("春子"), Sex::Female, 19280808);
    family.person(QStringLiteral("三郎"), Sex::Male, 19500505);
    family.person(QStringLiteral("次郎"), Sex::Male, 0);
    family.person(QStringLiteral("良子"), Sex::Female, 19400404);
    family.person(QStringLiteral("夏美"), Sex::NotRecorded, 19700707);
    family.person(QStringLiteral("秋"), Sex::NotRecorded, 19710101);
    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    // Each person is a copy, so a change counts only once it is written back. The surname and the
    // deceased mark are added here, as the person() calls pass neither.
    for (PersonData p : persons) {
        p.surname = QStringLiteral("山田");
        if (p.givenName == QStringLiteral("太郎"))
            p.deceased = 1;
        store.UpdatePersonData(p);
    }
    family.couple(QStringLiteral("太郎"), QStringLiteral("花子"));
    family.child(QStringLiteral("一郎"), QStringLiteral("太郎"), QStringLiteral("花子"), 31);
    family.couple(QStringLiteral("太郎"), QStringLiteral("春子"), 2);
    family.child(QStringLiteral("三郎"), QStringLiteral("太郎"), QStringLiteral("春子"), 32);
    family.couple(QStringLiteral("次郎"), QStringLiteral("良子"), 3);
}

// Captures by value, since the closure runs after this call has returned and its arguments are
// gone.
void RelationFamilyTest::pickPerson(int32_t chosen, std::vector<int32_t> expectOffered, bool showAll) {
    ui.thenDialog([=](QDialog& dialog) {
        auto* picker = qobject_cast<frmDgSelPerson*>(&dialog);
        ASSERT_NE(picker, nullptr) << "expected the person picker";
        // Compared before optAll is clicked, so expectOffered describes the list as the picker
        // opens, even with showAll.
        if (!expectOffered.empty()) {
            EXPECT_EQ(offeredIDs(*picker), expectOffered);
        }
        if (showAll)
            picker->optAll->click();
        // Stops before OK when the person cannot be selected, so that no other row is taken by
        // mistake.
        ASSERT_TRUE(picker->SetDefault(chosen));
        picker->cmdOK->click();
    });
}

// Casts to the common PickerDialog, so one helper serves both kinds of picker.
void RelationFamilyTest::clearPicker() {
    ui.thenDialog([](QDialog& dialog) {
        auto* picker = qobject_cast<PickerDialog*>(&dialog);
        ASSERT_NE(picker, nullptr) << "expected a picker";
        picker->cmdClear->click();
    });
}

// Closes the window without pressing a button, which QDialog treats as a rejection; no cast is
// needed, so it fits whatever dialog comes next.
void RelationFamilyTest::cancelPicker() {
    ui.thenDialog([](QDialog& dialog) { dialog.close(); });
}

void RelationFamilyTest::pickPair(int32_t father, int32_t mother) {
    ui.thenDialog([=](QDialog& dialog) {
        auto* picker = qobject_cast<frmDgSelParent*>(&dialog);
        ASSERT_NE(picker, nullptr) << "expected the parent-pair picker";
        ASSERT_TRUE(picker->SetDefault(father, mother));
        picker->cmdOK->click();
    });
}
