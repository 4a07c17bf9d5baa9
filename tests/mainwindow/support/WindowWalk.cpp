/*
 * Test helpers that drive the application's modal dialogs without a user. Most of them put a
 * closure on the ScriptedUi queue, and the closure runs later, when the application opens the
 * dialog it was meant for. Steps must therefore be queued before the command is triggered and in
 * the order the dialogs appear, with a nested picker's step directly after the step that opens it.
 * File dialogs use a standing handler instead, which started() installs before it builds the
 * window. The closures check the dialog's type first, so a dialog out of order fails the test with
 * its title.
 */
#include "mainwindow/support/WindowWalk.h"

#include "entry/frmDgAddRelation.h"
#include "entry/frmDgEditPerson.h"
#include "entry/frmDgSelParent.h"
#include "entry/frmDgSelPerson.h"
#include "entry/frmInpDate.h"
#include "entry/support/EntryDriver.h"
#include "folders/frmDgFormat.h"
#include "folders/frmDgSaveName.h"
#include "folders/frmDgSelData.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because gtest's fatal assertions need a void function. A wrong dialog gives null, so
// each caller follows up with its own ASSERT_NE, which ends that step.
template <typename T> T* as(QDialog& dialog, const char* what) {
    auto* typed = qobject_cast<T*>(&dialog);
    EXPECT_NE(typed, nullptr) << "expected " << what << ", shown: " << dialog.windowTitle().toStdString();
    return typed;
}

// Looks a control up by its Qt object name anywhere below the form, so the name must match the
// objectName exactly.
template <typename T> T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// Lays the dialog out on the screen, as exec() would, so its grids have cells to click.
void showNow(QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
}

// Returns the first row whose column 2 or column 1 equals the text, or -1 when there is none.
// Checking both columns lets the partner, child and parent lists share this search.
int listRow(const GridControl* list, const QString& name) {
    for (int r = 0; r < list->rows(); ++r) {
        if (list->textMatrix(r, 2) == name || list->textMatrix(r, 1) == name)
            return r;
    }
    return -1;
}

// The row comes from the text alone; col only decides which cell of that row is clicked. A failed
// ASSERT leaves this helper but not the calling step, which goes on to press OK.
void clickListName(GridControl* list, const QString& name, int col) {
    const int row = listRow(list, name);
    ASSERT_GE(row, 0) << "no " << name.toStdString() << " in the list";
    clickCell(list, row, col);
}

// The person picker that takes one person.
void pickPerson(ScriptedUi& ui, int32_t personID) {
    ui.thenDialog([personID](QDialog& dialog) {
        frmDgSelPerson* picker = as<frmDgSelPerson>(dialog, "the person picker");
        ASSERT_NE(picker, nullptr);
        // When the person is not offered, the assertion ends the step before OK, so no other
        // person is accepted in their place.
        ASSERT_TRUE(picker->SetDefault(personID)) << "person " << personID << " not offered";
        picker->cmdOK->click();
    });
}

} // namespace

void enterYear(ScriptedUi& ui, int year) {
    ui.thenDialog([year](QDialog& dialog) {
        frmInpDate* date = as<frmInpDate>(dialog, "the date dialog");
        ASSERT_NE(date, nullptr);
        date->optAD->setChecked(true);
        date->txtADYear->setText(QString::number(year));
        date->txtMonth->setText(QStringLiteral("1"));
        date->txtDay->setText(QStringLiteral("1"));
        date->cmdOk->click();
    });
}

