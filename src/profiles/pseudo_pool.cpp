/*
 * Loads a list of pseudonyms from a text file and draws random entries whose length lies between
 * two exclusive bounds. Load either returns a pool with at least one entry, none of them empty, or
 * throws. GetRandomString works on a copy, so drawing leaves the pool unchanged.
 */
#include "profiles/pseudo_pool.h"

#include <fstream>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "util/asset_error.h"

namespace {

// Length in UTF-16 code units: a code point above U+FFFF counts as two.
int Utf16Length(const std::string& text) {
    int length = 0;
    // Continuation bytes are skipped and lead bytes counted: C3 A9 gives 1, F0 9F 98 80 gives 2.
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        length += c >= 0xF0 ? 2 : 1;
    }
    return length;
}

std::string Bounds(int min, int max) {
    return "min:" + std::to_string(min) + " max:" + std::to_string(max);
}

}  // namespace

std::string PseudoPool::GetRandomString(int _minCharacterCount, int _maxCharacterCount) const {
    // Equal bounds pass this test but match nothing, since both comparisons below are strict.
    // Bounds 3 and 6 accept lengths 4 and 5.
    if (_maxCharacterCount != -1 && _maxCharacterCount < _minCharacterCount) {
        engine::log::Warning("Error string size asked with " +
                             Bounds(_minCharacterCount, _maxCharacterCount) + " return empty");
        return {};
    }
    engine::Random& random = engine::Engine::Get().GetRandom();
    std::vector<std::string> remaining = _strings;
    // Misfits are removed as they are drawn, so the loop ends after at most one try per entry and
    // the fitting entries stay equally likely.
    while (!remaining.empty()) {
        auto index = static_cast<size_t>(random.Range(0, static_cast<int>(remaining.size())));
        std::string candidate = std::move(remaining[index]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
        int length = Utf16Length(candidate);
        if (length > _minCharacterCount &&
            (_maxCharacterCount == -1 || length < _maxCharacterCount)) {
            return candidate;
        }
    }
    engine::log::Warning("No string selection found with " +
                         Bounds(_minCharacterCount, _maxCharacterCount) + " return empty");
    return {};
}

PseudoPool PseudoPool::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "file", "cannot be read");
    PseudoPool pool;
    pool.name = file.stem().string();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Binary mode leaves the carriage return of a CRLF file in the line, so it is cut here
        // before the empty test.
        if (line.ends_with('\r')) line.pop_back();
        if (line.empty())
            throw AssetError(file.string(), "line " + std::to_string(number), "is empty");
        pool._strings.push_back(line);
    }
    if (pool._strings.empty()) throw AssetError(file.string(), "pool", "holds no pseudonym");
    return pool;
}
