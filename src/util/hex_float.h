#pragma once

#include <string>

/// Appends `value` exactly as C's printf "%a" writes it (promoted to double): "0x1.8p-1",
/// "0x1p+0", "0x0p+0", "-0x1.4p+3". Exact, so it can name a value in a cache key; much
/// cheaper than printf, which weighs on start-up when every skin colour is keyed.
void AppendHexFloat(std::string& out, float value);
