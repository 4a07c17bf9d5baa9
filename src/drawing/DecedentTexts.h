#pragma once
// The decedent as a diagram's printed texts name him or her, and the texts
// built from it that both the layout and the print read: the statutory
// list's title takes room on every page, so its default must be known
// wherever that room is reckoned.
#include "drawing/DiagramState.h"

#include <QString>

// The decedent as the printed texts name it: "%1" is the role, "%2" the
// name.
struct DecedentTexts {
    bool found = false;                        // a person of the store is flagged as the decedent
    PersonData decedent;                       // the first such person in store order
    QString role = QStringLiteral("被相続人"); // "所有者" for a living decedent when the option asks for it
    QString name;                              // kanji surname, "　", kanji given name, blanks trimmed
};

// The decedent's texts from the store; with no decedent, found is false and
// the texts keep their start values ("被相続人", "").
DecedentTexts GetDecedentTexts(const CPerson& store, const ConfigData& config);

// Every "%1" replaced by the role and then every "%2" by the name
// (case-sensitive, all occurrences).
QString ReplaceDecedentTexts(const QString& strTemplate, const DecedentTexts& texts);

// The statutory list's default title: "被相続人　", the decedent's name and
// "　　法定相続情報".
QString MakeInfoDefaultTitle(const DecedentTexts& texts);
