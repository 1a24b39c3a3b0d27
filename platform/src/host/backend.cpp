/*
 * Holds one factory per display kind and owns the single backend in use, with headless as the
 * fallback.
 */
#include "host/backend.h"

#include <array>

namespace platform::host {
namespace {

constexpr std::size_t kKinds = 3;

// A function-local static exists before the first registration, whatever order the load-time
// initializers run in.
std::array<BackendFactory, kKinds>& Factories() {
    static std::array<BackendFactory, kKinds> factories{};
    return factories;
}

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

bool RegisterBackend(DisplayKind kind, BackendFactory factory) {
    Factories()[static_cast<std::size_t>(kind)] = factory;
    return true;
}

BackendFactory FindBackend(DisplayKind kind) { return Factories()[static_cast<std::size_t>(kind)]; }

Backend& CurrentBackend() {
    std::unique_ptr<Backend>& backend = Installed();
    if (!backend) backend = MakeHeadlessBackend();
    return *backend;
}

// Null destroys the current backend; the next CurrentBackend call then makes a headless one.
void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

}  // namespace platform::host
