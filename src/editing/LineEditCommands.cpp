// The line panels' options and the 関係線 menu.
#include "editing/LineEditCommands.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/CanvasEditor.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/ui/MsgBox.h"

namespace {

// Checks the selection and arms the vertex and joint edits of lines. Each option tests the first
// selected entity, then sets the edit mode and refreshes the window; the joint commands also set a
// prompt and a pointer.
const QString CrLf = QStringLiteral("\r\n");
const QString SelectRelationLine = QStringLiteral("関係線を選択してください。");
const QString SelectFreeLine = QStringLiteral("自由線を選択してください。");
const QString AddPointTitle = QStringLiteral("節点追加");
const QString DelPointTitle = QStringLiteral("節点削除");

} // namespace

// Holds its texts by reference, so they must outlive the check. The callers pass the constants
// above and build the Check within the call.
struct LineEditCommands::Check {
    bool relationLine; // else a free line
    const QString& warning;
    const QString& title;
};

bool LineEditCommands::firstSelectedIs(const Check& check) const {
    const CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
    // A missing selection set and an empty one both give null, which ends in the same warning as a
    // wrong entity.
    const CanvasEntity* first = selection && selection->count() > 0 ? selection->item(0) : nullptr;
    bool passes = first && first->kind() == CanvasEntityKind::Polyline;
    // The layer is read once the entity is known to exist and to be a polyline. Relation lines may
    // lie on either of two layers, free lines on one.
    if (passes) {
        const QString& layer = first->layer();
        passes = check.relationLine ? layer == DgLayer::RelationLine || layer == DgLayer::RelationLineDbl
                                    : layer == DgLayer::FreeFigure;
    }
    // The warning is shown here, so callers just return on false, before they have touched the
    // mode, prompt or pointer.
    if (!passes)
        MsgBox(check.warning, MsgButtons::OK, MsgIcon::Exclamation, check.title);
    return passes;
}

// Shared by both joint commands, which differ in prompt, pointer and mode. It does no check
// itself, so firstSelectedIs must have passed.
void LineEditCommands::armJointCommand(const QString& strPrompt, const QString& strCursor, int16_t intMode) {
    m_editor.DgSetNavigation(strPrompt);
    m_window.setPointer(strCursor);
    m_state.EditState.Mode = intMode;
    m_window.refresh();
}

void LineEditCommands::mnuMapLineAddJoint_Click() {
    if (!firstSelectedIs({true, SelectRelationLine, AddPointTitle}))
        return;
    armJointCommand(QStringLiteral("【節点追加】") + CrLf +
                        QStringLiteral("関係線の線上で節点を追加したい位置を指示してください。"),
                    QStringLiteral("AddRelLineJoint"), CanvasModeCode::RelLineAddJoint);
}

void LineEditCommands::mnuMapLineDelJoint_Click() {
    if (!firstSelectedIs({true, SelectRelationLine, DelPointTitle}))
        return;
    armJointCommand(QStringLiteral("【節点削除】") + CrLf + QStringLiteral("関係線の削除したい辺を指示してください。"),
                    QStringLiteral("DelRelLineJoint"), CanvasModeCode::RelLineDelJoint);
}

// Sets the mode without going through armJointCommand, which would replace the prompt and the
// pointer.
void LineEditCommands::optFreeLineAddPoint_Click() {
    if (!firstSelectedIs({false, SelectFreeLine, AddPointTitle}))
        return;
    m_state.EditState.Mode = CanvasModeCode::AddVertex;
    m_window.refresh();
}

void LineEditCommands::optFreeLineDelPoint_Click() {
    // Its warning is titled 節点追加, like the add option's.
    if (!firstSelectedIs({false, SelectFreeLine, AddPointTitle}))
        return;
    m_state.EditState.Mode = CanvasModeCode::DelVertex;
    m_window.refresh();
}

// Resets all three things armJointCommand sets, so it serves the relation-line panel as well as
// the free-line one, where just the mode was changed.
void LineEditCommands::backToSelect() {
    m_window.setPointer(QString());
    m_editor.DgSetNavigation(QString());
    m_state.EditState.Mode = CanvasModeCode::Select;
    m_window.refresh();
}
