// What happens when the X server goes away under the program (the session
// ends, the server is killed): the program ends at once.
#pragma once

namespace platform::host {

// From now on a lost connection to any X display of this process is told on
// stderr and ends the process with exit code 1, without the usual clean-up:
// that clean-up (SDL's teardown of its window) would wait for the dead
// server's replies for ever.
void EndWhenDisplayIsLost();

}  // namespace platform::host
