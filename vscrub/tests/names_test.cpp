// shown_name: how names are escaped for the screen and the log, byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "vscrub/names.h"

namespace {

TEST(ShownName, EscapesControlsAndBrokenUtf8AndKeepsPrintableText) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"PLAIN.COM", "PLAIN.COM"},
        {"with space.exe", "with space.exe"},
        {"a\\b", "a\\\\b"},  // the escape character itself
        {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"\x01\x1b\x1f\x7f", "\\001\\033\\037\\177"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},                    // é: as it is
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                      // a four-byte character
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\302\\200\\302\\237\xc2\xa0"},  // C1 escaped, U+00A0 kept
        {"\xe2\x80\xae\xe2\x81\xa6\xe2\x80\x8f",
         "\\342\\200\\256\\342\\201\\246\\342\\200\\217"},  // bidi
        {"\xe2\x80\xa8", "\\342\\200\\250"},                // line separator
        {"\xff\xfe", "\\377\\376"},                         // never UTF-8
        {"\xc0\xaf", "\\300\\257"},                         // overlong "/"
        {"\xed\xa0\x80", "\\355\\240\\200"},                // a surrogate
        {"\xf4\x90\x80\x80", "\\364\\220\\200\\200"},       // beyond U+10FFFF
        {"cut\xe2\x82", "cut\\342\\202"},                   // a character cut short at the end
        {"\xe2\x82x", "\\342\\202x"},                       // or in the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
        EXPECT_EQ(shown_name(c.name), c.shown);
    }
}

}  // namespace
