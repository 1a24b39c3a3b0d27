/*
 * Builds a help book in memory from a folder of topic files. LoadBook collects the sorted names,
 * then reads and parses each file; ParseTopic cuts the text into lines, takes the header, groups
 * the body into blocks and splits each block into plain and link runs. Parsing works on views of
 * the UTF-8 bytes, and shown text becomes Windows-1252 as it is stored. Links are checked after
 * all topics are in, because a link may name a topic that loads later. The first fault ends the
 * load with its message.
 */
#include "help_book.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "core/code_page.h"

namespace platform::helpview {
namespace {

constexpr std::string_view kTopicExtension = ".topic";
// A topic file larger than this is no topic file.
constexpr std::size_t kLargestTopicFile = 1 << 20;

// The result is a view into the caller's text. The casts matter because isspace is undefined for
// negative values, which UTF-8 bytes above 127 can be as plain char.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The lines are views, so `text` must outlive them. A final newline adds no empty line: "a\nb\n"
// gives two lines, while an empty line in between is kept because it separates blocks.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Applied to file names and link targets alike, so a link can't spell a name that the folder scan
// would have skipped. Dots and slashes are refused, which keeps a name a single path component.
bool IsTopicName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
               c == '_';
    });
}

std::optional<DWORD> ParseContext(std::string_view text) {
    // Ten digits at most fit easily in 64 bits, so the sum can't wrap before the range test:
    // 4294967295 passes and 4294967296 is refused. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return DWORD(value);
}

std::string Ansi(std::string_view utf8) { return Utf8ToWindows1252(utf8, '?'); }

// "[text](name)" at `at`: its length, and the text and name; 0 when the
// bracket starts no link.
std::size_t LinkAt(std::string_view text, std::size_t at, std::string_view* shown, std::string_view* target) {
    // Stopping at either bracket keeps a stray "[" from swallowing a later link: in "[a [b](c)"
    // the first bracket starts no link and stays plain text, and the second one links b to c.
    std::size_t close = text.find_first_of("[]", at + 1);
    if (close == std::string_view::npos || text[close] != ']' || close == at + 1) return 0;
    if (close + 1 >= text.size() || text[close + 1] != '(') return 0;
    std::size_t end = text.find(')', close + 2);
    if (end == std::string_view::npos) return 0;
    std::string_view name = text.substr(close + 2, end - close - 2);
    if (!IsTopicName(name)) return 0;
    *shown = text.substr(at + 1, close - at - 1);
    *target = name;
    // Counts from the opening bracket through the closing parenthesis, so "[Go](home)" gives 10
    // and the caller resumes right after it.
    return end + 1 - at;
}

// "See [Go](home)." becomes three runs: "See ", "Go" linking to home, and ".". Plain bytes are
// gathered and converted together, since converting them one at a time would split multi-byte
// characters.
std::vector<Run> RunsOf(std::string_view text) {
    std::vector<Run> runs;
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view shown, target;
        std::size_t length = text[at] == '[' ? LinkAt(text, at, &shown, &target) : 0;
        if (length == 0) {
            plain += text[at++];
            continue;
        }
        // Text before the link goes out first to keep the reading order; the test avoids an empty
        // run when a link opens the block or follows another link.
        if (!plain.empty()) runs.push_back({Ansi(plain), ""});
        plain.clear();
        runs.push_back({Ansi(shown), std::string(target)});
        at += length;
    }
    if (!plain.empty()) runs.push_back({Ansi(plain), ""});
    return runs;
}

