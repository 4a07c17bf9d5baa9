#pragma once
// Scripted answers for the dialogs of File > New and Person > Add, given as a
// user fills them: each function queues the steps of one dialog (and of the
// pickers it opens) on the test's ScriptedUi, in the order they are shown.
#include "document/DiagramCommands.h"
#include "mainwindow/frmDiagram.h"
#include "document/support/DiagramFolderFixture.h"
#include "model/FamilyRecords.h"
#include "support/ScriptedUi.h"

class CanvasView;

#include <QPointF>
#include <QString>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

// The format dialog: kind (0 explanation diagram, 1 statutory list), and for
// an explanation diagram the direction, paper code and orientation; then OK.
void chooseFormat(ScriptedUi& ui, int16_t figureType, int16_t direction = 0, int16_t paperCode = 14,
                  int16_t orientation = 1);

// One person as typed into the person editor.
struct PersonEntry {
    QString surname;
    QString givenName;
    uint8_t sex = Sex::Male;
    bool decedent = false;
    QString code = {};   // personal code
    int birthYear = 0;   // western year through the date dialog; 0 none
    int deathYear = 0;   // ticks 死亡 and enters 1 January of that year
    QString address = {}; // 住所, as typed
};

// The person editor: types the entry and presses OK.
void enterPerson(ScriptedUi& ui, const PersonEntry& entry);
// The date dialog a date button opens: 1 January of that western year, OK.
void enterYear(ScriptedUi& ui, int year);
// The next dialog, whatever it is, closed without OK (its Cancel / close box).
void closeDialog(ScriptedUi& ui);
// The next person editor, pressed OK as it stands (after a refusal sent the
// user back): checks that it still shows the given name.
void confirmPerson(ScriptedUi& ui, const QString& expectGivenName, bool makeOther = false);

// The relation step. Names are the texts of the relation lists (夫婦, 前夫婦,
// 長男, 長女 ...). A parent id of 0 is left unchosen.
void relateAsPartner(ScriptedUi& ui, int32_t partnerID, const QString& kind);
// typedText, when given, replaces the proposed relation text before OK.
void relateAsChild(ScriptedUi& ui, int32_t fatherID, int32_t motherID, const QString& childName,
                   int16_t familyType = FamilyType::Legitimate, const QString& typedText = QString());
void relateAsParent(ScriptedUi& ui, int32_t childID, const QString& nameAsChild,
                    int16_t familyType = FamilyType::Legitimate);
void skipRelation(ScriptedUi& ui);
void backFromRelation(ScriptedUi& ui);

// Standing answers for the saved-diagram dialogs: every save-name dialog
// gets name() with the kana ﾔﾏﾀﾞｹ and OK (Cancel when name() is empty, and
// when the dialog comes back because the name was refused); every diagram
// chooser chooses the folder chosen() with OK (Cancel when it is empty).
// *asked, when given, counts the save-name dialogs.
void answerFileDialogs(ScriptedUi& ui, std::function<QString()> name, std::function<QString()> chosen,
                       int* asked = nullptr);

// A left drag on the canvas through the drawing points, as the desktop sends
// it: a press at the first, moves with the button held through the others, a
// release at the last; then the events are processed.
void dragThrough(CanvasView& view, const std::vector<QPointF>& points);

// The id of the window's stored person with that given name (0, failing,
// when none).
int32_t PersonIdOf(frmDiagram& window, const QString& givenName);

// A started main window, shown at 1280 x 800 on a temporary data folder;
// saving names the diagram 山田家 and File > 開く chooses m_chosen.
class MainWindowTest : public DiagramFolderTest {
protected:
    std::unique_ptr<frmDiagram> started();
    static int32_t idOf(frmDiagram& window, const QString& givenName) { return PersonIdOf(window, givenName); }
    // The relation step's answer for a new wife of that partner (夫婦, shown
    // as 妻); the new person's side of the couple is filled in on storing.
    static DiagramCommands::NewRelation wifeOf(int32_t partner) {
        DiagramCommands::NewRelation r;
        r.mode = RelType::Couple;
        r.couple.husbandId = r.couple.wifeId = partner;
        r.couple.coupleRelCode = 1;
        r.text = QStringLiteral("妻");
        return r;
    }
    // The relation step's answer for a child of those parents (0: none) with
    // that relation code and shown relation text.
    static DiagramCommands::NewRelation childOf(int32_t father, int32_t mother, int16_t code,
                                               const QString& text = QString()) {
        DiagramCommands::NewRelation r;
        r.mode = RelType::Child;
        r.relation.fatherId = father;
        r.relation.motherId = mother;
        r.relation.relationCode = code;
        r.text = text;
        return r;
    }
    // Person > Add by code: a person of that name and sex with its first
    // relation, stored, drawn and listed as the command does; the new id.
    static int32_t addPerson(frmDiagram& window, const QString& givenName, uint8_t sex,
                             const DiagramCommands::NewRelation& relation,
                             const QString& surname = QStringLiteral("山田")) {
        PersonData p;
        p.surname = surname;
        p.givenName = givenName;
        p.sex = sex;
        return DiagramCommands::AddPerson(window.Session(), p, relation);
    }
    // Runs File > New with that format and enters the first person (山田
    // 太郎, the decedent) in the editor it opens.
    void newDiagram(frmDiagram& window, int16_t figureType, int16_t direction = 0, int16_t paperCode = 14,
                    int16_t orientation = 1);

    QString m_chosen;
};
