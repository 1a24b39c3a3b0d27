// Stored forms of test passwords, as key "Password" of section "ScreenSaver"
// holds them.
#pragma once

namespace testing_support {

// "Secret": a salted hash of its encoded text (the form a change stores),
// and the plain encoded text that an older store wrote.
inline constexpr char kSecretHash[] = "$y$j9T$BQLh9W53Hq8TMItrlNFqW1$re1rB3yQC2D5XvFJCIajpzv9Q84xbWzjl5W/FC9FzmA";
inline constexpr char kSecretPlain[] = "SECREQ";

// "0123456789abcdefghij", twenty characters, plainly encoded.
inline constexpr char kTwentyPlain[] = "~k1MI3ll%GAIOIEIGHIY";
inline constexpr char kTwentyTyped[] = "0123456789abcdefghij";

}  // namespace testing_support
