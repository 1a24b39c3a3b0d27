// Real photographs on both screens, in every colour form the engine reads:
// the mean error per channel of the shown picture against the photograph
// decoded in true colour and sampled to the shown size, right after the load
// and after 50 motion steps. On the 256-colour screen every form gets a
// fitting palette of its own, and a progressive load ends as good as a
// single pass.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "decode_pass_ink.h"
#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/window.h"

namespace engine_test {
namespace {

using namespace testing_support;

const char* const kPhotographs[] = {
    "/usr/share/backgrounds/mate/nature/Dune.jpg",
    "/usr/share/backgrounds/mate/nature/Garden.jpg",
    "/usr/share/backgrounds/mate/nature/Storm.jpg",
};

// The saver's default box on a 640 × 480 screen.
constexpr INT16 kBoxWidth = 426;
constexpr INT16 kBoxHeight = 320;
constexpr int kMotionSteps = 50;
// Every photograph here is more than twice the box: its load ends with the
// half-size pass, and the reference is decoded at that scale too.
constexpr int kFinalScale = 2;

enum class Form { Rgb, Gray, CmykAdobe, CmykPlain, Ycck };
constexpr Form kForms[] = {Form::Rgb, Form::Gray, Form::CmykAdobe, Form::CmykPlain, Form::Ycck};

const char* NameOf(Form form) {
    switch (form) {
        case Form::Rgb:
            return "RGB";
        case Form::Gray:
            return "grayscale";
        case Form::CmykAdobe:
            return "CMYK, Adobe marker";
        case Form::CmykPlain:
            return "CMYK, no marker";
        case Form::Ycck:
            return "YCCK";
    }
    return "";
}

bool IsInk(Form form) { return form == Form::CmykAdobe || form == Form::CmykPlain || form == Form::Ycck; }
// Files with the Adobe marker store 255 for no ink.
bool InvertedInk(Form form) { return form == Form::CmykAdobe || form == Form::Ycck; }

// A picture in true colour, rows top first.
struct TrueColour {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The file decoded in true colour at `scale`: four components through the
// engine's own ink conversion.
TrueColour DecodeTrueColour(const std::string& jpeg, bool invertedInk, int scale) {
    ReferenceImage image = ReferenceDecode(jpeg, scale);
    TrueColour picture{image.width, image.height, {}};
    picture.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    std::vector<BYTE> bgr(std::size_t(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const BYTE*>(image.rows.data()) + std::size_t(y) * image.width * image.components;
        if (image.components == 4) {
            quillom::InkRowToBgr(row, bgr.data(), std::uint32_t(image.width), invertedInk);
            row = bgr.data();
        }
        for (int x = 0; x < image.width; ++x) {
            Rgb& out = picture.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            if (image.components == 1) {
                out = {row[x], row[x], row[x]};
            } else {
                out = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
            }
        }
    }
    return picture;
}

// Ink that prints `c`: black takes what the three colours share.
Ink InkFor(Rgb c, bool inverted) {
    const int light = std::max({c.red, c.green, c.blue});
    const int black = 255 - light;
    auto ink = [light](int channel) { return light == 0 ? 0 : (light - channel) * 255 / light; };
    auto store = [inverted](int value) { return std::uint8_t(inverted ? 255 - value : value); };
    return {store(ink(c.red)), store(ink(c.green)), store(ink(c.blue)), store(black)};
}

// The photograph in `form`, made by the tests' compressor from its decoded
// pixels (the RGB form is the file itself).
std::string FileInForm(const std::string& original, const TrueColour& photo, Form form) {
    if (form == Form::Rgb) return original;
    JpegSpec desc;
    desc.width = photo.width;
    desc.height = photo.height;
    desc.quality = 95;
    if (form == Form::Gray) {
        desc.colour = JpegColour::Gray;
        desc.pixel = [&photo](int x, int y) {
            Rgb c = photo.at(x, y);
            auto gray = std::uint8_t((299 * c.red + 587 * c.green + 114 * c.blue + 500) / 1000);
            return Rgb{0, gray, 0};
        };
        return MakeJpeg(desc);
    }
    desc.colour = form == Form::Ycck ? JpegColour::Ycck : JpegColour::Cmyk;
    desc.adobeMarker = InvertedInk(form);
    const bool inverted = InvertedInk(form);
    desc.ink = [&photo, inverted](int x, int y) { return InkFor(photo.at(x, y), inverted); };
    return MakeJpeg(desc);
}

struct ChannelError {
    double red = 0, green = 0, blue = 0;
    double Largest() const { return std::max({red, green, blue}); }
};

std::string Describe(const ChannelError& e) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f / %.2f / %.2f", e.red, e.green, e.blue);
    return text;
}

struct Measured {
    ChannelError loaded;
    ChannelError moved;
};

class PhotographColoursTest : public EngineTest {
protected:
    // A load as the saver makes it, then the paint the saver asks for after
    // it, then the motion steps.
    Measured Show(const std::string& path, const TrueColour& reference, int depth, int progressive) {
        Start(depth);
        settings_.xMax = kBoxWidth;
        settings_.yMax = kBoxHeight;
        settings_.progressive = WORD(progressive);
        Measured m;
        EXPECT_EQ(1, Load(path));
        {
            DibView dib;
            EXPECT_EQ(reference.width, dib.header().biWidth) << "the load ends at the reference's scale";
        }
        ValidateRect(window_, nullptr);
        InvalidateRect(window_, nullptr, FALSE);
        Pump();
        m.loaded = ScreenError(reference);
        for (int i = 0; i < kMotionSteps; ++i) MOVETHEWINDOW(window_);
        Pump();
        m.moved = ScreenError(reference);
        TearDown();
        return m;
    }

