/*
 * Builds the viewer's notices as ordinary topics with one paragraph each, so that they pass
 * through the same layout, painting and history as a topic from a book.
 */
#include "notice_pages.h"

#include "core/code_page.h"

namespace platform::helpview {
namespace {

Topic Page(const char* title, std::vector<Run> runs) {
    Topic page;
    page.name = "notice";
    page.title = title;
    page.blocks.push_back({BlockKind::Paragraph, std::move(runs)});
    return page;
}

}  // namespace

Topic NoHelpPage() { return Page("Help Not Available", {{"No help is installed for this program.", ""}}); }

Topic UnreadableBookPage(const std::string& problem) {
    // The problem text arrives as UTF-8 and is converted here, with '?' as the substitute
    // character.
    return Page("Help Not Available",
                {{"The help for this program cannot be read: " + Utf8ToWindows1252(problem, '?') + ".", ""}});
}

Topic MissingContextPage(DWORD context) {
    return Page("Topic Not Found",
                {{"This help has no topic for context " + std::to_string(context) + ". See the ", ""},
                 {"contents", kContentsTopic},
                 {" for the topics it has.", ""}});
}

}  // namespace platform::helpview
