#pragma once
// A paper record whose every field is 77, so that a field a preset or a
// reader must leave alone shows it.
#include "model/modQuorvane_paper.h"

inline PaperSettingData markedPaper() {
    PaperSettingData d;
    d.paperCode = d.orientation = d.paperHeight = d.paperWidth = 77;
    d.topMargin = d.bottomMargin = d.leftMargin = d.rightMargin = 77;
    d.certifyWidth = d.titlePos = d.footerPos = d.creatorHeight = 77;
    d.legendPos = 77;
    return d;
}
