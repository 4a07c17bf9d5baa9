// Arbitrary bytes as a saved diagram's Data.ini, read as an open reads it and
// followed by the page grid the open builds from it. The reader may refuse
// with a RuntimeError (the page arithmetic throws its overflow error for
// pages too large at a small scale); anything else escaping is a finding.
// What was read must also survive a save.
#include "support/FuzzSupport.h"

#include "document/DiagramFolder.h"
#include "drawing/modDgPageGrid.h"
#include "platform/core/RuntimeError.h"

#include <vector>

namespace {

// Written and read again, the numbers that shape the pages come back the same.
void checkSaved(const DiagramState& state, const DiagramFileData& file) {
    static const QString copy = fuzz::scratchPath(QStringLiteral("Saved.ini"));
    try {
        DiagramFolder::WriteDataIni(copy, state, file);
    } catch (const RuntimeError&) {
        // Every value read can be written back: a refusal is a diagram that
        // opens but can never be saved.
        fuzz::check(false, "a Data.ini that was read cannot be written back");
        return;
    }
    DiagramState again;
    DiagramFileData againFile;
    DiagramFolder::ReadDataIni(copy, again, againFile);
    fuzz::check(again.DiagramType == state.DiagramType && againFile.DiagramStatus == file.DiagramStatus,
                "the diagram type or status changed in a save");
    const PageGrid& a = again.Pages;
    const PageGrid& b = state.Pages;
    fuzz::check(again.DrawScale == state.DrawScale && a.SheetsDown == b.SheetsDown &&
                    a.SheetsAcross == b.SheetsAcross && a.PrintFlags == b.PrintFlags &&
                    a.TitlePageNo == b.TitlePageNo && a.FooterPageNo == b.FooterPageNo,
                "the page settings changed in a save");
    const PaperSettingData& p = state.PaperSetting;
    const PaperSettingData& q = again.PaperSetting;
    fuzz::check(q.paperCode == p.paperCode && q.orientation == p.orientation && q.paperWidth == p.paperWidth &&
                    q.paperHeight == p.paperHeight,
                "the paper changed in a save");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::installSilentUi();
    static const QString path = fuzz::scratchPath(QStringLiteral("Data.ini"));
    fuzz::writeScratch(path, data, size);

    DiagramState state;
    DiagramFileData file;
    try {
        DiagramFolder::ReadDataIni(path, state, file);
    } catch (const RuntimeError&) {
        return 0;
    }
    PageGrid& pages = state.Pages;
    fuzz::check(pages.SheetsDown >= 1 && pages.SheetsDown <= 3 && pages.SheetsAcross >= 1 && pages.SheetsAcross <= 3,
                "sheet counts outside 1 to 3");
    fuzz::check(pages.PrintFlags.size() == static_cast<size_t>(pages.SheetsDown * pages.SheetsAcross),
                "one print flag per page");
    fuzz::check(state.DrawScale > 0, "a scale that is not positive");
    checkSaved(state, file);

    const PaperSettingData& p = state.PaperSetting;
    try {
        const std::vector<PagePrintFlag> flags = pages.PrintFlags;
        DgMakePageArea(pages, state.Direction, p.paperWidth, p.paperHeight, pages.SheetsDown, pages.SheetsAcross);
        pages.PrintFlags = flags;
        if (state.IsStatutoryList() && (pages.CreatorBoxOffset.x() <= 0 || pages.CreatorBoxOffset.y() <= 0))
            DgSetCreatorDefaultPos(pages, p, state.DrawScale);
        for (const PageArea& a : pages.Areas)
            (void)DgFindPage(pages, a.x1, a.y1);
    } catch (const RuntimeError&) {
        // Pages too large for the 16-bit page arithmetic at a small scale.
    }
    return 0;
}
