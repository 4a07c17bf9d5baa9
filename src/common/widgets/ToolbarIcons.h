#pragma once
// The pictures of the main toolbar and the person toolbar, by button key.
// Where the style has a fitting standard icon it is used; the others are
// small line drawings made here, so no picture files need shipping.
#include <QIcon>
#include <QString>

class QStyle;

// The icon of a button key ("New", "ZoomIn", "Add" ...); an empty icon for an
// unknown key.
QIcon ToolbarIcon(const QString& strKey, const QStyle* style);
