/*
 * Passes each settings read or write straight to the Ini functions and keeps no open file or
 * cached value between calls.
 */
#include "common/mdlSetIniFile.h"

#include "platform/ini/IniFile.h"

QString ReadIniString(const QString& strFile, const QString& strSection, const QString& strKey,
                      const QString& strDefault) {
    return Ini::getString(strFile, strSection, strKey, strDefault);
}

int32_t ReadIniInt(const QString& strFile, const QString& strSection, const QString& strKey, int32_t lngDefault,
                   int32_t lngMin, int32_t lngMax) {
    // The bounds travel with the default, so the range rule is applied inside the Ini call.
    return Ini::getInteger(strFile, strSection, strKey, lngDefault, lngMin, lngMax);
}

bool WriteIniString(const QString& strFile, const QString& strSection, const QString& strKey, const QString& strValue) {
    return Ini::writeString(strFile, strSection, strKey, strValue);
}
