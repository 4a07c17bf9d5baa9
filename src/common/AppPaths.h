#pragma once
// Where the program's read-only files live. The "Material" folder (empty
// person database, surname readings, document template) sits beside the
// executable in a build tree, or in the install's share folder
// (<prefix>/share/tavelune/Material) when installed. It is never written.
#include <QString>

// The Material folder, without a trailing separator: the override when one is
// set, else <executable folder>/Material when it exists, else the install's
// share folder when that exists, else <executable folder>/Material.
QString MaterialFolder();
// Points MaterialFolder() at another folder (tests use a temporary one); an
// empty path restores the default search.
void SetMaterialFolder(const QString& folder);
