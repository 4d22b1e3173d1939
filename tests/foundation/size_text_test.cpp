#include "foundation/size_text.h"

#include <gtest/gtest.h>

namespace
{

TEST(SizeText, ParsesDecimalTextsAsSixtyFourBitNumbers)
{
    struct Case
    {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"0", 0},
        {"2048", 2048},
        {"2147483648", 2147483648LL},    // 2 GB: past a signed 32-bit number
        {"5368709120", 5368709120LL},    // 5 GB
        {"", 0},                         // no size read
        {"12a", 0},                      // not a number at all
        {" 12", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSizeText(c.text), c.value);
    }
}

TEST(SizeText, MegabytesRoundToFourDigitsOrTwoDecimals)
{
    struct Case
    {
        std::int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {1572864, "1.50"},                       // exactly 1.5 MB
        {129452998, "123.50"},                   // 123.456 MB: four significant digits
        {1294530, "1.23"},                       // 1.23456 MB: two decimals
        {5242, "0.00"},                          // under half of a hundredth
        {5243, "0.01"},
        {3145728, "3.00"},
        {4831838208LL, "4608.00"},               // 4.5 GB
        {10485760000LL, "1E4"},                  // 10000 MB: exponent notation
        {12945299865LL, "1.235E4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FormatMegabytes(c.bytes, '.'), c.text);
    }
    EXPECT_EQ(FormatMegabytes(1572864, ','), "1,50");
}

} // namespace
