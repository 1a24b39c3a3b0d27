// GetDlgItemInt and SetDlgItemInt as a table: what is translated, signed and
// unsigned.
#include <string>

#include "control_fixture.h"

namespace dialog_tests {
namespace {

struct IntCase {
    const char* text;
    BOOL isSigned;
    // UINT is 16 bits here, so a signed -1 comes back as 0xFFFF and -32768 as 0x8000.
    UINT value;
    BOOL translated;
};

// Leading blanks are skipped, but a trailing blank or letter, a plus sign or a lone minus fails
// the whole text. Failure means value 0 with translated FALSE, which is what tells it from a real
// "0".
constexpr IntCase kCases[] = {
    {"0", FALSE, 0, TRUE},      {"0", TRUE, 0, TRUE},           {"65535", FALSE, 65535, TRUE},
    {"65535", TRUE, 0, FALSE},  // past 32767 signed
    {"65536", FALSE, 0, FALSE}, {"65536", TRUE, 0, FALSE},      {"-1", FALSE, 0, FALSE},
    {"-1", TRUE, 0xFFFF, TRUE}, {"-32768", TRUE, 0x8000, TRUE}, {"32767", TRUE, 32767, TRUE},
    {" 12", FALSE, 12, TRUE},   {" 12", TRUE, 12, TRUE},        {"12a", FALSE, 0, FALSE},
    {"12 ", FALSE, 0, FALSE},   {"", FALSE, 0, FALSE},          {"", TRUE, 0, FALSE},
    {"-", TRUE, 0, FALSE},      {"+5", FALSE, 0, FALSE},
};

class DialogItemIntTest : public ControlTest {};

TEST_F(DialogItemIntTest, ReadsAsTheClassicCallDoes) {
    Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 30}, 100);
    for (const IntCase& c : kCases) {
        SetDlgItemText(parent, 100, c.text);
        // 2 is neither TRUE nor FALSE, so a call that never writes the flag fails the check below.
        BOOL translated = 2;
        UINT value = GetDlgItemInt(parent, 100, &translated, c.isSigned);
        EXPECT_EQ(c.value, value) << '"' << c.text << "\" signed " << c.isSigned;
        EXPECT_EQ(c.translated, translated) << '"' << c.text << "\" signed " << c.isSigned;
    }
    // Starts as TRUE so that the FALSE expected below must have been written by the call.
    BOOL translated = TRUE;
    EXPECT_EQ(0, GetDlgItemInt(parent, 555, &translated, FALSE)) << "no such control";
    EXPECT_FALSE(translated);
}

TEST_F(DialogItemIntTest, SetWritesSignedAndUnsignedDecimal) {
    Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 30}, 100);
    SetDlgItemInt(parent, 100, 65535, FALSE);
    EXPECT_EQ("65535", TextOf(GetDlgItem(parent, 100)));
    // The same 16 bits, 0xFFFF, now read as signed.
    SetDlgItemInt(parent, 100, 65535, TRUE);
    EXPECT_EQ("-1", TextOf(GetDlgItem(parent, 100)));
}

}  // namespace
}  // namespace dialog_tests
