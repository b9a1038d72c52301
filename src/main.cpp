#include <cstdio>

#include "engine/core/build_info.h"

int main() {
    std::printf("hoopdrop %s\n", engine::kAppVersion);
    return 0;
}
