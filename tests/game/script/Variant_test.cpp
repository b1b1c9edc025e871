/*
 * Checks how a variant converts between its integer, floating, text and object forms. ChangeType
 * converts in place and alters the type code, while the cast operators and GetFloat compute a
 * result and leave the variant as it was. The raw getters read the payload after the type has been
 * checked.
 */
#include "game/script/Variant.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>

namespace {

// Floating values are cut toward zero (-3.9 gives -3) and clamped to the int range. Text is parsed
// as far as it is numeric. A target that is not supported, or an empty source, leaves both type
// and value alone.
TEST(Variant, ChangeTypeTable) {
    struct Case {
        CVariant from;
        CVariant::_TYPE_ target;
        // Expected type afterwards, which differs from the target where no conversion exists.
        CVariant::_TYPE_ type;
        double value;  // integer or floating payload after the change
    } cases[] = {
        {CVariant::FromInt(7), CVariant::TYPE_FLOAT, CVariant::TYPE_FLOAT, 7.0},
        {CVariant::FromFloat(3.9), CVariant::TYPE_INT, CVariant::TYPE_INT, 3},
        {CVariant::FromFloat(-3.9), CVariant::TYPE_INT, CVariant::TYPE_INT, -3},
        {CVariant::FromFloat(1e20), CVariant::TYPE_INT, CVariant::TYPE_INT, INT_MAX},  // clamped
        {CVariant::FromString("3.5"), CVariant::TYPE_INT, CVariant::TYPE_INT, 3},
        {CVariant::FromString("  -12abc"), CVariant::TYPE_INT, CVariant::TYPE_INT, -12},
        {CVariant::FromString("abc"), CVariant::TYPE_INT, CVariant::TYPE_INT, 0},
        {CVariant::FromString("99999999999"), CVariant::TYPE_INT, CVariant::TYPE_INT, INT_MAX},
        {CVariant::FromString("3.5"), CVariant::TYPE_FLOAT, CVariant::TYPE_FLOAT, 3.5},
        {CVariant::FromString("0.1"), CVariant::TYPE_FLOAT, CVariant::TYPE_FLOAT, static_cast<double>(0.1f)},
        {CVariant::FromInt(5), CVariant::TYPE_INT, CVariant::TYPE_INT, 5},          // same code: unchanged
        {CVariant::FromInt(5), CVariant::TYPE_STRING, CVariant::TYPE_INT, 5},       // no conversion to text
        {CVariant::FromFloat(2.5), CVariant::TYPE_OBJECT, CVariant::TYPE_FLOAT, 2.5},
        {CVariant(), CVariant::TYPE_INT, CVariant::TYPE_NONE, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CVariant v = c.from;
        v.ChangeType(c.target);
        // The type decides which payload may be read below. An empty variant has neither, so its
        // table value is not compared.
        EXPECT_EQ(v.GetType(), c.type) << "case " << i;
        if (v.GetType() == CVariant::TYPE_INT) {
            EXPECT_EQ(v.GetIntRaw(), static_cast<int>(c.value)) << "case " << i;
        } else if (v.GetType() == CVariant::TYPE_FLOAT) {
            EXPECT_DOUBLE_EQ(v.GetFloatRaw(), c.value) << "case " << i;
        }
    }
}

// Unlike the table, this converts one object twice, so the second step works on the result of the
// first.
TEST(Variant, IntegerToFloatingAndBack) {
    CVariant v = CVariant::FromInt(7);
    v.ChangeType(CVariant::TYPE_FLOAT);
    EXPECT_DOUBLE_EQ(v.GetFloatRaw(), 7.0);
    v.ChangeType(CVariant::TYPE_INT);
    EXPECT_EQ(v.GetIntRaw(), 7);
}

TEST(Variant, ReadingDoesNotChangeTheValue) {
    const char* text = "12";
    CVariant v = CVariant::FromString(text);
    EXPECT_EQ(static_cast<int>(v), 12);
    EXPECT_EQ(v.GetType(), CVariant::TYPE_STRING);
    // Compares addresses, not characters: the variant hands back the very pointer it was given, so
    // the text must outlive it.
    EXPECT_EQ(static_cast<const char*>(v), text);
    EXPECT_DOUBLE_EQ(CVariant::FromString("3.5").GetFloat(), 3.5);
}

// The payload of another type must not be reinterpreted as a pointer: the integer 65 would become
// address 65. Reading text gives "" even for a null string, so callers can use the result
// unchecked; GetObject on a non-object gives null.
TEST(Variant, TextOfANonTextValueIsEmptyNotItsBits) {
    EXPECT_STREQ(static_cast<const char*>(CVariant::FromInt(65)), "");
    EXPECT_STREQ(static_cast<const char*>(CVariant::FromFloat(1.0)), "");
    EXPECT_STREQ(static_cast<const char*>(CVariant::FromString(nullptr)), "");
    EXPECT_STREQ(static_cast<const char*>(empty_variant), "");
    EXPECT_EQ(static_cast<int>(empty_variant), 0);
    EXPECT_EQ(static_cast<int>(CVariant::FromObject(&empty_variant)), 0);
    EXPECT_EQ(CVariant::FromInt(1).GetObject(), nullptr);
}

}  // namespace
