/*
 * Takes the open diagram to disk and decides whether it may be let go. SaveData settles the name
 * first, then the target folder, and moves the location only once the write has succeeded.
 * ConfirmClose writes nothing itself: it hands back the result of the save callback, so a
 * cancelled or failed save also stops the closing.
 */
#include "document/DiagramSave.h"

#include "document/modQuorvane_datalist.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <vector>

namespace {

const QString SaveTitle = QStringLiteral("保存");

// The trim drops the full-width separator when one part is empty: "" and "太郎" give "太郎", and two
// empty parts give an empty name.
QString joinName(const QString& surname, const QString& given) {
    return (surname + QStringLiteral("　") + given).trimmed();
}

} // namespace

bool SaveData(int16_t intMode, const QString& groupFolder, DiagramState& state, DiagramFileData& data,
              DiagramLocation& location, const SaveNameAsker& askName) {
    if (state.gclsPerson.GetPersonNum() <= 0) {
        MsgBox(QStringLiteral("人物が存在しません。"), MsgButtons::OK, MsgIcon::Exclamation, SaveTitle);
        return false;
    }
    const DiagramFileData before = data;
    const bool hasName = !data.DiagramName.isEmpty();
    if (!hasName || intMode != SaveMode::Save) {
        std::vector<DiagramListItem> rows;
        GetDataList(groupFolder, 0, rows);
        // Outside SaveAs the diagram's own folder is left out of the duplicate test, so a rename
        // may keep the name it has. SaveAs leaves the original in place, so its name counts as
        // taken.
        const QString excluded = intMode == SaveMode::SaveAs ? QString() : location.DataFolder;
        QString presetName = data.DiagramName;
        QString presetKana = data.DiagramKana;
        PersonData decedent;
        if (!hasName) {
            presetName.clear();
            presetKana.clear();
            if (state.gclsPerson.GetInheriteeData(decedent)) {
                presetName = joinName(decedent.surname, decedent.givenName);
                presetKana = joinName(decedent.surnameKana, decedent.givenNameKana);
            }
        }
        // Compares with the rows read once before the dialog opened; the match is exact, so names
        // differing only in case or spacing both pass.
        auto accept = [&](const QString& name) {
            for (const DiagramListItem& row : rows) {
                if ((excluded.isEmpty() || row.folder != excluded) && row.name == name) {
                    MsgBox(QStringLiteral("入力した名前は、既に存在します。\n重複しない名前を入力してください。"),
                           MsgButtons::OK, MsgIcon::Exclamation, SaveTitle);
                    return false;
                }
            }
            return true;
        };
        QString name;
        QString kana;
        // A missing asker counts as Cancel. Nothing in data has changed yet, so no restoring is
        // needed here.
        if (!askName || !askName(presetName, presetKana, accept, name, kana))
            return false;
        data.DiagramName = name;
        data.DiagramKana = kana;
    }

    bool saved = false;
    QString folder = location.DataFolder;
    // Rename with an existing folder takes the other branch: the new name is written into the same
    // folder.
    if (folder.isEmpty() || intMode == SaveMode::SaveAs) {
        folder = DiagramFolder::SaveToNewFolder(groupFolder, state, data);
        saved = !folder.isEmpty();
    } else {
        saved = DiagramFolder::SaveToFolder(QDir(groupFolder).filePath(folder), state, data,
                                            state.gclsPerson.IsEdit());
    }
    if (!saved) {
        // The diagram keeps the name it is saved under on disk.
        data.DiagramName = before.DiagramName;
        data.DiagramKana = before.DiagramKana;
        return false;
    }
    // Saved in the current layout: an older diagram is converted once.
    data.DiagramVersion = DiagramFolder::CurrentVersion;
    location.DataFolder = folder;
    location.LastDataFolder = folder;
    state.CanUndo = 0;
    return true;
}

bool ConfirmClose(bool blnIsOpen, bool blnIsConverted, bool blnIsModified, const SaveTypeAsker& askSaveType,
                  const std::function<bool(int16_t intMode)>& save) {
    // Comes before the open and modified test, so a converted diagram is asked about even when
    // nothing was edited since.
    if (blnIsConverted) {
        switch (askSaveType ? askSaveType(true) : SaveTypeJob::Cancel) {
        case SaveTypeJob::Overwrite:
            return save(SaveMode::Save);
        case SaveTypeJob::SaveAs:
            return save(SaveMode::SaveAs);
        case SaveTypeJob::NoSave:
            return true;
        // Cancel, a missing asker and any unknown value all keep the diagram open.
        default:
            return false;
        }
    }
    if (blnIsOpen && blnIsModified) {
        switch (MsgBox(QStringLiteral("図面が更新されています。保存しますか？"), MsgButtons::YesNoCancel,
                       MsgIcon::Question, SaveTitle)) {
        case MsgResult::Yes:
            return save(SaveMode::Save);
        case MsgResult::No:
            return true;
        default:
            return false;
        }
    }
    return true;
}
