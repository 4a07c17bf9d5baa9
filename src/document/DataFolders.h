#pragma once
// The diagram store on disk: the Data folder and its one group folder.
#include "platform/core/RuntimeError.h"

// Error 75 naming a folder that could not be made or written.
RuntimeError DataFolderError(const QString& path);

// Makes the Data folder and, when missing, the group folder with a Group.ini
// naming it (built aside and renamed into place, so that no group folder
// exists without one); an existing group folder is left as it is. Throws
// RuntimeError 75 naming the folder that could not be made.
void PrepareDataFolders();
