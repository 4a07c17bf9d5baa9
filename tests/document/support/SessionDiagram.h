#pragma once
// A diagram made and saved through a session without any window, for tests
// that need another saved diagram of the group beside the one they work on.
#include "document/DiagramSession.h"

// Starts a new, empty explanation diagram of that writing direction on A4
// portrait paper.
inline bool NewSessionDiagram(DiagramSession& session, int16_t direction) {
    session.ReadSettings();
    NewDiagramChoice choice;
    choice.Direction = direction;
    choice.PaperCode = 14;
    choice.PaperOrientation = 1;
    return session.New(choice);
}

// Saves it as a new diagram folder under that name and kana, as the
// save-name dialog would.
inline bool SaveSessionDiagram(DiagramSession& session, const QString& name, const QString& kana) {
    auto askName = [&](const QString&, const QString&, const std::function<bool(const QString&)>& accept,
                       QString& chosen, QString& chosenKana) {
        chosen = name;
        chosenKana = kana;
        return accept(chosen);
    };
    return session.Save(SaveMode::Save, askName);
}
