#pragma once
// User-interface helpers: the manual at a page, the save-file chooser and the
// folder chooser. They ask through UiServices, so tests script the answers.
#include <QString>

class QWidget;

// Opens the PDF manual at a page (1-based; 0 or less: its start) with the
// desktop's program for PDF files. A viewer known to take a page on its
// command line is started with that page; any other opens the manual at its
// start. A missing file shows nothing. When the desktop has no program for
// PDF files, or the one it names cannot be started, a box says so and where
// the manual file is, so that the user can open it another way.
void OpenManual(const QString& strPdfFile, long lngPage, QWidget* owner);

// Opens a file with the desktop's program for its kind. When the desktop has
// none, or the one it names cannot be started, a box titled strTitle says
// so and where the file is: "<strKind>を表示するプログラムが見つかりません。",
// "<strWhat>は次の場所にあります。" and the file's full path.
void OpenWithDesktop(const QString& strFile, const QString& strKind, const QString& strWhat, const QString& strTitle,
                     QWidget* owner);

// Asks for a file to save. strFilter is written "description|pattern|…"
// (patterns joined with ';'); strDefExt without its dot is added when the user
// types a name without one; a trailing separator of strInitDir is dropped
// except on a root. Returns the full path, or "" when the user cancels.
QString ShowSaveFileDialog(QWidget* owner, const QString& strFilter, const QString& strDefExt,
                           const QString& strInitDir, const QString& strDefFileName);

// Asks for a folder. Returns it ending in '/', or "" when the user cancels.
// intFlags is kept for the callers' sake: every caller passes 0, a plain
// folder chooser.
QString SelectFolder(QWidget* owner, const QString& strTitle, int intFlags, const QString& strStartFolder);
