/*
 * Keeps the reason a load failed and turns it into one line on stderr. The Note functions
 * overwrite the reason in engine.runningPass, so the last call decides what is reported. INITJPEG
 * clears it before the passes, and ReportLoadFailure reads it once they have failed.
 */
#include "load_failure.h"

#include <cerrno>
#include <cstring>
#include <string>

// clang-format off
#include "jpeg_library.h"
#include <jerror.h>
// clang-format on
#include "platform/system.h"

namespace quillom {
namespace {

std::string OpenReason(int error) {
    switch (error) {
        case 0:
            return "not a regular file";
        case ENOENT:
        case ENOTDIR:
            return "no such file or folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        default: {
            std::string text = std::strerror(error);
            // The text follows a colon, so its capital is dropped. The cast matters because
            // tolower is undefined for negative char values.
            if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

std::string Reason(const RunningPass& pass) {
    switch (pass.failure) {
        case LoadFailure::Open:
            return OpenReason(pass.openError);
        case LoadFailure::NotRegularFile:
            return OpenReason(0);
        case LoadFailure::NotJpeg:
            return "not a JPEG file";
        case LoadFailure::TooLarge:
            return "too large for the memory cap";
        case LoadFailure::ColourForm:
            return "a colour form the saver cannot show";
        // A failure that nobody noted is reported as damage too.
        case LoadFailure::None:
        case LoadFailure::Damaged:
            break;
    }
    return "damaged beyond decoding";
}

}  // namespace

void NoteLoadFailure(LoadFailure reason) { engine.runningPass.failure = reason; }

void NoteOpenFailure(int error) {
    // Zero means the file was refused without an errno, so it gets a reason of its own.
    engine.runningPass.failure = error == 0 ? LoadFailure::NotRegularFile : LoadFailure::Open;
    engine.runningPass.openError = error;
}

// Sorts libjpeg's error codes: a missing start marker or empty input means no JPEG, and codes not
// listed count as damage.
void NoteDecoderError(int messageCode) {
    switch (messageCode) {
        case JERR_NO_SOI:
        case JERR_INPUT_EMPTY:
            NoteLoadFailure(LoadFailure::NotJpeg);
            return;
        case JERR_OUT_OF_MEMORY:
        case JERR_IMAGE_TOO_BIG:
            NoteLoadFailure(LoadFailure::TooLarge);
            return;
        default:
            NoteLoadFailure(LoadFailure::Damaged);
    }
}

void ForgetLoadFailure() {
    engine.runningPass.failure = LoadFailure::None;
    engine.runningPass.openError = 0;
}

void ReportLoadFailure(const char* path) {
    platform::WriteErrorLine(std::string("cannot load ") + path + ": " + Reason(engine.runningPass));
}

}  // namespace quillom
