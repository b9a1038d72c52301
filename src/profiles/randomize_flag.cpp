/*
 * Draws a flag with the engine's shared random generator, turning a null pool or an empty draw
 * into a null sprite.
 */
#include "profiles/randomize_flag.h"

#include "engine/core/engine.h"
#include "profiles/flag_pool.h"
#include "util/extension_methods_list.h"

std::shared_ptr<const engine::Sprite> RandomizeFlag::GetRandomFlagSprite(const FlagPool* _list) {
    if (_list == nullptr) return nullptr;
    return ExtensionMethodsList::GetRandomValue(_list->flags, engine::Engine::Get().GetRandom())
        .value_or(nullptr);
}
