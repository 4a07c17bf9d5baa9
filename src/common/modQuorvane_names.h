#pragma once
// Shared helpers: database connection text and the surname readings.
#include <QString>
#include <QStringList>
#include <cstdint>

// The connection text of an Access-format database at filePath, for callers
// that show or log it; the program itself opens its databases by path
// (platform/db). The path is put in unchanged and unquoted.
QString GetConnectString(const QString& filePath);

// The kana readings of a surname written in kanji, from Name.mdb in the
// Material folder, in the order the table holds them (a reading stored twice
// comes twice). Returns their number and, when there is at least one, makes
// strReadings exactly those readings; with none it returns 0 and leaves
// strReadings as it was. An empty surname or a missing Name.mdb gives 0
// without a message; any other failure shows the error box titled
// "GetFNameKanaCandidate" and gives 0. The surname is matched exactly as
// given (a quote in it is just a character).
int16_t GetFNameKanaCandidate(const QString& strFName, QStringList& strReadings);
