// Data-folder listing.
#include "common/modQuorvane_datalist.h"

#include "platform/core/RuntimeError.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <cstdint>
#include <utility>

namespace {

// Orders by kana with the exchange sort the lists were designed with: rows of
// equal kana are never exchanged with each other directly.
void sortByKana(std::vector<DiagramListItem>& rows) {
    // After pass j, rows[j] holds the smallest kana of the rows from j on. Rows of equal kana can
    // still change order through a third row: B1, B2, A becomes A, B2, B1, so a stable sort would
    // give a different list.
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        for (size_t k = j + 1; k < rows.size(); ++k) {
            if (QString::compare(rows[j].kana, rows[k].kana, Qt::CaseSensitive) > 0)
                std::swap(rows[j], rows[k]);
        }
    }
}

} // namespace

int16_t GetDataList(const QString& strFolder, int16_t intSort, std::vector<DiagramListItem>& rows) {
    try {
        const QDir folder(strFolder);
        const QStringList names = folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
        // Rows are gathered here and moved to the caller's vector only at the end; an empty folder
        // or a RuntimeError returns 0 and leaves that vector unchanged, so callers go by the
        // count.
        std::vector<DiagramListItem> found;
        for (const QString& name : names) {
            // The result is a 16-bit count, so a 32768th folder ends in the error box instead of
            // wrapping.
            if (found.size() >= size_t(INT16_MAX))
                throw RuntimeError::overflow();
            const IniFile ini = IniFile::load(QDir(folder.filePath(name)).filePath(QStringLiteral("Data.ini")));
            DiagramListItem item;
            item.folder = name;
            // The bounds are those of int16_t, matching the cast.
            item.type =
                int16_t(ini.getInteger(QStringLiteral("Data"), QStringLiteral("図面種別"), 0, INT16_MIN, INT16_MAX));
            item.name = ini.getString(QStringLiteral("Data"), QStringLiteral("名称"), QString());
            item.kana = ini.getString(QStringLiteral("Data"), QStringLiteral("名称カナ"), QString());
            item.status =
                int16_t(ini.getInteger(QStringLiteral("Data"), QStringLiteral("状況"), 0, INT16_MIN, INT16_MAX));
            found.push_back(std::move(item));
        }
        if (found.empty())
            return 0;
        if (intSort != 0)
            sortByKana(found);
        rows = std::move(found);
        return int16_t(rows.size());
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("GetDataList"), e, ErrorBoxSeparator::TwoBlanks);
        return 0;
    }
}