// Any figureType other than 1 takes the explanation branch. For type 1 the direction, paper and
// orientation arguments are ignored.
void chooseFormat(ScriptedUi& ui, int16_t figureType, int16_t direction, int16_t paperCode, int16_t orientation) {
    ui.thenDialog([=](QDialog& dialog) {
        frmDgFormat* format = as<frmDgFormat>(dialog, "the format dialog");
        ASSERT_NE(format, nullptr);
        showNow(dialog);
        if (figureType == 1) {
            child<QRadioButton>(dialog, "optFigureTypeInfo")->click();
        } else {
            child<QRadioButton>(dialog, "optFigureTypeExplan")->click();
            child<QRadioButton>(dialog, direction == 0 ? "optVertical" : "optHorizontal")->click();
            QComboBox* paper = child<QComboBox>(dialog, "cmbPaperSize");
            // The paper is matched by the code held as the item's data, not by its visible text.
            // findData gives -1 for an unknown code, and the step then stops before OK.
            const int index = paper->findData(int(paperCode));
            ASSERT_GE(index, 0) << "no paper " << paperCode;
            paper->setCurrentIndex(index);
            child<QRadioButton>(dialog, orientation == 1 ? "optPaperOrP" : "optPaperOrL")->click();
        }
        child<QPushButton>(dialog, "cmdOK")->click();
    });
}

// The closure copies the entry because it runs after this function has returned, when a temporary
// such as the one newDiagram passes is gone.
void enterPerson(ScriptedUi& ui, const PersonEntry& entry) {
    // The date dialogs open from inside the editor, so their steps come
    // right after the editor's.
    ui.thenDialog([entry](QDialog& dialog) {
        frmDgEditPerson* editor = as<frmDgEditPerson>(dialog, "the person editor");
        ASSERT_NE(editor, nullptr);
        showNow(dialog);
        editor->txtFNameKanji->setText(entry.surname);
        editor->txtLNameKanji->setText(entry.givenName);
        (entry.sex == Sex::Male     ? editor->optSexM
         : entry.sex == Sex::Female ? editor->optSexF
                                    : editor->optSexU)
            ->click();
        (entry.decedent ? editor->optTypeInheritee : editor->optTypeOther)->click();
        editor->txtCCode->setText(entry.code);
        // An empty code is still written above and replaces what the field held, while an empty
        // address leaves its field as the editor opened it.
        if (!entry.address.isEmpty())
            editor->txtAddress->setPlainText(entry.address);
        // Each date button clicked here needs exactly one queued enterYear below, so both places
        // test the same conditions. With years 1930 and 2020 the queue is editor, 1930, 2020; with
        // no birth year it is editor, 2020.
        if (entry.birthYear > 0)
            editor->cmdInpBirthday->click();
        if (entry.deathYear > 0) {
            // setChecked rather than click, so a box that is already ticked stays ticked.
            editor->chkDead->setChecked(true);
            editor->cmdInpDeadDay->click();
        }
        editor->cmdOK->click();
    });
    if (entry.birthYear > 0)
        enterYear(ui, entry.birthYear);
    if (entry.deathYear > 0)
        enterYear(ui, entry.deathYear);
}

void closeDialog(ScriptedUi& ui) {
    ui.thenDialog([](QDialog& dialog) { dialog.close(); });
}

void confirmPerson(ScriptedUi& ui, const QString& expectGivenName, bool makeOther) {
    ui.thenDialog([=](QDialog& dialog) {
        frmDgEditPerson* editor = as<frmDgEditPerson>(dialog, "the person editor");
        ASSERT_NE(editor, nullptr);
        // A wrong name is reported without ending the step, so OK is still pressed and the editor
        // does not stay open.
        EXPECT_EQ(editor->txtLNameKanji->text(), expectGivenName) << "the editor came back without the entry";
        if (makeOther)
            editor->optTypeOther->click();
        editor->cmdOK->click();
    });
}

void relateAsPartner(ScriptedUi& ui, int32_t partnerID, const QString& kind) {
    ui.thenDialog([=](QDialog& dialog) {
        frmDgAddRelation* step = as<frmDgAddRelation>(dialog, "the relation step");
        ASSERT_NE(step, nullptr);
        showNow(dialog);
        step->optRelCouple->click();
        // This click opens the person picker, which is answered by the step pickPerson queues
        // below while this closure is still running.
        step->cmdSelCouple->click();
        clickListName(step->vsfgCoupleRelList, kind, 1);
        step->cmdOK->click();
        EXPECT_EQ(step->GetJob(), 2) << "the relation step refused the partner";
    });
    pickPerson(ui, partnerID);
}

