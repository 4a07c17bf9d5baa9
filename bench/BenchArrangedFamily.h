#pragma once
// The bench family as the program lays a family out: drawn as BenchFamily.h
// draws it, its root flagged as the decedent, then arranged by 人物整列. The
// rows of 300 boxes let a father's child lines reach rows far below, so
// their crossings grow with the square of the persons; arranged, each
// generation sits under its parents and the crossings grow with the persons,
// as on a diagram a user prints.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/modDgAutoLayout.h"

#include <memory>
#include <stdexcept>

// Answers the alignment's question with Yes, and remembers any other box.
class BenchArrangeUi : public BenchUi {
public:
    QString otherBox;
    MsgResult messageBox(const MsgBoxRequest& request) override {
        if (request.buttons == MsgButtons::YesNo)
            return MsgResult::Yes;
        otherBox = request.text;
        return MsgResult::OK;
    }
};

// Flags the root as the decedent (the alignment climbs from the decedent)
// and arranges every box; throws when the alignment reports an error.
inline void ArrangeBenchFamily(DiagramState& state) {
    PersonData root;
    state.gclsPerson.GetPersonData(1, root);
    root.isDecedent = 1;
    state.gclsPerson.UpdatePersonData(root);
    BenchArrangeUi yes;
    UiServices* previous = UiServices::install(&yes);
    mnuMapAutoLayout_Click(state);
    UiServices::install(previous);
    if (!yes.otherBox.isEmpty())
        throw std::runtime_error("人物整列 failed: " + yes.otherBox.toStdString());
}

// A new state holding the bench family of familySize persons, arranged.
inline std::unique_ptr<DiagramState> NewArrangedBenchFamilyState(int familySize) {
    std::unique_ptr<DiagramState> state = NewBenchFamilyState(familySize);
    ArrangeBenchFamily(*state);
    return state;
}
