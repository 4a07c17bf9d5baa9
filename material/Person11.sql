-- The empty person database of a diagram ("Person11.mdb"). The build turns
-- this text into Material/Person11.mdb; a new diagram folder starts from a
-- copy of it. Table and column names are kept byte for byte, half-width
-- katakana included. Ids are written by the program, never numbered here.
-- Columns the loader reads without a Null test are NOT NULL; the CHECKs keep
-- each number within the width the program reads it into (Long 32-bit,
-- Integer 16-bit, Byte 0-255) and refuse a text where a number belongs.

PRAGMA user_version = 110;

CREATE TABLE "人物情報" (
    "ID"               INTEGER NOT NULL PRIMARY KEY CHECK ("ID" BETWEEN -2147483648 AND 2147483647),
    "順番"             INTEGER NOT NULL CHECK ("順番" BETWEEN -32768 AND 32767),
    "姓ｶﾅ"            TEXT,
    "名ｶﾅ"            TEXT,
    "姓漢字"           TEXT,
    "名漢字"           TEXT,
    "住所"             TEXT,
    "ｺｰﾄﾞ"            TEXT,
    "郵便番号"         TEXT,
    "電話番号"         TEXT,
    "登記住所"         TEXT,
    "本籍地"           TEXT,
    "性別ｺｰﾄﾞ"        INTEGER NOT NULL CHECK ("性別ｺｰﾄﾞ" BETWEEN 0 AND 255),
    "誕生日西暦年月日" INTEGER CHECK ("誕生日西暦年月日" BETWEEN -2147483648 AND 2147483647),
    "誕生日和暦元号"   TEXT,
    "誕生日和暦年"     INTEGER CHECK ("誕生日和暦年" BETWEEN -32768 AND 32767),
    "故人ﾌﾗｸﾞ"        INTEGER NOT NULL CHECK ("故人ﾌﾗｸﾞ" BETWEEN -32768 AND 32767),
    "命日西暦年月日"   INTEGER CHECK ("命日西暦年月日" BETWEEN -2147483648 AND 2147483647),
    "命日和暦元号"     TEXT,
    "命日和暦年"       INTEGER CHECK ("命日和暦年" BETWEEN -32768 AND 32767),
    "隠居ﾌﾗｸﾞ"        INTEGER NOT NULL CHECK ("隠居ﾌﾗｸﾞ" BETWEEN -32768 AND 32767),
    "隠居日西暦年月日" INTEGER CHECK ("隠居日西暦年月日" BETWEEN -2147483648 AND 2147483647),
    "隠居日和暦元号"   TEXT,
    "隠居日和暦年"     INTEGER CHECK ("隠居日和暦年" BETWEEN -32768 AND 32767),
    "被相続人ﾌﾗｸﾞ"    INTEGER NOT NULL CHECK ("被相続人ﾌﾗｸﾞ" BETWEEN 0 AND 255),
    "代表者ﾌﾗｸﾞ"      INTEGER NOT NULL CHECK ("代表者ﾌﾗｸﾞ" BETWEEN -32768 AND 32767),
    "続柄"             TEXT,
    "備考"             TEXT
);
-- The loader reads the persons in saved order.
CREATE INDEX "人物情報_順番" ON "人物情報" ("順番", "ID");

CREATE TABLE "人物追加情報" (
    "人物ID"     INTEGER NOT NULL CHECK ("人物ID" BETWEEN -2147483648 AND 2147483647),
    "No"         INTEGER NOT NULL CHECK ("No" BETWEEN -32768 AND 32767),
    "記載ﾌﾗｸﾞ"  INTEGER NOT NULL CHECK ("記載ﾌﾗｸﾞ" BETWEEN 0 AND 255),
    "見出"       TEXT,
    "内容"       TEXT,
    "西暦年月日" INTEGER CHECK ("西暦年月日" BETWEEN -2147483648 AND 2147483647),
    "和暦元号"   TEXT,
    "和暦年"     INTEGER CHECK ("和暦年" BETWEEN -32768 AND 32767),
    PRIMARY KEY ("人物ID", "No")
);

CREATE TABLE "親子情報" (
    "ID"           INTEGER NOT NULL PRIMARY KEY CHECK ("ID" BETWEEN -2147483648 AND 2147483647),
    "子ID"         INTEGER NOT NULL CHECK ("子ID" BETWEEN -2147483648 AND 2147483647),
    "父親ID"       INTEGER CHECK ("父親ID" BETWEEN -2147483648 AND 2147483647),
    "母親ID"       INTEGER CHECK ("母親ID" BETWEEN -2147483648 AND 2147483647),
    "関係ｺｰﾄﾞ"    INTEGER NOT NULL CHECK ("関係ｺｰﾄﾞ" BETWEEN -32768 AND 32767),
    "家系種別ｺｰﾄﾞ" INTEGER NOT NULL CHECK ("家系種別ｺｰﾄﾞ" BETWEEN -32768 AND 32767)
);

CREATE TABLE "配偶者情報" (
    "ID"        INTEGER NOT NULL PRIMARY KEY CHECK ("ID" BETWEEN -2147483648 AND 2147483647),
    "夫ID"      INTEGER NOT NULL CHECK ("夫ID" BETWEEN -2147483648 AND 2147483647),
    "妻ID"      INTEGER NOT NULL CHECK ("妻ID" BETWEEN -2147483648 AND 2147483647),
    "関係ｺｰﾄﾞ" INTEGER NOT NULL CHECK ("関係ｺｰﾄﾞ" BETWEEN -32768 AND 32767)
);

CREATE TABLE "相続情報" (
    "ID"            INTEGER NOT NULL PRIMARY KEY CHECK ("ID" BETWEEN -2147483648 AND 2147483647),
    "DataVersion"   INTEGER NOT NULL CHECK ("DataVersion" BETWEEN -32768 AND 32767),
    "被相続人ID"    INTEGER NOT NULL CHECK ("被相続人ID" BETWEEN -2147483648 AND 2147483647),
    "相続人ID"      INTEGER NOT NULL CHECK ("相続人ID" BETWEEN -2147483648 AND 2147483647),
    "民法種別"      INTEGER NOT NULL CHECK ("民法種別" BETWEEN 0 AND 255),
    "相続原因ﾌﾗｸﾞ" INTEGER NOT NULL CHECK ("相続原因ﾌﾗｸﾞ" BETWEEN 0 AND 255),
    "相続種類ｺｰﾄﾞ" INTEGER NOT NULL CHECK ("相続種類ｺｰﾄﾞ" BETWEEN -32768 AND 32767),
    "相続状態ｺｰﾄﾞ" INTEGER NOT NULL CHECK ("相続状態ｺｰﾄﾞ" BETWEEN -32768 AND 32767),
    "関係種別ｺｰﾄﾞ" INTEGER NOT NULL CHECK ("関係種別ｺｰﾄﾞ" BETWEEN -32768 AND 32767),
    "代襲人物ID"    INTEGER NOT NULL CHECK ("代襲人物ID" BETWEEN -2147483648 AND 2147483647),
    "相続年月日"    INTEGER CHECK ("相続年月日" BETWEEN -2147483648 AND 2147483647),
    "相続分"        TEXT
);
