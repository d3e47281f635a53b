/*
 * Checks the game's scenes, templates and data assets against its design rules and returns a list
 * of breaches. CheckContentRules builds a Checker, whose Run first loads the content into three
 * lists and then makes its passes over them: strings and ids, service order, worlds, catalogs,
 * player, hint markers, courses and screen order. Fields are mostly read by name through the type
 * information, as the text the content files use, so a check compares strings such as "true" or
 * "null". Passes do not stop at a breach but add it and go on. The bot check alone loads a scene a
 * second time, to get a navigation mesh.
 */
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
#include "ToolWorld.h"
#include "bots/core/BotPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun::author {

// Accepts plain digits or a decimal mantissa, a bar and an exponent: "1500" and "1.5|3" pass,
// while "1.5", "1.5K", "-3" and the empty string do not. A decimal point is allowed only in front
// of a bar.
bool IsAmountText(const std::string& text) {
    static const std::regex amount(R"(^[0-9]+$|^[0-9]+(\.[0-9]+)?\|[0-9]+$)");
    return std::regex_match(text, amount);
}

namespace {

// Fields whose strings are amounts the number parser reads.
bool IsAmountField(const std::string& name) {
    // The search is case-sensitive, so each word is listed twice to match both at the start of a
    // name and inside it, as in "cost" and "winsCost". The exclusions run first and win:
    // "requiredAds" contains "required" and is still no amount.
    static const char* kWords[] = {"cost", "Cost", "required", "Required", "amount", "Amount", "price", "Price"};
    if (name.find("Ads") != std::string::npos) return false;  // a count of ads, an int
    if (name.ends_with("Id")) return false;                   // requiredTierId, requiredSignalId: names
    if (name.ends_with("Format") || name.ends_with("Label") || name.ends_with("Text")) return false;  // words shown
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

// Matches whole names, not endings, so a field such as requiredTierId is not held to the
// lower-case rule.
bool IsIdField(const std::string& name) {
    return name == "id" || name == "ID" || name == "Id" || name == "tierId" || name == "worldId" || name == "spawnId";
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for a negative char, which
    // a byte of non-ASCII text can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives an empty string for an object without type information. Such an object matches no type
// name in the checks below.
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
    // self turns the object pointer into the address the field is looked up from. It takes a
    // non-const object, hence the cast, but the field is only read. Strings come back in quotes
    // and an unset reference as null, so callers use Unquote or compare with "null".
    return ValueText(*f->type, f->In(type->self(const_cast<Object*>(&o))));
}

// Turns "wood" in quotes into wood and leaves text without an opening quote, such as null or 12,
// as it is. The last character is taken to be the closing quote, and escapes inside the text are
// not undone.
std::string Unquote(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

// The scene owns its components, and the list holds plain pointers into it. Moving a Loaded keeps
// them valid, because the scene itself stays where it is on the heap.
struct Loaded {
    std::string file;
    std::unique_ptr<Scene> scene;
    std::vector<Component*> components;  // in hierarchy order
};

// Made for a single Run: the lists are filled once and breaches grows as the passes go. The passes
// share no other state, apart from the content they look assets up in.
class Checker {
public:
    explicit Checker(Content& c) : content_(c) {}

    // For plain breaches. Places that report a shortfall, content still to be made, push a Breach
    // directly with its last field set to true.
    void Add(const std::string& file, const std::string& where, std::string text) {
        breaches.push_back({file, where, std::move(text)});
    }

    // Every string in an object's fields, records and lists, with the field's name.
    void WalkStrings(
        const TypeInfo& type, const void* self, const std::string& where,
        const std::function<void(const std::string& field, const std::string& value, const std::string& where)>& fn) {
        // WalkStrings and WalkValue call each other: a record's fields are walked like an object's
        // own. The path grows on the way, so a string deep inside is reported as, for example,
        // "Bonus.entries[2].requiredWins".
        for (const FieldInfo* f : type.AllFields()) {
            WalkValue(*f->type, f->In(self), f->name, where + "." + f->name, fn);
        }
    }
    // List elements keep the list's field name, so the rules for a name apply to each string in
    // it. References are not followed, which keeps the walk inside one object and free of cycles.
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
                        // An empty amount is allowed. An id needs no such exception, since an
                        // empty string equals its lower-case form.
                        if (IsAmountField(field) && !value.empty() && !IsAmountText(value)) {
                            Add(file, at, fmt::format("amount \"{}\" is not plain digits or mantissa|exponent", value));
                        }
                        if (IsIdField(field) && value != Lower(value)) {
                            Add(file, at, fmt::format("id \"{}\" is not lower case", value));
                        }
                    });
    }

    // Loading comes first and the passes after it, because passes such as Catalogs and UniqueIds
    // compare items with one another and need the complete lists.
    void Run() {
        // With an error code, a scenes folder that is missing gives an empty loop instead of an
        // exception.
        std::error_code ec;
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(content_.Root() / "scenes", ec)) {
            // The file named build in that folder is skipped and not loaded as a scene.
            if (e.path().extension() == ".json" && e.path().stem() != "build")
                names.push_back(e.path().stem().string());
        }
        // A directory is listed in no defined order. Sorting gives the same report on each run.
        std::sort(names.begin(), names.end());
        content_.FindAsset("");  // indexes the files, so AssetPaths lists them
        for (const std::string& name : names) {
            std::string error;
            Loaded l{"scenes/" + name + ".json", content_.LoadScene(name, error), {}};
            if (!l.scene) continue;  // the load's own check reports it
            // The trees are flattened once, in hierarchy order. BootScene reads that order as the
            // order of creation, so it must not be changed here.
            for (auto& r : l.scene->Roots())
                r->ForEachInTree([&](SceneObject& o) {
                    for (auto& c : o.Components()) l.components.push_back(c.get());
                });
            scenes_.push_back(std::move(l));
        }
        for (const std::string& path : content_.AssetPaths()) {
            Asset* a = content_.LoadAsset(path);
            // Templates go to a list of their own, because they hold a tree of objects and are
            // checked component by component. An asset that did not load is left out.
            if (!a || dynamic_cast<Template*>(a)) {
                if (auto* t = dynamic_cast<Template*>(a)) templates_.emplace_back(path + ".json", t);
                continue;
            }
            assets_.emplace_back(path + ".json", a);
        }

