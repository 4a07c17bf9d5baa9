// The main window's 人物整列: the alignment of the whole diagram, with the
// busy pointer while it works.
#include "mainwindow/frmDiagram.h"

#include "drawing/modDgAutoLayout.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <optional>

void frmDiagram::mnuMapAutoLayout_Click() {
    std::optional<BusyPointer> busy;
    ::mnuMapAutoLayout_Click(State(), [&busy](AutoLayoutStage stage) {
        if (stage == AutoLayoutStage::Started)
            busy.emplace();
        else if (stage == AutoLayoutStage::Finished || stage == AutoLayoutStage::Asking)
            busy.reset();
    });
}
