/*
 * Installs an Xlib I/O error handler that ends the process without running destructors.
 */
#include "host/x11_connection_loss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "core/identity.h"

namespace platform::host {
namespace {

int EndProcess(Display* display) {
    std::fprintf(stderr, "%s: the connection to the display %s is lost\n", ProgramName().c_str(),
                 DisplayString(display));
    // Flushes every output stream, since _Exit need not do so.
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace

void EndWhenDisplayIsLost() { XSetIOErrorHandler(EndProcess); }

}  // namespace platform::host
