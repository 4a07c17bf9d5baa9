#pragma once
// Saving and the save question of closing, for the main window and its
// tests. The dialogs sit beside the main window (the saved-diagram dialogs),
// so the program hands them in as functions.
#include "document/DiagramFolder.h"

#include <QString>
#include <functional>

// The name dialog: shown with the presets, it calls accept(name) on every
// OK; accept shows why a name is refused and returns false, and the dialog
// comes back holding what the user typed. Returns false for Cancel, else
// true with the accepted name and kana.
using SaveNameAsker = std::function<bool(const QString& presetName, const QString& presetKana,
                                         const std::function<bool(const QString& name)>& accept, QString& name,
                                         QString& kana)>;
// The save-type choice after a conversion (SaveTypeJob); "do not save" is
// offered only when blnOfferNoSave.
using SaveTypeAsker = std::function<int16_t(bool blnOfferNoSave)>;

namespace SaveTypeJob {
constexpr int16_t Cancel = -1;
constexpr int16_t NoSave = 0;    // close without saving
constexpr int16_t Overwrite = 1; // save into the diagram's own folder
constexpr int16_t SaveAs = 2;    // save as another diagram
} // namespace SaveTypeJob

namespace SaveMode {
constexpr int16_t Save = 0;   // 保存...
constexpr int16_t Rename = 1; // 名前を変更して保存...
constexpr int16_t SaveAs = 2; // 別図面として保存...
} // namespace SaveMode

// Where the open diagram lives: its folder name in the group folder (empty
// before the first save) and the last folder opened or saved.
struct DiagramLocation {
    QString DataFolder;
    QString LastDataFolder;
};

// Writes the open diagram in mode intMode (SaveMode) into groupFolder: asks
// for a name when the diagram has none or the mode is not Save, refusing a
// name another diagram holds; writes into the diagram's own folder, or into
// a new one when it has none or for SaveAs. True when everything was
// written; then the location names the folder and CanUndo is 0. On false
// (no persons, Cancel, a failed write, each reported by its box) name, kana
// and location are as they were; IsModified is never touched.
bool SaveData(int16_t intMode, const QString& groupFolder, DiagramState& state, DiagramFileData& data,
              DiagramLocation& location, const SaveNameAsker& askName);

// The question before a diagram is let go: after a conversion the save-type
// choice (with "do not save"), else for a modified open diagram "図面が
// 更新されています。保存しますか？" (Yes, No, Cancel). save runs SaveData
// in the mode given. True when the diagram may be closed.
bool ConfirmClose(bool blnIsOpen, bool blnIsConverted, bool blnIsModified, const SaveTypeAsker& askSaveType,
                  const std::function<bool(int16_t intMode)>& save);