void relateAsChild(ScriptedUi& ui, int32_t fatherID, int32_t motherID, const QString& childName, int16_t familyType,
                   const QString& typedText) {
    ui.thenDialog([=](QDialog& dialog) {
        frmDgAddRelation* step = as<frmDgAddRelation>(dialog, "the relation step");
        ASSERT_NE(step, nullptr);
        showNow(dialog);
        step->optRelChild->click();
        // Two parents are chosen as a pair, a single one by its own button: index 0 for the
        // father, 1 for the mother. Father 0 and mother 5 click cmdSelParent[1], and the picker
        // below is given 5.
        if (fatherID > 0 && motherID > 0)
            step->cmdSelParents->click();
        else
            step->cmdSelParent[fatherID > 0 ? 0 : 1]->click();
        clickListName(step->vsfgParentRelList, childName, 2);
        // Any other family type leaves the choice the dialog already shows.
        if (familyType == FamilyType::Adopted)
            step->optParentTypeAdopt->click();
        else if (familyType == FamilyType::Illegitimate)
            step->optParentTypeIllegitimate->click();
        // Typed after the list and type clicks, so that none of them can overwrite it.
        if (!typedText.isEmpty())
            step->txtRelName->setText(typedText);
        step->cmdOK->click();
        EXPECT_EQ(step->GetJob(), 2) << "the relation step refused the child";
    });
    // Must stay the same test as in the closure above, since it decides which kind of picker is
    // open when the next step runs.
    if (fatherID > 0 && motherID > 0) {
        ui.thenDialog([=](QDialog& dialog) {
            frmDgSelParent* picker = as<frmDgSelParent>(dialog, "the parent-pair picker");
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(picker->SetDefault(fatherID, motherID)) << "no couple " << fatherID << "/" << motherID;
            picker->cmdOK->click();
        });
    } else {
        pickPerson(ui, fatherID > 0 ? fatherID : motherID);
    }
}

void relateAsParent(ScriptedUi& ui, int32_t childID, const QString& nameAsChild, int16_t familyType) {
    ui.thenDialog([=](QDialog& dialog) {
        frmDgAddRelation* step = as<frmDgAddRelation>(dialog, "the relation step");
        ASSERT_NE(step, nullptr);
        showNow(dialog);
        step->optRelParent->click();
        step->cmdSelChild->click();
        clickListName(step->vsfgChildRelList, nameAsChild, 2);
        // As for a child, only the adopted and illegitimate types click a button.
        if (familyType == FamilyType::Adopted)
            step->optChildTypeAdopt->click();
        else if (familyType == FamilyType::Illegitimate)
            step->optChildTypeIllegitimate->click();
        step->cmdOK->click();
        EXPECT_EQ(step->GetJob(), 2) << "the relation step refused the parent";
    });
    pickPerson(ui, childID);
}

void skipRelation(ScriptedUi& ui) {
    ui.thenDialog([](QDialog& dialog) {
        frmDgAddRelation* step = as<frmDgAddRelation>(dialog, "the relation step");
        ASSERT_NE(step, nullptr);
        step->cmdCancel->click();
    });
}

void backFromRelation(ScriptedUi& ui) {
    ui.thenDialog([](QDialog& dialog) {
        frmDgAddRelation* step = as<frmDgAddRelation>(dialog, "the relation step");
        ASSERT_NE(step, nullptr);
        step->cmdRet->click();
    });
}

