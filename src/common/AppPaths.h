#pragma once
// Where the program's files live, in two places.
//
// Read-only files: the "Material" folder (empty person database, surname
// readings, document template) sits beside the executable in a build tree,
// or in the install's share folder (<prefix>/share/tavelune/Material) when
// installed. It is never written.
#include <QString>

// The manual "ManualFree.pdf", beside the Material folder (in its parent).
// The help commands do nothing while it is missing.
QString ManualFilePath();

// The Material folder, without a trailing separator: the override when one is
// set, else <executable folder>/Material when it exists, else the install's
// share folder when that exists, else <executable folder>/Material.
QString MaterialFolder();
// Points MaterialFolder() at another folder (tests use a temporary one); an
// empty path restores the default search.
void SetMaterialFolder(const QString& folder);

// Writable files: the per-user application data folder holds the diagram
// store "Data" (with its one group folder) and the settings file
// "Quorvane.ini", so that a rebuild or reinstall never touches a diagram.

// The per-user folder, without a trailing separator: the override when one is
// set, else the platform's application data location. It may not exist yet.
QString AppDataFolder();
// Points AppDataFolder() at another folder (tests use a temporary one); an
// empty path restores the default.
void SetAppDataFolder(const QString& folder);

// The diagram store: AppDataFolder()/Data.
QString DataFolderRoot();
// The store's only group folder, "GROUP" followed by "001", and the name the
// program shows for it (never read back from the folder's Group.ini).
inline const QString GroupFolderName = QStringLiteral("GROUP001");
inline const QString GroupDisplayName = QStringLiteral("グループ１");
// DataFolderRoot()/GROUP001.
QString GroupFolder();
// AppDataFolder()/Quorvane.ini.
QString SettingsFilePath();
// The user's desktop folder, without a trailing separator (the first folder
// offered by the export's save chooser).
QString DesktopFolder();
