// The main() of every test program: it gives the platform the test programs'
// own identity, so that nothing they make (lock files, a settings folder) is
// ever taken for the saver's, and runs the tests.
#include <gmock/gmock.h>

#include "platform/host.h"

const ProgramIdentity kProgramIdentity = {"qjtest", "qjtest"};

int main(int argc, char** argv) {
    platform::SetProgramIdentity(kProgramIdentity);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
