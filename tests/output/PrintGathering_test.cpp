// What the print command gathers without a window: the address rows and
// their width, the default texts, what a settings dialog's answer changes in
// the diagram, and the page list indexes of title and footer pages.
#include "output/PrintGathering.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString NineBlanks = QString(9, QChar(0x3000));

PersonData decedentAt(const QString& registered, const QString& domicile, const QString& address, bool deceased) {
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = QStringLiteral("太郎");
    p.isDecedent = 1;
    p.deceased = deceased ? 1 : 0;
    p.registeredAddress = registered;
    p.domicile = domicile;
    p.address = address;
    return p;
}

// An address longer than one row wraps under nine full-width blanks; the
// last address is listed only for a deceased decedent; empty sources give
// no row.
TEST(PrintGathering, AddressRowsUnderTheirHeadings) {
    ConfigData config;
    config.住所数字漢字変換 = 0;
    // 22 characters at a width of 17: 2 × 17 − 18 = 16 bytes, 8 characters a row.
    const QString longAddress = QStringLiteral("東京都千代田区一番町二番町三番町四番町五番町");
    const PersonData deceased = decedentAt(longAddress, QString(), QStringLiteral("大阪市北区"), true);
    EXPECT_EQ(MakePrintAddressLines(deceased, config, 1, 17),
              (QStringList{QStringLiteral("登記簿上の住所　　東京都千代田区一"), NineBlanks + QStringLiteral("番町二番町三番町"),
                           NineBlanks + QStringLiteral("四番町五番町"), QStringLiteral("最後の住所　　　　大阪市北区")}));

    const PersonData living = decedentAt(QString(), QStringLiteral("京都市"), QStringLiteral("大阪市北区"), false);
    EXPECT_EQ(MakePrintAddressLines(living, config, 1, 17), (QStringList{QStringLiteral("本　　　籍　　　　京都市")}));
    EXPECT_TRUE(MakePrintAddressLines(decedentAt({}, {}, {}, true), config, 1, 17).isEmpty());
}

// Digits become kanji numerals as the option says, "－" becomes "‐" in
// vertical writing only, and line breaks and tabs go.
TEST(PrintGathering, AddressTextPrepared) {
    struct Case {
        uint8_t option;
        int16_t direction;
        const char* row;
    } cases[] = {
        {0, 0, "本　　　籍　　　　港区１‐2"},
        {0, 1, "本　　　籍　　　　港区１－2"},
        {1, 1, "本　　　籍　　　　港区一－二"},
        {2, 0, "本　　　籍　　　　港区壱‐弐"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.option) * 10 + c.direction);
        ConfigData config;
        config.住所数字漢字変換 = c.option;
        const PersonData p = decedentAt({}, QStringLiteral("港区\r\n１－\t2"), {}, false);
        EXPECT_EQ(MakePrintAddressLines(p, config, c.direction, 40), QStringList{QString::fromUtf8(c.row)});
    }
}

// The row width: the page height bounds it in both directions; across a
// portrait page in horizontal writing the page width bounds it too, so a
// row never runs off the sheet. Halves go to the even neighbour.
TEST(PrintGathering, AddressWidth) {
    struct Case {
        int16_t direction, height, width, bottom, right;
        double scale;
        int16_t chars;
    } cases[] = {
        {0, 297, 210, 10, 10, 1.0, 73},  // portrait, vertical: (297 − 34) / 3.6
        {1, 297, 210, 10, 10, 1.0, 49},  // portrait, horizontal: (210 − 34) / 3.6
        {1, 297, 210, 10, 40, 1.0, 41},  // a wide right margin narrows it further
        {0, 210, 297, 10, 10, 1.0, 49},  // landscape, vertical
        {1, 210, 297, 10, 10, 1.0, 49},  // landscape, horizontal: the height is the smaller
        {0, 594, 420, 20, 20, 0.5, 142}, // at 50 %: (594 − 40 − 4 − 40) / 3.6
        {0, 297, 210, 12, 10, 1.0, 72},  // 72.5
        {0, 297, 210, 30, 10, 1.0, 68},  // 67.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.height << "x" << c.width << " r" << c.right);
        DiagramState state;
        state.Direction = c.direction;
        state.DrawScale = c.scale;
        state.PaperSetting.paperHeight = c.height;
        state.PaperSetting.paperWidth = c.width;
        state.PaperSetting.bottomMargin = c.bottom;
        state.PaperSetting.rightMargin = c.right;
        EXPECT_EQ(PrintAddressWidth(state), c.chars);
    }
}

