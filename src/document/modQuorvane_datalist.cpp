// Data-folder listing.
#include "document/modQuorvane_datalist.h"

#include "document/DataIni.h"
#include "document/DiagramFolder.h"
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
        std::vector<DiagramListItem> found;
        for (const QString& name : names) {
            if (DiagramFolder::IsSaveAside(name))
                continue; // a save's work in progress, not a diagram
            if (found.size() >= size_t(INT16_MAX))
                throw RuntimeError::overflow();
            // A damaged or missing Data.ini lists as defaults, marked, rather
            // than hiding the folder; opening it says what is wrong.
            DataIniRecord heading;
            DiagramListItem item;
            item.damaged =
                !DataIni::ReadHeading(QDir(folder.filePath(name)).filePath(DiagramFolder::IniFileName), heading);
            item.folder = name;
            item.type = heading.DiagramType;
            item.name = heading.Name;
            item.kana = heading.Kana;
            item.status = heading.Status;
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
