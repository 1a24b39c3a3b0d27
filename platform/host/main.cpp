#include <string>

#include "platform/winmain.h"

int main(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (!text.empty()) text += ' ';
        text += argv[i];
    }
    return WinMain(HINSTANCE(1), HINSTANCE(), text.data(), 1);
}
