#pragma once
// ICSVIterator: a parsed table, or one row of it, read cell by cell.
//
// On a table, index i is the data row i (a value of code 4 holding the row's own
// ICSVIterator*, see GetRow) and a name finds the first row whose first cell is that
// text. On a row, index i is cell i (text) and a name finds the cell under the column
// of that header text. Every miss returns &empty_variant, never null. The values
// belong to the table; they are valid until the table is released.
#include "game/script/Variant.h"

class ICSVIterator {
public:
    // Frees the table with all its rows (a row's Release does nothing: rows belong
    // to their table).
    virtual void Release() = 0;
    // Number of rows (table) or cells (row).
    virtual int Size() = 0;
    virtual _VARIANT* GetData(int index) = 0;
    virtual _VARIANT* operator[](int index) = 0;
    virtual _VARIANT* GetData(const char* name) = 0;
    virtual _VARIANT* operator[](const char* name) = 0;

    // The row i of a table (null when out of range or not a table).
    ICSVIterator* GetRow(int index) { return static_cast<ICSVIterator*>(GetData(index)->GetObject()); }

protected:
    virtual ~ICSVIterator() = default;
};