// The creation-date note and the statutory list's date, on 1 March 2025
// (令和7年).
TEST(PrintGathering, DateTexts) {
    const CCalendar calendar;
    const QDate today(2025, 3, 1);
    struct Case {
        uint8_t withNote, digits;
        const char* note;
    } cases[] = {
        {0, 0, ""},
        {1, 0, "作成年月日　令和７年３月１日"},
        {1, 1, "作成年月日　令和七年三月一日"},
        {1, 2, "作成年月日　令和七年参月壱日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.withNote) * 10 + c.digits);
        ConfigData config;
        config.作成日記載 = c.withNote;
        config.日付数字漢字変換 = c.digits;
        EXPECT_EQ(MakePrintNote(config, calendar, today), QString::fromUtf8(c.note));
    }
    EXPECT_EQ(MakeInfoDefaultDate(calendar, today), QStringLiteral("令和７年３月１日"));
    DecedentTexts texts;
    texts.name = QStringLiteral("山田　太郎");
    EXPECT_EQ(MakeInfoDefaultTitle(texts), QStringLiteral("被相続人　山田　太郎　　法定相続情報"));
}

// Whether an explanation diagram's answer modifies the diagram, and what is
// stored: unchanged entries are stored empty, while the working copy keeps
// what was shown.
TEST(PrintGathering, ExplanationAnswerTakenIntoTheDiagram) {
    struct Case {
        const char* name;
        uint8_t storedFlag;
        const char* storedText;
        uint8_t newFlag;
        const char* newText;
        bool modified;
    } cases[] = {
        {"unchanged defaults", 0, "", 0, "既定の表題", false},
        {"flag switched on, same text", 0, "", 1, "既定の表題", true},
        {"flag switched off", 1, "私の表題", 0, "既定の表題", true},
        {"own text kept", 1, "私の表題", 1, "私の表題", false},
        {"own text edited", 1, "私の表題", 1, "私の新しい表題", true},
    };
    for (const Case& c : cases) {
        for (int entry = 0; entry < 3; ++entry) {
            SCOPED_TRACE(testing::Message() << c.name << " entry " << entry);
            PrintSettingData stored, working;
            auto fields = [entry](PrintSettingData& d) -> std::pair<uint8_t&, QString&> {
                if (entry == 0)
                    return {d.TitleEdited, d.Title};
                if (entry == 1)
                    return {d.NoteEdited, d.Note};
                return {d.FooterEdited, d.Footer};
            };
            fields(stored).first = c.storedFlag;
            fields(stored).second = QString::fromUtf8(c.storedText);
            fields(working).first = c.newFlag;
            fields(working).second = QString::fromUtf8(c.newText);
            uint8_t legend = 0;
            EXPECT_EQ(TakePrintSetting(stored, working, 1, 0, legend), c.modified);
            EXPECT_EQ(fields(stored).first, c.newFlag);
            EXPECT_EQ(fields(stored).second, c.newFlag ? QString::fromUtf8(c.newText) : QString());
            EXPECT_EQ(fields(working).second, QString::fromUtf8(c.newText));
        }
    }
}

// The legend corner is written back, and modifies, only while the fills
// print; "－" becomes "‐" in the working copy of a vertical diagram only.
TEST(PrintGathering, LegendCornerAndHyphens) {
    struct Case {
        uint8_t paint, chosen;
        uint8_t expectPaper;
        bool modified;
    } cases[] = {{1, 2, 2, true}, {1, 1, 1, false}, {0, 2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.paint) * 10 + c.chosen);
        PrintSettingData stored, working;
        working.LegendPos = c.chosen;
        uint8_t paper = 1;
        EXPECT_EQ(TakePrintSetting(stored, working, 1, c.paint, paper), c.modified);
        EXPECT_EQ(paper, c.expectPaper);
    }
    for (int16_t direction : {0, 1}) {
        PrintSettingData stored, working;
        working.TitleEdited = 1;
        working.Title = QStringLiteral("第１－２号");
        working.Note = QStringLiteral("１－２");
        working.Footer = QStringLiteral("３－４");
        uint8_t paper = 0;
        TakePrintSetting(stored, working, direction, 0, paper);
        const QString dash = direction == 0 ? QStringLiteral("‐") : QStringLiteral("－");
        EXPECT_EQ(working.Title, QStringLiteral("第１") + dash + QStringLiteral("２号"));
        EXPECT_EQ(working.Note, QStringLiteral("１") + dash + QStringLiteral("２"));
        EXPECT_EQ(working.Footer, QStringLiteral("３") + dash + QStringLiteral("４"));
        EXPECT_EQ(stored.Title, QStringLiteral("第１－２号")) << "the stored text keeps its hyphen";
    }
}

