-- The surname readings ("Name.mdb"): one row per reading of a surname, in
-- the order of the source dictionary. The build fills it from skkdic-extra's
-- SKK-JISYO.jinmei.
CREATE TABLE "苗字" (
    "苗字漢字" TEXT NOT NULL,
    "苗字ｶﾅ"  TEXT NOT NULL
);
CREATE INDEX "苗字_苗字漢字" ON "苗字" ("苗字漢字");
