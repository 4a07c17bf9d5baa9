/*
 * Moves paper settings between an ini section and a PaperSettingData by walking a table of key
 * names, field pointers and defaults. The reader and the writer take the same kind of table, so a
 * row added to one serves both directions.
 */
#include "document/PaperKeys.h"

#include "platform/ini/IniFile.h"

#include <limits>

namespace {

// Each key name once, whichever table lists it.
const char* const LeftKey = "用紙余白左";
const char* const TopKey = "用紙余白上";
const char* const RightKey = "用紙余白右";
const char* const BottomKey = "用紙余白下";
const char* const TitleKey = "表題位置";
const char* const FooterKey = "奥書位置";

using P = PaperSettingData;

} // namespace

namespace PaperKeys {
const std::vector<PaperKey> Explanation = {
    {LeftKey, &P::leftMargin, 10},     {TopKey, &P::topMargin, 10},  {RightKey, &P::rightMargin, 10},
    {BottomKey, &P::bottomMargin, 10}, {TitleKey, &P::titlePos, 15}, {FooterKey, &P::footerPos, 15},
};
// creatorHeight has no row here, so reading through this table leaves that field as it was.
const std::vector<PaperKey> StatutoryList = {
    {LeftKey, &P::leftMargin, 10},
    {TopKey, &P::topMargin, 31},
    {RightKey, &P::rightMargin, 10},
    {BottomKey, &P::bottomMargin, 20},
    {"用紙余白認証欄", &P::certifyWidth, 50},
    {TitleKey, &P::titlePos, 15},
    {FooterKey, &P::footerPos, 15},
};
// With no defaults, the record must be filled before reading; DiagramSession::New sets the preset
// first.
const std::vector<PaperKey> StatutorySettings = {
    {LeftKey, &P::leftMargin, std::nullopt},          {TopKey, &P::topMargin, std::nullopt},
    {RightKey, &P::rightMargin, std::nullopt},        {BottomKey, &P::bottomMargin, std::nullopt},
    {TitleKey, &P::titlePos, std::nullopt},           {"作成者位置", &P::footerPos, std::nullopt},
    {"認証文貼付欄", &P::certifyWidth, std::nullopt}, {"作成者欄高さ", &P::creatorHeight, std::nullopt},
};
} // namespace PaperKeys

void ReadPaperKeys(const IniFile& ini, const QString& section, const std::vector<PaperKey>& keys,
                   PaperSettingData& paper) {
    for (const PaperKey& k : keys) {
        int16_t& field = paper.*k.member;
        // The field's present value is the fallback when the row has no default: with leftMargin
        // at 12, a missing key leaves 12 here but gives 10 through Explanation. The 16-bit limits
        // passed along keep the cast from cutting a number short.
        field = static_cast<int16_t>(ini.getInteger(section, QString::fromUtf8(k.key), k.defaultValue.value_or(field),
                                                    std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
    }
}

bool WritePaperKeys(IniFile& ini, const QString& section, const std::vector<PaperKey>& keys,
                    const PaperSettingData& paper) {
    bool ok = true;
    // setValue stands left of && so that a failed key does not stop the later ones from being
    // tried. Keys already set stay set when the result is false.
    for (const PaperKey& k : keys)
        ok = ini.setValue(section, QString::fromUtf8(k.key), QString::number(paper.*k.member)) && ok;
    return ok;
}
