// Help requests on the way from WinHelp to the viewer: their bytes, and the
// socket between the two ends.
#include "help/help_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "help/viewer_channel.h"
#include "platform/help.h"

namespace {

using platform::help::DecodeRequest;
using platform::help::DecodeResult;
using platform::help::EncodeRequest;
using platform::help::HelpRequest;

// Checks a help request as bytes and then on a real socket. Encoded requests must decode
// unchanged, while any shorter beginning is Incomplete and bytes that can never become a request
// are Malformed, so a reader knows whether to wait or give up. In the channel test a thread plays
// the viewer with ListenAt, AcceptRequest and Answer while the test sends requests from the other
// end. The last test checks which parts of the environment tell one viewer address from another.
TEST(HelpRequestTest, EncodedRequestsDecodeAsTheyWereAndNothingElseDoes) {
    for (const HelpRequest& request : {HelpRequest{HELP_CONTEXT, 9000, "/usr/share/qjpeg/help"},
                                       HelpRequest{HELP_QUIT, 0, ""}, HelpRequest{HELP_CONTENTS, 0, "/a b\n\xE9"}}) {
        std::string bytes = EncodeRequest(request);
        HelpRequest decoded;
        EXPECT_EQ(DecodeResult::Complete, DecodeRequest(bytes, &decoded)) << bytes;
        EXPECT_EQ(request, decoded) << bytes;
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            EXPECT_EQ(DecodeResult::Incomplete, DecodeRequest(bytes.substr(0, cut), &decoded)) << cut;
        }
    }
    struct Bad {
        std::string bytes;
        const char* why;
    };
    // A request is a header line "HELP command data length" followed by that many bytes of path.
    // 4097 is one past the longest path taken. The explicit size of 16, 13 for the header and 3
    // for the path, keeps the zero byte, which a plain C string would end at. The endless digits
    // have no newline yet, but must not count as Incomplete.
    const Bad bad[] = {
        {"GET / HTTP/1.0\r\n", "another protocol"},
        {"HELP 1 100\n", "too few numbers"},
        {"HELP 1 100 0 7\n", "too many numbers"},
        {"HELP x 100 0\n", "not a number"},
        {"HELP 70000 100 0\n", "a command wider than 16 bits"},
        {"HELP 1 4294967296 0\n", "data wider than 32 bits"},
        {"HELP 1 100 4097\n", "a book path longer than the limit"},
        {std::string("HELP 1 100 3\n/a\0", 16), "a zero byte in the path"},
        {"HELP " + std::string(100, '1'), "a header line that never ends"},
    };
    for (const Bad& b : bad) {
        HelpRequest decoded;
        EXPECT_EQ(DecodeResult::Malformed, DecodeRequest(b.bytes, &decoded)) << b.why;
    }
}

class ViewerChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the address, so tests running at the same
        // time do not reach each other's listener.
        address_ = platform::help::ViewerAddress("headless",
                                                 "/test/" + std::to_string(getpid()) + "/" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string address_;
};

TEST_F(ViewerChannelTest, OneViewerAnAddressAndItsAnswersReachTheCaller) {
    using platform::help::SendRequest;
    using platform::help::SendResult;
    EXPECT_EQ(SendResult::NoViewer, SendRequest(address_, {HELP_CONTEXT, 1, ""}));
    // Starts as true so that the check below shows ListenAt itself clearing it.
    bool inUse = true;
    int listener = platform::help::ListenAt(address_, &inUse);
    ASSERT_GE(listener, 0);
    EXPECT_FALSE(inUse);
    // A second listener is turned away while the first is open, and inUse tells this case from
    // other failures.
    EXPECT_EQ(-1, platform::help::ListenAt(address_, &inUse));
    EXPECT_TRUE(inUse);

    std::vector<HelpRequest> served;
    std::thread viewer([&] {
        for (int answered = 0; answered < 2;) {
            int connection = -1;
            HelpRequest request;
            // False means no complete request is there yet, so the loop sleeps a millisecond and
            // tries again. It ends only after two answers.
            if (!platform::help::AcceptRequest(listener, &connection, &request)) {
                usleep(1000);
                continue;
            }
            served.push_back(request);
            // Refusing HELP_KEY gives the sender both kinds of answer to tell apart.
            platform::help::Answer(connection, request.command != HELP_KEY);
            ++answered;
        }
    });
    EXPECT_EQ(SendResult::Taken, SendRequest(address_, {HELP_CONTEXT, 100, "/book"}));
    EXPECT_EQ(SendResult::Refused, SendRequest(address_, {HELP_KEY, 0, ""}));
    // The thread uses both the listener and served, so it has to finish before the one is closed
    // and the other is read.
    viewer.join();
    close(listener);
    ASSERT_EQ(2u, served.size());
    EXPECT_EQ((HelpRequest{HELP_CONTEXT, 100, "/book"}), served[0]);
    EXPECT_EQ(SendResult::NoViewer, SendRequest(address_, {HELP_CONTEXT, 1, ""}));
}

TEST(ViewerAddressTest, OnePerDisplayAndWindowsDirectory) {
    using platform::help::ViewerAddress;
    EXPECT_EQ(ViewerAddress("x11::0", "/home/a/.config/qjpeg"), ViewerAddress("x11::0", "/home/a/.config/qjpeg"));
    EXPECT_NE(ViewerAddress("x11::0", "/home/a/.config/qjpeg"), ViewerAddress("x11::1", "/home/a/.config/qjpeg"));
    EXPECT_NE(ViewerAddress("headless", "/tmp/one"), ViewerAddress("headless", "/tmp/two"));
    // The user id is part of the address, so two users with the same display and directory names
    // get different ones.
    EXPECT_NE(std::string::npos, ViewerAddress("headless", "/tmp/one").find("-" + std::to_string(getuid()) + "-"));
}

}  // namespace
