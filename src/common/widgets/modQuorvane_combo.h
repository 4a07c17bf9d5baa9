#pragma once
// Shared helpers, combo-box theme: selecting a combo entry by its item data.
#include <cstdint>

class QComboBox;

// Selects the first entry (from index 0) whose item data equals lngValue;
// when none has it, selects intDefault (-1 leaves no entry selected). A default
// outside -1..count-1 shows the error box titled "SearchComboItemData" and
// leaves the selection as it was.
void SearchComboItemData(QComboBox* combo, int32_t lngValue, int intDefault);