// A statutory list's answer: title and date by the flag rule, the creator
// block's texts and type by any difference; the print-creator flag and the
// alignment alone modify nothing. Everything is stored as returned.
TEST(PrintGathering, StatutoryAnswerTakenIntoTheDiagram) {
    PrintSettingInfoData base;
    base.Title = QStringLiteral("既定");
    base.Date = QStringLiteral("令和７年３月１日");
    base.CreatorAddr = QStringLiteral("東京都");
    base.CreatorName = QStringLiteral("鈴木");
    struct Case {
        const char* name;
        std::function<void(PrintSettingInfoData&)> change;
        bool modified;
    } cases[] = {
        {"nothing", [](PrintSettingInfoData&) {}, false},
        {"default title shown anew", [](PrintSettingInfoData& d) { d.Title = QStringLiteral("別の既定"); }, false},
        {"title flag", [](PrintSettingInfoData& d) { d.TitleEdited = 1; }, true},
        {"date flag", [](PrintSettingInfoData& d) { d.DateEdited = 1; }, true},
        {"address type", [](PrintSettingInfoData& d) { d.CreatorAddrType = 1; }, true},
        {"address", [](PrintSettingInfoData& d) { d.CreatorAddr = QStringLiteral("大阪府"); }, true},
        {"name", [](PrintSettingInfoData& d) { d.CreatorName = QStringLiteral("佐藤"); }, true},
        {"applicant", [](PrintSettingInfoData& d) { d.OfferPersonName = QStringLiteral("山田"); }, true},
        {"print creator", [](PrintSettingInfoData& d) { d.PrintCreator = 0; }, false},
        {"alignment", [](PrintSettingInfoData& d) { d.CreatorVAlign = 1; }, false},
    };
    base.PrintCreator = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettingInfoData stored = base;
        PrintSettingInfoData working = base;
        c.change(working);
        EXPECT_EQ(TakePrintSettingInfo(stored, working), c.modified);
        EXPECT_EQ(stored.Title, working.Title);
        EXPECT_EQ(stored.PrintCreator, working.PrintCreator);
        EXPECT_EQ(stored.CreatorVAlign, working.CreatorVAlign);
    }
    // With both title flags set, a different text modifies.
    PrintSettingInfoData stored = base, working = base;
    stored.TitleEdited = working.TitleEdited = 1;
    working.Title = QStringLiteral("私の表題");
    EXPECT_TRUE(TakePrintSettingInfo(stored, working));
}

// A page number that names no page of the grid has no list index.
TEST(PrintGathering, PageNumbersOutsideTheGrid) {
    for (int16_t direction : {0, 1}) {
        EXPECT_EQ(PrintPageListIndex(0, direction, 2, 2), -1);
        EXPECT_EQ(PrintPageListIndex(5, direction, 2, 2), -1);
        EXPECT_EQ(PrintPageListIndex(4, direction, 2, 2), 3);
    }
}

} // namespace
