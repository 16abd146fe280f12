// The port and address texts as the editor, the record and the database
// exchange them.
#include <gtest/gtest.h>

#include "NodeFields.h"

namespace {

// What passes as a port is what gets stored: texts that would be stored as
// another number (decimals, signs) do not pass.
TEST(NodeFieldsTest, PortTextsPassOnlyAsTheNumberTheyAreStoredAs)
{
    const struct {
        const char* text;
        bool ok;
        int port;
    } cases[] = {
        {"77", true, 77},       {"0", true, 0},           {"65535", true, 65535}, {"0X1F", true, 31},
        {"007", true, 7},       {"65536", false, 0},      {"12.5", false, 0},     {"-5", false, 0},
        {"+5", false, 0},       {"12a", false, 0},        {"0x1F", false, 0},     {"0X", false, 0},
        {"", false, 0},         {"99999999999", false, 0}, {" 5", false, 0},
    };
    for (const auto& c : cases) {
        int port = -1;
        EXPECT_EQ(ParsePortText(c.text, &port), c.ok) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
    int port = -1;
    EXPECT_FALSE(ParsePortText(nullptr, &port));
    EXPECT_EQ(FormatPort(31), "31");
}

// A stored port text is read as a decimal number, whatever the editor
// would have accepted.
TEST(NodeFieldsTest, StoredPortTextsAreReadAsDecimalNumbers)
{
    const struct {
        const char* text;
        int port;
    } cases[] = {
        {"502", 502}, {"0X1F", 0}, {"0x1F", 0}, {"007", 7}, {"12a", 12}, {" 77", 77}, {"", 0}, {"abc", 0}, {"-5", -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPortText(c.text), c.port) << c.text;
    EXPECT_EQ(ReadPortText(nullptr), 0);
}

TEST(NodeFieldsTest, AddressTextsSplitIntoFourNumbers)
{
    const struct {
        const char* text;
        int32_t ip[4];
    } cases[] = {
        {"10.0.0.5", {10, 0, 0, 5}},
        {"192.168.255.1", {192, 168, 255, 1}},
        {"300.1.1.1", {0, 0, 0, 0}},
        {"1", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        int32_t ip[4] = {9, 9, 9, 9};
        ParseAddressText(c.text, ip);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ip[i], c.ip[i]) << c.text << " number " << i;
    }
    const int32_t ip[4] = {10, 0, 0, 5};
    EXPECT_EQ(FormatAddress(ip), "10.0.0.5");
}

}  // namespace
