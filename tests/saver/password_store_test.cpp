// The stored password: a salted hash that gives nothing away, matched in
// either letter case, with the plain encoded form of older files still
// accepted.
#include "password_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "password_encoding.h"
#include "platform/profile.h"
#include "saver_platform.h"
#include "string_buffers.h"

namespace saver_testing {
namespace {

// Exercises the stored password through the settings file itself. A typed text is encoded, then
// either stored with StoreEncodedPassword or put in place as a hand-written control.ini, and
// matched against what ReadStoredPassword brings back. Unlocks reads the file again on each call,
// so a test can change the file between two attempts and see the effect at once. The hashed form,
// the plain encoded form and the empty value all pass through that one helper.
class PasswordStoreTest : public SaverPlatformTest {
protected:
    void SetUp() override {
        SaverPlatformTest::SetUp();
        LoadSaverStrings();
    }

    std::string Stored() {
        char value[kStoredPasswordSize];
        ReadStoredPassword(value);
        return value;
    }

    bool Unlocks(const std::string& typed) {
        return EncodedPasswordMatches(EncodedPassword(typed).c_str(), Stored().c_str());
    }
};

TEST_F(PasswordStoreTest, KeepsASaltedHashThatHidesThePassword) {
    ASSERT_TRUE(StoreEncodedPassword(EncodedPassword("Secret").c_str()));
    std::string first = Stored();
    ASSERT_TRUE(StoreEncodedPassword(EncodedPassword("Secret").c_str()));
    std::string second = Stored();

    EXPECT_NE(first, second) << "the same password stored twice must differ by its salt";
    for (const std::string& value : {first, second}) {
        EXPECT_EQ('$', value[0]) << value;
        // A plain encoded value is as long as the typed text, at most 20 characters, so a greater
        // length shows that something else was stored.
        EXPECT_GT(value.size(), std::size_t(kPasswordMaxLength)) << value;
        // Three readable forms are searched for: as typed, upper-cased, and encoded, which for
        // this password is SECREQ.
        for (const std::string& clear : {std::string("Secret"), std::string("SECRET"), EncodedPassword("Secret")}) {
            EXPECT_EQ(std::string::npos, value.find(clear)) << value << " holds " << clear;
        }
    }
}

TEST_F(PasswordStoreTest, AHashUnlocksInEitherLetterCaseOnly) {
    // FC is the small u umlaut and DC its capital. Encoding upper-cases first, so the three
    // accepted spellings give one encoded text, while a plain u or a missing last character gives
    // another.
    ASSERT_TRUE(StoreEncodedPassword(EncodedPassword("Gr\xFCn 42").c_str()));
    EXPECT_TRUE(Unlocks("Gr\xFCn 42"));
    EXPECT_TRUE(Unlocks("GR\xDCN 42"));
    EXPECT_TRUE(Unlocks("gr\xFCn 42"));
    EXPECT_FALSE(Unlocks("Grun 42"));
    EXPECT_FALSE(Unlocks("Gr\xFCn 4"));
    EXPECT_FALSE(Unlocks(""));
}

TEST_F(PasswordStoreTest, TheEmptyPasswordIsTheEmptyValue) {
    // A password is stored first, so that the empty one has a value to replace.
    ASSERT_TRUE(StoreEncodedPassword(EncodedPassword("x").c_str()));
    ASSERT_TRUE(StoreEncodedPassword(""));
    char value[kStoredPasswordSize];
    // The default "missing" would come back if the key were gone, so an empty result proves the
    // key is there without a value.
    GetPrivateProfileString(PasswordSection, PasswordKey, "missing", value, kStoredPasswordSize, SettingsFile);
    EXPECT_STREQ("", value);
    EXPECT_TRUE(Unlocks(""));
    EXPECT_FALSE(Unlocks(" "));
}

struct PlainCase {
    const char* controlIni;
    const char* typed;
    bool unlocks;
};

// Values that are no hash are compared with the encoded text as they stand,
// as files written before hashing hold them.
TEST_F(PasswordStoreTest, APlainEncodedValueStillUnlocks) {
    const std::string plain = EncodedPassword("password");  // PAYXSORC
    const PlainCase cases[] = {
        {"", "", true},
        {"", "a", false},
        {"[ScreenSaver]\nPassword=\n", "", true},
        {"[ScreenSaver]\nPassword=PAYXSORC\n", "password", true},
        {"[ScreenSaver]\nPassword=payxsorc\n", "PassWord", true},
        {"[ScreenSaver]\nPassword=PAYXSORC\n", "passwort", false},
        {"[ScreenSaver]\nPassword=PAYXSORC\n", "", false},
        // A password buffer holds 20 characters: a longer value is cut.
        {"[ScreenSaver]\nPassword=~k1MI3ll%GAIOIEIGHIYZZZ\n", "0123456789abcdefghij", true},
        // Looks like a hash but is none: nothing matches it.
        {"[ScreenSaver]\nPassword=$y$j9T$notahash$notahasheither\n", "", false},
    };
    // Ties the literals in the table to the encoder: if the scramble changes, this stops the test
    // before the cases mislead.
    ASSERT_EQ("PAYXSORC", plain);
    for (const PlainCase& c : cases) {
        WriteControlIni(c.controlIni);
        EXPECT_EQ(c.unlocks, Unlocks(c.typed)) << c.controlIni << " typed " << c.typed;
    }
}

TEST_F(PasswordStoreTest, ATamperedHashUnlocksNothing) {
    ASSERT_TRUE(StoreEncodedPassword(EncodedPassword("Secret").c_str()));
    std::string hash = Stored();
    // An A becomes B and any other character becomes A, so the last character differs while the
    // length stays the same.
    hash.back() = hash.back() == 'A' ? 'B' : 'A';
    WriteControlIni("[ScreenSaver]\nPassword=" + hash + "\n");
    EXPECT_FALSE(Unlocks("Secret"));
}

TEST_F(PasswordStoreTest, AFailedWriteReportsFailure) {
    // A directory under the settings file's name makes the write fail, for the hashed and for the
    // empty value alike.
    std::filesystem::create_directory(windowsDir_.file("control.ini"));
    EXPECT_FALSE(StoreEncodedPassword(EncodedPassword("Secret").c_str()));
    EXPECT_FALSE(StoreEncodedPassword(""));
}

}  // namespace
}  // namespace saver_testing