std::string LineError(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

// The header lines; returns the index of the first body line.
bool ParseHeader(const std::vector<std::string_view>& lines, Topic* topic, std::size_t* bodyStart, std::string* error) {
    // Stops at the first blank line or at the end of the file. That index becomes the body start,
    // and BodyBlocks skips the blank line itself.
    std::size_t i = 0;
    for (; i < lines.size() && !Trim(lines[i]).empty(); ++i) {
        std::size_t colon = lines[i].find(':');
        std::string_view key = Trim(lines[i].substr(0, colon));
        // Only the first colon splits, so "title: A: B" keeps "A: B" as its value. Without a
        // colon, npos + 1 would wrap to 0 and take the whole line as the value, hence the separate
        // case.
        std::string_view value = colon == std::string_view::npos ? "" : Trim(lines[i].substr(colon + 1));
        if (colon == std::string_view::npos || value.empty()) {
            *error = LineError(i, "a header line is \"key: value\"");
            return false;
        }
        if (key == "title") {
            topic->title = Ansi(value);
        } else if (key == "book") {
            topic->bookTitle = Ansi(value);
        } else if (key == "context") {
            std::optional<DWORD> context = ParseContext(value);
            if (!context) {
                *error = LineError(i, "a context is a number from 0 to 4294967295");
                return false;
            }
            // Contexts add up, whereas a repeated title or book line replaces the earlier one.
            topic->contexts.push_back(*context);
        } else {
            *error = LineError(i, "unknown header \"" + std::string(key) + "\"");
            return false;
        }
    }
    // Tested after the loop because the header lines may come in any order.
    if (topic->title.empty()) {
        *error = "the topic has no title";
        return false;
    }
    *bodyStart = i;
    return true;
}

// The body's blocks: the lines of each block, joined by blanks.
std::vector<std::pair<BlockKind, std::string>> BodyBlocks(const std::vector<std::string_view>& lines,
                                                          std::size_t start) {
    std::vector<std::pair<BlockKind, std::string>> blocks;
    // True while a plain line would continue the last block, which also guarantees that `blocks`
    // isn't empty when back() is used. Lines are joined before links are looked for, so a link may
    // run over a line break.
    bool open = false;
    for (std::size_t i = start; i < lines.size(); ++i) {
        std::string_view line = Trim(lines[i]);
        if (line.empty()) {
            open = false;
        } else if (line.rfind("==", 0) == 0) {
            blocks.emplace_back(BlockKind::Heading, std::string(Trim(line.substr(2))));
            // A heading is one line long, so text directly below it starts a paragraph.
            open = false;
        } else if (line.rfind("- ", 0) == 0) {
            blocks.emplace_back(BlockKind::Bullet, std::string(Trim(line.substr(2))));
            open = true;
        } else if (open) {
            blocks.back().second += ' ';
            blocks.back().second += line;
        } else {
            blocks.emplace_back(BlockKind::Paragraph, std::string(line));
            open = true;
        }
    }
    return blocks;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is tested after reading; exactly 1,048,576 bytes still passes.
    return !in.bad() && bytes->size() <= kLargestTopicFile;
}

// The topic names of a folder's topic files, sorted.
bool TopicFiles(const std::string& folder, std::vector<std::string>* names) {
    DIR* directory = opendir(folder.c_str());
    if (!directory) return false;
    while (const dirent* entry = readdir(directory)) {
        std::string_view file = entry->d_name;
        // The length test leaves out a file called just ".topic". Files with other endings or
        // unsuitable names are passed over without an error.
        if (file.size() <= kTopicExtension.size() || !file.ends_with(kTopicExtension)) continue;
        std::string_view name = file.substr(0, file.size() - kTopicExtension.size());
        if (IsTopicName(name)) names->emplace_back(name);
    }
    closedir(directory);
    // readdir gives no particular order; sorting makes the topic order, and which fault is
    // reported first, the same on each run.
    std::sort(names->begin(), names->end());
    return true;
}

// Every link names a topic and no context is answered twice.
bool CheckCrossReferences(const Book& book, std::string* error) {
    // One set serves the whole book, so a number repeated within a single topic is refused as
    // well.
    std::set<DWORD> contexts;
    for (const Topic& topic : book.topics) {
        for (DWORD context : topic.contexts) {
            if (!contexts.insert(context).second) {
                *error = topic.name + ".topic: context " + std::to_string(context) + " is answered twice";
                return false;
            }
        }
        for (const Block& block : topic.blocks) {
            for (const Run& run : block.runs) {
                if (!run.link.empty() && !book.Find(run.link)) {
                    *error = topic.name + ".topic: the link to \"" + run.link + "\" names no topic";
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

// The pointer leads into `topics` and is good until that vector changes.
const Topic* Book::Find(std::string_view name) const {
    auto found = std::find_if(topics.begin(), topics.end(), [&](const Topic& t) { return t.name == name; });
    return found == topics.end() ? nullptr : &*found;
}

// The first topic in order wins; after a successful LoadBook there is at most one.
const Topic* Book::ForContext(DWORD context) const {
    for (const Topic& topic : topics) {
        if (std::find(topic.contexts.begin(), topic.contexts.end(), context) != topic.contexts.end()) return &topic;
    }
    return nullptr;
}

// Falls back from the contents page's book title to its own title, and to "Help" when there is no
// contents page.
std::string Book::Title() const {
    const Topic* contents = Contents();
    if (!contents) return "Help";
    return contents->bookTitle.empty() ? contents->title : contents->bookTitle;
}

// The topic is cleared first, so nothing of an earlier parse remains; after a failure it may hold
// part of the header.
bool ParseTopic(std::string_view utf8, std::string name, Topic* topic, std::string* error) {
    *topic = Topic{};
    topic->name = std::move(name);
    std::vector<std::string_view> lines = Lines(utf8);
    std::size_t bodyStart = 0;
    if (!ParseHeader(lines, topic, &bodyStart, error)) return false;
    for (auto& [kind, text] : BodyBlocks(lines, bodyStart)) topic->blocks.push_back({kind, RunsOf(text)});
    return true;
}

bool LoadBook(const std::string& folder, Book* book, std::string* error) {
    *book = Book{};
    std::vector<std::string> names;
    if (!TopicFiles(folder, &names)) {
        *error = "the help folder " + folder + " cannot be read";
        return false;
    }
    for (const std::string& name : names) {
        std::string bytes, problem;
        Topic topic;
        if (!ReadWholeFile(folder + "/" + name + std::string(kTopicExtension), &bytes)) {
            *error = name + ".topic cannot be read";
            return false;
        }
        if (!ParseTopic(bytes, name, &topic, &problem)) {
            *error = name + ".topic, " + problem;
            return false;
        }
        book->topics.push_back(std::move(topic));
    }
    // A readable folder without topic files also ends here, as the loop then adds nothing.
    if (!book->Contents()) {
        *error = "the help folder " + folder + " has no contents.topic";
        return false;
    }
    return CheckCrossReferences(*book, error);
}

}  // namespace platform::helpview
