/*
 * Selects a combo box entry by the number stored as its item data, with a linear search and a
 * default index when nothing matches.
 */
#include "common/widgets/modQuorvane_combo.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>

namespace {
constexpr int InvalidPropertyValue = 380;
} // namespace

void SearchComboItemData(QComboBox* combo, int32_t lngValue, int intDefault) {
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const qlonglong data = combo->itemData(i).toLongLong(&ok);
        // Without ok, an entry whose data is not a number would convert to 0 and match a search
        // for 0.
        if (ok && data == lngValue) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // In an empty combo only -1 passes this test.
    if (intDefault < -1 || intDefault >= combo->count()) {
        // The combo keeps its selection; the caller goes on.
        ShowErrorBox(QStringLiteral("SearchComboItemData"),
                     RuntimeError(InvalidPropertyValue, QStringLiteral("プロパティの値が不正です。")),
                     ErrorBoxSeparator::TwoBlanks);
        return;
    }
    combo->setCurrentIndex(intDefault);
}
