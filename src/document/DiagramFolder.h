#pragma once
// A saved diagram is a folder of the group folder: Data.ini (heading, paper,
// page grid and print settings), the person database Person11.mdb, the
// drawing Diagram.vdf and, when the memo is not empty, Memo.txt. This layer
// reads and writes that folder for the main window without any window of its
// own, so that saving and opening are tested end to end.
//
// Contract:
// - A save never leaves a diagram half written, not even through a crash or
//   a full disk. The whole new folder (database, drawing, memo, Data.ini and
//   any other file of the old one) is written aside in the group folder,
//   synced, and swapped in for the old folder by renames; every state a
//   crash can leave between the steps is completed or undone by
//   RecoverInterruptedSaves, which the program runs at start and before
//   every open. A failure removes what was written aside, shows one box and
//   leaves the old folder as it was. Once the new folder is in place the
//   save has succeeded: a failure of the tidying after it is left for the
//   next start to finish, never reported as a failed save.
// - A new diagram folder is built aside in the group folder and renamed to
//   its name only when complete, under a name that no folder has (exclusive
//   rename); a failure removes it, so no half-written diagram is listed.
// - The aside folders are hidden names that IsSaveAside tells; no list of
//   diagrams shows them.
// - An open either loads the database, the drawing, the memo and the
//   settings, or reports why and leaves an empty store and drawing, never a
//   partly loaded diagram that a later save would write back.
#include "drawing/DiagramState.h"
#include "drawing/PrintSettingData.h"

#include <QString>
#include <cstdint>

// What a diagram folder holds beyond the drawing state.
struct DiagramFileData {
    int16_t DiagramVersion = 110; // 100: the older layout (Person.mdb)
    QString DiagramName;
    QString DiagramKana;
    int16_t DiagramStatus = 0; // 状況, 0 to 5
    PrintSettingData PrintSetting;
    // The memo box's text, lines separated by "\n"; empty: no Memo.txt.
    QString Memo;
};

namespace DiagramFolder {
inline const QString IniFileName = QStringLiteral("Data.ini");
inline const QString PersonDbName = QStringLiteral("Person11.mdb");
// The person database of the older layout (Version 100): only ever read;
// the first save writes the converted store into PersonDbName beside it.
inline const QString OlderPersonDbName = QStringLiteral("Person.mdb");
inline const QString DrawingFileName = QStringLiteral("Diagram.vdf");
inline const QString MemoFileName = QStringLiteral("Memo.txt");
constexpr int16_t CurrentVersion = 110;
constexpr int16_t OlderVersion = 100;

// The next diagram folder name of groupFolder: "DATA" and one above the
// greatest number among the sub-folders named "DATA" and four or more digits
// (case-sensitive, compared as numbers), at least four digits. Throws
// RuntimeError 76 when the group folder cannot be listed.
QString NextDataFolderName(const QString& groupFolder);

// Completes or undoes the saves of groupFolder's diagrams that a crash
// interrupted (see the contract), removes new diagram folders that never
// reached the group folder, and completes the deletions of its diagrams
// that were cut short. Never throws; what cannot be tidied now stays for
// the next call.
void RecoverInterruptedSaves(const QString& groupFolder);
// True for the name of a folder that a save keeps aside in the group folder.
bool IsSaveAside(const QString& name);

// Where a diagram folder of groupFolder is moved, beside the group folder,
// to be deleted: once there it is no diagram any more, and what is left of
// it after a failure or a crash RecoverInterruptedSaves removes. n tells
// apart several deletions of folders of the same name.
QString DeletionAsidePath(const QString& groupFolder, const QString& folder, int n);

// Writes the diagram into the existing folder at folderPath with the
// all-or-nothing order of the contract. A diagram of the older layout
// (data.DiagramVersion OlderVersion) is converted: its persons are written
// into a copy of the Material folder's empty database, whatever
// blnWritePersons says, and Person.mdb is carried over unchanged; the caller
// sets DiagramVersion to CurrentVersion once this succeeded. Otherwise the
// database is written when blnWritePersons is set (its rows, then the store's deleted lists and
// edited flags cleared once the whole save succeeded; the store's own box
// reports a failure,
// then "人物情報の保存に失敗しました。"); a drawing that cannot be written
// shows "図面の保存に失敗しました。"; other write failures the error box
// titled "SaveData". Returns true when everything is in place.
bool SaveToFolder(const QString& folderPath, DiagramState& state, const DiagramFileData& data, bool blnWritePersons);

// Builds a new diagram folder aside in groupFolder (the empty database of the
// Material folder, then SaveToFolder) and renames it into groupFolder under
// NextDataFolderName, moving on to the next number while the name is taken.
// Returns the new folder's name (for example "DATA0001"), or the empty text
// after a failure that has been reported and left nothing behind.
QString SaveToNewFolder(const QString& groupFolder, DiagramState& state, const DiagramFileData& data);

// Reads the diagram of folderPath into state and data: Data.ini, the person
// store, the drawing, the memo and the page flags (sheet counts and
// PrintFlags; the page areas are the caller's). Layer locks are set as the
// window keeps them. A folder of the older layout (Version 100) has its
// persons read from Person.mdb and converted; data.DiagramVersion stays 100
// until its first save. When Data.ini, the database, the drawing or the memo
// cannot be read (Data.ini missing or damaged, a file that is not a regular
// file or is beyond any size the program writes), a box says so, the store
// and the drawing are left empty, data is left as it was, and the result is
// false. The box names the diagram by the name its Data.ini holds, else by
// listedName (the name a list of the diagrams showed for it), else by the
// folder's name.
bool LoadFromFolder(const QString& folderPath, DiagramState& state, DiagramFileData& data,
                    const QString& listedName = QString());

// Reads the drawing file of the diagram of folderPath into document. A file
// that cannot be read throws a RuntimeError whose description names the
// diagram (diagramName, or the folder's name when empty) as one that cannot
// be opened, then gives the cause; the file's path goes to the log.
void ReadDrawing(const QString& folderPath, const QString& diagramName, CanvasDocument& document);

// Reads the person database of the diagram of folderPath into store, from
// Person.mdb when version is OlderVersion. A database that cannot be read
// throws a RuntimeError (the store left empty) whose description gives the
// cause alone in the program's words; the engine's words and the file's
// path go to the log.
void ReadPersonDatabase(const QString& folderPath, int16_t version, CPerson& store, const CCalendar& calendar);
// ReadPersonDatabase for an opening: the description names the diagram
// (diagramName, or the folder's name when empty) as one that cannot be
// opened, then gives the cause.
void ReadPersons(const QString& folderPath, int16_t version, const QString& diagramName, CPerson& store,
                 const CCalendar& calendar);

// The Data.ini keys alone, for tests and the readers of single keys.
void ReadDataIni(const QString& iniPath, DiagramState& state, DiagramFileData& data);
// Throws RuntimeError 75 when the file cannot be written.
void WriteDataIni(const QString& iniPath, const DiagramState& state, const DiagramFileData& data);
} // namespace DiagramFolder
