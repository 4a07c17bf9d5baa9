#pragma once
// A small Post.mdb for the postal-code search, made from the schema text the
// build uses (material/Post.sql) in a Material folder of its own.
#include <QString>
#include <QStringList>
#include <vector>

struct PostAreaFixture {
    int prefNo;
    int localCode;
    QString city;
    QString town;   // "" for Null
    QString postNo; // seven digits
    QString area;   // "" for Null
};

struct PostOfficeFixture {
    QString postNo;
    QString name;
    int localCode;
};

// The 47 prefectures in their order.
QStringList prefectureNames();

// Writes folder/Post.mdb with the rows; the prefecture name comes from its
// number. Area rows sort in the order given, offices too.
void makePostDb(const QString& folder, const std::vector<PostAreaFixture>& areas,
                const std::vector<PostOfficeFixture>& offices);
