#pragma once
// Qt's own texts (the buttons and labels of the standard file, folder, print
// and message dialogs) in Japanese, so that every dialog speaks the
// program's language whatever the desktop's locale.
class QCoreApplication;

// Loads Qt's Japanese translation from Qt's translations folder and installs
// it on the application (which owns it), and after it the few texts it lacks
// (the type column of the file and folder choosers). False, with Qt's
// English left in place, when the translation is not installed (Debian
// package qt6-translations-l10n).
bool InstallQtTranslation(QCoreApplication& app);
