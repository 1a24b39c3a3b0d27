// Names matched against a wildcard pattern the classic way: '*' any run of
// characters, '?' any one, letters without regard to case.
#pragma once

#include <string_view>

namespace platform {

bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace platform