// Both functions are called when a dialog appears, not when the handler is installed, so a test
// can change its answer between commands. The counter behind asked must outlive the handler.
void answerFileDialogs(ScriptedUi& ui, std::function<QString()> name, std::function<QString()> chosen, int* asked) {
    ui.answerDialogsWith(
        [name, chosen, asked](QDialog& dialog) {
            if (qobject_cast<frmDgSaveName*>(&dialog)) {
                if (asked)
                    ++*asked;
                // Marked on the dialog itself: a later dialog may be built
                // where an earlier one stood, so its address does not tell.
                const bool again = dialog.property("answeredOnce").toBool();
                dialog.setProperty("answeredOnce", true);
                const QString typed = name();
                // A refused name brings the same dialog back; cancelling the second showing keeps
                // the test from offering that name forever. The repeat has already been counted in
                // *asked.
                if (typed.isEmpty() || again) {
                    child<QPushButton>(dialog, "cmdCancel")->click();
                    return true;
                }
                child<QLineEdit>(dialog, "txtSaveName")->setText(typed);
                child<QLineEdit>(dialog, "txtSaveKana")->setText(QStringLiteral("ﾔﾏﾀﾞｹ"));
                child<QPushButton>(dialog, "cmdOK")->click();
                return true;
            }
            if (auto* chooser = qobject_cast<frmDgSelData*>(&dialog)) {
                const QString folder = chosen();
                // A folder the chooser does not offer is cancelled just like an empty one, without
                // failing the test here.
                if (folder.isEmpty() || !chooser->SetDefault(folder))
                    child<QPushButton>(dialog, "cmdCancel")->click();
                else
                    child<QPushButton>(dialog, "cmdOK")->click();
                return true;
            }
            // Tells the caller that this dialog was not answered here.
            return false;
        });
}

std::unique_ptr<frmDiagram> MainWindowTest::started() {
    // The closure reads m_chosen through this at each chooser, so a test may set it after the
    // window has started.
    answerFileDialogs(
        m_ui, [] { return QStringLiteral("山田家"); }, [this] { return m_chosen; });
    auto window = std::make_unique<frmDiagram>();
    EXPECT_TRUE(window->Form_Load());
    // The start choice is the start-up tests' business; here the window opens plainly.
    window->IsFirstActivation = false;
    window->resize(1280, 800);
    // The first-activation flag has to be cleared before this, because showing the window and
    // processing events can deliver its activation.
    window->show();
    QApplication::processEvents();
    return window;
}

// Compares the given name only and returns the first match, so tests need distinct given names to
// tell persons apart.
int32_t PersonIdOf(frmDiagram& window, const QString& givenName) {
    QVector<PersonData> persons;
    window.State().gclsPerson.GetPersonDataAll(persons);
    for (const PersonData& p : persons) {
        if (p.givenName == givenName)
            return p.id;
    }
    ADD_FAILURE() << "no person " << givenName.toStdString();
    return 0;
}

void MainWindowTest::newDiagram(frmDiagram& window, int16_t figureType, int16_t direction, int16_t paperCode,
                                int16_t orientation) {
    // Everything is queued before the trigger, which runs the whole command before returning. The
    // dialogs are answered in the order format, person editor, birth date 1930, death date 2020.
    chooseFormat(m_ui, figureType, direction, paperCode, orientation);
    enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("太郎"), Sex::Male, true, QString(), 1930, 2020});
    window.MenuItem(QStringLiteral("mnuFileNew"))->trigger();
}

// Needs at least one point. Points are in drawing coordinates and converted to pixels one by one.
// A, B, C gives a press at A, moves to B and C, and a release at C; a single point gives a plain
// click.
void dragThrough(CanvasView& view, const std::vector<QPointF>& points) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, view.toPixel(points.front()).toPoint());
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF at = view.toPixel(points[i]);
        // A move event names no button as its cause but lists the left one as held, which is how a
        // handler tells a drag from a hover.
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    }
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, view.toPixel(points.back()).toPoint());
    QApplication::processEvents();
}
