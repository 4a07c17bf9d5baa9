#pragma once
// The pieces of a diagram folder that both its reader and its all-or-nothing
// save need: the bytes of Data.ini and of the memo, and folder numbering.
#include "drawing/DiagramState.h"

#include <QByteArray>
#include <QString>

struct DiagramFileData;

namespace DiagramFolder {

// Data.ini as the diagram writes it: the file at fromPath (its other lines
// kept; a missing file is empty) with the diagram's keys set. Throws
// RuntimeError 75 when fromPath exists but cannot be read, or a value cannot
// be stored.
QByteArray DataIniBytes(const QString& fromPath, const DiagramState& state, const DiagramFileData& data);
// Memo.txt of the memo box's text: CRLF line ends, one after the last line.
QByteArray MemoBytes(const QString& memo);
// "DATA" and one above the decimal digits, at least four digits wide.
QString FolderNameAfter(const QString& digits);

} // namespace DiagramFolder
