// Arbitrary bytes as a saved diagram's Data.ini, read as an open reads it and
// followed by the page grid the open builds from it. The reader may refuse
// with a RuntimeError (the page arithmetic throws its overflow error for
// pages too large at a small scale); anything else escaping is a finding.
// What was read must also survive a save: written and read again, the
// numbers that shape the pages come back the same.
#include "support/FuzzSupport.h"

#include "document/DiagramFolder.h"
#include "drawing/modDgPageGrid.h"
#include "platform/core/RuntimeError.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::installSilentUi();
    static const QString path = fuzz::scratchPath(QStringLiteral("Data.ini"));
    static const QString copy = fuzz::scratchPath(QStringLiteral("Saved.ini"));
    fuzz::writeScratch(path, data, size);

    DiagramState state;
    DiagramFileData file;
    try {
        DiagramFolder::ReadDataIni(path, state, file);
    } catch (const RuntimeError&) {
        return 0;
    }
    const PageGrid& pages = state.Pages;
    fuzz::check(pages.SheetsDown >= 1 && pages.SheetsDown <= 3 && pages.SheetsAcross >= 1 && pages.SheetsAcross <= 3,
                "sheet counts outside 1 to 3");
    fuzz::check(pages.PrintFlags.size() == static_cast<size_t>(pages.SheetsDown * pages.SheetsAcross),
                "one print flag per page");
    fuzz::check(state.DrawScale > 0, "a scale that is not positive");

    DiagramFolder::WriteDataIni(copy, state, file);
    DiagramState again;
    DiagramFileData againFile;
    DiagramFolder::ReadDataIni(copy, again, againFile);
    fuzz::check(again.DiagramType == state.DiagramType && againFile.DiagramStatus == file.DiagramStatus,
                "the diagram type or status changed in a save");
    fuzz::check(again.DrawScale == state.DrawScale && again.Pages.SheetsDown == pages.SheetsDown &&
                    again.Pages.SheetsAcross == pages.SheetsAcross && again.Pages.PrintFlags == pages.PrintFlags &&
                    again.Pages.TitlePageNo == pages.TitlePageNo && again.Pages.FooterPageNo == pages.FooterPageNo,
                "the page settings changed in a save");
    const PaperSettingData& p = state.PaperSetting;
    const PaperSettingData& q = again.PaperSetting;
    fuzz::check(q.paperCode == p.paperCode && q.orientation == p.orientation && q.paperWidth == p.paperWidth &&
                    q.paperHeight == p.paperHeight,
                "the paper changed in a save");

    try {
        const std::vector<PagePrintFlag> flags = state.Pages.PrintFlags;
        DgMakePageArea(state.Pages, state.Direction, p.paperWidth, p.paperHeight, state.Pages.SheetsDown,
                       state.Pages.SheetsAcross);
        state.Pages.PrintFlags = flags;
        if (state.IsStatutoryList() && (state.Pages.CreatorBoxOffset.x() <= 0 || state.Pages.CreatorBoxOffset.y() <= 0))
            DgSetCreatorDefaultPos(state.Pages, p, state.DrawScale);
        for (const PageArea& a : state.Pages.Areas)
            (void)DgFindPage(state.Pages, a.x1, a.y1);
    } catch (const RuntimeError&) {
    }
    return 0;
}