        // The string rules cover components in scenes, components in templates and the assets
        // themselves, the three places where amounts and ids are written.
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
        // The course rules apply to worlds alone. A boot scene has no stage areas and would
        // otherwise be reported for that.
        for (auto& l : scenes_)
            if (IsWorld(l)) Course(l);
        ScreenOrder();
    }

    std::vector<Breach> breaches;

private:
    static std::string Where(const Component& c) { return c.Owner().Path() + " (" + TypeName(c) + ")"; }

    // Compares the exact class name, so a derived class is not found under its base. Hierarchy
    // order is kept, and an empty result is normal for a scene without that type.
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
        // The key includes the class, so a sound and a trail may both be called "wood", but two
        // sounds may not.
        std::map<std::pair<std::string, std::string>, std::string> seen;  // (class, id) -> file
        for (auto& [file, a] : assets_) {
            std::string id = Unquote(FieldText(*a, "ID"));
            // Classes spell the field either way, so the second spelling is tried when the first
            // is missing or empty. Assets with neither are skipped.
            if (id.empty()) id = Unquote(FieldText(*a, "id"));
            if (id.empty()) continue;
            auto key = std::make_pair(TypeName(*a), id);
            if (auto it = seen.find(key); it != seen.end()) {
                Add(file, a->Name(), fmt::format("id \"{}\" is also used by {}", id, it->second));
            } else {
                // Stored for the first holder only, so a second and a third duplicate both name
                // the same file.
                seen[key] = file;
            }
        }
        for (auto& l : scenes_) {
            // Made anew for each scene: a tier may appear again in another world, but not twice in
            // one.
            std::map<std::string, std::string> tiers;
            for (Component* c : Of(l, "BonusPodium")) {
                std::string id = Unquote(FieldText(*c, "tierId"));
                if (tiers.count(id)) Add(l.file, Where(*c), fmt::format("tier \"{}\" is also on {}", id, tiers[id]));
                tiers[id] = c->Owner().Path();
            }
        }
    }

    // A scene counts as a world when it has a WorldContext. Its name plays no part.
    bool IsWorld(const Loaded& l) const { return !Of(l, "WorldContext").empty(); }

    void BootScene() {
        static const char* kServices[] = {"SaveSystem", "DataManager", "AudioSystem", "VibrationManager",
                                          "AdManager",  "SpeedSystem", "WinsSystem"};
        for (auto& l : scenes_) {
            for (Component* c : l.components) {
                std::string type = TypeName(*c);
                if (type == "NoInternetGUI")
                    Add(l.file, Where(*c), "the no-internet screen is placed; it is opened by code");
                // Checked in every scene, worlds included. A component without such a field gives
                // empty text and passes.
                if (FieldText(*c, "IsCheating") == "true") Add(l.file, Where(*c), "IsCheating is on");
                if (IsWorld(l) && std::find(std::begin(kServices), std::end(kServices), type) != std::end(kServices)) {
                    Add(l.file, Where(*c), fmt::format("{} is a service of the boot scene, not of a world", type));
                }
            }
            // From here on the scene is the one that holds the services. Past this line SaveSystem
            // is known to be there, so its index below cannot be -1.
            if (Of(l, "SaveSystem").empty() || IsWorld(l)) continue;
            // The order services are created in.
            auto index = [&](const char* type) -> long {
                // The place in the hierarchy stands for the order of creation. If a type occurs
                // twice the first one counts, and -1 means it is absent.
                for (size_t i = 0; i < l.components.size(); ++i)
                    if (TypeName(*l.components[i]) == type) return static_cast<long>(i);
                return -1;
            };
            long save = index("SaveSystem");
            for (const char* type : kServices) {
                long i = index(type);
                // An absent service is no breach here. SaveSystem's own entry passes too, as its
                // index equals save.
                if (i >= 0 && i < save) Add(l.file, Where(*l.components[i]), "comes before SaveSystem");
            }
            long data = index("DataManager");
            for (const char* type : {"AudioSystem", "VibrationManager"}) {
                long i = index(type);
                // Unlike save, data can be -1, so both positions have to be known before they are
                // compared.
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
                // Zero is as much a breach as two, and the message gives the number found.
                size_t n = Of(l, type).size();
                if (n != 1) Add(l.file, "scene", fmt::format("has {} {}, not one", n, type));
            }
            for (Component* c : Of(l, "WorldContext")) {
                // Collected across scenes, since the end of this pass looks for the three world
                // ids. The last entry also serves as the current scene's id further down.
                worldIds.push_back(Unquote(FieldText(*c, "worldId")));
                const TypeInfo* type = TypeOfObject(*c);
                bool firstWorld = Unquote(FieldText(*c, "worldId")) == "world_01";
                for (const FieldInfo* f : type->AllFields()) {
                    // The tutorial and its arrow belong to the first world only.
                    if (!firstWorld && f->name.starts_with("starterTutorial")) continue;
                    // Looks at references that WorldContext declares itself; those it inherits
                    // have another owner and are left out. In a later world the starterTutorial
                    // fields are skipped first, because they are meant to be empty there.
                    if (f->type->Kind() == ValueKind::Ref && f->owner == type && FieldText(*c, f->name) == "null")
                        Add(l.file, Where(*c), fmt::format("{} is not set", f->name));
                }
            }
            // A lobby and eight stages; the stages still to make are a shortfall.
            for (Component* c : Of(l, "StageSystem")) {
                Asset* catalog = content_.FindAsset(Unquote(FieldText(*c, "stageCatalog")));
                // An unset or unknown catalog gives no stage count at all, rather than a count of
                // 0.
                if (!catalog) continue;
                std::string list = FieldText(*catalog, "Datas");
                // A reference is written as one quoted string, so half the quotes is the number of
                // set entries. Nine entries have 18 quotes, which gives 9 and, less the lobby, 8
                // stages. An entry written as null has no quotes and does not count.
                size_t stages = static_cast<size_t>(std::count(list.begin(), list.end(), '"')) / 2;
                // The test for more than 0 matters: the count is unsigned, and an empty list would
                // wrap round to a huge number.
                if (stages > 0) --stages;  // the lobby
                if (stages < 8)
                    breaches.push_back({l.file, catalog->Name(), fmt::format("{} stages, not 8", stages), true});
            }
            bool tutorial = !Of(l, "StarterTutorial").empty();
            // The back entry belongs to this scene, because its WorldContext was added in the loop
            // above.
            bool firstWorld = !worldIds.empty() && worldIds.back() == "world_01";
            if (tutorial && !firstWorld) Add(l.file, "scene", "the tutorial belongs to the first world only");
            if (!tutorial && firstWorld) Add(l.file, "scene", "the first world has no StarterTutorial");
            for (Component* c : l.components) {
                // Any class whose name starts with Bot counts as a bot here, whichever object in
                // the world carries it.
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

    // Reports too many as well as too few, so adding an item to a catalog means changing the
    // wanted number in Catalogs too.
    void Count(const std::string& type, size_t wanted, const std::string& what) {
        size_t n = AssetsOf(type).size();
        if (n != wanted) Add("content/Data", type, fmt::format("{} {}, not {}", n, what, wanted));
    }

    void Catalogs() {
        for (auto& [file, a] : AssetsOf("BonusSpeedPointConfig")) {
            const TypeInfo* type = TypeOfObject(*a);
            const FieldInfo* f = type->FindField("entries");
            if (!f || f->type->Kind() != ValueKind::List) continue;
            // The entries are walked through the type information, because FieldText would give
            // the whole list as one string and the fields inside it could not be read.
            auto& list = static_cast<const ListValueType&>(*f->type);
            const void* entries = f->In(type->self(a));
            if (list.Size(entries) != 12)
                Add(file, "entries", fmt::format("{} bonus tiers, not 12", list.Size(entries)));
            const char* wins[] = {"0", "3", "15", "100"};
            std::set<std::string> ids;
            for (size_t i = 0; i < list.Size(entries); ++i) {
                const TypeInfo& record = static_cast<const RecordValueType&>(list.Element()).Info();
                const void* e = list.At(entries, i);
                // Reads a field of the current record as text without quotes. A field the record
                // lacks gives an empty string, as FieldText does for objects.
                auto text = [&](const char* name) {
                    const FieldInfo* rf = record.FindField(name);
                    return rf ? Unquote(ValueText(*rf->type, rf->In(e))) : std::string();
                };
                std::string id = text("id");
                // insert tells in its second value whether the id was new, so the check and the
                // bookkeeping are one step.
                if (!ids.insert(id).second)
                    Add(file, fmt::format("entries[{}]", i), fmt::format("tier \"{}\" twice", id));
                // The Wins are checked where both place and id fit: at i = 2 the id must be
                // tier_03, and then 15 is expected. Testing i < 4 first keeps wins[i] inside its
                // four entries.
                if (i < 4 && id == fmt::format("tier_0{}", i + 1) && text("requiredWins") != wins[i])
                    Add(file, fmt::format("entries[{}]", i),
                        fmt::format("{} needs {} Wins, not {}", id, wins[i], text("requiredWins")));
            }
        }
        auto sorted = [&](const std::string& type) {
            auto list = AssetsOf(type);
            // The sort is stable, so items of equal priority stay in the order they were loaded
            // and the first item is the same on each run. The leading "0" turns a missing priority
            // into 0, where stoi would throw on empty text.
            std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) {
                return std::stoi("0" + FieldText(*a.second, "SortPriority")) <
                       std::stoi("0" + FieldText(*b.second, "SortPriority"));
            });
            return list;
        };
        auto gifts = [&](const std::string& type, const char* what) {
            size_t flagged = 0;
            auto all = AssetsOf(type);
            // One asset stands for its class, since the list holds a single type. A class without
            // the flag has no gift rule, so nothing is reported for it.
            if (all.empty() || !TypeOfObject(*all.front().second)->FindField("showInInterstitial")) return;
            // The comparison adds 0 or 1 per asset.
            for (auto& [file, a] : all) flagged += FieldText(*a, "showInInterstitial") == "true";
            if (!AssetsOf(type).empty() && flagged < 6)
                Add("content/Data", type, fmt::format("{} {} flagged for gifts, fewer than 6", flagged, what));
        };
        auto trails = sorted("TrailData");
        for (size_t i = 0; i < trails.size(); ++i) {
            auto& [file, a] = trails[i];
            std::string cost = Unquote(FieldText(*a, "winsCost"));
            // An empty cost counts as free, just like "0". The rule then runs both ways: the first
            // trail by priority must be free, and a later one must not.
            bool free = cost.empty() || cost == "0";
            if (i == 0 && !free) Add(file, a->Name(), "the first trail must be free");
            if (i > 0 && free) Add(file, a->Name(), "every trail but the first costs Wins");
        }
        for (const char* type : {"SkinData", "SoundData"}) {
            auto items = sorted(type);
            // Skins and sounds say it with a flag, not with a price. An empty catalog passes here
            // and is caught by the counts below.
            if (!items.empty() && FieldText(*items.front().second, "unlockedByDefault") != "true")
                Add(items.front().first, items.front().second->Name(), "the first item must be free");
        }
        // The first treadmill is the one a new player runs on.
        auto treadmills = AssetsOf("TreadmillData");
        // Treadmills are ordered by file path and not by SortPriority, so renaming a file can
        // change which one has to be free.
        std::sort(treadmills.begin(), treadmills.end(), [](auto& a, auto& b) { return a.first < b.first; });
        if (!treadmills.empty() && FieldText(*treadmills.front().second, "unlockedByDefault") != "true")
            Add(treadmills.front().first, treadmills.front().second->Name(), "the first treadmill must be free");
        gifts("TrailData", "trails");
        gifts("SkinData", "skins");
        gifts("SoundData", "sounds");
        Count("TrailData", 10, "trails");
        Count("SkinData", 12, "skins");
        Count("SoundData", 8, "keyboard sounds");
        Count("TreadmillData", 5, "treadmills");
        bool boy = false;
        // Either sign is enough, a profileId of "boy" or an asset of that name, and the asset's
        // class is not looked at.
        for (auto& [file, a] : assets_)
            boy = boy || Unquote(FieldText(*a, "profileId")) == "boy" || a->Name() == "AnimationProfileBoy";
        if (!boy) Add("content/Data", "animation profiles", "no profile \"boy\"");
    }

    void Player() {
        for (auto& [file, t] : templates_) {
            // The capsule rule is for the player's own template. Other templates may have wider
            // capsules.
            if (file != "templates/Player.json") continue;
            t->Root().ForEachInTree([&](SceneObject& o) {
                for (auto& c : o.Components()) {
                    if (TypeName(*c) != "CharacterController") continue;
                    // The leading "0" lets a missing field read as 0, since stof throws on empty
                    // text. "0.3" becomes "00.3", which is still 0.3.
                    float r = std::stof("0" + FieldText(*c, "radius")),
                          skin = std::stof("0" + FieldText(*c, "skinWidth"));
                    // The limit itself is already too wide. A radius of 0.3 with a skin of 0.03
                    // gives 0.33 and passes, while a skin of 0.08 gives 0.38 and is reported.
                    if (r + skin >= 0.35f)
                        Add(file, Where(*c), fmt::format("capsule radius plus skin is {}, not under 0.35", r + skin));
                }
            });
        }
        for (auto& l : scenes_) {
            for (Component* c : Of(l, "TPSCameraTarget")) {
                std::string angle = FieldText(*c, "targetAngle");
                // A vector is written as a bracketed list. Anything else, such as the empty text
                // of a missing field, is skipped, so stof below has a number to read.
                if (angle.empty() || angle.front() != '[') continue;
                // Cutting the bracket leaves the first number in front. stof stops at the comma
                // after it, so this is the x part, the pitch.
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
                // The search starts at the parent, so a marker placed on the button object itself
                // does not pass. A button further up the tree does.
                for (SceneObject* p = parent; p && !onButton; p = p->Parent())
                    for (auto& pc : p->Components()) onButton = onButton || TypeName(*pc) == "Button";
                if (!onButton) Add(file, Where(*c), "a hint marker must be a child of its button");
            }
        };
        for (auto& l : scenes_)
            for (auto& r : l.scene->Roots()) r->ForEachInTree([&](SceneObject& o) { check(l.file, o); });
        for (auto& [file, t] : templates_) t->Root().ForEachInTree([&](SceneObject& o) { check(file, o); });
    }

    // ---- A world's course: its areas, what stands in them and what catches a fall.

    struct Area {
        // One stage area with its box, worked out once so that the many point tests in Course need
        // not ask the scene again.
        Component* component;
        Bounds box;
        std::string stage;
        // -1 when the stage is not found or has no index. As 0 is the lobby, tests for 0 and for
        // more than 0 both leave such an area out.
        int index = -1;
        bool safe = false;
    };

    static bool Inside(const Bounds& b, glm::vec3 p, float slack = 0.01f) {
        // The slack widens the box on all six sides. The default of 1 cm lets a point that lies
        // exactly on a face count despite rounding, and callers pass more to ask for a distance.
        return glm::all(glm::lessThanEqual(b.Min() - slack, p)) && glm::all(glm::lessThanEqual(p, b.Max() + slack));
    }
    static bool InsideXZ(const Bounds& b, glm::vec3 p) {
        // The same test seen from above, with height left out, for asking what lies below a point.
        return p.x >= b.Min().x - 0.01f && p.x <= b.Max().x + 0.01f && p.z >= b.Min().z - 0.01f &&
               p.z <= b.Max().z + 0.01f;
    }
    // How far two boxes reach into each other on their least-shared axis (negative: the gap between them).
    static float Overlap(const Bounds& a, const Bounds& b) {
        // Two boxes touch only if they meet on all three axes, so the smallest share decides.
        // Shares of 8, 5 and 0.3 give 0.3, an overlap, while 8, 5 and -2 give -2, a gap of 2 m.
        glm::vec3 o = glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min());
        return std::min({o.x, o.y, o.z});
    }
    static std::string Point(glm::vec3 p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

    // Looks at this object alone, not at its children, and returns the first collider of the
    // wanted kind, or null. An object may have both a solid collider and a trigger.
    static const Collider* ColliderOf(const SceneObject& o, bool trigger) {
        for (auto& c : o.Components())
            if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->isTrigger == trigger) return col;
        return nullptr;
    }
    static bool Has(const SceneObject& o, std::initializer_list<const char*> types) {
        for (auto& c : o.Components())
            for (const char* t : types)
                if (TypeName(*c) == t) return true;
        return false;
    }

    int StageIndex(const std::string& stage) {
        // The stage is named by its asset reference, and the index is read from that asset. An
        // empty name is not looked up.
        Asset* a = stage.empty() ? nullptr : content_.FindAsset(stage);
        std::string text = a ? FieldText(*a, "stageIndex") : "";
        return text.empty() ? -1 : std::atoi(text.c_str());
    }

    std::vector<Area> AreasOf(const Loaded& l) {
        std::vector<Area> out;
        for (Component* c : Of(l, "StageArea")) {
            const Collider* box = ColliderOf(c->Owner(), true);
            // An area without a trigger has no box to test against. It is reported and left out,
            // so the later rules see the course without it.
            if (!box) {
                Add(l.file, Where(*c), "a stage area needs a trigger collider");
                continue;
            }
            std::string stage = Unquote(FieldText(*c, "stageDefinition"));
            out.push_back({c, box->GetBounds(), stage, StageIndex(stage), FieldText(*c, "isSafeZone") == "true"});
        }
        return out;
    }

    // The areas holding a point, best first: the smallest.
    static std::vector<const Area*> AreasAt(const std::vector<Area>& areas, glm::vec3 p) {
        // Holds pointers into the areas argument, in its order, so that vector must not change
        // while the result is in use. A point on the face between two areas is in both, which is
        // why callers go through the whole result.
        std::vector<const Area*> out;
        for (const Area& a : areas)
            if (Inside(a.box, p)) out.push_back(&a);
        return out;
    }

    // Checks one world from its boxes and positions alone, without running it. The colliders are
    // first sorted into lists by what they do, and the rules then ask about areas, falls,
    // triggers, points, portals and enemies. Without areas nearly every rule would fail, so that
    // case ends the check early.
    void Course(const Loaded& l) {
        const std::vector<Area> areas = AreasOf(l);
        if (areas.empty()) {
            Add(l.file, "scene", "a world has no stage areas");
            return;
        }
        // Solid floors and the triggers that act on a runner.
        std::vector<std::pair<const SceneObject*, Bounds>> solids, acting, catches, pads, portals;
        for (auto& r : l.scene->Roots())
            r->ForEachInTree([&](SceneObject& o) {
                // Noted before the early return below, so a solid object with no trigger still
                // counts as floor.
                if (const Collider* c = ColliderOf(o, false)) solids.emplace_back(&o, c->GetBounds());
                const Collider* t = ColliderOf(o, true);
                if (!t || Has(o, {"StageArea"})) return;
                Bounds b = t->GetBounds();
                // One object can land in several lists: a podium both acts on the player and is a
                // pad.
                if (Has(o, {"DamageTrigger", "WorldTriggerZone", "WorldPortal", "BonusPodium", "WinsPodium"}))
                    acting.emplace_back(&o, b);
                for (auto& c : o.Components())
                    if (TypeName(*c) == "DamageTrigger" && FieldText(*c, "damageOnStay") == "true")
                        catches.emplace_back(&o, b);
                if (Has(o, {"BonusPodium", "WinsPodium"})) pads.emplace_back(&o, b);
                if (Has(o, {"WorldPortal"})) portals.emplace_back(&o, b);
            });

        // Areas abut one another, none inside another's space, all joined into one course.
        std::vector<int> group(areas.size());
        // Joins areas into groups: each starts as its own, and touching areas are merged, so a
        // chain of areas ends up with a single top.
        for (size_t i = 0; i < areas.size(); ++i) group[i] = static_cast<int>(i);
        // Follows the links to the group's top and shortens them on the way. It is a std::function
        // because the lambda has to call itself.
        std::function<int(int)> top = [&](int i) { return group[i] == i ? i : group[i] = top(group[i]); };
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                // 5 cm are allowed either way. More than that is an overlap, a gap of less than
                // that still counts as touching. Overlapping areas are joined as well, so they are
                // not reported a second time as being apart.
                float o = Overlap(areas[i].box, areas[j].box);
                if (o > 0.05f)
                    Add(l.file, Where(*areas[j].component),
                        fmt::format("overlaps {} by {:.2f} m", areas[i].component->Owner().Path(), o));
                if (o > -0.05f) group[top(static_cast<int>(i))] = top(static_cast<int>(j));
            }
        // Area 0 stands for the course. Joining is passed on from area to area, so an area need
        // not touch it directly.
        for (size_t i = 1; i < areas.size(); ++i)
            if (top(static_cast<int>(i)) != top(0))
                Add(l.file, Where(*areas[i].component),
                    fmt::format("does not abut the course of {}", areas[0].component->Owner().Path()));

        // What stands on the course lies in an area.
        auto needsArea = [&](const Component& c) {
            // The object's own position decides, not the extent of its collider.
            glm::vec3 p = c.Owner().GetTransform().Position();
            if (AreasAt(areas, p).empty())
                Add(l.file, Where(c), fmt::format("stands at {} outside every stage area", Point(p)));
        };
        for (const char* type :
             {"BotPoint", "WorldSpawnPoint", "TeleportPoint", "WinsPodium", "BonusPodium", "WorldPortal", "EnemyActor"})
            for (Component* c : Of(l, type)) needsArea(*c);

        // Under every drop a solid floor inside a staying damage trigger, inside a non-safe area.
        auto catchAt = [&](glm::vec3 p) {
            for (auto& [trigger, t] : catches) {
                // p lies at the top of the area being sampled, so a trigger that begins above it
                // is of no use to someone falling from there.
                if (!InsideXZ(t, p) || t.Min().y > p.y) continue;
                for (auto& [solid, s] : solids) {
                    // The floor's top has to lie within the trigger's height, with 5 cm to spare
                    // below. A floor above the trigger would stop the fall before the damage, and
                    // one below it would stop it after.
                    if (!InsideXZ(s, p) || s.Max().y < t.Min().y - 0.05f || s.Max().y > t.Max().y) continue;
                    // A point just above the floor, where the fallen player would come to rest.
                    // The area there decides, and a safe one does not count.
                    glm::vec3 floor(p.x, s.Max().y + 0.05f, p.z);
                    for (const Area* a : AreasAt(areas, floor))
                        if (!a->safe) return true;
                }
            }
            return false;
        };
        for (const Area& a : areas) {
            // Samples keep 25 cm off the area's sides. An area narrower than half a metre on x or
            // z has no samples and passes.
            const glm::vec3 lo = a.box.Min() + 0.25f, hi = a.box.Max() - 0.25f;
            bool reported = false;
            // Steps are at least half a metre and grow with the area. At a width of 60 m, 59.5 /
            // 24 gives about 2.5 m, and at 10 m the half metre applies. The small addition keeps
            // rounding from dropping the last sample.
            for (float x = lo.x; x <= hi.x + 1e-3f && !reported; x += std::max(0.5f, (hi.x - lo.x) / 24))
                for (float z = lo.z; z <= hi.z + 1e-3f && !reported; z += std::max(0.5f, (hi.z - lo.z) / 48)) {
                    glm::vec3 p(x, a.box.Max().y, z);
                    if (catchAt(p)) continue;
                    Add(l.file, Where(*a.component),
                        fmt::format("nothing catches a fall at {}: no solid floor inside a damageOnStay trigger "
                                    "inside a non-safe area",
                                    Point(p)));
                    // Ends both loops, so an area with a wide hole is reported once and not for
                    // each sample.
                    reported = true;
                }
        }

        // Triggers a runner at level 150 cannot step through in one physics step.
        const float step = RunnerStepAtLevel(150);
        for (auto& [o, b] : acting) {
            glm::vec3 size = b.Size();
            // The thinnest side is taken whichever way it faces, so a flat trigger on the ground
            // has to be as tall as a step is long.
            float thinnest = std::min({size.x, size.y, size.z});
            // A step of 0 means there is no SpeedConfig to reckon with, and the rule is left out.
            if (step > 0 && thinnest < step)
                Add(l.file, o->Path(),
                    fmt::format("a trigger {:.2f} m thin is crossed in one step at level 150 ({:.2f} m)", thinnest,
                                step));
        }

        auto onSolid = [&](glm::vec3 p) {
            // The floor may lie up to 0.6 m below the point or 0.1 m above it: for a point at
            // height 1, its top must be between 0.4 and 1.1.
            for (auto& [solid, s] : solids)
                if (InsideXZ(s, p) && s.Max().y >= p.y - 0.6f && s.Max().y <= p.y + 0.1f) return true;
            return false;
        };
        auto clearOf = [&](glm::vec3 p, const std::vector<std::pair<const SceneObject*, Bounds>>& list,
                           float margin) -> const SceneObject* {
            // Gives the object that is in the way, or null when the point is clear, so the caller
            // can name it in the message.
            for (auto& [o, b] : list)
                if (Inside(b, p, margin)) return o;
            return nullptr;
        };
        // Teleport points: on solid ground in their own stage's area, clear of what acts.
        std::set<std::string> stagesWithPoint;
        for (Component* c : Of(l, "TeleportPoint")) {
            glm::vec3 p = c->Owner().GetTransform().Position();
            std::string stage = Unquote(FieldText(*c, "stage"));
            bool own = false;
            // One matching area is enough, as a point on a border lies in two of them.
            for (const Area* a : AreasAt(areas, p)) own = own || a->stage == stage;
            if (!own) Add(l.file, Where(*c), fmt::format("is not inside an area of its stage {}", stage));
            if (!onSolid(p)) Add(l.file, Where(*c), fmt::format("has no solid ground under {}", Point(p)));
            if (const SceneObject* o = clearOf(p, acting, 1.0f))
                Add(l.file, Where(*c), fmt::format("is within 1 m of {}, which acts on the player", o->Path()));
            // Noted even when the point broke a rule above, so its stage is not also reported as
            // having no point.
            stagesWithPoint.insert(stage);
        }
        for (const Area& a : areas)
            if (!a.safe && !a.stage.empty() && !stagesWithPoint.count(a.stage) && a.index > 0 &&
                a.box.Min().y >= -1)  // the areas below the floors hold no point
                Add(l.file, Where(*a.component), fmt::format("stage {} has no teleport point", a.stage));

        // The entry point: in the lobby's safe area, in no trigger that acts.
        for (Component* c : Of(l, "WorldSpawnPoint")) {
            glm::vec3 p = c->Owner().GetTransform().Position();
            bool lobby = false;
            // Both conditions must hold for the same area. A safe area of another stage and a
            // dangerous part of the lobby do not add up to a pass.
            for (const Area* a : AreasAt(areas, p)) lobby = lobby || (a->safe && a->index == 0);
            if (!lobby) Add(l.file, Where(*c), "the entry point is not in the lobby's safe area");
            if (const SceneObject* o = clearOf(p, acting, 0.3f))
                Add(l.file, Where(*c), fmt::format("the entry point is inside {}, which acts", o->Path()));
        }

        // Portals: in safe zones, apart from the podiums.
        for (auto& [o, b] : portals) {
            bool safe = false;
            for (const Area* a : AreasAt(areas, o->GetTransform().Position())) safe = safe || a->safe;
            if (!safe) Add(l.file, o->Path(), "a portal stands outside the safe zones");
            // Boxes that just touch share 0 and are allowed. Sharing any space at all is a breach.
            for (auto& [pad, pb] : pads)
                if (Overlap(b, pb) > 0) Add(l.file, o->Path(), fmt::format("overlaps the podium {}", pad->Path()));
        }
        for (auto& [pad, pb] : pads) {
            bool safe = false;
            for (const Area* a : AreasAt(areas, pad->GetTransform().Position())) safe = safe || a->safe;
            if (!safe) Add(l.file, pad->Path(), "a podium stands outside the safe zones");
        }

        // Enemies: never in a lobby, on at least two stages.
        std::set<std::string> hunted;
        for (Component* c : Of(l, "EnemyActor")) {
            std::string stage = Unquote(FieldText(*c, "currentStage"));
            // Reported when either the stage it names or the place where it stands is the lobby,
            // so a wrong field and a wrong position both show.
            bool lobby = StageIndex(stage) == 0;
            for (const Area* a : AreasAt(areas, c->Owner().GetTransform().Position())) lobby = lobby || a->index == 0;
            if (lobby) Add(l.file, Where(*c), "an enemy stands in the lobby");
            // A set, so several enemies on one stage count as one.
            hunted.insert(stage);
        }
        if (hunted.size() < 2) Add(l.file, "Enemies", fmt::format("enemies on {} stages, fewer than 2", hunted.size()));

        Pacing(l, areas);
        Bots(l);
        BotsOnTheMesh(l);
        PortalsBack(l);
    }

    // How far the player runs in one physics step at a level.
    float RunnerStepAtLevel(int level) {
        for (auto& [file, a] : AssetsOf("SpeedConfig")) {
            float base = std::strtof(FieldText(*a, "baseMoveSpeed").c_str(), nullptr);
            float per = std::strtof(FieldText(*a, "moveSpeedPerLevel").c_str(), nullptr);
            int start = std::atoi(FieldText(*a, "startLevel").c_str());
            // Speed divided by 50 physics steps per second. With a base of 8, 0.2 per level and a
            // start level of 1, level 150 gives 8 + 0.2 * 149 = 37.8 m/s, or about 0.76 m in a
            // step. The first SpeedConfig is used, and its missing fields count as 0.
            return (base + per * static_cast<float>(level - start)) / 50.0f;
        }
        return 0;
    }

    void Pacing(const Loaded& l, const std::vector<Area>& areas) {
        bool firstWorld = false;
        for (Component* c : Of(l, "WorldContext")) firstWorld = Unquote(FieldText(*c, "worldId")) == "world_01";
        // The rule on the first reward is meant for new players, so later worlds are left out.
        if (!firstWorld) return;
        // The first podium: the one on the lowest stage.
        Component* first = nullptr;
        int firstIndex = 1 << 30;
        for (Component* c : Of(l, "WinsPodium")) {
            int index = 1 << 29;
            for (const Area* a : AreasAt(areas, c->Owner().GetTransform().Position()))
                if (a->index >= 0) index = std::min(index, a->index);
            if (index < firstIndex) {
                firstIndex = index;
                first = c;
            }
        }
        if (first) {
            std::string reward = Unquote(FieldText(*first, "winsReward"));
            // The order matters: once the text is a valid amount without a bar it is plain digits,
            // so stod cannot throw. An amount with an exponent is not compared, and a reward of
            // "2" is reported.
            if (IsAmountText(reward) && reward.find('|') == std::string::npos && std::stod(reward) < 3)
                Add(l.file, Where(*first), fmt::format("the first podium pays {} Wins, fewer than 3", reward));
        }
    }

    void Bots(const Loaded& l) {
        int spawned = 0;
        std::map<std::string, Component*> byPath;
        for (Component* c : Of(l, "BotPoint")) {
            byPath[c->Owner().Path()] = c;
            // Points of other types may carry a spawnCount too, but it is not added.
            if (Unquote(FieldText(*c, "pointType")) == "Entry")
                spawned += std::atoi(FieldText(*c, "spawnCount").c_str());
        }
        if (spawned < 8 || spawned > 12)
            Add(l.file, "Bots", fmt::format("the entry points spawn {} bots, not 8 to 12", spawned));
        // Every route goes on to a Win point.
        auto next = [&](Component* c) {
            // Gathers the points one can go on to from here, of all three kinds. A link to a path
            // that is not among this scene's points is dropped.
            std::vector<Component*> out;
            for (const char* field : {"nextMovePoints", "nextWinPoints", "nextTreadmillPoints"}) {
                std::string list = FieldText(*c, field);
                // References are written as "path:BotPoint" in quotes, and the group takes the
                // path in front of the colon, which is the key of byPath.
                static const std::regex item("\"([^\"]*):BotPoint\"");
                for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
                    if (auto found = byPath.find((*it)[1]); found != byPath.end()) out.push_back(found->second);
            }
            return out;
        };
        std::set<Component*> ends;  // points from which a Win point is reached
        for (auto& [path, c] : byPath)
            if (Unquote(FieldText(*c, "pointType")) == "Win") ends.insert(c);
        // Works backwards from the Win points until a pass adds nothing. If A leads to B and B to
        // Win, with A first in path order, pass 1 adds B, pass 2 adds A and pass 3 ends the loop.
        // Points that merely circle among themselves are never added.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& [path, c] : byPath) {
                if (ends.count(c)) continue;
                for (Component* n : next(c))
                    if (ends.count(n)) {
                        ends.insert(c);
                        grew = true;
                        break;
                    }
            }
        }
        // A treadmill point is a detour: the bot runs the belt and walks back to where it came from.
        for (auto& [path, c] : byPath)
            if (!ends.count(c) && Unquote(FieldText(*c, "pointType")) != "Treadmill")
                Add(l.file, Where(*c), "no route from this point ends at a Win point");
    }

    // Bot points lie near the baked navigation mesh and every link between them can be walked (or jumped, by the
    // mesh's links): the world is loaded again into a runtime of its own, which bakes the mesh.
    void BotsOnTheMesh(const Loaded& l) {
        if (Of(l, "BotPoint").empty()) return;
        std::string error;
        // The scene's name is taken back from its file, so "scenes/world_01.json" gives
        // "world_01".
        std::unique_ptr<Scene> scene = content_.LoadScene(std::filesystem::path(l.file).stem().string(), error);
        if (!scene) return;
        ToolWorld world;
        Runtime& runtime = world.GetRuntime();
        runtime.SetSceneSource(content_.SceneSource());
        // The runtime takes over this second copy, so the one in scenes_ that the other rules read
        // is left untouched. Both go away at the end of the function, and the breaches keep just
        // text.
        runtime.AddScene(std::move(scene), true);
        NavigationSystem& nav = NavigationSystem::Current();
        for (BotPoint* p : BotPoint::ActivePoints()) {
            std::string where = p->Owner().Path() + " (BotPoint)";
            if (!nav.SamplePosition(p->Position(), BotPoint::NavMeshProjectionDistance)) {
                Add(l.file, where, "lies more than 2.5 m from the navigation mesh");
                // A point off the mesh is reported once. Its links are skipped, since a path from
                // there would fail for the same reason.
                continue;
            }
            // Unset links are passed over. A partial path is a breach as well, because just
            // Complete is accepted.
            for (const auto* list : {&p->NextMovePoints(), &p->NextWinPoints(), &p->NextTreadmillPoints()})
                for (const Ref<BotPoint>& next : *list)
                    if (next && nav.FindPath(p->GetPosition(), next->GetPosition()).status != NavPathStatus::Complete)
                        Add(l.file, where, fmt::format("no walk or jump leads on to {}", next->Owner().Path()));
        }
    }

    void PortalsBack(const Loaded& l) {
        std::string worldId;
        for (Component* c : Of(l, "WorldContext")) worldId = Unquote(FieldText(*c, "worldId"));
        for (Component* c : Of(l, "WorldPortalAdsUnlock")) {
            std::string button = Unquote(FieldText(*c, "watchAdsButton")),
                        root = Unquote(FieldText(*c, "lockedAdsRoot"));
            // The button is a component reference, "path:Button", and is cut at the colon to get
            // the object's path. The root is compared as written.
            button = button.substr(0, button.find(':'));
            // The added slash keeps "Locked2/Button" from passing as a child of "Locked". If
            // either reference is unset there is nothing to compare.
            if (button != "null" && root != "null" && button != root && !button.starts_with(root + "/"))
                Add(l.file, Where(*c), fmt::format("the ad button {} is not under the locked root {}", button, root));
        }
        // The first world has no earlier one to go back to, so the rest does not apply to it.
        if (worldId.empty() || worldId == "world_01") return;
        bool back = false;
        for (Component* c : Of(l, "WorldPortal")) {
            std::string target = Unquote(FieldText(*c, "targetScene"));
            // Ids are compared as text, which follows their number because they have the same
            // width: "world_01" comes before "world_02". A portal to this world or a later one is
            // passed over.
            if (!target.starts_with("world_") || target >= worldId) continue;  // only the ways back
            // Open means that a new player could walk through: neither level asks for more than 1
            // and no milestone is named. A missing level reads as 0 and passes.
            bool open = std::atoi(FieldText(*c, "requiredLevel").c_str()) <= 1 &&
                        std::atoi(FieldText(*c, "minimumHighestLevel").c_str()) <= 1 &&
                        Unquote(FieldText(*c, "minimumRebirthMilestoneId")).empty();
            // A closed way home that ads open is a reward it must not carry; an open portal hides its ad button.
            for (SceneObject* o = open ? nullptr : &c->Owner(); o; o = o->Parent())
                for (auto& other : o->Components())
                    if (TypeName(*other) == "WorldPortalAdsUnlock" &&
                        std::atoi(FieldText(*other, "requiredAds").c_str()) > 0) {
                        Add(l.file, Where(*other), "the portal back to an earlier world carries an ad unlock");
                    }
            if (!open) Add(l.file, Where(*c), "the portal back to an earlier world is not open");
            // Set even if the portal is closed, so a closed way back is not reported as a missing
            // one too.
            back = true;
        }
        if (!back) Add(l.file, "Portals", "a later world has no portal back to an earlier one");
    }

    // Screens draw in a fixed order by their canvas.
    void ScreenOrder() {
        // Maps a screen's name to the sortingOrder its canvas must have. A higher number draws on
        // top, so LoadingGUI at 900 covers the others. Screens that share a number have no set
        // order between them.
        static const std::map<std::string, int> kOrder = {{"TouchControls", 6},     {"TransformFollowerManager", 5},
                                                          {"HUDGUI", 10},           {"SettingsGUI", 100},
                                                          {"AudioNotifyGUI", 100},  {"SkinGUI", 200},
                                                          {"SoundGUI", 200},        {"TrailsGUI", 200},
                                                          {"TeleportGUI", 200},     {"RebirthGUI", 200},
                                                          {"InterstitialGUI", 300}, {"ShieldGUI", 300},
                                                          {"GoBackGUI", 300},       {"RateGUI", 800},
                                                          {"LoadingGUI", 900}};
        auto check = [&](const std::string& file, const std::string& screen, SceneObject& o) {
            for (auto& c : o.Components()) {
                if (TypeName(*c) != "Canvas") continue;
                auto wanted = kOrder.find(screen);
                // A template that is not in the table has no rule, so a new screen goes unchecked
                // until it is added there.
                if (wanted == kOrder.end()) return;
                int order = std::atoi(FieldText(*c, "sortingOrder").c_str());
                if (order != wanted->second)
                    Add(file, Where(*c), fmt::format("{} draws at {}, not {}", screen, order, wanted->second));
            }
        };
        for (auto& [file, t] : templates_) {
            // The file's name is taken as the screen's name, so renaming a template takes it out
            // of the table's reach.
            std::string stem = std::filesystem::path(file).stem().string();
            // Just the root object's canvas is looked at. Canvases further down the template are
            // left alone.
            check(file, stem, t->Root());
        }
        for (auto& l : scenes_)
            for (Component* c : Of(l, "TransformFollowerManager"))
                check(l.file, "TransformFollowerManager", c->Owner());
    }

    // A reference, so the content has to outlive the checker. Templates and assets are likewise
    // held as plain pointers and never deleted here.
    Content& content_;
    std::vector<Loaded> scenes_;
    std::vector<std::pair<std::string, Template*>> templates_;
    std::vector<std::pair<std::string, Asset*>> assets_;
};

}  // namespace

std::vector<Breach> CheckContentRules(Content& content) {
    // Held until the function returns, so it covers the second load in the bot check too.
    LogCapture quiet;  // load problems are the loader's check's to report
    Checker checker(content);
    checker.Run();
    // The explicit move is needed because breaches is a member and not a local variable, and a
    // plain return would copy it. The checker is not used again.
    return std::move(checker.breaches);
}

}  // namespace clackrun::author
