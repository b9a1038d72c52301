/*
 * Finds the build id by walking the ELF notes of the running program in memory. ProgramBuildId
 * passes its string through dl_iterate_phdr to the callback, which appends the hex digits.
 */
#include "platform/sdl/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace platform::sdl {

namespace {

/// Looks in the program's notes (the first object listed) for the GNU build id.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
    auto* id = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
        const char* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            // Copied out rather than read in place, so alignment does not matter.
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            // Name and description are each padded to 4 bytes: a length of 5 takes 8.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            // The name's length of 4 includes its terminating zero.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0 && desc + note.n_descsz <= end) {
                // Two digits a byte, so a 20-byte id gives 40 characters.
                for (uint32_t k = 0; k < note.n_descsz; ++k) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[k]));
                    id->append(hex);
                }
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    // A nonzero result ends the iteration, so libraries are not searched when the program has no
    // id.
    return 1;
}

}  // namespace

std::string ProgramBuildId() {
    std::string id;
    dl_iterate_phdr(FindBuildId, &id);
    return id;
}

}  // namespace platform::sdl
