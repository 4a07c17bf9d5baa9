#pragma once
// The pictures of the toolbars, by button key: the main window's toolbar and
// person toolbar and the print preview's toolbar share them, so that one
// command looks the same in every window.
// Where the style has a fitting standard icon it is used; the others are
// small line drawings made here, so no picture files need shipping.
#include <QIcon>
#include <QString>

class QStyle;

// The icon of a button key ("New", "ZoomIn", "Add" ...); an empty icon for an
// unknown key.
QIcon ToolbarIcon(const QString& strKey, const QStyle* style);
