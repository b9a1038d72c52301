/*
 * On start replaces names with a fresh draw from pseudosPool, then logs each entry.
 */
#include "profiles/generate_pseudo_example.h"

#include "engine/log/log.h"
#include "profiles/randomize_pseudo.h"

void GeneratePseudoExample::Start() {
    names = RandomizePseudo::GetRandomPseudos(pseudosPool, 10, false, 1, -1);
    for (const std::string& name : names)
        engine::log::Debug(name);
}
