// A fresh window manager per test on the simulated clock, windows of a
// logging class, and the message log as one readable string:
//   EXPECT_EQ("a:WM_NCACTIVATE a:WM_ACTIVATE", Log());
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "message_names.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/window.h"
#include "temp_dir.h"

namespace window_tests {

// A handler that may answer a message itself (a result) or leave it to
// DefWindowProc (nothing).
using Handler = std::function<std::optional<LRESULT>(HWND, WPARAM, LPARAM)>;

using testing_support::MessageName;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the logging class; `tag` names it in the log.
    HWND Create(const std::string& tag, DWORD style, RECT rect = {0, 0, 100, 100}, HWND parent = HWND(),
                DWORD exStyle = 0, WORD id = 0);

    // Only these messages are logged (all when empty); the log starts afresh.
    void Watch(std::set<UINT> messages);
    // `handler` sees `message` first; for hwnd 0, in every window without a
    // handler of its own (also while it is being created).
    static void On(HWND hwnd, UINT message, Handler handler);

    // The log since the last call, "tag:WM_NAME" entries joined by blanks.
    std::string Log();

    // Takes and dispatches every message the queue has now; returns their
    // names ("tag:WM_NAME") in order, whatever Watch says.
    std::string DrainQueue();

    // The message the queue would give next, without taking it: "tag:WM_NAME"
    // or "" when empty.
    std::string PeekNext();

public:
    static std::string TagOf(HWND hwnd);

protected:
    testing_support::TempDir windowsDir;
};

}  // namespace window_tests
