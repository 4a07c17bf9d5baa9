#pragma once
// The open diagram without a window: its state (store, drawing, page grid,
// options), what its folder holds beyond that (name, status, print settings,
// memo), where it lives in the group folder, and the application settings
// that new diagrams start from. The main window owns one session and runs
// File > New, Open, Save and Close through it; a test runs the same without
// any widget.
//
// Contract:
// - The session owns the DiagramState for as long as it lives; State()
//   stays the same object, so references to it may be kept.
// - The observer (set once by the window, or by a test) hears of changed
//   persons and redraws; the session never touches a view.
// - Questions and messages go through UiServices (MsgBox); the dialogs that
//   ask for a name or a save type are handed in as functions.
// - Files: the group folder is GroupFolder(), the settings file
//   SettingsFilePath(), both read when a command runs.
#include "document/AppSettings.h"
#include "document/DiagramSave.h"
#include "drawing/DiagramState.h"

#include <QString>
#include <memory>

class DiagramCommandWatch;

// The program's title, first in every window caption.
inline const QString ProductTitle = QStringLiteral("Tavelune４ フリー版");

// What File > New asks before the diagram exists: its kind (DiagramKind), the
// writing direction and the paper (code and orientation, 1 portrait) of an
// explanation diagram. A statutory list always takes A4 and horizontal writing.
struct NewDiagramChoice {
    int16_t FigureType = DiagramKind::Explanation;
    int16_t Direction = WritingDirection::Vertical;
    int16_t PaperCode = 0;
    int16_t PaperOrientation = 0;
};

class DiagramSession {
public:
    DiagramSession();
    ~DiagramSession();
    DiagramSession(const DiagramSession&) = delete;
    DiagramSession& operator=(const DiagramSession&) = delete;

    DiagramState& State() { return *m_state; }
    const DiagramState& State() const { return *m_state; }
    // Who hears of changes; nullptr: nobody.
    void SetObserver(DiagramObserver* observer) { m_state->Observer = observer; }
    // Who hears every command before and after it (set once by the window,
    // or by a test; it must outlive its use); nullptr: nobody.
    void SetCommandWatch(DiagramCommandWatch* watch) { m_commandWatch = watch; }

    // The options, the date-code switch and the paper defaults from the
    // settings file (built-in values without one); nothing else changes.
    void ReadSettings();

    // A new, empty and unsaved diagram of the chosen kind with one page
    // (title and footer on it), the statutory list's creator position and
    // its "以下余白" note, the current layout version, open and unmodified.
    // The caller has closed the diagram before. False, with the kind and
    // direction taken but nothing opened, when the explanation diagram's
    // paper code is unknown. A margin overflow of the note raises
    // RuntimeError 6 before the diagram opens.
    bool New(const NewDiagramChoice& choice);
    // Loads the diagram folder strDataFolder of the group folder: the store,
    // the drawing, Data.ini and the memo, the page grid and every box renewed.
    // False for a missing folder (no box) or a diagram that cannot be read
    // (its box shown; the session is then closed and empty). The caller has
    // closed the diagram before. strListedName, the name the diagram list
    // showed for it, names the diagram in that box where its Data.ini
    // cannot tell the name.
    bool Open(const QString& strDataFolder, const QString& strListedName = QString());
    // Writes the open diagram (SaveMode); true when everything was written,
    // then unmodified and no longer converted.
    bool Save(int16_t intMode, const SaveNameAsker& askName);
    // The save question (the save-type choice after a conversion), then the
    // diagram is let go. False keeps it open as it was.
    bool Close(const SaveTypeAsker& askSaveType, const SaveNameAsker& askName);
    // Lets the diagram go without a question: empty store and drawing, no
    // folder, nothing modified.
    void Clear();
    // The diagram chooser renamed the open diagram's folder: a later save
    // keeps the new name and kana. Nothing for an unsaved or closed diagram.
    void ApplyRename(const QString& strName, const QString& strKana);

    // The window caption, one pattern whatever led to it (start, new, open,
    // every kind of save, conversion, close): the product title alone while
    // nothing is open; else " - ", the diagram's kind ("相続関係説明図" or
    // "法定相続情報一覧図"), " - " and "<新規>" for an unsaved diagram or the
    // diagram's name. The kind tells a list from the explanation diagram of
    // the same family, which share their name.
    QString Caption() const;

    AppSettings Settings;
    // The writing direction the next File > New offers; it and the paper
    // defaults in Settings follow the last new explanation diagram and are
    // never written to the settings file.
    int16_t DefaultDirection = WritingDirection::Vertical;
    bool IsOpen = false;
    bool IsConverted = false;
    // The open diagram's folder in the group folder; "" before its first save.
    QString DataFolder;
    // The last folder opened or saved; the chooser starts there.
    QString LastDataFolder;
    // The diagram's name, kana, status, print settings and memo as last read
    // or saved; the window writes the memo and status into it before a save.
    DiagramFileData FileData;

private:
    friend class WatchedCommand;
    std::unique_ptr<DiagramState> m_state;
    DiagramCommandWatch* m_commandWatch = nullptr;
    bool m_commandWatched = false; // a watched command is running
};
