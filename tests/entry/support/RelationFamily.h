#pragma once
// A small family for the relation dialogs' tests, and the helpers that answer
// the pickers those dialogs open:
//   太郎 (man, 1930, deceased without a death date) ∞ 花子 (woman, 1932):
//       一郎 (長男);
//   太郎 ∞ 春子 (woman, 前夫婦): 三郎 (二男), a half-brother of 一郎;
//   次郎 (man, no birth date) 内縁 良子 (woman, 1940);
//   夏美 and 秋 (sex not recorded, no relations).
// Every surname is 山田, so names read "山田　太郎".
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"
#include "support/ScriptedUi.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

class GridControl;
class frmDgSelPerson;

// Ids of the persons a picker lets the user see, in list order.
std::vector<int32_t> offeredIDs(const frmDgSelPerson& picker);
// The shown texts of a list column, in row order.
QStringList shownTexts(const GridControl* list, int col);
// The first row whose cell in col reads text; -1 when none.
int rowWithText(const GridControl* list, int col, const QString& text);
// The grey of names already used.
inline const QColor UsedGrey(176, 176, 176);

class RelationFamilyTest : public ::testing::Test {
protected:
    RelationFamilyTest();
    int32_t id(const char16_t* name) const { return family.id(QString::fromUtf16(name)); }
    static QString name(const char16_t* givenName) { return QStringLiteral("山田　") + QString::fromUtf16(givenName); }

    // The next dialog is a person picker: checks what it offers (when
    // expectOffered is not empty), shows everyone when showAll, and takes
    // the person with OK.
    void pickPerson(int32_t chosen, std::vector<int32_t> expectOffered = {}, bool showAll = false);
    // The next dialog is a person or pair picker answered with Clear, or
    // Cancel.
    void clearPicker();
    void cancelPicker();
    // The next dialog is the parent-pair picker taking this pair.
    void pickPair(int32_t father, int32_t mother);

    ScriptedUi ui;
    CPerson store;
    FamilyBuilder family{store};
    CMaterial material;
    CCalendar calendar;
};
