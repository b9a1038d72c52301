#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class PseudoPool;

/// Demonstration: on start, logs ten distinct pseudonyms from pseudosPool.
class GeneratePseudoExample : public engine::Component {
public:
    const PseudoPool* pseudosPool = nullptr;
    std::vector<std::string> names;

    void Start() override;
};
