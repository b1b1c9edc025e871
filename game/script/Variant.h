#pragma once
// CVariant (also spelled _VARIANT): one typed value, the form in which every table
// cell is read.
//
// A type code and a payload read according to it: integer, floating point, text
// (a pointer to a zero-terminated string owned by whoever produced the value, e.g.
// the table a cell comes from) or an object pointer (a table's rows). Conversions
// between codes go through ChangeType(); the reading operators never change the
// stored value, so a cell reads the same whatever was read from it before.
// `empty_variant` is the shared value (code 0) every lookup that misses returns.
#include <cstdint>

class CVariant {
public:
    enum _TYPE_ : int32_t {
        TYPE_NONE = 0,
        TYPE_INT = 1,
        TYPE_FLOAT = 2,
        TYPE_STRING = 3,
        TYPE_OBJECT = 4,
    };

    CVariant() : m_type(TYPE_NONE) { m_value.pObj = nullptr; }
    static CVariant FromInt(int32_t v);
    static CVariant FromFloat(double v);
    static CVariant FromString(const char* text);  // not copied
    static CVariant FromObject(void* obj);          // not owned

    _TYPE_ GetType() const { return m_type; }

    // Converts in place: integer <-> floating, text -> integer (atoi rules, clamped
    // to the 32-bit range), text -> floating (strtod, rounded to 32-bit precision).
    // Every other pair, including the current code, leaves the value unchanged.
    void ChangeType(_TYPE_ target);

    // The value as an integer (converted as ChangeType would; 0 without a conversion).
    operator int() const;
    // The text of a text value; "" for any other code (there is no conversion to text).
    operator char const*() const;

    // The value as floating point (converted as ChangeType would; 0 otherwise).
    double GetFloat() const;
    // The object pointer of an object value (a table's row), else null.
    void* GetObject() const { return m_type == TYPE_OBJECT ? m_value.pObj : nullptr; }

    // Raw payload, valid for the matching code only.
    int32_t GetIntRaw() const { return m_value.nVal; }
    double GetFloatRaw() const { return m_value.dVal; }
    const char* GetStringRaw() const { return m_value.pszVal; }

private:
    _TYPE_ m_type;
    union {
        int32_t nVal;
        double dVal;
        const char* pszVal;
        void* pObj;
    } m_value;
};

typedef CVariant _VARIANT;

// The shared empty value (code 0): the result of every lookup that misses.
extern _VARIANT empty_variant;
