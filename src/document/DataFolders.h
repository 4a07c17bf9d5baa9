#pragma once
// The per-user data folder on disk: the diagram store (the Data folder and
// its one group folder) and the settings file.
#include "platform/core/RuntimeError.h"

// Error 75 naming a folder that could not be made or written.
RuntimeError DataFolderError(const QString& path);

// Makes the Data folder and, when missing, the group folder with a Group.ini
// naming it (built aside and renamed into place, so that no group folder
// exists without one); an existing group folder is left as it is. Throws
// RuntimeError 75 naming the folder that could not be made.
void PrepareDataFolders();

// The settings file of a new data folder: when SettingsFilePath() does not
// exist, it is written (atomically) as a copy of the program's default
// settings, MaterialFolder()/Quorvane.ini, so that the first print already
// has its title, creation date, footer, legend and framed, coloured boxes.
// An existing settings file is never touched; without a default in the
// Material folder nothing is written and the built-in values apply. Throws
// RuntimeError 75 naming the settings file when it cannot be written.
void PrepareSettingsFile();
