#include "tools/pack/PackCommands.h"

#include <charconv>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/DeviceInfo.h"
#include "game/resources/formats/LevelPack.h"
#include "game/resources/formats/Manifest.h"
#include "game/resources/formats/PlayableLevelList.h"
#include "game/resources/formats/ResourcePath.h"

namespace Quenbrook::PackCommands {

namespace fs = std::filesystem;

namespace {

// The pack of a language holds its level list under the language's name and "Level".
bool IsLevelListName(const std::string& name) {
    return name.size() > 5 && name.ends_with("Level");
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    if (!WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool ReadAsset(const std::string& name, const fs::path& file, PackAsset& asset, std::string& error) {
    if (!IsSafeNamePart(name)) {
        error = fmt::format("asset name '{}' is not 1-64 of [A-Za-z0-9._-]", name);
        return false;
    }
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        error = "cannot read " + file.string();
        return false;
    }
    if (IsLevelListName(name) && !ReadPlayableLevelList(*bytes, file.string(), error)) {
        return false;
    }
    asset = {name, std::move(*bytes)};
    return true;
}

bool Pack(const Call& call, const EDTCommon& scrambler, std::string& error) {
    std::vector<PackAsset> assets;
    for (size_t i = 1; i < call.operands.size(); ++i) {
        const std::string& operand = call.operands[i];
        const size_t equals = operand.find('=');
        if (equals == std::string::npos) {
            error = fmt::format("'{}' is not NAME=FILE", operand);
            return false;
        }
        PackAsset asset;
        if (!ReadAsset(operand.substr(0, equals), operand.substr(equals + 1), asset, error)) {
            return false;
        }
        assets.push_back(std::move(asset));
    }
    const Bytes scrambled = scrambler.EncryptionFile(LevelPack::Write(assets), call.seed);
    if (!WriteFileAtomically(call.operands[0], scrambled)) {
        error = "cannot write " + call.operands[0];
        return false;
    }
    return true;
}

bool WriteManifest(const fs::path& dir, const std::string& version, const std::vector<std::string>& paths,
                   std::string& error) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& path : paths) {
        if (!IsSafeResourcePath(path)) {
            error = fmt::format("'{}' is not a safe relative path", path);
            return false;
        }
        if (!fs::is_regular_file(dir / path)) {
            error = fmt::format("'{}' is not a file under {}", path, dir.string());
            return false;
        }
        list.push_back(path);
    }
    const nlohmann::json manifest = {{"ResVer", version}, {"ResList", list}};
    return WriteText(dir / "manifest.json", manifest.dump(2) + "\n", error);
}

// The shipped list followed by the chapters that only the server offers.
bool SiteLevelList(const fs::path& shippedDir, std::string& text, std::string& error) {
    nlohmann::json merged;
    for (const fs::path& file : {shippedDir / "config" / "LevelConfig_ES.json",
                                 shippedDir / "server" / "LevelConfig_ES_more.json"}) {
        auto bytes = ReadWholeFile(file);
        const nlohmann::json json =
            bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
        if (!json.is_object() || !json.contains("LevelList") || !json["LevelList"].is_array()) {
            error = file.string() + ": not a level list";
            return false;
        }
        if (merged.is_null()) {
            merged = json;
        } else {
            for (const auto& record : json["LevelList"]) {
                merged["LevelList"].push_back(record);
            }
        }
    }
    text = merged.dump();
    return ReadPlayableLevelList(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                 "site level list", error) != nullptr;
}

bool Site(const fs::path& dir, const EDTCommon& scrambler, const fs::path& shippedDir, std::string& error) {
    const fs::path server = shippedDir / "server";
    std::string version;
    if (auto bytes = ReadWholeFile(server / "ResVer.txt")) {
        version.assign(bytes->begin(), bytes->end());
        while (!version.empty() && (version.back() == '\n' || version.back() == ' ')) {
            version.pop_back();
        }
    }
    if (version.empty()) {
        error = (server / "ResVer.txt").string() + " holds no version";
        return false;
    }
    std::string list;
    if (!SiteLevelList(shippedDir, list, error)) {
        return false;
    }
    const fs::path app = dir / "prod" / DeviceInfo().packageId;
    std::error_code ec;
    fs::remove_all(dir, ec);
    const Bytes pack =
        scrambler.EncryptionFile(LevelPack::Write({{"SpainLevel", Bytes(list.begin(), list.end())}}), 0);
    const std::string packPath = "LvAssets/spainlevel";
    if (!WriteFileAtomically(app / packPath, pack)) {
        error = "cannot write " + (app / packPath).string();
        return false;
    }
    // Pictures are served scrambled under the language's member name.
    for (const auto& entry : fs::directory_iterator(server / "pictures", ec)) {
        if (entry.path().extension() != ".png" && entry.path().extension() != ".jpg") {
            continue;
        }
        const fs::path target = app / "CpImages" / "Spain" / entry.path().stem();
        if (!scrambler.EncryptionFile(entry.path(), target, 0)) {
            error = "cannot scramble " + entry.path().string();
            return false;
        }
    }
    if (ec) {
        error = "cannot read " + (server / "pictures").string();
        return false;
    }
    if (!WriteManifest(app, version, {packPath}, error)) {
        return false;
    }
    // The file-storage route reads the same files below storage/upd/v{version}/.
    const fs::path storage = dir / "storage" / "upd" / ("v" + version) / packPath;
    if (!WriteFileAtomically(storage, pack)) {
        error = "cannot write " + storage.string();
        return false;
    }
    return true;
}

} // namespace

bool ParseCall(const std::vector<std::string>& args, Call& call) {
    if (args.empty()) {
        return false;
    }
    call = {};
    call.command = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) {
            const std::string& text = args[++i];
            int seed = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size() || seed < 0 || seed > 255) {
                return false;
            }
            call.seed = seed;
        } else {
            call.operands.push_back(args[i]);
        }
    }
    const size_t n = call.operands.size();
    if (call.command == "pack") {
        return n >= 2;
    }
    if (call.command == "scramble") {
        return n == 2;
    }
    if (call.command == "unscramble" || call.command == "site") {
        return call.seed < 0 && n == (call.command == "site" ? 1u : 2u);
    }
    if (call.command == "manifest") {
        return call.seed < 0 && n >= 2;
    }
    return false;
}

bool Run(const Call& call, const EDTCommon& scrambler, const fs::path& shippedDir, std::string& error) {
    const auto& op = call.operands;
    if (call.command == "pack") {
        return Pack(call, scrambler, error);
    }
    if (call.command == "scramble") {
        if (!scrambler.EncryptionFile(op[0], op[1], call.seed)) {
            error = fmt::format("cannot scramble {} into {}", op[0], op[1]);
            return false;
        }
        return true;
    }
    if (call.command == "unscramble") {
        if (!scrambler.DecryptionFile(op[0], op[1])) {
            error = fmt::format("cannot unscramble {} into {} (missing or empty)", op[0], op[1]);
            return false;
        }
        return true;
    }
    if (call.command == "manifest") {
        return WriteManifest(op[0], op[1], std::vector<std::string>(op.begin() + 2, op.end()), error);
    }
    return Site(op[0], scrambler, shippedDir, error);
}

} // namespace Quenbrook::PackCommands
