// Topic files as the viewer reads them, folders of them as books, and the
// saver's own help book.
#include "help_book.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "temp_dir.h"

namespace {

using platform::helpview::Block;
using platform::helpview::BlockKind;
using platform::helpview::Book;
using platform::helpview::LoadBook;
using platform::helpview::ParseTopic;
using platform::helpview::Run;
using platform::helpview::Topic;

// A block as a short text: "P:plain[link>target]", "H:...", "B:...".
std::string Describe(const Block& block) {
    // A kind that is neither heading nor bullet is written as a paragraph.
    std::string out = block.kind == BlockKind::Heading ? "H:" : block.kind == BlockKind::Bullet ? "B:" : "P:";
    // Runs are joined with nothing between them, so a blank lost or doubled around a link shows up
    // in the comparison.
    for (const Run& run : block.runs) out += run.link.empty() ? run.text : "[" + run.text + ">" + run.link + "]";
    return out;
}

// Joins the described blocks with " | ", so one string checks their number, order, kinds and text.
// A topic without blocks gives an empty string.
std::string Blocks(const Topic& topic) {
    std::string out;
    for (const Block& block : topic.blocks) out += (out.empty() ? "" : " | ") + Describe(block);
    return out;
}

TEST(HelpBookTest, TopicBodies) {
    struct Case {
        const char* body;
        const char* blocks;
    };
    // Single newlines inside a paragraph or an indented bullet line become one blank, while an
    // empty line ends the block. A heading ends with its own line, so the text below it is a new
    // paragraph. A character the code page lacks comes out as a question mark.
    const Case cases[] = {
        {"One line.\nand its second.\n\nAnother.", "P:One line. and its second. | P:Another."},
        {"== A heading\nText under it.", "H:A heading | P:Text under it."},
        {"- first item\n  goes on\n- second item\n\nAfter.", "B:first item goes on | B:second item | P:After."},
        {"See [the setup](setup) now.", "P:See [the setup>setup] now."},
        {"[a](b)[c](d-2)", "P:[a>b][c>d-2]"},
        // What only looks like a link stays text.
        {"[no target] [empty]() [Upper](Setup) [open](x", "P:[no target] [empty]() [Upper](Setup) [open](x"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD", "P:Caf\xE9 \x80 ?"},  // UTF-8 to the code page
        {"Windows\r\nline ends\r\n", "P:Windows line ends"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Topic topic;
        std::string error;
        // Each body gets a minimal header and the empty line that ends it, since a topic without a
        // title is refused.
        ASSERT_TRUE(ParseTopic(std::string("title: T\n\n") + c.body, "t", &topic, &error)) << c.body << ": " << error;
        EXPECT_EQ(c.blocks, Blocks(topic)) << c.body;
    }
}

TEST(HelpBookTest, Headers) {
    Topic topic;
    std::string error;
    // The context header may be repeated, and the numbers are kept in the order written.
    // 4294967295 is the largest a DWORD holds.
    ASSERT_TRUE(
        ParseTopic("title: The Setup\ncontext: 100\ncontext: 4294967295\nbook: A Book\n\nx", "setup", &topic, &error));
    EXPECT_EQ("setup", topic.name);
    EXPECT_EQ("The Setup", topic.title);
    EXPECT_EQ("A Book", topic.bookTitle);
    EXPECT_EQ((std::vector<DWORD>{100, 4294967295u}), topic.contexts);

    struct Bad {
        const char* text;
        const char* error;
    };
    // Line numbers count from 1. The missing title carries none, as no single line is at fault.
    // 4294967296 is one past the DWORD range and must be refused rather than wrap to 0, and a key
    // with an empty value counts as no header line.
    const Bad bad[] = {
        {"context: 1\n\nx", "the topic has no title"},
        {"title: T\ncontext: 4294967296\n", "line 2: a context is a number from 0 to 4294967295"},
        {"title: T\ncontext: -1\n", "line 2: a context is a number from 0 to 4294967295"},
        {"title: T\nsubject: x\n", "line 2: unknown header \"subject\""},
        {"title T\n", "line 1: a header line is \"key: value\""},
        {"title:\n", "line 1: a header line is \"key: value\""},
    };
    // The topic and error of the successful parse are reused, so each failure has to replace the
    // message left by the one before.
    for (const Bad& b : bad) {
        EXPECT_FALSE(ParseTopic(b.text, "t", &topic, &error)) << b.text;
        EXPECT_EQ(b.error, error) << b.text;
    }
}

class BookFolderTest : public ::testing::Test {
protected:
    void Add(const std::string& name, const std::string& text) { testing_support::WriteFile(dir_.file(name), text); }
    // Loads the folder as it stands now and returns the error, or an empty string when the book
    // loads.
    std::string LoadError() {
        Book book;
        std::string error;
        return LoadBook(dir_.path(), &book, &error) ? "" : error;
    }
    testing_support::TempDir dir_;
};

// The folder is built up step by step: each file added removes the error just checked and lets the
// next one show, so the order of the steps matters.
TEST_F(BookFolderTest, ABookNeedsContentsAndLinksThatArrive) {
    Add("first.topic", "title: First\ncontext: 7\n\nTo [the second](second).");
    // The link to "second" is already broken here, but the missing contents page is what gets
    // reported.
    EXPECT_EQ("the help folder " + dir_.path() + " has no contents.topic", LoadError());
    Add("contents.topic", "title: Contents\nbook: The Book\n\n[First](first)");
    EXPECT_EQ("first.topic: the link to \"second\" names no topic", LoadError());
    Add("second.topic", "title: Second\ncontext: 7\n");
    // Both topics claim context 7, which would leave ForContext with two answers.
    EXPECT_EQ("second.topic: context 7 is answered twice", LoadError());
    Add("second.topic", "title: Second\ncontext: 8\n");
    Add("notes.txt", "not a topic");
    // Its text has no header line and would fail to parse, so an empty error below shows that a
    // file with an upper-case name is skipped.
    Add("Upper.topic", "not a topic either: its name is no topic name");
    EXPECT_EQ("", LoadError());

    Book book;
    std::string error;
    ASSERT_TRUE(LoadBook(dir_.path(), &book, &error));
    // contents, first and second; the two other files are not counted.
    EXPECT_EQ(3u, book.topics.size());
    EXPECT_EQ("The Book", book.Title());
    EXPECT_EQ("second", book.ForContext(8)->name);
    EXPECT_EQ(nullptr, book.ForContext(9));
    EXPECT_EQ("contents", book.Contents()->name);

    // The same text under a valid topic name makes the whole book fail, and the message names both
    // the file and the line.
    Add("bad.topic", "no header line\n");
    EXPECT_EQ("bad.topic, line 1: a header line is \"key: value\"", LoadError());
    EXPECT_FALSE(LoadBook(dir_.file("missing"), &book, &error));
    EXPECT_EQ("the help folder " + dir_.file("missing") + " cannot be read", error);
}

// Every topic of a book, reached from the contents page through links.
std::set<std::string> Reachable(const Book& book) {
    // The start page counts as seen from the beginning, so a link back to it does not queue it
    // again.
    std::set<std::string> seen = {"contents"};
    std::vector<const Topic*> todo = {book.Contents()};
    while (!todo.empty()) {
        const Topic* topic = todo.back();
        todo.pop_back();
        for (const Block& block : topic->blocks) {
            for (const Run& run : block.runs) {
                // insert reports true only for a name that is new, so each topic is queued once
                // and circular links come to an end. Find's result is used unchecked because
                // LoadBook refuses a book whose links name no topic.
                if (!run.link.empty() && seen.insert(run.link).second) todo.push_back(book.Find(run.link));
            }
        }
    }
    return seen;
}

TEST(SaverHelpBookTest, AnswersEveryContextTheProgramAsksAndEveryTopicIsReachable) {
    Book book;
    std::string error;
    ASSERT_TRUE(LoadBook(QJ_SOURCE_DIR "/saver/help", &book, &error)) << error;
    EXPECT_EQ("Quillomere Saver Help", book.Title());
    for (DWORD context : {100u, 101u, 102u, 9000u}) {
        const Topic* topic = book.ForContext(context);
        // ForContext gives null for an unknown context, so the test stops here before the pointer
        // is used.
        ASSERT_NE(nullptr, topic) << context;
        EXPECT_FALSE(topic->blocks.empty()) << context;
    }
    // Links in a loaded book lead only to its own topics, so equal counts mean that no topic is
    // left out.
    EXPECT_EQ(book.topics.size(), Reachable(book).size());
}

}  // namespace