    // The shown picture on the screen against `reference` sampled to the shown
    // size (nearest, pixel centres), as the stretch samples it.
    ChannelError ScreenError(const TrueColour& reference) {
        const quillom::PlacementAndMotion& e = quillom::engine.placement;
        double sum[3] = {};
        for (int y = 0; y < e.shownHeight; ++y) {
            const int sy = int((2LL * y + 1) * reference.height / (2LL * e.shownHeight));
            for (int x = 0; x < e.shownWidth; ++x) {
                const int sx = int((2LL * x + 1) * reference.width / (2LL * e.shownWidth));
                const Rgb want = reference.at(sx, sy);
                const Rgb shown = FromXrgb(ScreenXrgb(e.posX + x, e.posY + y));
                sum[0] += std::abs(int(shown.red) - int(want.red));
                sum[1] += std::abs(int(shown.green) - int(want.green));
                sum[2] += std::abs(int(shown.blue) - int(want.blue));
            }
        }
        const double n = double(e.shownWidth) * e.shownHeight;
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }
};

TEST_F(PhotographColoursTest, EveryFormShowsWithAFittingPaletteAndProgressiveLoadsEndAsGoodAsOnePass) {
    struct stat info;
    if (::stat(kPhotographs[0], &info) != 0) GTEST_SKIP() << "the photographs of mate-backgrounds are not installed";
    std::printf("%-10s %-20s %5s %-11s %-24s %-24s\n", "photograph", "form", "depth", "load", "after the load",
                "after 50 steps");
    for (const char* photograph : kPhotographs) {
        const std::string original = ReadBytes(photograph);
        const TrueColour photo = DecodeTrueColour(original, false, 1);
        const std::string name = std::string(photograph).substr(std::string(photograph).rfind('/') + 1);
        // [form][depth 8, 24][progressive 0, 1]
        std::map<Form, Measured> results[2][2];
        for (Form form : kForms) {
            const std::string bytes = FileInForm(original, photo, form);
            const std::string path = WriteBytes("photo.jpg", bytes);
            const TrueColour reference = DecodeTrueColour(bytes, InvertedInk(form), kFinalScale);
            for (int d = 0; d < 2; ++d) {
                for (int progressive = 0; progressive < 2; ++progressive) {
                    const int depth = d == 0 ? 8 : 24;
                    Measured m = Show(path, reference, depth, progressive);
                    results[d][progressive][form] = m;
                    std::printf("%-10s %-20s %5d %-11s %-24s %-24s\n", name.c_str(), NameOf(form), depth,
                                progressive ? "progressive" : "one pass", Describe(m.loaded).c_str(),
                                Describe(m.moved).c_str());
                }
            }
        }
        for (Form form : kForms) {
            SCOPED_TRACE(name + ", " + NameOf(form));
            for (int d = 0; d < 2; ++d) {
                for (int progressive = 0; progressive < 2; ++progressive) {
                    const Measured& m = results[d][progressive][form];
                    const Measured& onePass = results[d][0][form];
                    const Measured& rgb = results[d][progressive][Form::Rgb];
                    for (auto [now, single, asRgb] : {std::tuple{m.loaded, onePass.loaded, rgb.loaded},
                                                      std::tuple{m.moved, onePass.moved, rgb.moved}}) {
                        EXPECT_LE(now.red, single.red + 1.0) << Describe(now) << " against " << Describe(single);
                        EXPECT_LE(now.green, single.green + 1.0) << Describe(now) << " against " << Describe(single);
                        EXPECT_LE(now.blue, single.blue + 1.0) << Describe(now) << " against " << Describe(single);
                        if (IsInk(form)) {
                            EXPECT_LE(now.red, 2 * asRgb.red) << Describe(now) << " against RGB " << Describe(asRgb);
                            EXPECT_LE(now.green, 2 * asRgb.green)
                                << Describe(now) << " against RGB " << Describe(asRgb);
                            EXPECT_LE(now.blue, 2 * asRgb.blue) << Describe(now) << " against RGB " << Describe(asRgb);
                        }
                        if (d == 1) {
                            EXPECT_LT(now.Largest(), 1.5) << "true colour: " << Describe(now);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine_test
