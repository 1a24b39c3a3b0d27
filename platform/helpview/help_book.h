// A help book: the topics of one program's help, read from a folder of topic
// files (NAME.topic, UTF-8 text). A topic file starts with header lines up to
// the first blank line:
//   title: The topic's title            (required)
//   context: 100                        (a context number it answers; may repeat)
//   book: The book's title              (contents.topic only: the viewer's caption)
// Then the body: paragraphs separated by blank lines; a line "== Heading" is
// a heading; a line "- text" starts a bullet item, and lines indented below
// it continue it; "[shown text](NAME)" links to topic NAME. The topic named
// "contents" is the book's contents page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::helpview {

// A piece of text (Windows-1252) that is plain or a link to a topic.
struct Run {
    std::string text;
    std::string link;  // the target topic's name; empty for plain text

    friend bool operator==(const Run&, const Run&) = default;
};

enum class BlockKind { Paragraph, Heading, Bullet };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::vector<Run> runs;
};

struct Topic {
    std::string name;   // the file name without ".topic"
    std::string title;  // Windows-1252
    std::string bookTitle;
    std::vector<DWORD> contexts;
    std::vector<Block> blocks;
};

inline constexpr const char* kContentsTopic = "contents";

class Book {
public:
    // nullptr when there is no such topic.
    const Topic* Find(std::string_view name) const;
    const Topic* ForContext(DWORD context) const;
    const Topic* Contents() const { return Find(kContentsTopic); }
    // The title of the whole book (the contents page's "book:").
    std::string Title() const;

    std::vector<Topic> topics;
};

// Parses one topic file; false with `error` ("line N: ...") when it is not
// well formed.
bool ParseTopic(std::string_view utf8, std::string name, Topic* topic, std::string* error);

// Reads every topic file of `folder`. false with `error` naming the file and
// the fault when the folder cannot be read, a topic is malformed, there is
// no contents page, two topics answer one context, or a link names no topic.
bool LoadBook(const std::string& folder, Book* book, std::string* error);

}  // namespace platform::helpview
