#pragma once
// The canvas's pointer pictures by key, for the custom pointer (code 99):
// "FreeWay" (move a point anywhere), "UpDown", "LeftRight" (move a segment),
// "Appoint" (pick a page), and the cross-hair tool pointers "AddLine",
// "AddRect", "AddCircle", "AddText", "AddCorrect", "AddRelLineJoint",
// "DelRelLineJoint", each with a small sign of its tool. An unknown key gives
// the arrow.
#include <QCursor>
#include <QString>

QCursor canvasToolCursor(const QString& key);
