#include "game/script/Variant.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

_VARIANT empty_variant;

namespace {

// atoi's rules (leading blanks, optional sign, digits up to the first non-digit),
// but a value outside the 32-bit range is clamped instead of being undefined.
int32_t textToInt(const char* text) {
    if (!text) return 0;
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

double textToFloat(const char* text) {
    if (!text) return 0.0;
    return static_cast<double>(static_cast<float>(std::strtod(text, nullptr)));
}

// Truncation toward zero; NaN gives 0 and values beyond the range are clamped,
// where a plain cast would be undefined.
int32_t floatToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

CVariant CVariant::FromInt(int32_t v) {
    CVariant r;
    r.m_type = TYPE_INT;
    r.m_value.nVal = v;
    return r;
}

CVariant CVariant::FromFloat(double v) {
    CVariant r;
    r.m_type = TYPE_FLOAT;
    r.m_value.dVal = v;
    return r;
}

CVariant CVariant::FromString(const char* text) {
    CVariant r;
    r.m_type = TYPE_STRING;
    r.m_value.pszVal = text;
    return r;
}

CVariant CVariant::FromObject(void* obj) {
    CVariant r;
    r.m_type = TYPE_OBJECT;
    r.m_value.pObj = obj;
    return r;
}

void CVariant::ChangeType(_TYPE_ target) {
    if (m_type == TYPE_INT && target == TYPE_FLOAT) {
        m_value.dVal = static_cast<double>(m_value.nVal);
    } else if (m_type == TYPE_FLOAT && target == TYPE_INT) {
        m_value.nVal = floatToInt(m_value.dVal);
    } else if (m_type == TYPE_STRING && target == TYPE_INT) {
        m_value.nVal = textToInt(m_value.pszVal);
    } else if (m_type == TYPE_STRING && target == TYPE_FLOAT) {
        m_value.dVal = textToFloat(m_value.pszVal);
    } else {
        return;
    }
    m_type = target;
}

CVariant::operator int() const {
    CVariant v = *this;
    v.ChangeType(TYPE_INT);
    return v.m_type == TYPE_INT ? v.m_value.nVal : 0;
}

CVariant::operator char const*() const {
    if (m_type != TYPE_STRING || !m_value.pszVal) return "";
    return m_value.pszVal;
}

double CVariant::GetFloat() const {
    CVariant v = *this;
    v.ChangeType(TYPE_FLOAT);
    return v.m_type == TYPE_FLOAT ? v.m_value.dVal : 0.0;
}
