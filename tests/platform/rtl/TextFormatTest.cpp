#include "platform/rtl/TextFormat.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace qox::rtl;

TEST(TextFormat, DirectivesUnderTheFormatSettings) {
    struct Case {
        QString got;
        const char* expected;
    };
    const Case cases[] = {
        {Format("Lista noua ID=%s", QString("17")), "Lista noua ID=17"},
        {Format("Eroare ! ##%s", "x"), "Eroare ! ##x"},
        {Format("%d zile, %d%%", 5, -3), "5 zile, -3%"},
        {Format("[%5d|%-5d|%.3d]", 42, 42, -7), "[   42|42   |-007]"},
        {Format("%x %.4x", 255, 10), "FF 000A"},
        {Format("%f|%.3f|%.0f", 2.675, 1.0005, 2.5), "2,68|1,001|3"},
        {Format("%n", 1234567.891), "1.234.567,89"},
        {Format("%.3n", -1234.5), "-1.234,500"},
        {Format("%e", 1234.5), "1,23450000000000E+003"},
        {Format("%.3e", -0.00012345), "-1,23E-004"},
        {Format("%g", 0.1 + 0.2), "0,3"},
        {Format("%.3s|%6s|%-6s|", "abcdef", "ab", "ab"), "abc|    ab|ab    |"},
        {Format("%1:s %0:s %s", "a", "b"), "b a b"},
        {Format("%*d|%.*f", 4, 7, 1, 1.25), "   7|1,3"},
        {Format("Nu gasesc lista salvata!##%s.QO0#", "L5"), "Nu gasesc lista salvata!##L5.QO0#"},
        {Format("fara directive"), "fara directive"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.expected));

    const QVariantList none;
    EXPECT_THROW(Format("%d", QVariantList{QString("x")}), qox::Error);
    EXPECT_THROW(Format("%s", QVariantList{5}), qox::Error);
    EXPECT_THROW(Format("%s %s", QVariantList{QString("a")}), qox::Error);
    EXPECT_THROW(Format("%q", QVariantList{1}), qox::Error);
    EXPECT_THROW(Format("%", none), qox::Error);
    EXPECT_THROW(Format("%u", -1), qox::Error);
}
