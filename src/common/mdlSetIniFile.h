#pragma once
// Reading and writing keys of the program's settings files (Quorvane.ini,
// Data.ini of a diagram folder, Group.ini of a group folder). A missing file,
// section or key gives the default; values come back whole.
#include <QString>
#include <cstdint>
#include <limits>

QString ReadIniString(const QString& strFile, const QString& strSection, const QString& strKey,
                      const QString& strDefault);

// The key's number, or lngDefault when the key or the file is missing. A
// caller that stores the value in a narrower type passes that type's range:
// a number outside it gives lngDefault instead of overflowing.
int32_t ReadIniInt(const QString& strFile, const QString& strSection, const QString& strKey, int32_t lngDefault,
                   int32_t lngMin = std::numeric_limits<int32_t>::min(),
                   int32_t lngMax = std::numeric_limits<int32_t>::max());

// Writes the key, creating the file, the section or the key as needed; the
// whole file is replaced atomically. False when it could not be written.
bool WriteIniString(const QString& strFile, const QString& strSection, const QString& strKey, const QString& strValue);
