#include "ContentRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "SceneEdit.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace clackrun::author {

bool IsAmountText(const std::string& text) {
    static const std::regex amount(R"(^[0-9]+$|^[0-9]+(\.[0-9]+)?\|[0-9]+$)");
    return std::regex_match(text, amount);
}

namespace {

// Fields whose strings are amounts the number parser reads.
bool IsAmountField(const std::string& name) {
    static const char* kWords[] = {"cost", "Cost", "required", "Required", "amount", "Amount", "price", "Price"};
    if (name.find("Ads") != std::string::npos) return false;  // a count of ads, an int
    if (name.ends_with("Id")) return false;                   // requiredTierId, requiredSignalId: names
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

bool IsIdField(const std::string& name) {
    return name == "id" || name == "ID" || name == "Id" || name == "tierId" || name == "worldId" || name == "spawnId";
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TypeName(const Object& o) {
    const TypeInfo* t = TypeOfObject(o);
    return t ? t->name : "";
}

// A field of an object by name, as its content text; empty when it has none.
std::string FieldText(const Object& o, const std::string& name) {
    const TypeInfo* type = TypeOfObject(o);
    if (!type) return {};
    const FieldInfo* f = type->FindField(name);
    if (!f) return {};
    return ValueText(*f->type, f->In(type->self(const_cast<Object*>(&o))));
}

std::string Unquote(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

struct Loaded {
    std::string file;
    std::unique_ptr<Scene> scene;
    std::vector<Component*> components;  // in hierarchy order
};

class Checker {
public:
    explicit Checker(Content& c) : content_(c) {}

    void Add(const std::string& file, const std::string& where, std::string text) {
        breaches.push_back({file, where, std::move(text)});
    }

    // Every string in an object's fields, records and lists, with the field's name.
    void WalkStrings(
        const TypeInfo& type, const void* self, const std::string& where,
        const std::function<void(const std::string& field, const std::string& value, const std::string& where)>& fn) {
        for (const FieldInfo* f : type.AllFields()) {
            WalkValue(*f->type, f->In(self), f->name, where + "." + f->name, fn);
        }
    }
    void WalkValue(const ValueType& type, const void* field, const std::string& name, const std::string& where,
                   const std::function<void(const std::string&, const std::string&, const std::string&)>& fn) {
        if (type.Kind() == ValueKind::String) {
            fn(name, *static_cast<const std::string*>(field), where);
        } else if (type.Kind() == ValueKind::List) {
            auto& list = static_cast<const ListValueType&>(type);
            for (size_t i = 0; i < list.Size(field); ++i)
                WalkValue(list.Element(), list.At(field, i), name, fmt::format("{}[{}]", where, i), fn);
        } else if (type.Kind() == ValueKind::Record) {
            WalkStrings(static_cast<const RecordValueType&>(type).Info(), field, where, fn);
        }
    }

    void CheckStrings(const std::string& file, const Object& o, const std::string& where) {
        const TypeInfo* type = TypeOfObject(o);
        if (!type) return;
        WalkStrings(*type, type->self(const_cast<Object*>(&o)), where,
                    [&](const std::string& field, const std::string& value, const std::string& at) {
                        if (IsAmountField(field) && !value.empty() && !IsAmountText(value)) {
                            Add(file, at, fmt::format("amount \"{}\" is not plain digits or mantissa|exponent", value));
                        }
                        if (IsIdField(field) && value != Lower(value)) {
                            Add(file, at, fmt::format("id \"{}\" is not lower case", value));
                        }
                    });
    }

    void Run() {
        std::error_code ec;
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(content_.Root() / "scenes", ec)) {
            if (e.path().extension() == ".json" && e.path().stem() != "build")
                names.push_back(e.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        content_.FindAsset("");  // indexes the files, so AssetPaths lists them
        for (const std::string& name : names) {
            std::string error;
            Loaded l{"scenes/" + name + ".json", content_.LoadScene(name, error), {}};
            if (!l.scene) continue;  // the load's own check reports it
            for (auto& r : l.scene->Roots())
                r->ForEachInTree([&](SceneObject& o) {
                    for (auto& c : o.Components()) l.components.push_back(c.get());
                });
            scenes_.push_back(std::move(l));
        }
        for (const std::string& path : content_.AssetPaths()) {
            Asset* a = content_.LoadAsset(path);
            if (!a || dynamic_cast<Template*>(a)) {
                if (auto* t = dynamic_cast<Template*>(a)) templates_.emplace_back(path + ".json", t);
                continue;
            }
            assets_.emplace_back(path + ".json", a);
        }

        for (auto& l : scenes_)
            for (Component* c : l.components) CheckStrings(l.file, *c, Where(*c));
        for (auto& [file, t] : templates_)
            t->Root().ForEachInTree([&](SceneObject& o) {
                for (auto& c : o.Components()) CheckStrings(file, *c, Where(*c));
            });
        for (auto& [file, a] : assets_) CheckStrings(file, *a, a->Name());

        UniqueIds();
        BootScene();
        Worlds();
        Catalogs();
        Player();
        HintMarkers();
    }

    std::vector<Breach> breaches;

private:
    static std::string Where(const Component& c) { return c.Owner().Path() + " (" + TypeName(c) + ")"; }

    std::vector<Component*> Of(const Loaded& l, const std::string& type) const {
        std::vector<Component*> out;
        for (Component* c : l.components)
            if (TypeName(*c) == type) out.push_back(c);
        return out;
    }
    std::vector<std::pair<std::string, Asset*>> AssetsOf(const std::string& type) const {
        std::vector<std::pair<std::string, Asset*>> out;
        for (auto& [file, a] : assets_)
            if (TypeName(*a) == type) out.emplace_back(file, a);
        return out;
    }

    void UniqueIds() {
        std::map<std::pair<std::string, std::string>, std::string> seen;  // (class, id) -> file
        for (auto& [file, a] : assets_) {
            std::string id = Unquote(FieldText(*a, "ID"));
            if (id.empty()) id = Unquote(FieldText(*a, "id"));
            if (id.empty()) continue;
            auto key = std::make_pair(TypeName(*a), id);
            if (auto it = seen.find(key); it != seen.end()) {
                Add(file, a->Name(), fmt::format("id \"{}\" is also used by {}", id, it->second));
            } else {
                seen[key] = file;
            }
        }
        for (auto& l : scenes_) {
            std::map<std::string, std::string> tiers;
            for (Component* c : Of(l, "BonusPodium")) {
                std::string id = Unquote(FieldText(*c, "tierId"));
                if (tiers.count(id)) Add(l.file, Where(*c), fmt::format("tier \"{}\" is also on {}", id, tiers[id]));
                tiers[id] = c->Owner().Path();
            }
        }
    }

    bool IsWorld(const Loaded& l) const { return !Of(l, "WorldContext").empty(); }

    void BootScene() {
        static const char* kServices[] = {"SaveSystem", "DataManager", "AudioSystem", "VibrationManager",
                                          "AdManager",  "SpeedSystem", "WinsSystem"};
        for (auto& l : scenes_) {
            for (Component* c : l.components) {
                std::string type = TypeName(*c);
                if (type == "NoInternetGUI")
                    Add(l.file, Where(*c), "the no-internet screen is placed; it is opened by code");
                if (FieldText(*c, "IsCheating") == "true") Add(l.file, Where(*c), "IsCheating is on");
                if (IsWorld(l) && std::find(std::begin(kServices), std::end(kServices), type) != std::end(kServices)) {
                    Add(l.file, Where(*c), fmt::format("{} is a service of the boot scene, not of a world", type));
                }
            }
            if (Of(l, "SaveSystem").empty() || IsWorld(l)) continue;
            // The order services are created in.
            auto index = [&](const char* type) -> long {
                for (size_t i = 0; i < l.components.size(); ++i)
                    if (TypeName(*l.components[i]) == type) return static_cast<long>(i);
                return -1;
            };
            long save = index("SaveSystem");
            for (const char* type : kServices) {
                long i = index(type);
                if (i >= 0 && i < save) Add(l.file, Where(*l.components[i]), "comes before SaveSystem");
            }
            long data = index("DataManager");
            for (const char* type : {"AudioSystem", "VibrationManager"}) {
                long i = index(type);
                if (i >= 0 && data >= 0 && i < data) Add(l.file, Where(*l.components[i]), "comes before DataManager");
            }
        }
    }

    void Worlds() {
        static const char* kOnce[] = {"WorldContext",
                                      "KeycapSpawner",
                                      "KeyboardSoundPlayer",
                                      "KeyCapSystem",
                                      "TPSCameraTarget",
                                      "TeleportPresentationSystem",
                                      "TransformFollowerManager",
                                      "HUDLoader"};
        std::vector<std::string> worldIds;
        bool first = true;
        for (auto& l : scenes_) {
            if (!IsWorld(l)) continue;
            for (const char* type : kOnce) {
                size_t n = Of(l, type).size();
                if (n != 1) Add(l.file, "scene", fmt::format("has {} {}, not one", n, type));
            }
            for (Component* c : Of(l, "WorldContext")) {
                worldIds.push_back(Unquote(FieldText(*c, "worldId")));
                const TypeInfo* type = TypeOfObject(*c);
                bool firstWorld = Unquote(FieldText(*c, "worldId")) == "world_01";
                for (const FieldInfo* f : type->AllFields()) {
                    // The tutorial and its arrow belong to the first world only.
                    if (!firstWorld && f->name.starts_with("starterTutorial")) continue;
                    if (f->type->Kind() == ValueKind::Ref && f->owner == type && FieldText(*c, f->name) == "null")
                        Add(l.file, Where(*c), fmt::format("{} is not set", f->name));
                }
            }
            bool tutorial = !Of(l, "StarterTutorial").empty();
            bool firstWorld = !worldIds.empty() && worldIds.back() == "world_01";
            if (tutorial && !firstWorld) Add(l.file, "scene", "the tutorial belongs to the first world only");
            if (!tutorial && firstWorld) Add(l.file, "scene", "the first world has no StarterTutorial");
            for (Component* c : l.components) {
                if (TypeName(*c).starts_with("Bot") && c->Owner().Tag() == "Player")
                    Add(l.file, Where(*c), "a bot is tagged \"Player\"");
            }
            first = false;
        }
        (void)first;
        for (int i = 1; i <= 3; ++i) {
            std::string id = fmt::format("world_0{}", i);
            if (std::find(worldIds.begin(), worldIds.end(), id) == worldIds.end())
                breaches.push_back({"scenes", id, "no world scene has this id; three worlds are shipped", true});
        }
    }

    void Count(const std::string& type, size_t wanted, const std::string& what) {
        size_t n = AssetsOf(type).size();
        if (n != wanted) Add("content/Data", type, fmt::format("{} {}, not {}", n, what, wanted));
    }

    void Catalogs() {
        for (auto& [file, a] : AssetsOf("BonusSpeedPointConfig")) {
            const TypeInfo* type = TypeOfObject(*a);
            const FieldInfo* f = type->FindField("entries");
            if (!f || f->type->Kind() != ValueKind::List) continue;
            auto& list = static_cast<const ListValueType&>(*f->type);
            const void* entries = f->In(type->self(a));
            if (list.Size(entries) != 12)
                Add(file, "entries", fmt::format("{} bonus tiers, not 12", list.Size(entries)));
            const char* wins[] = {"0", "3", "15", "100"};
            std::set<std::string> ids;
            for (size_t i = 0; i < list.Size(entries); ++i) {
                const TypeInfo& record = static_cast<const RecordValueType&>(list.Element()).Info();
                const void* e = list.At(entries, i);
                auto text = [&](const char* name) {
                    const FieldInfo* rf = record.FindField(name);
                    return rf ? Unquote(ValueText(*rf->type, rf->In(e))) : std::string();
                };
                std::string id = text("id");
                if (!ids.insert(id).second)
                    Add(file, fmt::format("entries[{}]", i), fmt::format("tier \"{}\" twice", id));
                if (i < 4 && id == fmt::format("tier_0{}", i + 1) && text("requiredWins") != wins[i])
                    Add(file, fmt::format("entries[{}]", i),
                        fmt::format("{} needs {} Wins, not {}", id, wins[i], text("requiredWins")));
            }
        }
        auto sorted = [&](const std::string& type) {
            auto list = AssetsOf(type);
            std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) {
                return std::stoi("0" + FieldText(*a.second, "SortPriority")) <
                       std::stoi("0" + FieldText(*b.second, "SortPriority"));
            });
            return list;
        };
        auto gifts = [&](const std::string& type, const char* what) {
            size_t flagged = 0;
            auto all = AssetsOf(type);
            if (all.empty() || !TypeOfObject(*all.front().second)->FindField("showInInterstitial")) return;
            for (auto& [file, a] : all) flagged += FieldText(*a, "showInInterstitial") == "true";
            if (!AssetsOf(type).empty() && flagged < 6)
                Add("content/Data", type, fmt::format("{} {} flagged for gifts, fewer than 6", flagged, what));
        };
        auto trails = sorted("TrailData");
        for (size_t i = 0; i < trails.size(); ++i) {
            auto& [file, a] = trails[i];
            std::string cost = Unquote(FieldText(*a, "winsCost"));
            bool free = cost.empty() || cost == "0";
            if (i == 0 && !free) Add(file, a->Name(), "the first trail must be free");
            if (i > 0 && free) Add(file, a->Name(), "every trail but the first costs Wins");
        }
        for (const char* type : {"SkinData", "SoundData"}) {
            auto items = sorted(type);
            if (!items.empty() && FieldText(*items.front().second, "unlockedByDefault") != "true")
                Add(items.front().first, items.front().second->Name(), "the first item must be free");
        }
        gifts("TrailData", "trails");
        gifts("SkinData", "skins");
        gifts("SoundData", "sounds");
        Count("TrailData", 10, "trails");
        Count("SkinData", 12, "skins");
        Count("SoundData", 8, "keyboard sounds");
        Count("TreadmillData", 5, "treadmills");
        bool boy = false;
        for (auto& [file, a] : assets_)
            boy = boy || Unquote(FieldText(*a, "profileId")) == "boy" || a->Name() == "AnimationProfileBoy";
        if (!boy) Add("content/Data", "animation profiles", "no profile \"boy\"");
    }

    void Player() {
        for (auto& [file, t] : templates_) {
            if (file != "templates/Player.json") continue;
            t->Root().ForEachInTree([&](SceneObject& o) {
                for (auto& c : o.Components()) {
                    if (TypeName(*c) != "CharacterController") continue;
                    float r = std::stof("0" + FieldText(*c, "radius")),
                          skin = std::stof("0" + FieldText(*c, "skinWidth"));
                    if (r + skin >= 0.35f)
                        Add(file, Where(*c), fmt::format("capsule radius plus skin is {}, not under 0.35", r + skin));
                }
            });
        }
        for (auto& l : scenes_) {
            for (Component* c : Of(l, "TPSCameraTarget")) {
                std::string angle = FieldText(*c, "targetAngle");
                if (angle.empty() || angle.front() != '[') continue;
                float pitch = std::stof(angle.substr(1));
                if (pitch < 0 || pitch > 88) Add(l.file, Where(*c), fmt::format("pitch {} is outside 0..88", pitch));
            }
        }
    }

    void HintMarkers() {
        auto check = [&](const std::string& file, SceneObject& o) {
            for (auto& c : o.Components()) {
                if (!TypeName(*c).starts_with("HintMarker")) continue;
                SceneObject* parent = o.Parent();
                bool onButton = false;
                for (SceneObject* p = parent; p && !onButton; p = p->Parent())
                    for (auto& pc : p->Components()) onButton = onButton || TypeName(*pc) == "Button";
                if (!onButton) Add(file, Where(*c), "a hint marker must be a child of its button");
            }
        };
        for (auto& l : scenes_)
            for (auto& r : l.scene->Roots()) r->ForEachInTree([&](SceneObject& o) { check(l.file, o); });
        for (auto& [file, t] : templates_) t->Root().ForEachInTree([&](SceneObject& o) { check(file, o); });
    }

    Content& content_;
    std::vector<Loaded> scenes_;
    std::vector<std::pair<std::string, Template*>> templates_;
    std::vector<std::pair<std::string, Asset*>> assets_;
};

}  // namespace

std::vector<Breach> CheckContentRules(Content& content) {
    LogCapture quiet;  // load problems are the loader's check's to report
    Checker checker(content);
    checker.Run();
    return std::move(checker.breaches);
}

}  // namespace clackrun::author
