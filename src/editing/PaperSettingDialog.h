#pragma once
// What the paper command needs of the paper dialog: preset, run modally,
// tell OK from Cancel, hand the edited values back. The values travel as one
// record with named fields, so that the sheet counts cannot be swapped on
// the way in or out.
#include "model/modQuorvane_paper.h"

#include <cstdint>

struct PaperDialogValues {
    // The page height and width of the paper come back in paper
    // millimetres; the caller divides them by the scale.
    PaperSettingData Paper;
    int16_t SheetsDown = 1;
    int16_t SheetsAcross = 1;
    double DrawScale = 1.0;
};

class PaperSettingDialog {
public:
    virtual ~PaperSettingDialog() = default;
    virtual void SetData(int16_t intDiagramType, int16_t intDirection, const PaperDialogValues& values) = 0;
    // Shows the dialog modally.
    virtual void Run() = 0;
    // True only after OK.
    virtual bool IsOK() const = 0;
    virtual void GetData(PaperDialogValues& values) const = 0;
};
