#pragma once
// The Word export of the open diagram (ファイル > エクスポート > Word出力):
// what the command hands to the export. The options and texts are the ones
// printing takes from the same settings and dialog, so that the document
// and the print are composed from one drawing.
#include <QString>
#include <QStringList>
#include <cstdint>

// The options the print composition reads, from the settings and the dialog;
// the legend's corner is the diagram's paper setting, as printing reads it.
struct WordOptionData {
    uint8_t nameSize = 0;       // 氏名サイズ 0, 1, 2
    uint8_t frameMode = 0;      // 人物枠線印刷: 0 none, 1 black, 2 by sex (statutory list: 0)
    uint8_t backgroundFlag = 0; // 人物背景印刷: 0 white boxes (statutory list: 0)
};

// The texts of the decorations, as the command gathered them; fields a
// diagram kind does not use stay empty or 0. The decedent's address block is
// not among them: the export makes it from the person store as printing does.
struct WordDecorationData {
    QString title;
    QString note;   // explanation diagram
    QString footer; // explanation diagram
    QString applicant; // statutory list
    QString date;      // statutory list
    uint8_t creatorAddressType = 0; // 0 住所, 1 事務所
    QString creatorAddress;
    QString creatorName;
    uint8_t printCreator = 0;
    int16_t verticalAlignment = 0; // 0 centre, 1 top
    // Statutory list: the persons who would be heirs but are not in the
    // inheritance records, named by the check before the file is written.
    QStringList unrecordedHeirs;
};
