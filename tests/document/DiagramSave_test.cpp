// SaveData's modes, name question and duplicate refusal, and the question
// before closing, in a temporary data folder.
#include "document/DiagramSave.h"

#include "common/AppPaths.h"
#include "document/support/DiagramFolderFixture.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <deque>

namespace {

// A name dialog answering from a list: each entry is one OK with that name
// (kana "ｶﾅ"), an empty entry is Cancel. It records the presets and every
// name offered.
struct ScriptedNameDialog {
    // Entries are used up from the front and survive between calls, so each test sets the list
    // again before the save that needs it.
    std::deque<QString> answers;
    QString presetName, presetKana;
    QStringList offered;
    // Counts calls of the asker, not names tried: a refused name followed by an accepted one still
    // adds one.
    int shown = 0;

    // The returned function holds a pointer to this object, so the dialog must outlive every use
    // of it. The name and kana are written only once a name is accepted; on Cancel the caller's
    // strings stay as they were.
    SaveNameAsker asker() {
        return [this](const QString& pn, const QString& pk, const std::function<bool(const QString&)>& accept,
                      QString& name, QString& kana) {
            ++shown;
            presetName = pn;
            presetKana = pk;
            // A refused name leads to the next entry within the same showing, as if the user had
            // typed again in a dialog that stayed open.
            while (!answers.empty()) {
                const QString n = answers.front();
                answers.pop_front();
                if (n.isEmpty())
                    return false;
                offered << n;
                if (accept(n)) {
                    name = n;
                    kana = QStringLiteral("ｶﾅ");
                    return true;
                }
            }
            // Running out of answers counts as Cancel, so an unexpected question or refusal makes
            // the save return false instead of looping.
            return false;
        };
    }
};

class DiagramSaveTest : public DiagramFolderTest {
protected:
    QString iniName(const QString& folder) {
        return Ini::getString(QDir(group()).filePath(folder + QStringLiteral("/Data.ini")), QStringLiteral("Data"),
                              QStringLiteral("名称"), QStringLiteral("<none>"));
    }
};

TEST_F(DiagramSaveTest, NoPersonsWritesNothing) {
    DiagramState s;
    DiagramFileData d;
    DiagramLocation loc;
    ScriptedNameDialog dlg;
    // Answers are queued before the call, because the message box comes up while SaveData is
    // running.
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(SaveData(SaveMode::Save, group(), s, d, loc, dlg.asker()));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("人物が存在しません。"));
    // The refusal comes before the name question, so the user is not asked to name a diagram that
    // cannot be saved.
    EXPECT_EQ(dlg.shown, 0);
    EXPECT_TRUE(QDir(group()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(DiagramSaveTest, ModesNamesAndFolders) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    // With name and kana both empty, the presets checked below can only come from the persons in
    // the store.
    d.DiagramName.clear();
    d.DiagramKana.clear();
    DiagramLocation loc;
    ScriptedNameDialog dlg;

    // First save: the decedent's names are offered; Cancel writes nothing.
    dlg.answers = {QString()};
    EXPECT_FALSE(SaveData(SaveMode::Save, group(), s, d, loc, dlg.asker()));
    EXPECT_EQ(dlg.presetName, QStringLiteral("山田　太郎"));
    EXPECT_EQ(dlg.presetKana, QStringLiteral("ﾔﾏﾀﾞ　ﾀﾛｳ"));
    EXPECT_TRUE(loc.DataFolder.isEmpty());
    EXPECT_TRUE(QDir(group()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    dlg.answers = {QStringLiteral("山田家")};
    // Set to a nonzero value so that the 0 expected after the save proves that saving resets it.
    s.CanUndo = 1;
    ASSERT_TRUE(SaveData(SaveMode::Save, group(), s, d, loc, dlg.asker()));
    EXPECT_EQ(loc.DataFolder, QStringLiteral("DATA0001"));
    EXPECT_EQ(loc.LastDataFolder, QStringLiteral("DATA0001"));
    EXPECT_EQ(s.CanUndo, 0);
    EXPECT_EQ(iniName(QStringLiteral("DATA0001")), QStringLiteral("山田家"));

    // A named, saved diagram saves without the dialog, into the same folder.
    dlg.shown = 0;
    // The answer list is empty here, so a dialog shown by mistake would cancel and fail the save
    // as well as raise the count.
    ASSERT_TRUE(SaveData(SaveMode::Save, group(), s, d, loc, dlg.asker()));
    EXPECT_EQ(dlg.shown, 0);
    EXPECT_EQ(loc.DataFolder, QStringLiteral("DATA0001"));

    // Rename keeps its own unchanged name acceptable, same folder.
    dlg.answers = {QStringLiteral("山田家")};
    ASSERT_TRUE(SaveData(SaveMode::Rename, group(), s, d, loc, dlg.asker()));
    EXPECT_EQ(dlg.presetName, QStringLiteral("山田家"));
    EXPECT_EQ(loc.DataFolder, QStringLiteral("DATA0001"));

    // Save as another diagram refuses its own name, then takes a new folder;
    // the old folder keeps its name.
    dlg.answers = {QStringLiteral("山田家"), QStringLiteral("山田家（写）")};
    dlg.offered.clear();
    // Drops earlier boxes, so that the single box counted below belongs to this save.
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    ASSERT_TRUE(SaveData(SaveMode::SaveAs, group(), s, d, loc, dlg.asker()));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text,
              QStringLiteral("入力した名前は、既に存在します。\n重複しない名前を入力してください。"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    // The location now follows the copy, so every later save in this test works on DATA0002.
    EXPECT_EQ(loc.DataFolder, QStringLiteral("DATA0002"));
    EXPECT_EQ(iniName(QStringLiteral("DATA0001")), QStringLiteral("山田家"));
    EXPECT_EQ(iniName(QStringLiteral("DATA0002")), QStringLiteral("山田家（写）"));
    // The new folder got every person although the store was unchanged.
    DiagramState r;
    DiagramFileData rd;
    // Loads into a fresh state from disk; a save that wrote only changed persons would leave the
    // new folder short of the three.
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(QDir(group()).filePath(loc.DataFolder), r, rd));
    EXPECT_EQ(r.gclsPerson.GetPersonNum(), 3);

    // Renaming to the other diagram's name is refused; Cancel keeps the name.
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    // The earlier rename accepted this same name because the diagram was then DATA0001 itself. Now
    // the open diagram is DATA0002 and the name belongs to another folder, so it is refused; the
    // empty entry then cancels.
    dlg.answers = {QStringLiteral("山田家"), QString()};
    EXPECT_FALSE(SaveData(SaveMode::Rename, group(), s, d, loc, dlg.asker()));
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(d.DiagramName, QStringLiteral("山田家（写）"));
}

TEST_F(DiagramSaveTest, FailedSaveAsKeepsNameAndFolder) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    d.DiagramName.clear();
    DiagramLocation loc;
    ScriptedNameDialog dlg;
    dlg.answers = {QStringLiteral("甲")};
    ASSERT_TRUE(SaveData(SaveMode::Save, group(), s, d, loc, dlg.asker()));
    // A copy taken before the failing save, since SaveData may change the location it is given.
    const DiagramLocation saved = loc;

    // Points the material folder at a path that does not exist, which makes the save fail after
    // the new name has already been accepted.
    SetMaterialFolder(QDir(m_tmp.path()).filePath(QStringLiteral("nowhere")));
    dlg.answers = {QStringLiteral("乙")};
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(SaveData(SaveMode::SaveAs, group(), s, d, loc, dlg.asker()));
    EXPECT_EQ(d.DiagramName, QStringLiteral("甲"));
    EXPECT_EQ(loc.DataFolder, saved.DataFolder);
    EXPECT_EQ(loc.LastDataFolder, saved.LastDataFolder);
    // The first save's folder must be the only one left: a failed save may not leave a half-made
    // folder behind.
    EXPECT_EQ(QDir(group()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{saved.DataFolder});
}

TEST_F(DiagramSaveTest, QuestionBeforeClosing) {
    struct Case {
        const char* what;
        bool open, converted, modified;
        // The answers run from -1 to 2: -1 cancels the closing, 0 closes without saving, 1 saves
        // with mode 0 and 2 saves with mode 2. As -1 is a real answer, "not asked" needs -2.
        int16_t job;         // save-type answer; -2 when it must not be asked
        // Using 0 for "no box" relies on Yes, No and Cancel all having nonzero values.
        int box;             // 0 no box, else the answer to the Yes/No/Cancel box
        int16_t savedMode;   // -1: no save
        bool saveSucceeds;
        bool result;
    };
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    // The first row is modified but not open, so it shows that nothing is asked without an open
    // diagram. The converted rows are modified too, yet expect no Yes/No/Cancel box: the save-type
    // question takes its place. A failed save gives false, which keeps the diagram open.
    const std::vector<Case> cases = {
        {"nothing open", false, false, true, -2, 0, -1, true, true},
        {"unmodified", true, false, false, -2, 0, -1, true, true},
        {"modified, Yes", true, false, true, -2, yes, 0, true, true},
        {"modified, Yes, save fails", true, false, true, -2, yes, 0, false, false},
        {"modified, No", true, false, true, -2, no, -1, true, true},
        {"modified, Cancel", true, false, true, -2, cancel, -1, true, false},
        {"converted, overwrite", true, true, true, 1, 0, 0, true, true},
        {"converted, another diagram", true, true, true, 2, 0, 2, true, true},
        {"converted, another diagram fails", true, true, true, 2, 0, 2, false, false},
        {"converted, do not save", true, true, true, 0, 0, -1, true, true},
        {"converted, cancel", true, true, true, -1, 0, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.clearRecord();
        if (c.box != 0)
            m_ui.answer(MsgResult(c.box));
        int asked = 0;
        bool offeredNoSave = false;
        // Starts at the table's "no save" value, so it still matches savedMode when the save
        // callback is never called.
        int16_t mode = -1;
        const bool result = ConfirmClose(
            c.open, c.converted, c.modified,
            [&](bool offer) {
                ++asked;
                offeredNoSave = offer;
                return c.job;
            },
            [&](int16_t m) {
                mode = m;
                return c.saveSucceeds;
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(mode, c.savedMode);
        // Expects exactly one question, so asking again after a failed save would also be caught.
        EXPECT_EQ(asked, c.job == -2 ? 0 : 1);
        if (asked) {
            EXPECT_TRUE(offeredNoSave);
        }
        EXPECT_EQ(m_ui.boxes().size(), c.box != 0 ? 1u : 0u);
    }
}

} // namespace
