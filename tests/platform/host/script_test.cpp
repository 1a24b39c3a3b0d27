// Scripts of timed input: parsing, errors that name the line, and delivery
// on the simulated clock.
#include "host/script.h"

#include <gtest/gtest.h>

#include "host/host_loop.h"
#include "platform/host.h"
#include "platform/window.h"

namespace {

using platform::host::KeyStroke;
using platform::host::ParseKeyName;
using platform::host::ParseScript;
using platform::host::ScriptAction;

// Puts all five fields into one string, so a single comparison covers them and a failure prints
// readably. CTRL+ALT+X gives "ctrl+alt+88/24": modifiers in fixed order, virtual key, character.
std::string Describe(const KeyStroke& k) {
    std::string out = k.ctrl ? "ctrl+" : "";
    if (k.shift) out += "shift+";
    if (k.alt) out += "alt+";
    return out + std::to_string(k.vk) + "/" + std::to_string(k.character);
}

TEST(ScriptKeysTest, NamesAndModifiers) {
    struct Case {
        const char* name;
        const char* key;
    };
    // The second number is the character the key types, 0 for keys that type none. A letter's name
    // may be in either case and means the lower-case character, so A gives 97; SHIFT makes it 65.
    // CTRL gives the control character, the virtual key less 64: C is 67 - 64 = 3.
    const Case cases[] = {
        {"A", "65/97"},
        {"z", "90/122"},
        {"7", "55/55"},
        {"F1", "112/0"},
        {"F12", "123/0"},
        {"ESCAPE", "27/27"},
        {"RETURN", "13/13"},
        {"SPACE", "32/32"},
        {"TAB", "9/9"},
        {"BACK", "8/8"},
        {"LEFT", "37/0"},
        {"down", "40/0"},
        {"PAGEUP", "33/0"},
        {"PAGEDOWN", "34/0"},
        {"HOME", "36/0"},
        {"END", "35/0"},
        {"DELETE", "46/0"},
        {"ALT+F4", "alt+115/0"},
        {"SHIFT+TAB", "shift+9/9"},
        {"CTRL+ESCAPE", "ctrl+27/27"},
        {"SHIFT+A", "shift+65/65"},
        {"CTRL+C", "ctrl+67/3"},
        {"CTRL+ALT+X", "ctrl+alt+88/24"},
    };
    for (const Case& c : cases) {
        KeyStroke key;
        ASSERT_TRUE(ParseKeyName(c.name, &key)) << c.name;
        EXPECT_EQ(c.key, Describe(key)) << c.name;
    }
    // Modifiers need a key after them, and only the listed names count: RETURN is known, ENTER is
    // not.
    for (const char* unknown : {"F13", "F0", "ALT+", "META+A", "ENTER", "AB", "", "+", "ALT+SHIFT"}) {
        KeyStroke key;
        EXPECT_FALSE(ParseKeyName(unknown, &key)) << unknown;
    }
}

TEST(ScriptParseTest, ActionsWithTheirTimes) {
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(
        ParseScript("# a comment\n"
                    "\n"
                    "2.5 key ALT+F4\r\n"
                    "  3 type h\xC3\xA9 there  \n"
                    "4 move 10 -20\n"
                    "5 click 5 6\n"
                    "6 click 7 8 right\n"
                    "7.25 snapshot /tmp/some where.png\n",
                    &actions, &error))
        << error;
    // Must stop the test on a mismatch, because the lines below index up to actions[5].
    ASSERT_EQ(6u, actions.size());
    EXPECT_EQ(2500u, actions[0].timeMs);
    EXPECT_EQ(3, actions[0].line);
    EXPECT_TRUE(actions[0].key.alt);
    EXPECT_EQ(ScriptAction::Kind::Type, actions[1].kind);
    // Blanks before the time are skipped, but those at the end are part of the text to type. The
    // two UTF-8 bytes C3 A9 become the single byte E9.
    EXPECT_EQ("h\xE9 there  ", actions[1].text) << "the rest of the line, in Windows-1252";
    EXPECT_EQ(-20, actions[2].y);
    EXPECT_EQ(platform::MouseButton::Left, actions[3].button);
    EXPECT_EQ(platform::MouseButton::Right, actions[4].button);
    EXPECT_EQ(7250u, actions[5].timeMs);
    EXPECT_EQ("/tmp/some where.png", actions[5].text);
}

TEST(ScriptParseTest, ErrorsNameTheLineAndTheCulprit) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    // Times are plain decimals: a sign or an exponent is refused and quoted in the message. Blanks
    // alone do not count as a snapshot's file name.
    const Case cases[] = {
        {"1 key A\n2 jump 3\n", "line 2 has an unknown action 'jump'"},
        {"soon key A\n", "line 1 starts with 'soon'"},
        {"-1 key A\n", "'-1'"},
        {"1e3 key A\n", "'1e3'"},
        {"1 key F13\n", "unknown key name 'F13'"},
        {"1 key\n", "needs a key name"},
        {"1 key A B\n", "more than one key name"},
        {"1 move 10\n", "two whole numbers"},
        {"1 move 10 20 left\n", "only X Y"},
        {"1 click 1 2 side\n", "unknown mouse button 'side'"},
        {"1 snapshot   \n", "needs a file name"},
        {"1\n", "no action"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(ParseScript(c.script, &actions, &error)) << c.script;
        EXPECT_NE(std::string::npos, error.find(c.mentions)) << c.script << " -> " << error;
    }
}

// A window that notes the input it is given with the clock's reading.
std::string seen;

// Appends each input to `seen` as time, colon, event and a blank, such as "1500:down66 ". WM_USER
// is the test's own signal to end the message loop.
LRESULT NotingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto note = [&](const std::string& what) { seen += std::to_string(platform::ClockMs()) + ":" + what + " "; };
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            note("down" + std::to_string(wParam));
            break;
        case WM_CHAR:
            note("char" + std::to_string(wParam));
            break;
        case WM_MOUSEMOVE:
            // lParam packs the position: x in the low word, y in the high word.
            note("move" + std::to_string(LOWORD(DWORD(lParam))) + "," + std::to_string(HIWORD(DWORD(lParam))));
            break;
        case WM_RBUTTONDOWN:
            note("right");
            break;
        case WM_USER:
            PostQuitMessage(0);
            break;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(ScriptDeliveryTest, ActionsArriveAsInputAtTheirTimes) {
    platform::ResetWindowManager();
    platform::HostOptions options;
    options.simulatedClock = true;
    platform::SetOptions(options);
    // Comes after SetOptions so that the clock restarts under the simulated setting; the script's
    // times are then readings of this clock.
    platform::ResetClock();
    WNDCLASS wc;
    wc.lpfnWndProc = NotingProc;
    wc.lpszClassName = "Noting";
    RegisterClass(&wc);
    HWND hwnd =
        CreateWindowEx(0, "Noting", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(), HINSTANCE(), nullptr);
    std::vector<ScriptAction> actions;
    std::string error;
    // The click at 3 seconds stands first in the script on purpose: delivery has to follow the
    // times, not the order of the lines.
    ASSERT_TRUE(ParseScript("3 click 5 6 right\n1.5 key B\n2 type \xC3\xA9\n", &actions, &error)) << error;
    platform::host::LoadScriptActions(actions);
    seen.clear();
    // Due one second after the last action, so all the input has arrived before the loop is told
    // to end.
    SetTimer(hwnd, 1, 4000, nullptr);  // the end of the test
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (msg.message == WM_TIMER) PostMessage(hwnd, WM_USER, 0, 0);
        // Turns key messages into WM_CHAR; without it the "char" entries would be absent from
        // `seen`.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The B key gives virtual key 66 and character 98. Typed text with no key of its own comes as
    // virtual key 231, VK_PACKET, followed by its character, here 233 for E9. A click first moves
    // the mouse to its place and then presses the button.
    EXPECT_EQ("1500:down66 1500:char98 2000:down231 2000:char233 3000:move5,6 3000:right ", seen);
    platform::ResetWindowManager();
}

}  // namespace
