// The rotation's choice of the next picture in large folders, against a bare
// pass of readdir over the same folder (the anchor):
//  - a folder of 100 000 pictures: the classic walk in the directory's order
//    with "Current Image" halfway down the listing and at its end (which
//    reads the listing twice), the walk of "Include Subfolders" (the folder's
//    names sorted), and a step of "Shuffle" (the order of 100 000 names read,
//    carried on and written back atomically);
//  - a tree of 10 000 folders (100 folders of 100): the whole walk that
//    "Shuffle" lists, and one step that crosses every folder because only the
//    first and the last folder hold a picture.
// Each benchmark reports step_ms and anchor_ms (the readdir pass of the
// folder, or of every folder of the tree).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "folder_search.h"
#include "folder_tree.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "shuffle_order.h"

namespace {

constexpr int kFolderPictures = 100000;
constexpr int kTreeFanOut = 100;  // 100 folders of 100 folders

std::string MakeTemporaryDirectory(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
    return mkdtemp(pattern.data());
}

void Touch(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
}

std::string PictureName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%06d.jpg", i);
    return name;
}

struct Folder {
    std::string path;
    std::vector<std::string> listed;  // in the directory search's order
    Folder() : path(MakeTemporaryDirectory("saver_rotation_folder")) {
        for (int i = 0; i < kFolderPictures; ++i) Touch(path + "/" + PictureName(i));
        listed = PicturesInFolder(path.c_str());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Folders a/NN/MM; a picture only in the first and the last of them.
struct Tree {
    std::string path;
    std::string first;
    Tree() : path(MakeTemporaryDirectory("saver_rotation_tree")) {
        for (int a = 0; a < kTreeFanOut; ++a) {
            std::string top = path + "/" + std::to_string(1000 + a);
            mkdir(top.c_str(), 0700);
            for (int b = 0; b < kTreeFanOut; ++b) mkdir((top + "/" + std::to_string(1000 + b)).c_str(), 0700);
        }
        first = "1000/1000/first.jpg";
        Touch(path + "/" + first);
        Touch(path + "/1099/1099/last.jpg");
    }
    ~Tree() { std::filesystem::remove_all(path); }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

Tree& TheTree() {
    static Tree tree;
    return tree;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Entries of a folder and, when asked, of every folder below it.
std::size_t ReaddirPass(const std::string& path, bool below) {
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) return 0;
    std::size_t entries = 0;
    std::vector<std::string> subfolders;
    while (const dirent* entry = readdir(folder)) {
        ++entries;
        if (below && entry->d_type == DT_DIR && entry->d_name[0] != '.') subfolders.emplace_back(entry->d_name);
    }
    closedir(folder);
    for (const std::string& name : subfolders) entries += ReaddirPass(path + "/" + name, true);
    return entries;
}

double AnchorMs(const std::string& path, bool below) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(ReaddirPass(path, below));
    return MsSince(start);
}

// Times `step` per iteration, with the anchor measured beside it.
template <class Step>
void Measure(benchmark::State& state, const std::string& path, bool below, Step step) {
    double steps = 0, anchors = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        step();
        double ms = MsSince(start);
        state.SetIterationTime(ms / 1000);
        steps += ms;
        anchors += AnchorMs(path, below);
    }
    state.counters["step_ms"] = steps / double(state.iterations());
    state.counters["anchor_ms"] = anchors / double(state.iterations());
}

void FolderStepFrom(benchmark::State& state, std::size_t position) {
    Folder& folder = TheFolder();
    const std::string current = folder.listed.at(position);
    Measure(state, folder.path, false,
            [&] { benchmark::DoNotOptimize(NameAfterInFolder(folder.path.c_str(), current.c_str())); });
}

void BM_FolderStepFromTheMiddle(benchmark::State& state) { FolderStepFrom(state, kFolderPictures / 2); }
void BM_FolderStepFromTheLast(benchmark::State& state) { FolderStepFrom(state, kFolderPictures - 1); }

void BM_SubfolderStepInTheFolder(benchmark::State& state) {
    Folder& folder = TheFolder();
    const std::string current = PictureName(kFolderPictures / 2);
    Measure(state, folder.path, false,
            [&] { benchmark::DoNotOptimize(PathAfterInTree(folder.path.c_str(), current.c_str())); });
}

void BM_ShuffleStepInTheFolder(benchmark::State& state) {
    Folder& folder = TheFolder();
    std::string windows = MakeTemporaryDirectory("saver_rotation_windir");
    platform::HostOptions options = platform::Options();
    options.windowsDir = windows;
    platform::SetOptions(options);
    std::string current = folder.listed.front();
    Measure(state, folder.path, false, [&] {
        // The step as the rotation takes it: the folder listed, then the order carried on.
        std::vector<std::string> pictures = PicturesInFolder(folder.path.c_str());
        current = NextInShuffle(folder.path.c_str(), false, current.c_str(), pictures).value_or(current);
    });
    std::filesystem::remove_all(windows);
}

void BM_TreeWholeWalk(benchmark::State& state) {
    Tree& tree = TheTree();
    Measure(state, tree.path, true, [&] { benchmark::DoNotOptimize(PicturesInTree(tree.path.c_str())); });
}

void BM_TreeStepAcrossEveryFolder(benchmark::State& state) {
    Tree& tree = TheTree();
    Measure(state, tree.path, true,
            [&] { benchmark::DoNotOptimize(PathAfterInTree(tree.path.c_str(), tree.first.c_str())); });
}

BENCHMARK(BM_FolderStepFromTheMiddle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderStepFromTheLast)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubfolderStepInTheFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShuffleStepInTheFolder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeWholeWalk)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeStepAcrossEveryFolder)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
