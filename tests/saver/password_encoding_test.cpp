// The scramble of typed passwords: fixed results, letter case, and that every
// byte it produces is one a profile value keeps.
#include "password_encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/system.h"
#include "saver_platform.h"
#include "string_buffers.h"

namespace saver_testing {
namespace {

struct EncodingCase {
    const char* typed;
    const char* stored;
};

TEST(EncodePasswordTest, GivesTheSameStoredFormForEveryLetterCase) {
    const EncodingCase cases[] = {
        {"", ""},
        {"a", "@"},  // one character: the first pass only
        {"A", "@"},
        {"AB", "AC"},
        {"ab", "AC"},
        {"password", "PAYXSORC"},
        {"0123456789abcdefghij", "~k1MI3ll%GAIOIEIGHIY"},  // 20 characters
        {"\xE9t\xE9", "\xC9T\xCB"},                        // accented letters are upper-cased first
        {"\xC9T\xC9", "\xC9T\xCB"},
        {"\xFFz", "\xD3Y"},  // y diaeresis upper-cases outside Latin-1
    };
    for (const EncodingCase& c : cases) EXPECT_EQ(c.stored, EncodedPassword(c.typed)) << c.typed;
}

TEST(EncodePasswordTest, StorableCharactersAreThoseAProfileValueKeeps) {
    for (int c = 0; c < 256; ++c) {
        bool printable = (c > 0x20 && c < 0x7F) || (c >= 0xA1 && c != 0xAD);
        bool profileSyntax = c == '[' || c == ']' || c == '=' || c == '"' || c == '\'';
        EXPECT_EQ(printable && !profileSyntax, IsStorableCharacter(BYTE(c))) << c;
    }
}

// Every character that the steps changed is storable; a character they left
// alone keeps its upper-cased value.
void ExpectChangesStorable(const std::string& typed) {
    std::string upper = typed;
    AnsiUpper(upper.data());
    std::string stored = EncodedPassword(typed);
    ASSERT_EQ(upper.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == upper[i]) continue;
        EXPECT_TRUE(IsStorableCharacter(BYTE(stored[i]))) << "at " << i << " of " << typed;
    }
}

// Random texts of 1 to 20 bytes drawn from `lowest` up, without DEL.
std::vector<std::string> RandomTexts(int count, int lowest) {
    std::mt19937 random(16);
    std::uniform_int_distribution<int> length(1, kPasswordMaxLength);
    std::uniform_int_distribution<int> byte(lowest, 0xFF);
    std::vector<std::string> texts;
    while (int(texts.size()) < count) {
        std::string text;
        for (int n = length(random); int(text.size()) < n;) {
            int b = byte(random);
            if (b != 0x7F) text += char(b);
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(EncodePasswordTest, ChangesOnlyIntoStorableCharacters) {
    for (int c = 1; c < 256; ++c) ExpectChangesStorable(std::string(1, char(c)));
    for (const std::string& text : RandomTexts(20000, 1)) ExpectChangesStorable(text);
}

class StoredFormTest : public SaverPlatformTest {
protected:
    void SetUp() override {
        SaverPlatformTest::SetUp();
        LoadSaverStrings();
    }

    void ExpectSurvivesControlIni(const std::string& typed) {
        std::string stored = EncodedPassword(typed);
        ASSERT_TRUE(WritePrivateProfileString(PasswordSection, PasswordKey, stored.c_str(), SettingsFile));
        char back[kPasswordBufferSize];
        GetPrivateProfileString(PasswordSection, PasswordKey, "-", back, kPasswordBufferSize, SettingsFile);
        EXPECT_EQ(stored, back) << "typed " << typed;
    }
};

// Every one-byte text, and texts of what the keyboard can type into an edit
// (the blank and every printable byte of the character set).
TEST_F(StoredFormTest, SurvivesAWriteAndReadOfControlIni) {
    for (int c = 1; c < 256; ++c) ExpectSurvivesControlIni(std::string(1, char(c)));
    for (const std::string& text : RandomTexts(1000, 0x20)) ExpectSurvivesControlIni(text);
}

}  // namespace
}  // namespace saver_testing
