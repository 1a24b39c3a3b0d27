/*
 * Runs the viewer's main window: a bar with two buttons, a title band and the topic pane below.
 * Posted requests reach Perform, which reads the book if needed and picks a topic or a notice;
 * links, buttons and keys pick topics too. All of these end in Show, which updates the history,
 * sizes the title band, fills the pane and sets the buttons. The state is one static Viewer, reset
 * when the frame is created, so there can be one frame at a time.
 */
#include "viewer_frame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "help/viewer_launch.h"
#include "help_book.h"
#include "notice_pages.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/help.h"
#include "platform/system.h"
#include "request_server.h"
#include "topic_pane.h"
#include "viewer_fonts.h"
#include "viewer_trace.h"

namespace platform::helpview {
namespace {

constexpr const char* kFrameClass = "HelpViewerFrame";
constexpr INT16 kContentsId = 101;
constexpr INT16 kBackId = 102;
constexpr int kBarHeight = 28;
constexpr int kTitleInset = 8;
constexpr std::size_t kLongestHistory = 100;
constexpr COLORREF kBarColour = RGB(192, 192, 192);
constexpr COLORREF kRuleColour = RGB(128, 128, 128);

struct Viewer {
    HWND frame;
    HWND contentsButton;
    HWND backButton;
    std::unique_ptr<ViewerFonts> fonts;
    std::string bookFolder;
    bool bookRead = false;
    std::string bookProblem;
    Book book;
    // Holds copies, so a shown topic does not depend on the book's storage. The frame paints its
    // title from the last entry.
    std::vector<Topic> history;  // the shown topic last
    int titleHeight = 0;         // the title band, its rule included
};

Viewer& TheViewer() {
    static Viewer viewer;
    return viewer;
}

RECT ClientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

RECT TitleTextRect(const Viewer& viewer) {
    RECT client = ClientOf(viewer.frame);
    return {INT16(kTitleInset), INT16(kBarHeight + kTitleInset), INT16(client.right - kTitleInset),
            INT16(kBarHeight + viewer.titleHeight)};
}

// Returns the wrapped text's height with an inset above and below and one pixel for the rule: text
// 20 high gives 20 + 16 + 1 = 37. The rectangle's bottom still comes from the previous title, but
// DT_CALCRECT replaces it, so only the width matters here. The drawing flags must match those in
// PaintFrame, or the text could wrap differently from what was measured.
int MeasureTitleHeight(const Viewer& viewer, const std::string& title) {
    HDC dc = GetDC(viewer.frame);
    HGDIOBJ old = SelectObject(dc, viewer.fonts->Title());
    RECT r = TitleTextRect(viewer);
    DrawText(dc, title.c_str(), INT16(title.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(viewer.frame, dc);
    return r.bottom - r.top + 2 * kTitleInset + 1;
}

RECT PanePlace(const Viewer& viewer) {
    RECT client = ClientOf(viewer.frame);
    return {0, INT16(kBarHeight + viewer.titleHeight), client.right, client.bottom};
}

void PaintFrame(const Viewer& viewer) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(viewer.frame, &ps);
    RECT client = ClientOf(viewer.frame);
    // The buttons stand on this bar; WS_CLIPCHILDREN on the frame keeps the fill from covering
    // them.
    Fill(dc, {0, 0, client.right, INT16(kBarHeight - 1)}, kBarColour);
    Fill(dc, {0, INT16(kBarHeight - 1), client.right, INT16(kBarHeight)}, kTextColour);
    int ruleY = kBarHeight + viewer.titleHeight - 1;
    Fill(dc, {0, INT16(ruleY), client.right, INT16(ruleY + 1)}, kRuleColour);
    if (!viewer.history.empty()) {
        const std::string& title = viewer.history.back().title;
        HGDIOBJ old = SelectObject(dc, viewer.fonts->Title());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kTextColour);
        RECT r = TitleTextRect(viewer);
        // DT_NOPREFIX shows an ampersand in a title as it is instead of underlining the next
        // letter.
        DrawText(dc, title.c_str(), INT16(title.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(viewer.frame, &ps);
}

// Puts a topic on screen; `remember` is false when it is already the last history entry.
void Show(const Topic& topic, bool remember) {
    Viewer& viewer = TheViewer();
    if (remember) {
        viewer.history.push_back(topic);
        // Drops the oldest entry, so the way back stays at 100 topics, the shown one included.
        if (viewer.history.size() > kLongestHistory) viewer.history.erase(viewer.history.begin());
    }
    // The pane's place is worked out from the title height, so this comes before PlacePane.
    // ShowInPane goes to the top of the topic, and PlacePane then lays it out again for the height
    // the new title leaves.
    viewer.titleHeight = MeasureTitleHeight(viewer, topic.title);
    ShowInPane(topic);
    PlacePane(PanePlace(viewer));
    // The shown topic is itself an entry, so going back needs at least two.
    EnableWindow(viewer.backButton, viewer.history.size() > 1);
    EnableWindow(viewer.contentsButton, viewer.bookRead);
    InvalidateRect(viewer.frame, nullptr, TRUE);
    TraceShown(viewer.frame, topic.name, topic.title);
}

// Reads the book at `folder` unless it is the one shown; a new book starts
// a new way back.
void ReadBook(const std::string& folder) {
    Viewer& viewer = TheViewer();
    // Asking again for the open book keeps its history. A folder that failed is tried again, since
    // bookRead is false then.
    if (viewer.bookRead && folder == viewer.bookFolder) return;
    viewer.bookFolder = folder;
    viewer.history.clear();
    viewer.bookProblem.clear();
    // An empty folder is not tried, which leaves the problem text empty and leads to the page for
    // no help.
    viewer.bookRead = !folder.empty() && LoadBook(folder, &viewer.book, &viewer.bookProblem);
    SetWindowText(viewer.frame, viewer.bookRead ? viewer.book.Title().c_str() : "Help");
}

Topic Unavailable(const Viewer& viewer) {
    return viewer.bookFolder.empty() ? NoHelpPage() : UnreadableBookPage(viewer.bookProblem);
}

void ShowContents() {
    Viewer& viewer = TheViewer();
    if (viewer.bookRead) Show(*viewer.book.Contents(), true);
}

void GoBack() {
    Viewer& viewer = TheViewer();
    if (viewer.history.size() < 2) return;
    viewer.history.pop_back();
    // The reference points into the history, which Show leaves unchanged when `remember` is false.
    Show(viewer.history.back(), false);
}

void Follow(const std::string& name) {
    Viewer& viewer = TheViewer();
    // A link whose target the book lacks leaves the current page in place.
    const Topic* topic = viewer.bookRead ? viewer.book.Find(name) : nullptr;
    if (topic) Show(*topic, true);
}

HWND MakeButton(HWND parent, const char* text, INT16 id, INT16 x) {
    HINSTANCE instance(GetWindowWord(parent, GWW_HINSTANCE));
    return CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE, x, 4, 72, 20, parent, HMENU(WORD(id)), instance,
                        nullptr);
}

// Runs during WM_CREATE, before CreateWindow has returned, so the frame's handle is taken from the
// message. The order matters: the fonts are needed to measure the title, and the title height to
// place the pane. Both buttons start disabled because there is no book or history yet.
bool Create(HWND hwnd) {
    Viewer& viewer = TheViewer();
    viewer = Viewer{};
    viewer.frame = hwnd;
    viewer.fonts = std::make_unique<ViewerFonts>();
    viewer.contentsButton = MakeButton(hwnd, "&Contents", kContentsId, 6);
    viewer.backButton = MakeButton(hwnd, "&Back", kBackId, 84);
    EnableWindow(viewer.contentsButton, FALSE);
    EnableWindow(viewer.backButton, FALSE);
    viewer.titleHeight = MeasureTitleHeight(viewer, "");
    // The pane keeps a pointer to the fonts, which the Viewer owns.
    return CreateTopicPane(hwnd, PanePlace(viewer), *viewer.fonts, Follow) != HWND();
}

// Returns whether the key was used; FrameProc passes the others to the default handling.
bool Key(WPARAM key) {
    switch (key) {
        case VK_UP:
            ScrollPane(SB_LINEUP);
            return true;
        case VK_DOWN:
            ScrollPane(SB_LINEDOWN);
            return true;
        case VK_PRIOR:
            ScrollPane(SB_PAGEUP);
            return true;
        case VK_NEXT:
            ScrollPane(SB_PAGEDOWN);
            return true;
        case VK_HOME:
            ScrollPane(SB_TOP);
            return true;
        case VK_END:
            ScrollPane(SB_BOTTOM);
            return true;
        case VK_BACK:
            GoBack();
            return true;
        default:
            return false;
    }
}

// The buttons' mnemonics, typed with or without Alt.
bool Mnemonic(WPARAM character) {
    if (character == 'c' || character == 'C') {
        ShowContents();
        return true;
    }
    if (character == 'b' || character == 'B') {
        GoBack();
        return true;
    }
    return false;
}

void Command(WORD id) {
    // The window procedure's wParam is narrowed to a WORD, which keeps the low 16 bits holding the
    // control's id.
    if (id == kContentsId) ShowContents();
    if (id == kBackId) GoBack();
    SetFocus(TheViewer().frame);  // the keys stay the viewer's
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            // Returning -1 makes CreateWindow fail, so CreateViewerFrame gives a null handle.
            return Create(hwnd) ? 0 : -1;
        case WM_PAINT:
            PaintFrame(TheViewer());
            return 0;
        case WM_KEYDOWN:
            if (Key(wParam)) return 0;
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            // Unused characters must go on to DefWindowProc, so that Alt with the space bar still
            // opens the system menu.
            if (Mnemonic(wParam)) return 0;
            break;
        case WM_COMMAND:
            Command(wParam);
            return 0;
        case kRequestMessage: {
            // One message may serve several queued requests, and the messages left over then find
            // the queue empty. A quit closes the listener before it is queued, so no request
            // accepted after it waits behind it when the frame is destroyed.
            help::HelpRequest request;
            while (TakeRequest(&request)) Perform(request);
            return 0;
        }
        case WM_DESTROY:
            // Needed when the user closes the window; after a quit request it has nothing left to
            // do.
            StopServing();
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND CreateViewerFrame(HINSTANCE instance) {
    WNDCLASS wc;
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = kFrameClass;
    if (!RegisterClass(&wc)) return HWND();
    // Its own size, centred; a screen no larger than that it fills.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(help::kViewerWidth, screenWidth), height = std::min(help::kViewerHeight, screenHeight);
    // Half of the spare space goes on each side: a frame 500 wide on a screen of 640 starts at 70.
    HWND frame = CreateWindow(kFrameClass, "Help", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                              INT16((screenWidth - width) / 2), INT16((screenHeight - height) / 2), INT16(width),
                              INT16(height), HWND(), HMENU(), instance, nullptr);
    if (frame) ShowWindow(frame, SW_SHOWNORMAL);
    return frame;
}

// Carries out one request on the existing frame. A quit is handled before the book is looked at,
// so it does not load one.
void Perform(const help::HelpRequest& request) {
    Viewer& viewer = TheViewer();
    if (request.command == HELP_QUIT) {
        DestroyWindow(viewer.frame);
        return;
    }
    ReadBook(request.book);
    if (!viewer.bookRead) {
        // ReadBook has just cleared the history, so this notice is its only entry and there is
        // nothing to go back to.
        Show(Unavailable(viewer), true);
    } else if (request.command == HELP_CONTEXT) {
        const Topic* topic = viewer.book.ForContext(request.data);
        // A context without a topic still gets a page, which names the number and enters the
        // history like any other.
        Show(topic ? *topic : MissingContextPage(request.data), true);
    } else {
        // HELP_CONTENTS ends up here, as would any command not tested above.
        Show(*viewer.book.Contents(), true);
    }
}

std::string ShownTopicName() {
    const Viewer& viewer = TheViewer();
    // Empty until the first topic is shown. Notices report the name "notice", so their titles tell
    // them apart.
    return viewer.history.empty() ? std::string() : viewer.history.back().name;
}

std::string ShownTitle() {
    const Viewer& viewer = TheViewer();
    return viewer.history.empty() ? std::string() : viewer.history.back().title;
}

}  // namespace platform::helpview
