#pragma once
// The text rows of one person box, in drawing order. The box text producers
// append the rows; the person box drawing reads them. The meaning of intType
// and intPrintType belongs to the producers; the list stores them unchanged.
#include <QString>
#include <cstdint>
#include <vector>

// One text row of a person box.
struct PersonAttrDrawData {
    QString strHed;           // heading printed before the row
    QString strAttr;          // the row's text
    int16_t intType = 0;      // kind of row
    int16_t intPrintType = 0; // how the row is printed
};

class CPersonAttrDrawList {
public:
    CPersonAttrDrawList();

    // Appends a row. Throws overflow past 32767 rows.
    void AddAttr2(const QString& strHed, const QString& strAttr, int16_t intType, int16_t intPrintType);
    // Inserts a row at the position, moving the rows from there on up by one.
    // A position below 0 does nothing; one at or past Count appends.
    void InsertAttr2(int16_t intPos, const QString& strHed, const QString& strAttr, int16_t intType,
                     int16_t intPrintType);
    int16_t Count() const;
    // Appends a copy of a whole row.
    void AddAttrData(const PersonAttrDrawData& row);
    // Copies of the rows in order (empty when the list has no row).
    std::vector<PersonAttrDrawData> GetAttrList() const;
    // Hands the rows over without copying them and leaves the list empty:
    // a box's producer gives its finished rows away this way.
    std::vector<PersonAttrDrawData> TakeAttrList();

private:
    void checkRoom() const;
    std::vector<PersonAttrDrawData> m_rows;
};
