// Shared helpers: database connection text and the surname readings.
#include "common/modQuorvane_names.h"

#include "common/AppPaths.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/ui/MsgBox.h"

#include <QFileInfo>

QString GetConnectString(const QString& filePath) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0") + QStringLiteral(";Data Source=") + filePath +
           QStringLiteral(";Mode=ReadWrite") + QStringLiteral(";Persist Security Info=False");
}

// The work is one query on a read-only connection, and rows collect in a local list. A
// RuntimeError raised while opening, querying or reading therefore reaches the catch with
// strReadings still untouched.
int16_t GetFNameKanaCandidate(const QString& strFName, QStringList& strReadings) {
    if (strFName.isEmpty())
        return 0;
    const QString dbFile = MaterialFolder() + QStringLiteral("/Name.mdb");
    // This test comes before the try, so a missing database ends here and never reaches the error
    // box.
    if (!QFileInfo(dbFile).isFile())
        return 0;
    try {
        Database db = Database::openReadOnly(dbFile);
        QStringList readings;
        // rowid order is the order the readings were stored in.
        for (Recordset rs = db.open(QStringLiteral("SELECT \"苗字ｶﾅ\" FROM \"苗字\" WHERE \"苗字漢字\" = ? "
                                                   "ORDER BY rowid"),
                                    {strFName});
             !rs.eof(); rs.moveNext()) {
            // The count is returned as int16_t, so the limit is tested before each append: 32767
            // readings are accepted, and a 32768th row throws. The catch below then shows the box
            // and gives 0.
            if (readings.size() == 32767)
                throw RuntimeError::overflow();
            readings << rs.readText(QStringLiteral("苗字ｶﾅ"));
        }
        if (!readings.isEmpty())
            strReadings = readings;
        return int16_t(readings.size());
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("GetFNameKanaCandidate"), e);
        return 0;
    }
}
