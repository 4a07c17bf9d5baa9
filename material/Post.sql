-- The postal codes ("Post.mdb"): the areas of every municipality and the
-- business offices with codes of their own. The build fills it from
-- skkdic-extra's SKK-JISYO.zipcode and SKK-JISYO.office.zipcode. The
-- sources have no readings and no local-government codes: the reading
-- columns hold a key that sorts by postal code and then by the source line,
-- and the local-government code is the prefecture number times 1000 plus
-- the municipality's rank in its prefecture by its lowest postal code.
CREATE TABLE "Post" (
    "県No"             INTEGER NOT NULL,
    "都道府県名"       TEXT NOT NULL,
    "地方公共団体ｺｰﾄﾞ" INTEGER NOT NULL,
    "市区町村名"       TEXT NOT NULL,
    "町村名"           TEXT,
    "郵便番号"         TEXT NOT NULL,
    "町域名"           TEXT,
    "町域名ｶﾅ"         TEXT NOT NULL,
    "No"               INTEGER NOT NULL
);
-- The prefecture and municipality lists read this index alone.
CREATE INDEX "Post_県No" ON "Post" ("県No", "都道府県名", "地方公共団体ｺｰﾄﾞ", "市区町村名", "町村名");
CREATE INDEX "Post_地方公共団体ｺｰﾄﾞ" ON "Post" ("地方公共団体ｺｰﾄﾞ", "町域名ｶﾅ", "No");
CREATE INDEX "Post_市区町村名" ON "Post" ("市区町村名");
CREATE INDEX "Post_町村名" ON "Post" ("町村名");

CREATE TABLE "PostOffice" (
    "郵便番号"         TEXT NOT NULL,
    "事業所名"         TEXT NOT NULL,
    "事業所名ｶﾅ"       TEXT NOT NULL,
    "地方公共団体ｺｰﾄﾞ" INTEGER NOT NULL
);
CREATE INDEX "PostOffice_地方公共団体ｺｰﾄﾞ" ON "PostOffice" ("地方公共団体ｺｰﾄﾞ", "事業所名ｶﾅ");
