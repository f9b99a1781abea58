// libFuzzer: the level pack reader and the level-list check behind it never crash, read outside
// their input, or accept a pack that does not write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/resources/formats/LevelPack.h"
#include "game/resources/formats/PlayableLevelList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quenbrook;
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    if (auto pack = LevelPack::Read(bytes, error)) {
        if (LevelPack::Write(pack->Assets()) != std::vector<uint8_t>(bytes.begin(), bytes.end())) {
            __builtin_trap();
        }
        for (const PackAsset& asset : pack->Assets()) {
            ReadPlayableLevelList(asset.bytes, asset.name, error);
        }
    }
    ReadPlayableLevelList(bytes, "input", error);
    return 0;
}
