#pragma once

#include <string>

namespace platform::sdl {

/// The program's build id (the linker's hash of its code) in hex; empty when it has none.
/// Any change of the code gives another.
std::string ProgramBuildId();

}  // namespace platform::sdl
