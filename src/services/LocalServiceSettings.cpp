/*
 * Overlays a partial JSON document on the current settings of the local providers. Merge checks
 * the nesting depth, parses the text and has MergeAll walk it section by section into a copy,
 * where small readers check each value before they write it. The first key or value that does not
 * fit throws a MergeError, whose text Merge hands back as the error. The copy replaces the live
 * settings only once the whole walk has succeeded. MergeFile feeds the same path from disk.
 */
#include "LocalServiceSettings.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/JsonNesting.h"

namespace clackrun {
namespace {

using json = nlohmann::json;

// Thrown by the helpers below to leave any depth of the walk at once. Merge catches it, so it does
// not reach callers.
struct MergeError {
    std::string text;
};

void ExpectObject(const json& j, const std::string& where) {
    if (!j.is_object()) throw MergeError{fmt::format("\"{}\" must be an object", where)};
}

void ReadBool(const json& j, const std::string& where, bool& out) {
    if (!j.is_boolean()) throw MergeError{fmt::format("\"{}\" must be true or false", where)};
    out = j.get<bool>();
}

template <class N>
void ReadNumber(const json& j, const std::string& where, N& out) {
    // A value that is not a number becomes -1 and so fails the same range test as a negative one.
    // The upper bound depends on N: 1e39 is refused for a float field but accepted for a double.
    double v = j.is_number() ? j.get<double>() : -1;
    if (!(v >= 0 && v <= std::numeric_limits<N>::max())) {
        throw MergeError{fmt::format("\"{}\" must be a number from 0", where)};
    }
    // Must follow the range test, as converting a double that a float cannot hold is undefined
    // behaviour.
    out = static_cast<N>(v);
}

[[noreturn]] void Unknown(const std::string& where) {
    throw MergeError{fmt::format("unknown setting \"{}\"", where)};
}

void MergeFullScreen(const json& j, const std::string& where, FullScreenAdSettings& out) {
    ExpectObject(j, where);
    for (auto& [key, value] : j.items()) {
        // The dotted path goes into the error text, for example "ads.rewarded.seconds".
        std::string at = where + "." + key;
        if (key == "fill") {
            ReadBool(value, at, out.fill);
        } else if (key == "displayFails") {
            ReadBool(value, at, out.displayFails);
        } else if (key == "seconds") {
            ReadNumber(value, at, out.seconds);
        } else {
            Unknown(at);
        }
    }
}

void MergeView(const json& j, const std::string& where, ViewAdSettings& out) {
    ExpectObject(j, where);
    for (auto& [key, value] : j.items()) {
        // Unknown does not return, so the read below is reached for "fill" alone.
        if (key != "fill") Unknown(where + "." + key);
        ReadBool(value, where + ".fill", out.fill);
    }
}

void MergeAll(const json& j, LocalServiceSettings& s) {
    ExpectObject(j, "settings");
    for (auto& [section, body] : j.items()) {
        if (section == "remoteConfig") {
            ExpectObject(body, section);
            for (auto& [key, value] : body.items()) {
                std::string at = "remoteConfig." + key;
                if (key == "available") {
                    ReadBool(value, at, s.remoteConfig.available);
                } else if (key == "url") {
                    if (!value.is_string()) throw MergeError{fmt::format("\"{}\" must be a string", at)};
                    s.remoteConfig.url = value.get<std::string>();
                } else if (key == "values") {
                    ExpectObject(value, at);
                    for (auto& [name, v] : value.items()) {
                        if (v.is_null()) {
                            s.remoteConfig.values.erase(name);
                        } else {
                            // The number 3 and the string "3" both end up as the text 3, and true
                            // becomes the text true. Names already in the map but not in the JSON
                            // stay.
                            s.remoteConfig.values[name] = v.is_string() ? v.get<std::string>() : v.dump();
                        }
                    }
                } else {
                    Unknown(at);
                }
            }
        } else if (section == "ads") {
            ExpectObject(body, section);
            auto& a = s.ads;
            for (auto& [key, value] : body.items()) {
                std::string at = "ads." + key;
                if (key == "initialises") {
                    ReadBool(value, at, a.initialises);
                } else if (key == "loadSeconds") {
                    ReadNumber(value, at, a.loadSeconds);
                } else if (key == "revenue") {
                    ReadNumber(value, at, a.revenue);
                } else if (key == "appOpen") {
                    MergeFullScreen(value, at, a.appOpen);
                } else if (key == "interstitial") {
                    MergeFullScreen(value, at, a.interstitial);
                } else if (key == "rewarded") {
                    MergeFullScreen(value, at, a.rewarded);
                } else if (key == "banner") {
                    MergeView(value, at, a.banner);
                } else if (key == "mrec") {
                    MergeView(value, at, a.mrec);
                } else {
                    Unknown(at);
                }
            }
        } else {
            Unknown(section);
        }
    }
}

}  // namespace

bool LocalServiceSettings::Merge(std::string_view jsonText, std::string& error) {
    // Runs on the raw text, before a tree exists, because dump() in MergeAll recurses into nested
    // values and needs a bounded depth.
    if (!JsonNesting::Within(jsonText)) {
        error = fmt::format("services settings nest deeper than {} levels", JsonNesting::kMaxDepth);
        return false;
    }
    // The false turns parse exceptions off: bad text, empty text included, gives a discarded value
    // instead.
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded()) {
        error = "services settings are not JSON";
        return false;
    }
    // With {"ads":{"revenue":1,"typo":2}} revenue is already written to the copy when "typo"
    // throws; dropping the copy leaves the live revenue as it was.
    LocalServiceSettings merged = *this;
    try {
        MergeAll(j, merged);
    } catch (const MergeError& e) {
        error = e.text;
        return false;
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    *this = std::move(merged);
    return true;
}

bool LocalServiceSettings::MergeFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    // A file that cannot be opened counts as absent, with settings and error untouched. An
    // existing but empty file goes on to Merge and fails there.
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    if (!Merge(text.str(), error)) {
        error = fmt::format("{}: {}", path.string(), error);
        return false;
    }
    return true;
}

}  // namespace clackrun
