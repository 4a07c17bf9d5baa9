#pragma once
// The paper keys of a settings-file section (margins, title and footer or
// creator positions, certification field, creator-block height), the one
// reader that fills a PaperSettingData from them and the one writer. Data.ini's [Diagram] and
// Quorvane.ini's [PaperSetting] and [PaperSetting_InfoMap] are read through it.
#include "model/modQuorvane_paper.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class IniFile;

// One key of a section: the field it fills and what a missing key (or a
// number outside 16 bits) reads as; no default keeps the record's own value.
struct PaperKey {
    const char* key;
    int16_t PaperSettingData::*member;
    std::optional<int16_t> defaultValue;
};

namespace PaperKeys {
// An explanation diagram's keys, in Data.ini's [Diagram] and Quorvane.ini's
// [PaperSetting]: margins 10, title and footer positions 15.
extern const std::vector<PaperKey> Explanation;
// A statutory list's keys in Data.ini's [Diagram], in the order Data.ini
// writes them for either diagram kind: margins 10, 31, 10, 20, the
// certification field 50, title and creator positions 15.
extern const std::vector<PaperKey> StatutoryList;
// A new statutory list's keys in Quorvane.ini's [PaperSetting_InfoMap]: the
// creator position is 作成者位置 and the certification field 認証文貼付欄,
// and a missing key keeps the record's value (the list's preset).
extern const std::vector<PaperKey> StatutorySettings;
} // namespace PaperKeys

// Reads each of keys from section of ini into its field of paper; fields
// without a key are left as they are.
void ReadPaperKeys(const IniFile& ini, const QString& section, const std::vector<PaperKey>& keys,
                   PaperSettingData& paper);
// Sets each of keys in section of ini to its field of paper as decimal text,
// in the table's order; false when a key could not be set.
bool WritePaperKeys(IniFile& ini, const QString& section, const std::vector<PaperKey>& keys,
                    const PaperSettingData& paper);
