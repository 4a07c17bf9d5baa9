#pragma once
// The per-print settings dialogs as the print command and the Word export
// run them: preset with the default texts of the open diagram and its stored
// settings, shown modally through UiServices. What an answer changes in the
// diagram is the caller's.
#include "document/DiagramSession.h"
#include "output/PrintComposition.h"
#include "output/PrintGathering.h"

class QWidget;

// The explanation diagram's dialog: working starts as the stored settings
// with the paper's legend corner. True on OK, with working holding the
// answer; false when the user cancelled (working is then as preset).
bool RunPrintSetting(DiagramSession& session, const DecedentTexts& decedent, PrintSettingData& working, QWidget* owner);

// The statutory list's applicant question (only while the stored applicant
// is empty and nobody of the diagram is the applicant) and dialog. True on
// OK with working holding the answer; false when the user cancelled either.
bool RunPrintSettingInfo(DiagramSession& session, const DecedentTexts& decedent, PrintSettingInfoData& working,
                         QWidget* owner);

// The dialog of the diagram's kind, after saying so when the diagram has no
// decedent (and a statutory list's applicant question), its answer settled into the diagram and texts
// (SettleExplanationTexts, with keepShown, or SettleListTexts with the heirs
// missing from the inheritance records). False when the user cancelled.
bool AskOutputTexts(DiagramSession& session, const DecedentTexts& decedent, bool keepShown, PrintComposition& texts,
                    QWidget* owner);
