/*
 * Turns a window message number into text for logs. A table of known messages is searched first,
 * then a small range starting at WM_USER is written as an offset from it, and other numbers become
 * plain numeric text. The function takes nothing but the number and keeps no state besides the
 * table, so calls may come in any order.
 */
#include "message_names.h"

#include <map>

#include "platform/window.h"

namespace testing_support {

std::string MessageName(UINT message) {
    // Built on the first call and kept for later ones. The keys must stay distinct: std::map keeps
    // the first of two entries with equal keys and drops the other without an error.
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
        {WM_MBUTTONUP, "WM_MBUTTONUP"},
        {WM_QUERYNEWPALETTE, "WM_QUERYNEWPALETTE"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_GETFONT, "WM_GETFONT"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
        {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PALETTECHANGED, "WM_PALETTECHANGED"},
        {WM_PALETTEISCHANGING, "WM_PALETTEISCHANGING"},
        {WM_NULL, "WM_NULL"},
    };
    auto found = names.find(message);
    if (found != names.end()) return found->second;
    // The range covers offsets 0 to 255, written in decimal: WM_USER itself gives "WM_USER+0" and
    // WM_USER + 21 gives "WM_USER+21", while WM_USER + 0x100 is already outside.
    if (message >= WM_USER && message < WM_USER + 0x100) return "WM_USER+" + std::to_string(message - WM_USER);
    return "0x" + std::to_string(message);
}

}  // namespace testing_support
