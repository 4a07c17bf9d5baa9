// The main window's 人物整列: the alignment of the whole diagram, with the
// busy pointer while it works (not while it asks).
#include "mainwindow/frmDiagram.h"

#include "drawing/modDgAutoLayout.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <optional>

void frmDiagram::mnuMapAutoLayout_Click() {
    const double scale = State().DrawScale;
    const int16_t sheetsDown = State().Pages.SheetsDown;
    std::optional<BusyPointer> busy;
    ::mnuMapAutoLayout_Click(State(), [&busy](AutoLayoutStage stage) {
        if (stage == AutoLayoutStage::Started)
            busy.emplace();
        else if (stage == AutoLayoutStage::Finished || stage == AutoLayoutStage::Asking)
            busy.reset();
    });
    // A statutory list laid out on another scale or more sheets: all pages
    // shown, as after 用紙設定.
    if (State().DrawScale != scale || State().Pages.SheetsDown != sheetsDown)
        mnuViewAll_Click();
}
