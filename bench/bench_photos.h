// Progressive-coded photographs for the benchmarks, made once from the
// photographs of mate-backgrounds and kept beside the benchmark programs:
// a baseline file turned progressive without loss, and a large one cut to
// a size and coded anew, both with libjpeg's usual scan script.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_process.h"
#include "jpeg_library.h"

namespace bench_photos {

// The folder beside the running program where the made files are kept.
inline std::string CacheFolder() { return bench_process::BesideThisProgram("bench-photos"); }

inline bool Exists(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// A decompressor reading `source` and a compressor writing a temporary file
// that becomes `target` when the recoding has finished.
class Recoder {
public:
    Recoder(const char* source, const std::string& target)
        : target_(target), temporary_(target + ".part"), in_(std::fopen(source, "rb")) {
        if (in_ == nullptr) return;
        out_ = std::fopen(temporary_.c_str(), "wb");
        d.err = jpeg_std_error(&errors_);
        c.err = d.err;
        jpeg_create_decompress(&d);
        jpeg_create_compress(&c);
        jpeg_stdio_src(&d, in_);
        jpeg_stdio_dest(&c, out_);
        jpeg_read_header(&d, TRUE);
    }
    ~Recoder() {
        if (in_ == nullptr) return;
        jpeg_destroy_compress(&c);
        jpeg_destroy_decompress(&d);
        std::fclose(in_);
        std::fclose(out_);
        std::rename(temporary_.c_str(), target_.c_str());
    }
    Recoder(const Recoder&) = delete;
    Recoder& operator=(const Recoder&) = delete;
    bool opened() const { return in_ != nullptr; }

    jpeg_decompress_struct d{};
    jpeg_compress_struct c{};

private:
    std::string target_, temporary_;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    jpeg_error_mgr errors_{};
};

// `source` recoded as progressive, its coefficients kept.
inline void MakeLosslessProgressive(const char* source, const std::string& target) {
    Recoder r(source, target);
    if (!r.opened()) return;
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&r.d);
    jpeg_copy_critical_parameters(&r.d, &r.c);
    jpeg_simple_progression(&r.c);
    jpeg_write_coefficients(&r.c, coefficients);
    jpeg_finish_compress(&r.c);
    jpeg_finish_decompress(&r.d);
}

// The top left `width` × `height` of `source`, coded anew as progressive at
// quality 90 with 2 × 2 chroma subsampling.
inline void MakeCutProgressive(const char* source, const std::string& target, unsigned width, unsigned height) {
    Recoder r(source, target);
    if (!r.opened()) return;
    r.d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&r.d);
    r.c.image_width = width;
    r.c.image_height = height;
    r.c.input_components = 3;
    r.c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&r.c);
    jpeg_set_quality(&r.c, 90, TRUE);
    jpeg_simple_progression(&r.c);
    jpeg_start_compress(&r.c, TRUE);
    std::vector<JSAMPLE> row(std::size_t(r.d.output_width) * 3);
    while (r.c.next_scanline < height) {
        JSAMPROW pixels = row.data();
        jpeg_read_scanlines(&r.d, &pixels, 1);
        jpeg_write_scanlines(&r.c, &pixels, 1);
    }
    jpeg_finish_compress(&r.c);
    jpeg_abort_decompress(&r.d);
}

struct MadePhoto {
    const char* name;
    std::string path;
};

// 2560 × 1600 (a baseline photograph made progressive), 3840 × 2160 (as
// shipped) and 5120 × 2880 (cut from the 5640 × 3172 one).
inline const std::vector<MadePhoto>& ProgressivePhotos() {
    static const std::vector<MadePhoto> photos = [] {
        std::string folder = CacheFolder();
        mkdir(folder.c_str(), 0755);
        std::string p2560 = folder + "/Aqua_progressive.jpg";
        std::string p5120 = folder + "/Elephants_5120x2880.jpg";
        if (!Exists(p2560)) MakeLosslessProgressive("/usr/share/backgrounds/mate/nature/Aqua.jpg", p2560);
        if (!Exists(p5120))
            MakeCutProgressive("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg", p5120, 5120, 2880);
        return std::vector<MadePhoto>{
            {"2560x1600p", p2560},
            {"3840x2160p", "/usr/share/backgrounds/mate/abstract/Elephants_3840x2160.jpg"},
            {"5120x2880p", p5120},
        };
    }();
    return photos;
}

}  // namespace bench_photos
