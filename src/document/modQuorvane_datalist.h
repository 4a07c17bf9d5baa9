#pragma once
// The saved diagrams of a group folder: one row per diagram folder with the
// heading values of its Data.ini.
#include <QString>
#include <cstdint>
#include <vector>

// One row of the folder listing.
struct DiagramListItem {
    QString folder;     // the diagram's sub-folder name, not its path
    int16_t type = 0;   // DiagramType: 0 explanation diagram, 1 statutory list
    QString name;       // 名称
    QString kana;       // 名称カナ, the reading lists sort by
    int16_t status = 0; // 状況, 0 to 5
    // Data.ini missing or unreadable: the diagram cannot be opened, and the
    // heading values are their defaults.
    bool damaged = false;
};

// Lists every sub-folder of strFolder (with or without its trailing
// separator), whatever its name, in the order the file system gives them,
// reading section "Data" of each one's Data.ini (a folder without a readable
// one gives a row of defaults marked damaged). With intSort not 0 the rows are ordered by kana,
// character code by character code. Returns the number of rows; the caller's
// rows are replaced by them, and left as they were when there are none.
// A failure (more than 32767 folders) shows an error box titled
// "GetDataList" and gives 0.
int16_t GetDataList(const QString& strFolder, int16_t intSort, std::vector<DiagramListItem>& rows);
