/*
 * Turns JSON files into data assets, templates and scenes, and writes object fields back as JSON.
 * Load caches assets and templates by path, while LoadScene builds a new scene on each call; both
 * hand the parsed file to a Loader. The Loader creates the objects, fills their fields through the
 * reflected type information, and sets references to scene objects aside until Resolve can look
 * them up in the finished tree. Loading can recurse, since a field or an instance may name another
 * file, so entry flags and a load stack catch cycles. One recorded error discards the whole file
 * being loaded.
 */
#include "Content.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace clackrun {

using json = nlohmann::ordered_json;
using plain_json = nlohmann::json;

namespace {

constexpr int kMaxJsonDepth = 64;  // nesting of the text itself
constexpr int kMaxTreeDepth = 48;  // objects inside objects, templates included
// 16u << 20 is 16777216 bytes. ParseFile accepts a file of exactly that size and refuses one that
// is a byte longer.
constexpr size_t kMaxFileBytes = 16u << 20;

// Thrown from the parse callback to stop the parser. Being a type of its own, it gets a handler
// and a message separate from those for malformed text.
struct TooDeep {
    size_t depth;
};

// Counts from 1 and in bytes, not characters. For the text "ab", newline, "cd" and byte 4, the
// loop passes a, b, the newline and c, which gives "2:2". The check against the text's size is
// needed because an error at the end of the input can carry a position past the last byte.
std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("{}:{}", line, column);
}

// Reads a file as JSON with a bound on nesting; false with a message on failure.
bool ParseFile(const std::filesystem::path& file, json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // The whole text is kept as a string because LineAndColumn walks it again when the parse
    // fails.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.size() > kMaxFileBytes) {
        error = "is larger than 16 MiB";
        return false;
    }
    try {
        // The callback runs while the text is being parsed, so nesting that is too deep stops the
        // work early, before the recursive readers below see the result. Returning true keeps the
        // parsed value.
        out = json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxJsonDepth) throw TooDeep{static_cast<size_t>(depth)};
            return true;
        });
    } catch (const json::parse_error& e) {
        error = fmt::format("{}: malformed JSON: {}", LineAndColumn(text, e.byte), e.what());
        return false;
    } catch (const TooDeep&) {
        error = fmt::format("nested more than {} levels deep", kMaxJsonDepth);
        return false;
    }
    return true;
}

// Names can be a C array or an initializer_list of char pointers. Binding each entry to a
// string_view makes the comparison go by characters and not by pointer.
template <class Names>
bool Listed(const Names& names, std::string_view key) {
    for (std::string_view name : names) {
        if (name == key) return true;
    }
    return false;
}

// The result completes messages of the form "expected ..., found ...". Signed and unsigned whole
// numbers are separate kinds to the parser, and both end in the default case.
const char* JsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return "a number";
        default:
            return "an integer";
    }
}

// Needs exactly n numbers, and out must point at n adjacent floats. A wrong length changes
// nothing, but values are stored as they are read: [1, 2, "x"] has written 1 and 2 by the time it
// returns false, so callers must treat false as an error.
bool ReadFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// One file's worth of building: objects, fields, and the references that can
// only be resolved once every object of the file exists.
class Content::Loader {
public:
    Loader(Content& content, std::string file) : content_(content), file_(std::move(file)) {}

    // Records a problem without stopping the build. A message reads file, place, text, as in
    // "scenes/Shop.json: roots[0]/layer: expected a layer number 0..31". The message is passed as
    // an argument to the format string, so braces inside it need no doubling.
    void Fail(const std::string& where, const std::string& message) {
        errors.push_back(where.empty() ? fmt::format("{}: {}", file_, message)
                                       : fmt::format("{}: {}: {}", file_, where, message));
    }

    // Builds one object and, by recursion, its children. Null comes back when there is nothing to
    // build on: nesting too deep, a value that is no object, or an instance whose template failed.
    // Other mistakes are recorded and building goes on, so one load can report many of them.
    std::unique_ptr<SceneObject> BuildObject(const json& j, const std::string& where, int depth) {
        if (depth > kMaxTreeDepth) {
            Fail(where, fmt::format("objects nested more than {} deep", kMaxTreeDepth));
            return nullptr;
        }
        if (!j.is_object()) {
            Fail(where, fmt::format("expected an object, found {}", JsonKind(j)));
            return nullptr;
        }
        std::unique_ptr<SceneObject> object;
        if (j.contains("template")) {
            // The copy arrives with its "override" entries already applied. The keys of j itself
            // are applied afterwards, so for the same property of the root they win; components
            // and children listed in j are added to those from the template.
            object = BuildInstance(j, where, depth);
            if (!object) return nullptr;
        } else {
            object = SceneObject::CreateDetached(j.value("name", std::string("Object")));
        }
        static const char* kKnown[] = {"name",     "tag",   "layer",      "active",   "static",   "position",
                                       "rotation", "scale", "components", "children", "template", "override"};
        // A key outside the list is an error, so a slip such as "positon" is reported and not
        // silently dropped.
        for (auto& [key, value] : j.items()) {
            if (!Listed(kKnown, key)) {
                Fail(where, fmt::format("unknown key '{}' on an object", key));
            }
        }
        ApplyObjectProperties(*object, j, where);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                Fail(where + "/components", "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    AddComponent(*object, (*it)[i], fmt::format("{}/components[{}]", where, i));
                }
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Fail(where + "/children", "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    std::string at = fmt::format("{}/children[{}]", where, i);
                    // A null child has already recorded its reason, so it is skipped and its
                    // siblings are still built and checked.
                    if (auto child = BuildObject((*it)[i], at, depth + 1)) {
                        object->GetTransform().Adopt(std::move(child));
                    }
                }
            }
        }
        return object;
    }

    // Shared by new objects, template instances and overrides. A key that is absent leaves that
    // property of the object as it is, which is how an instance keeps its template's values.
    void ApplyObjectProperties(SceneObject& object, const json& j, const std::string& where) {
        auto text = [&](const char* key, auto&& set) {
            if (auto it = j.find(key); it != j.end()) {
                if (it->is_string()) {
                    set(it->get<std::string>());
                } else {
                    Fail(where + "/" + key, "expected a string");
                }
            }
        };
        text("name", [&](std::string s) { object.SetName(std::move(s)); });
        text("tag", [&](std::string s) { object.SetTag(std::move(s)); });
        if (auto it = j.find("layer"); it != j.end()) {
            // The range is tested on the 64-bit value before it is cut to int. Read as int
            // straight away, 4294967297 could come out as 1 and pass for a valid layer.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
                object.SetLayer(it->get<int>());
            } else {
                Fail(where + "/layer", "expected a layer number 0..31");
            }
        }
        auto flag = [&](const char* key, auto&& set) {
            if (auto it = j.find(key); it != j.end()) {
                if (it->is_boolean()) {
                    set(it->get<bool>());
                } else {
                    Fail(where + "/" + key, "expected true or false");
                }
            }
        };
        flag("active", [&](bool b) { object.SetActive(b); });
        flag("static", [&](bool b) { object.SetStatic(b); });
        Transform& t = object.GetTransform();
        // Starting from the current values lets a single SetLocal carry a partial change: if j has
        // just "position", rotation and scale are written back as they were.
        glm::vec3 position = t.LocalPosition();
        glm::quat rotation = t.LocalRotation();
        glm::vec3 scale = t.LocalScale();
        if (auto it = j.find("position"); it != j.end()) {
            if (!ReadFloats(*it, &position.x, 3)) Fail(where + "/position", "expected [x, y, z]");
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            if (!ReadRotation(*it, rotation))
                Fail(where + "/rotation", "expected Euler degrees [x, y, z] or [x, y, z, w]");
        }
        if (auto it = j.find("scale"); it != j.end()) {
            // A single number scales evenly: 2 stands for [2, 2, 2].
            if (it->is_number()) {
                scale = glm::vec3(it->get<float>());
            } else if (!ReadFloats(*it, &scale.x, 3)) {
                Fail(where + "/scale", "expected [x, y, z] or a number");
            }
        }
        t.SetLocal(position, rotation, scale);
    }

    // Three numbers are Euler angles and four are a quaternion, told apart by the length check in
    // ReadFloats. The file order is x, y, z, w but glm's constructor takes w first, hence v[3] in
    // front. Normalising allows for rounded numbers in the file, such as 0.707 for a half root of
    // two.
    static bool ReadRotation(const json& j, glm::quat& out) {
        float v[4];
        if (ReadFloats(j, v, 3)) {
            out = Math::Euler(v[0], v[1], v[2]);
            return true;
        }
        if (ReadFloats(j, v, 4)) {
            out = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
            return true;
        }
        return false;
    }

    // Creates the component named by "type" and fills it from the remaining keys. The class is
    // checked before the object is touched, so a refused entry adds nothing to it.
    void AddComponent(SceneObject& object, const json& j, const std::string& where) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Fail(where, "expected {\"type\": class name, ...fields}");
            return;
        }
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (!type) {
            Fail(where, fmt::format("unknown class '{}'", typeName));
            return;
        }
        // The registry holds more than component classes, so the category is checked as well as
        // whether the class can be created at all.
        if (!type->create || type->category != TypeInfo::Category::Object) {
            Fail(where, fmt::format("'{}' is not a component that can be made", typeName));
            return;
        }
        Component* component = object.AddComponent(*type);
        if (!component) {
            Fail(where, fmt::format("'{}' is not a component", typeName));
            return;
        }
        // Field positions are relative to the pointer that type->self returns, which need not
        // equal the Component pointer. "type" is skipped because it was used above. Nested places
        // grow from this text, as in "roots[0]/components[1] (WorldText).height".
        ReadFields(*type, type->self(component), component, j, fmt::format("{} ({})", where, typeName), {"type"});
    }

    // Reads every key of j into fields of the class; keys in skip are the caller's.
    // object is set when self is an Object's view, so base-class fields can be reached.
    void ReadFields(const TypeInfo& type, void* self, Object* object, const json& j, const std::string& where,
                    std::initializer_list<const char*> skip) {
        if (!j.is_object()) {
            Fail(where, fmt::format("expected an object, found {}", JsonKind(j)));
            return;
        }
        for (auto& [key, value] : j.items()) {
            if (Listed(skip, key)) continue;
            // A key without a matching field is an error, and the loop goes on to the next key so
            // that the others are checked too.
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                Fail(where, fmt::format("unknown field '{}' of {}", key, type.name));
                continue;
            }
            // A base class's field is reached through that class's view of the object.
            void* owner = object && field->owner != &type ? field->owner->self(object) : self;
            ReadValue(*field->type, field->In(owner), value, where + "." + key);
        }
    }

    // Writes one JSON value into the memory of a field. The casts are unchecked, so type must
    // describe exactly what field points at. A value of the wrong kind is recorded and reading
    // continues with the next field. Lists and records come back here for their parts, and each
    // level extends where, so that a message names the innermost place.
    void ReadValue(const ValueType& type, void* field, const json& j, const std::string& where) {
        auto expect = [&](const char* what) {
            Fail(where, fmt::format("expected {} ({}), found {}", what, type.Name(), JsonKind(j)));
        };
        switch (type.Kind()) {
            case ValueKind::Bool:
                if (j.is_boolean()) {
                    *static_cast<bool*>(field) = j.get<bool>();
                } else {
                    expect("true or false");
                }
                break;
            case ValueKind::Int32:
            case ValueKind::Int64: {
                if (!j.is_number_integer()) {
                    expect("a whole number");
                    break;
                }
                if (type.Kind() == ValueKind::Int32) {
                    // An unsigned value above INT64_MAX would wrap when read as int64_t:
                    // 18446744073709551615 would become -1 and pass the range check. Replacing it
                    // with INT64_MAX makes it fail there instead.
                    int64_t v = j.is_number_unsigned() && j.get<uint64_t>() > INT64_MAX ? INT64_MAX : j.get<int64_t>();
                    if (v < INT32_MIN || v > INT32_MAX) {
                        Fail(where, fmt::format("{} is out of range for {}", j.dump(), type.Name()));
                        break;
                    }
                    *static_cast<int32_t*>(field) = static_cast<int32_t>(v);
                } else {
                    // The same wrap has to be refused here by a direct test, as the 64-bit field
                    // has no wider type in which to check the range.
                    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
                        Fail(where, fmt::format("{} is out of range for {}", j.dump(), type.Name()));
                        break;
                    }
                    *static_cast<int64_t*>(field) = j.get<int64_t>();
                }
                break;
            }
            case ValueKind::Float:
                // Whole numbers are accepted too, so 2 is read as 2.0f.
                if (j.is_number()) {
                    *static_cast<float*>(field) = j.get<float>();
                } else {
                    expect("a number");
                }
                break;
            case ValueKind::Double:
                if (j.is_number()) {
                    *static_cast<double*>(field) = j.get<double>();
                } else {
                    expect("a number");
                }
                break;
            case ValueKind::String:
                if (j.is_string()) {
                    *static_cast<std::string*>(field) = j.get<std::string>();
                } else {
                    expect("a string");
                }
                break;
            case ValueKind::Vec2:
                if (!ReadFloats(j, static_cast<float*>(field), 2)) expect("[x, y]");
                break;
            case ValueKind::Vec3:
                if (!ReadFloats(j, static_cast<float*>(field), 3)) expect("[x, y, z]");
                break;
            case ValueKind::Vec4:
                // Colours held as vectors may be written as "#RRGGBB[AA]" too.
                if (j.is_string()) {
                    // ParseHex gives nothing for text it cannot read; that gets a message quoting
                    // the text, since the kind, a string, was acceptable.
                    if (auto c = Color::ParseHex(j.get<std::string>())) {
                        *static_cast<glm::vec4*>(field) = c->ToVec4();
                    } else {
                        Fail(where, fmt::format("'{}' is not a colour", j.get<std::string>()));
                    }
                } else if (!ReadFloats(j, static_cast<float*>(field), 4)) {
                    expect("[x, y, z, w]");
                }
                break;
            case ValueKind::Quat:
                if (!ReadRotation(j, *static_cast<glm::quat*>(field)))
                    expect("Euler degrees [x, y, z] or [x, y, z, w]");
                break;
            case ValueKind::Color: {
                auto* c = static_cast<Color*>(field);
                // Numbers are collected here first, so a bad list leaves the colour as it was.
                // Four are tried before three, and the wrong length is refused before anything is
                // written: [1, 0.5, 0] fails the first attempt, passes the second and gets alpha
                // 1.
                float v[4] = {0, 0, 0, 1};
                if (j.is_string()) {
                    if (auto parsed = Color::ParseHex(j.get<std::string>())) {
                        *c = *parsed;
                    } else {
                        Fail(where, fmt::format("'{}' is not a colour: use \"#RRGGBB\" or \"#RRGGBBAA\"",
                                                j.get<std::string>()));
                    }
                } else if (ReadFloats(j, v, 4) || ReadFloats(j, v, 3)) {
                    *c = Color{v[0], v[1], v[2], j.size() == 4 ? v[3] : 1.0f};
                } else {
                    expect("\"#RRGGBB\" or [r, g, b, a]");
                }
                break;
            }
            case ValueKind::Enum: {
                auto& e = static_cast<const EnumValueType&>(type);
                if (!j.is_string()) {
                    expect("a name");
                    break;
                }
                std::string name = j.get<std::string>();
                bool found = false;
                std::string choices;
                // The loop runs to the end even after a match, because it also collects the names
                // for the error message, joined as in "Low, Mid, High".
                for (auto& [n, v] : e.Names()) {
                    if (n == name) {
                        e.Set(field, v);
                        found = true;
                    }
                    choices += (choices.empty() ? "" : ", ") + n;
                }
                if (!found) Fail(where, fmt::format("'{}' is not one of: {}", name, choices));
                break;
            }
            case ValueKind::Ref:
                ReadRef(static_cast<const RefValueType&>(type), field, j, where);
                break;
            case ValueKind::List: {
                auto& l = static_cast<const ListValueType&>(type);
                if (!j.is_array()) {
                    expect("a list");
                    break;
                }
                // The list gets its final size before the first element is read. Elements may
                // leave their addresses in pendingRefs or pendingEvents, and a later resize could
                // move them and leave those pointers dangling.
                l.Resize(field, j.size());
                for (size_t i = 0; i < j.size(); ++i) {
                    ReadValue(l.Element(), l.At(field, i), j[i], fmt::format("{}[{}]", where, i));
                }
                break;
            }
            case ValueKind::Record: {
                auto& info = static_cast<const RecordValueType&>(type).Info();
                // A compact record can also be written as an object with named fields; the form
                // found in the file decides which reader is used.
                if (info.compact && j.is_array()) {
                    ReadCompact(info, field, j, where);
                } else {
                    ReadFields(info, field, nullptr, j, where, {});
                }
                break;
            }
            case ValueKind::Event:
                ReadEvent(*static_cast<DesignerEvent*>(field), j, where);
                break;
        }
    }

    // A compact record: its field values in order; missing trailing ones keep their defaults.
    void ReadCompact(const TypeInfo& info, void* self, const json& j, const std::string& where) {
        // Values are matched to fields purely by position, in the order of AllFields. WriteValue
        // uses the same order for compact records, so changing it changes the meaning of existing
        // files.
        std::vector<const FieldInfo*> fields = info.AllFields();
        // With more values than fields the record is left unread, since the extra ones have no
        // field to go to.
        if (j.size() > fields.size()) {
            Fail(where, fmt::format("{} has {} fields, found {} values", info.name, fields.size(), j.size()));
            return;
        }
        for (size_t i = 0; i < j.size(); ++i)
            ReadValue(*fields[i]->type, fields[i]->In(self), j[i], where + "." + fields[i]->name);
    }

    // Handles four forms. null clears the reference, an object with the single key "template"
    // points into a loaded template, a string for an asset type names an asset, and another string
    // is a registered name or an object path. The first three are settled at once, loading the
    // other file if needed; an object path has to wait for Resolve.
    void ReadRef(const RefValueType& type, void* field, const json& j, const std::string& where) {
        if (j.is_null()) {
            type.Set(field, nullptr);
            return;
        }
        if (j.is_object()) {
            auto it = j.find("template");
            // The size check refuses extra keys, so what looks like an instance with overrides is
            // not mistaken for a plain reference.
            if (it == j.end() || !it->is_string() || j.size() != 1) {
                Fail(where, "expected {\"template\": path}");
                return;
            }
            Template* t = content_.LoadTemplate(it->get<std::string>());
            if (!t) {
                Fail(where, fmt::format("template '{}' could not be loaded", it->get<std::string>()));
                return;
            }
            // The template's root is tried first, then the components on the root, and last the
            // Template asset itself, for references that want the asset and not its tree.
            Object* target = PickOn(type, t->Root());
            if (!target && type.Accepts(t)) target = t;
            if (!target || !type.Set(field, target)) {
                Fail(where, fmt::format("template '{}' has nothing that is a {}", it->get<std::string>(), type.Name()));
            }
            return;
        }
        if (!j.is_string()) {
            Fail(where, fmt::format("expected a path or name ({}), found {}", type.Name(), JsonKind(j)));
            return;
        }
        std::string text = j.get<std::string>();
        const TypeInfo* target = type.Target();
        const TypeInfo* assetType = TypeOf<Asset>();
        // The declared type of the reference decides how the string is read: for an asset class it
        // is looked up as an asset name and not tried as an object path.
        if (target && assetType && target->IsA(*assetType)) {
            Asset* asset = content_.FindAsset(text);
            if (!asset) {
                // Not finding the asset and finding one of the wrong class are reported apart; in
                // the second case Set has refused the object.
                Fail(where, fmt::format("no asset named '{}'", text));
            } else if (!type.Set(field, asset)) {
                Fail(where,
                     fmt::format("asset '{}' is a {}, not a {}", text, asset->DescribedType()->name, type.Name()));
            }
            return;
        }
        // Registered names are tried before object paths, so such a name hides an object with the
        // same path. A named object of an unsuitable type does not count, and the text is then
        // treated as a path.
        if (Object* named = Content::FindNamedObject(text); named && type.Accepts(named)) {
            type.Set(field, named);
            return;
        }
        // The object may come later in the file, so the field's address is stored and filled in by
        // Resolve. text is moved away here and must not be used after this line.
        pendingRefs.push_back({&type, field, std::move(text), where});
    }

    // Reads the listeners with their actions and arguments. Targets stay unset until Resolve,
    // because they are object paths.
    void ReadEvent(DesignerEvent& event, const json& j, const std::string& where) {
        if (!j.is_array()) {
            Fail(where, "expected a list of {\"target\", \"action\", \"argument\"}");
            return;
        }
        // The new list replaces the old one, so an override of an event on an instance drops the
        // listeners copied from the template.
        event.listeners.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            const json& l = j[i];
            std::string at = fmt::format("{}[{}]", where, i);
            if (!l.is_object() || !l.contains("target") || !l.contains("action") || !l["target"].is_string() ||
                !l["action"].is_string()) {
                Fail(at, "expected {\"target\": path, \"action\": name}");
                continue;
            }
            DesignerEvent::Listener listener;
            listener.action = l["action"].get<std::string>();
            if (auto arg = l.find("argument"); arg != l.end()) {
                // Whole numbers are tested before numbers in general, since is_number is true for
                // both: 3 is kept as int64_t and 3.0 as double. With no "argument" key the
                // listener keeps its empty argument, which Resolve compares with what the action
                // takes.
                if (arg->is_boolean()) {
                    listener.argument = arg->get<bool>();
                } else if (arg->is_number_integer()) {
                    listener.argument = arg->get<int64_t>();
                } else if (arg->is_number()) {
                    listener.argument = arg->get<double>();
                } else if (arg->is_string()) {
                    listener.argument = arg->get<std::string>();
                } else {
                    Fail(at + ".argument", "expected a boolean, number or string");
                }
            }
            event.listeners.push_back(std::move(listener));
            // The listener is remembered by index, as a pointer to it could dangle when the next
            // push_back reallocates the vector. The index comes from the vector's size and not
            // from i, because refused entries are skipped: if entry 0 is bad, entry 1 becomes
            // listener 0.
            pendingEvents.push_back({&event, event.listeners.size() - 1, l["target"].get<std::string>(), at});
        }
    }

    // The first component on the object that the reference accepts, or the object.
    static Object* PickOn(const RefValueType& type, SceneObject& object, std::string_view typeName = {}) {
        // The object itself is a candidate only when no class was named; "Door:Light" asks for a
        // component even if the reference could hold an object.
        if (typeName.empty() && type.Accepts(&object)) return &object;
        for (auto& c : object.Components()) {
            // The result of Find is dereferenced unchecked, so typeName must be a registered
            // class. Resolve makes sure of that before it calls. IsA lets a base class name match
            // a component derived from it.
            if (!typeName.empty() && (!c->GetType() || !c->GetType()->IsA(*TypeRegistry::Global().Find(typeName)))) {
                continue;
            }
            if (type.Accepts(c.get())) return c.get();
        }
        return nullptr;
    }

    // Resolves "Path" or "Path:Type" against the roots (a scene) or one root (a template).
    SceneObject* FindObject(std::string_view path, const std::vector<SceneObject*>& roots, bool relative) {
        // Inside a template the path starts below the root and does not name it: "Arm/Hand" is
        // searched from the root, and "." is the root itself. roots holds exactly that one object.
        if (relative) {
            if (path == "." || path.empty()) return roots.empty() ? nullptr : roots.front();
            Transform* t = roots.front()->GetTransform().Find(path);
            return t ? &t->Owner() : nullptr;
        }
        // In a scene the first part names a root: "World/Door/Handle" splits into "World" and
        // "Door/Handle". Without a slash, find returns npos, substr takes the whole path, and the
        // root itself is the answer.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        SceneObject* root = nullptr;
        // Roots that belong to a scene are looked up in the scene's own list, which is why
        // LoadScene adds them to the scene before it calls Resolve. Otherwise the earliest root of
        // that name is used.
        if (!roots.empty() && roots.front()->GetScene()) {
            root = Transform::FindNamed(roots.front()->GetScene()->Roots(), first);
        } else {
            for (SceneObject* r : roots) {
                if (r->Name() == first) root = root ? root : r;
            }
        }
        if (!root || slash == std::string_view::npos) return root;
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        return t ? &t->Owner() : nullptr;
    }

    // Runs once the file's objects exist and fills in what was set aside while reading. relative
    // selects how paths start: from the root for a template, with a root's name for a scene. A
    // failed lookup is recorded and the loop moves on, so broken references are reported together.
    void Resolve(const std::vector<SceneObject*>& roots, bool relative) {
        for (PendingRef& p : pendingRefs) {
            std::string_view path = p.path;
            std::string_view typeName;
            // The last colon separates an optional class: "World/Lamp:Light" becomes the path
            // "World/Lamp" and the class "Light". Both views point into p.path, so pendingRefs
            // must not change inside this loop.
            if (size_t colon = path.rfind(':'); colon != std::string_view::npos) {
                typeName = path.substr(colon + 1);
                path = path.substr(0, colon);
                // Checked here because PickOn relies on the class being registered.
                if (!TypeRegistry::Global().Find(typeName)) {
                    Fail(p.where, fmt::format("unknown class '{}' in reference '{}'", typeName, p.path));
                    continue;
                }
            }
            SceneObject* object = FindObject(path, roots, relative);
            if (!object) {
                Fail(p.where, fmt::format("no object at '{}'", p.path));
                continue;
            }
            // Without a class name the declared type of the reference does the choosing: the
            // object if it is accepted, else its first component that is.
            Object* target = PickOn(*p.type, *object, typeName);
            if (!target) {
                Fail(p.where, fmt::format("'{}' has no {}", p.path, p.type->Name()));
                continue;
            }
            p.type->Set(p.field, target);
        }
        for (PendingEvent& p : pendingEvents) {
            DesignerEvent::Listener& listener = p.event->listeners[p.index];
            std::string_view path = p.path;
            std::string_view typeName;
            if (size_t colon = path.rfind(':'); colon != std::string_view::npos) {
                typeName = path.substr(colon + 1);
                path = path.substr(0, colon);
            }
            SceneObject* object = FindObject(path, roots, relative);
            if (!object) {
                Fail(p.where, fmt::format("no object at '{}'", p.path));
                continue;
            }
            Component* found = nullptr;
            // The target is the first component that has the action, so a class after the colon is
            // needed just when several components on the object share an action name. Unlike in a
            // reference, that class must match exactly; a base class name finds nothing.
            for (auto& c : object->Components()) {
                if (!c->GetType()) continue;
                if (!typeName.empty() && c->GetType()->name != typeName) continue;
                const ActionInfo* action = c->GetType()->FindAction(listener.action);
                if (!action) continue;
                // Equality means a mismatch here: either the action takes an argument and none was
                // given (true and true), or it takes none and one was given (false and false).
                if (action->takesArgument == std::holds_alternative<std::monostate>(listener.argument)) {
                    Fail(p.where, fmt::format("action '{}' {} an argument", listener.action,
                                              action->takesArgument ? "needs" : "takes no"));
                }
                // Set even after an argument mismatch, so that the mistake is not reported a
                // second time as a missing action.
                found = c.get();
                break;
            }
            if (!found) {
                Fail(p.where, fmt::format("nothing at '{}' has an action '{}'", p.path, listener.action));
                continue;
            }
            listener.target = Ref<Object>(found);
        }
        pendingRefs.clear();
        pendingEvents.clear();
    }

    // Makes an object from a template: loads it through the cache, copies its tree and applies the
    // overrides to the copy. Null means an error has been recorded and BuildObject has nothing to
    // continue with.
    std::unique_ptr<SceneObject> BuildInstance(const json& j, const std::string& where, int depth) {
        const json& name = j["template"];
        if (!name.is_string()) {
            Fail(where + "/template", "expected a template path");
            return nullptr;
        }
        std::string path = name.get<std::string>();
        Template* t = content_.LoadTemplate(path);
        if (!t) {
            Fail(where, fmt::format("template '{}' could not be loaded", path));
            return nullptr;
        }
        // The loaded template is shared by everything that uses it, so changes must go to a clone
        // and not to t->Root().
        auto object = SceneObject::Clone(t->Root());
        if (auto it = j.find("override"); it != j.end()) {
            if (!it->is_object()) {
                Fail(where + "/override", "expected an object");
            } else {
                // The template's own references were resolved when it was loaded. References given
                // in an override join this file's pending list instead, so their paths are
                // resolved against the tree of the file that contains the instance.
                for (auto& [key, value] : it->items()) ApplyOverride(*object, key, value, where + "/override/" + key);
            }
        }
        (void)depth;
        return object;
    }

    // A key names an object, a component, or both: "Arm/Hand" changes properties of the object
    // Hand, "Arm/Hand:Light" fields of the Light on it, and ":Light" fields of the Light on the
    // root. The colon is what selects a component.
    void ApplyOverride(SceneObject& root, const std::string& key, const json& value, const std::string& where) {
        std::string_view path = key;
        std::string_view typeName;
        bool component = false;
        if (size_t colon = path.rfind(':'); colon != std::string_view::npos) {
            typeName = path.substr(colon + 1);
            path = path.substr(0, colon);
            component = true;
        }
        // An empty path means the root, so it is handled before the search by name.
        SceneObject* target = path.empty() ? &root : nullptr;
        if (!target) {
            Transform* t = root.GetTransform().Find(path);
            target = t ? &t->Owner() : nullptr;
        }
        if (!target) {
            Fail(where, fmt::format("the template has no object '{}'", path));
            return;
        }
        if (!component) {
            static const char* kProps[] = {"name", "tag", "layer", "active", "static", "position", "rotation", "scale"};
            if (!value.is_object()) {
                Fail(where, "expected an object");
                return;
            }
            // An object override can change properties but not add components or children, so
            // those keys count as unknown here.
            for (auto& [k, v] : value.items()) {
                if (!Listed(kProps, k)) {
                    Fail(where, fmt::format("unknown key '{}' (a component override is \"{}:Type\")", k, path));
                }
            }
            ApplyObjectProperties(*target, value, where);
            return;
        }
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (!type) {
            Fail(where, fmt::format("unknown class '{}'", typeName));
            return;
        }
        // The first component that is of the named class, or derived from it, receives the values.
        // Its actual class is used to read them, so fields of a derived class can be set even when
        // the key names the base.
        for (auto& c : target->Components()) {
            if (c->GetType() && c->GetType()->IsA(*type)) {
                const TypeInfo& actual = *c->GetType();
                ReadFields(actual, actual.self(c.get()), c.get(), value, where, {});
                return;
            }
        }
        Fail(where, fmt::format("'{}' has no {}", path.empty() ? root.Name() : std::string(path), typeName));
    }

    // A reference by object path that waits for Resolve. field points straight into the object
    // being built, so its owner must neither be destroyed nor moved in memory until then.
    struct PendingRef {
        const RefValueType* type;
        void* field;
        std::string path;
        std::string where;
    };
    // A listener that waits for its target. The event has to stay in place, and its list must keep
    // its order, until Resolve has used the index.
    struct PendingEvent {
        DesignerEvent* event;
        size_t index;
        std::string path;
        std::string where;
    };

    // Checked by Load and LoadScene after building. A single entry makes them throw away what was
    // built, so readers may go on after a mistake without leaving a half-filled object in use.
    std::vector<std::string> errors;
    std::vector<PendingRef> pendingRefs;
    std::vector<PendingEvent> pendingEvents;

private:
    Content& content_;
    std::string file_;
};

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

Content::~Content() {
    // Cleared just when this library is the current one, so destroying another instance leaves the
    // current one in place.
    if (current_ == this) current_ = nullptr;
    // Templates first: their trees may refer to data assets.
    for (auto& [path, entry] : entries_) {
        // The asset is released but its entry stays, since erasing from the map during this loop
        // could upset the iteration.
        if (dynamic_cast<Template*>(entry.asset.get())) entry.asset.reset();
    }
    entries_.clear();
}

// Adds a way to find objects that live outside the content files. Order matters: FindNamedObject
// asks the lookups in the order they were added.
void Content::AddNamedObjects(NamedObjectLookup lookup) {
    namedObjects_.push_back(std::move(lookup));
}

// The first lookup that returns an object wins, and null means that no lookup knows the name.
// ReadRef calls this without a Content object, so the list is shared between libraries.
Object* Content::FindNamedObject(std::string_view name) {
    for (auto& lookup : namedObjects_) {
        if (Object* found = lookup(name)) return found;
    }
    return nullptr;
}

// Throws std::logic_error when no library is current, so callers get a reference they need not
// check.
Content& Content::Current() {
    if (!current_) throw std::logic_error("no content library");
    return *current_;
}

// Builds the table from file stem to content path, which asset names and "inherit" are looked up
// in. It runs once per library; files that appear later are not found by name.
void Content::IndexFiles() {
    if (indexed_) return;
    // Set before the scan, so a root directory that does not exist gives an empty table and is not
    // tried again.
    indexed_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) return;
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // "Data/Sounds/Door.json" becomes "Data/Sounds/Door". generic_string uses forward slashes
        // on every platform, which the "scenes/" test below and the paths written in content
        // depend on.
        std::string rel = std::filesystem::relative(it->path(), root_).replace_extension().generic_string();
        // Scenes are loaded by LoadScene under their own names and are kept out of the asset
        // table.
        if (rel.starts_with("scenes/")) continue;
        paths.push_back(rel);
    }
    // Directory iteration has no fixed order. Sorting makes the order of entry the same on each
    // machine, which matters if two files share a stem.
    std::sort(paths.begin(), paths.end());
    for (auto& rel : paths) {
        // filename is used and not stem, because the extension is already gone: a second cut would
        // turn "door.open" into "door".
        std::string stem = std::filesystem::path(rel).filename().string();
        nameToPath_.emplace(stem, rel);
    }
}

// Lists what the index holds, so it is empty until IndexFiles has run; being const, it does not
// start the scan itself.
std::vector<std::string> Content::AssetPaths() const {
    std::vector<std::string> out;
    for (auto& [name, path] : nameToPath_) out.push_back(path);
    std::sort(out.begin(), out.end());
    return out;
}

// Goes from a bare name to a path and then through the cache. An unknown name returns null without
// a log entry, so the caller has to report it.
Asset* Content::FindAsset(std::string_view name) {
    IndexFiles();
    auto it = nameToPath_.find(std::string(name));
    if (it == nameToPath_.end()) return nullptr;
    return LoadAsset(it->second);
}

Asset* Content::LoadAsset(std::string_view path) {
    return Load(path, false);
}

Template* Content::LoadTemplate(std::string_view path) {
    // dynamic_cast passes null through, so a failed load and an asset that is no template look the
    // same to the caller.
    return dynamic_cast<Template*>(Load(path, true));
}

// Returns the cached asset or builds it from its file. The library keeps ownership, and the
// pointer holds until the library is destroyed. It can call itself through the Loader, when a
// field or an instance names another file. Null means failure, and the details are in the log and
// in errors_.
Asset* Content::Load(std::string_view pathView, bool wantTemplate) {
    IndexFiles();
    std::string path(pathView);
    Entry& entry = entries_[path];
    if (entry.asset) {
        // The cast tells whether the cached asset is a template. If that differs from what was
        // asked for, the request is refused but the cached asset stays usable.
        if (wantTemplate != (dynamic_cast<Template*>(entry.asset.get()) != nullptr)) {
            Log::Error("[Content] '{}' is {}", path, wantTemplate ? "not a template" : "a template, not a data asset");
            return nullptr;
        }
        return entry.asset.get();
    }
    // A file that failed is not read again, so its messages appear once however many references
    // point at it. Correcting the file has no effect until a new library is made.
    if (entry.failed) return nullptr;
    std::string file = path + ".json";
    // The file is being built further up the call chain, so this request closes a circle. With A
    // loading B and B asking for A, the stack holds A and B, and the message ends in "A -> B ->
    // A".
    if (entry.loading) {
        std::string chain;
        for (auto& p : loadStack_) chain += p + " -> ";
        std::string message = fmt::format("{}: refers to itself: {}{}", file, chain, path);
        errors_.push_back(message);
        Log::Error("[Content] {}", message);
        return nullptr;
    }
    // Limits recursion through long chains that are not circles. The entry is not marked as
    // failed, so the same file can still load when it is reached by a shorter chain.
    if (loadStack_.size() > 32) {
        errors_.push_back(fmt::format("{}: templates and assets nested too deeply", file));
        return nullptr;
    }
    // Must be set before the Loader starts, because a nested request for this path recognises the
    // circle by it.
    entry.loading = true;
    loadStack_.push_back(path);
    Loader loader(*this, file);
    std::unique_ptr<Asset> made;
    json j;
    std::string parseError;
    if (!ParseFile(root_ / file, j, parseError)) {
        loader.Fail("", parseError);
    } else if (!j.is_object()) {
        loader.Fail("", "expected an object at the top");
    } else if (j.contains("type") && !wantTemplate) {
        // A data asset, after merging what it inherits.
        std::vector<std::string> chain{path};
        // Parents are read as plain JSON and merged before an object is made, so the object is
        // filled once from the combined keys. They do not pass through Load, which is why this
        // loop keeps its own chain to detect circles.
        json merged = j;
        while (merged.contains("inherit")) {
            if (!merged["inherit"].is_string()) {
                loader.Fail("inherit", "expected an asset name");
                break;
            }
            std::string parentName = merged["inherit"].get<std::string>();
            // Parents are named by file stem, as in asset references, and not by path.
            auto where = nameToPath_.find(parentName);
            if (where == nameToPath_.end()) {
                loader.Fail("inherit", fmt::format("no asset named '{}'", parentName));
                break;
            }
            // chain starts with this file, so an asset that names itself is caught at the first
            // step and longer circles when they return to a file already visited.
            if (std::find(chain.begin(), chain.end(), where->second) != chain.end()) {
                loader.Fail("inherit", fmt::format("'{}' inherits from itself", parentName));
                break;
            }
            chain.push_back(where->second);
            json parent;
            std::string error;
            if (!ParseFile(root_ / (where->second + ".json"), parent, error)) {
                loader.Fail("inherit", fmt::format("{}: {}", where->second, error));
                break;
            }
            // The child's own "inherit" is removed first; left in, it would overwrite the parent's
            // and the loop would ask for the same parent again. Then the child's keys win: {"a":
            // 5} over {"a": 1, "b": 2} gives a = 5 and b = 2. Values are replaced whole, so nested
            // lists and objects are not merged.
            merged.erase("inherit");
            for (auto& [k, v] : merged.items()) parent[k] = v;
            merged = std::move(parent);  // keeps the parent's own "inherit", if any
        }
        // The child's own "type" wins over the parent's in the merge, so the class made is the one
        // named in the requested file.
        const std::string typeName = merged["type"].is_string() ? merged["type"].get<std::string>() : "";
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        const TypeInfo* assetType = TypeOf<Asset>();
        if (!type) {
            loader.Fail("type", fmt::format("unknown class '{}'", typeName));
        } else if (!assetType || !type->IsA(*assetType) || !type->create) {
            loader.Fail("type", fmt::format("'{}' is not a data asset", typeName));
        } else if (loader.errors.empty()) {
            // Reached only if the inheritance was resolved without errors; the IsA check above is
            // what makes the cast to Asset valid.
            made.reset(static_cast<Asset*>(type->create()));
            made->name_ = std::filesystem::path(path).filename().string();
            made->path_ = path;
            made->type_ = type;
            // These three keys are not treated as fields: the class and the parent have been dealt
            // with, and the asset's name is taken from the file.
            loader.ReadFields(*type, type->self(made.get()), made.get(), merged, "", {"type", "inherit", "name"});
            // A data asset has no object tree to search, so a string that is still waiting as an
            // object path cannot be resolved and counts as an error.
            if (!loader.pendingRefs.empty() || !loader.pendingEvents.empty()) {
                loader.Fail("", "a data asset refers to assets and templates only, not to object paths");
            }
        }
    } else if (wantTemplate || !j.contains("type")) {
        auto root = loader.BuildObject(j, "", 0);
        if (root) {
            std::vector<SceneObject*> roots{root.get()};
            // Resolved before the tree goes into the template, with paths relative to its root.
            // The references are therefore already in place when an instance is cloned.
            loader.Resolve(roots, true);
            root->MarkTemplate();
            auto t = std::make_unique<Template>();
            t->name_ = std::filesystem::path(path).filename().string();
            t->path_ = path;
            t->type_ = TypeOf<Template>();
            t->root_ = std::move(root);
            made = std::move(t);
        }
    }
    // Undone on success and failure alike, in the reverse order of the nested loads, so the stack
    // again describes just the files still being built.
    loadStack_.pop_back();
    entry.loading = false;
    // Whatever was built is destroyed on return if anything was recorded, so callers do not
    // receive a partly filled asset. Files that refer to this one then record an error of their
    // own.
    if (!loader.errors.empty()) {
        for (auto& e : loader.errors) {
            Log::Error("[Content] {}", e);
            errors_.push_back(e);
        }
        entry.failed = true;
        return nullptr;
    }
    Entry& after = entries_[path];  // the map may have grown while loading
    after.asset = std::move(made);
    return after.asset.get();
}

// Builds a new scene on each call, without caching it; the caller owns the result. The assets and
// templates it uses do come from the cache. On failure it returns null and sets error, which is
// left alone on success.
std::unique_ptr<Scene> Content::LoadScene(std::string_view name, std::string& error) {
    IndexFiles();
    std::string file = fmt::format("scenes/{}.json", name);
    Loader loader(*this, file);
    json j;
    std::string parseError;
    std::unique_ptr<Scene> scene;
    if (!ParseFile(root_ / file, j, parseError)) {
        loader.Fail("", parseError);
    } else if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array()) {
        loader.Fail("", "expected {\"roots\": [objects]}");
    } else {
        for (auto& [key, value] : j.items()) {
            if (key != "roots") loader.Fail("", fmt::format("unknown key '{}' on a scene", key));
        }
        scene = std::make_unique<Scene>(std::string(name));
        std::vector<SceneObject*> roots;
        const json& list = j["roots"];
        for (size_t i = 0; i < list.size(); ++i) {
            // A root that could not be built is left out, and the others are still read so that
            // their mistakes show up in the same run.
            if (auto root = loader.BuildObject(list[i], fmt::format("roots[{}]", i), 0)) {
                roots.push_back(&scene->AddRoot(std::move(root)));
            }
        }
        // Has to follow the loop, since an object under one root may refer to an object under a
        // later one.
        loader.Resolve(roots, false);
    }
    if (!loader.errors.empty()) {
        for (auto& e : loader.errors) {
            Log::Error("[Content] {}", e);
            errors_.push_back(e);
        }
        error = loader.errors.front();
        // The caller gets one line: with three errors it is the first one followed by " (and 2
        // more)". The full set is in the log and in errors_.
        if (loader.errors.size() > 1) error += fmt::format(" (and {} more)", loader.errors.size() - 1);
        return nullptr;
    }
    return scene;
}

// Reads the list of scene names in file order. Problems with the file are logged and give an empty
// list, and entries that are not strings are passed over.
std::vector<std::string> Content::BuildScenes() {
    json j;
    std::string error;
    std::vector<std::string> out;
    // The file is optional, so its absence is not logged as an error.
    if (!std::filesystem::exists(root_ / "scenes/build.json")) return out;
    if (!ParseFile(root_ / "scenes/build.json", j, error)) {
        Log::Error("[Content] scenes/build.json: {}", error);
        return out;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        // The doubled braces are how the format string writes plain ones; Fail's messages do not
        // need this.
        Log::Error("[Content] scenes/build.json: expected {{\"scenes\": [names]}}");
        return out;
    }
    for (auto& s : j["scenes"]) {
        if (s.is_string()) out.push_back(s.get<std::string>());
    }
    return out;
}

std::function<std::unique_ptr<Scene>(std::string_view, std::string&)> Content::SceneSource() {
    // The returned function holds a bare this pointer, so the library must outlive it.
    return [this](std::string_view name, std::string& error) { return LoadScene(name, error); };
}

// Loads the scenes, assets and templates, validates what could be loaded, and returns the problems
// sorted and without repeats. It uses the normal cache, so the assets stay loaded afterwards.
std::vector<std::string> Content::CheckAll() {
    IndexFiles();
    errors_.clear();
    std::vector<std::string> problems;
    // Every scene file, then every other file as an asset or template.
    std::error_code ec;
    std::vector<std::string> scenes;
    for (auto& e : std::filesystem::directory_iterator(root_ / "scenes", ec)) {
        // build.json holds the list of scenes and is not one itself.
        if (e.path().extension() == ".json" && e.path().stem() != "build") scenes.push_back(e.path().stem().string());
    }
    std::sort(scenes.begin(), scenes.end());
    for (auto& name : BuildScenes()) {
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
            problems.push_back(fmt::format("scenes/build.json: no scene '{}'", name));
        }
    }
    // Runs the checks of the object's class on the loaded values, which catches content that reads
    // well as JSON but breaks a rule of its class. Objects without type information have no checks
    // to run.
    auto validate = [&](const std::string& file, const Object& object, const std::string& where) {
        const TypeInfo* type = TypeOfObject(object);
        if (!type) return;
        ValidationReport report;
        type->Validate(object, report);
        for (auto& e : report.errors) problems.push_back(fmt::format("{}: {}: {}", file, where, e));
    };
    // Applies validate to the components of a whole tree. The place in the message is the object's
    // path with the class in brackets, since one object can carry several components.
    auto validateTree = [&](const std::string& file, SceneObject& root) {
        root.ForEachInTree([&](SceneObject& o) {
            for (auto& c : o.Components()) {
                validate(file, *c, o.Path() + " (" + (c->GetType() ? c->GetType()->name : "?") + ")");
            }
        });
    };
    for (auto& name : scenes) {
        std::string error;
        // errors_ only grows during a load, so the entries from here on belong to this scene,
        // including those from templates and assets loaded along the way.
        size_t before = errors_.size();
        auto scene = LoadScene(name, error);
        for (size_t i = before; i < errors_.size(); ++i) problems.push_back(errors_[i]);
        if (scene) {
            for (auto& root : scene->Roots()) validateTree("scenes/" + name + ".json", *root);
        }
    }
    for (auto& path : AssetPaths()) {
        size_t before = errors_.size();
        json j;
        std::string error;
        // The file is parsed once here to learn its kind: an object without "type" is a template.
        // A file that cannot be parsed goes to Load as a data asset, and Load then reports the
        // parse error.
        bool isTemplate = ParseFile(root_ / (path + ".json"), j, error) && j.is_object() && !j.contains("type");
        Asset* asset = Load(path, isTemplate);
        for (size_t i = before; i < errors_.size(); ++i) problems.push_back(errors_[i]);
        // An asset that already failed, for instance while a scene was being checked, returns null
        // without a new message. This line makes sure that its file is still listed.
        if (!asset && errors_.size() == before) problems.push_back(fmt::format("{}.json: could not be loaded", path));
        if (auto* t = dynamic_cast<Template*>(asset)) {
            validateTree(path + ".json", t->Root());
        } else if (asset) {
            validate(path + ".json", *asset, asset->Name());
        }
    }
    // std::unique removes just neighbouring equals, so the sort has to come first.
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

namespace {

void WriteValue(const ValueType& type, const void* field, json& out);

// Gives the text by which a reference can be written. A component is written as the path of its
// object, without its class; ReadRef then chooses by the declared type of the reference.
std::string PathOf(Object* target) {
    if (auto* asset = dynamic_cast<Asset*>(target)) return asset->Name();
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Path();
    if (auto* component = dynamic_cast<Component*>(target)) return component->Owner().Path();
    return {};
}

// The shortest decimal that reads back as the same float, so 0.55f is written
// as 0.55 rather than as the double nearest to it.
json ShortFloat(float f) {
    // Infinity and NaN have no JSON number; they are passed on as they are, and the library writes
    // them as null.
    if (!std::isfinite(f)) return f;
    if (f == 0) return 0.0;  // no "-0.0"
    return std::strtod(fmt::format("{}", f).c_str(), nullptr);
}

// The counterpart of ReadValue: turns the memory of a field into JSON by its kind, and calls
// itself for list elements and record fields. type must describe what field points at, as the
// casts are unchecked.
void WriteValue(const ValueType& type, const void* field, json& out) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            out = *static_cast<const bool*>(field);
            break;
        case ValueKind::Int32:
            out = *static_cast<const int32_t*>(field);
            break;
        case ValueKind::Int64:
            out = *static_cast<const int64_t*>(field);
            break;
        case ValueKind::Float:
            out = ShortFloat(*static_cast<const float*>(field));
            break;
        case ValueKind::Double:
            out = *static_cast<const double*>(field);
            break;
        case ValueKind::String:
            out = *static_cast<const std::string*>(field);
            break;
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Vec4: {
            // The vector's components are read as n adjacent floats, the same layout that
            // ReadFloats fills.
            size_t n = type.Kind() == ValueKind::Vec2 ? 2 : type.Kind() == ValueKind::Vec3 ? 3 : 4;
            out = json::array();
            for (size_t i = 0; i < n; ++i) out.push_back(ShortFloat(static_cast<const float*>(field)[i]));
            break;
        }
        case ValueKind::Quat: {
            // Written as three angles, the shorter of the two forms that ReadRotation accepts,
            // which people can also edit by hand.
            glm::vec3 e = Math::EulerAngles(*static_cast<const glm::quat*>(field));
            out = json::array({ShortFloat(e.x), ShortFloat(e.y), ShortFloat(e.z)});
            break;
        }
        case ValueKind::Color: {
            auto* c = static_cast<const Color*>(field);
            out = json::array({ShortFloat(c->r), ShortFloat(c->g), ShortFloat(c->b), ShortFloat(c->a)});
            break;
        }
        case ValueKind::Enum: {
            auto& e = static_cast<const EnumValueType&>(type);
            int64_t v = e.Get(field);
            // The number is a fallback that stays when no name has this value; otherwise the first
            // matching name replaces it.
            out = v;
            for (auto& [n, value] : e.Names()) {
                if (value == v) {
                    out = n;
                    break;
                }
            }
            break;
        }
        case ValueKind::Ref: {
            Object* target = static_cast<const RefValueType&>(type).Get(field);
            if (!target) {
                out = nullptr;
            } else if (auto* object = dynamic_cast<SceneObject*>(target);
                       object && object->IsTemplate() && !object->Parent()) {
                out = json::object({{"template", object->Name()}});
            } else {
                out = PathOf(target);
            }
            break;
        }
        case ValueKind::List: {
            auto& l = static_cast<const ListValueType&>(type);
            out = json::array();
            for (size_t i = 0; i < l.Size(field); ++i) {
                json item;
                WriteValue(l.Element(), l.At(field, i), item);
                out.push_back(std::move(item));
            }
            break;
        }
        case ValueKind::Record: {
            auto& info = static_cast<const RecordValueType&>(type).Info();
            if (info.compact) {
                out = json::array();
                // Values are written without names, so the order of AllFields is all that ties
                // them to their fields when ReadCompact reads them.
                for (const FieldInfo* f : info.AllFields()) {
                    json item;
                    WriteValue(*f->type, f->In(field), item);
                    out.push_back(std::move(item));
                }
                break;
            }
            out = json::object();
            // out[f->name] creates the key, and ordered_json keeps keys in the order they were
            // added, so the file follows the declared field order.
            for (const FieldInfo* f : info.AllFields()) WriteValue(*f->type, f->In(field), out[f->name]);
            break;
        }
        case ValueKind::Event: {
            auto* e = static_cast<const DesignerEvent*>(field);
            out = json::array();
            for (auto& l : e->listeners) {
                json item = {{"target", l.target ? PathOf(l.target.Get()) : ""}, {"action", l.action}};
                // The argument has one of several types, and visit writes the one it holds. An
                // empty argument adds no key, which ReadEvent reads back as no argument.
                std::visit(
                    [&](auto& v) {
                        if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) item["argument"] = v;
                    },
                    l.argument);
                out.push_back(std::move(item));
            }
            break;
        }
    }
}

// Adds the fields to out and leaves other keys that are already there, so SaveAsset can put "type"
// and "inherit" in front. object is needed for fields of base classes, which are reached through
// the base's own view; null means self serves for all of them.
void WriteFieldsInto(const TypeInfo& type, const void* self, json& out, Object* object) {
    if (!out.is_object()) out = json::object();
    for (const FieldInfo* f : type.AllFields()) {
        const void* owner = self;
        if (object && f->owner != &type) owner = f->owner->self(object);
        WriteValue(*f->type, f->In(owner), out[f->name]);
    }
}

}  // namespace

void Content::WriteFields(const TypeInfo& type, const void* self, plain_json& out) {
    json ordered;
    WriteFieldsInto(type, self, ordered, nullptr);
    // The two JSON types differ in how they store objects, so the value goes across as text. The
    // plain type sorts keys by name, and the declared order is lost in the result.
    out = plain_json::parse(ordered.dump());
}

// Writes the fields by the object's actual class, base classes included. An object without type
// information gives an empty JSON object.
void Content::WriteObjectFields(const Object& object, plain_json& out) {
    const TypeInfo* type = TypeOfObject(object);
    json ordered = json::object();
    if (type) {
        // type->self takes a non-const object. The cast serves just to get that view, and the
        // fields are only read through it.
        auto* o = const_cast<Object*>(&object);
        WriteFieldsInto(*type, type->self(o), ordered, o);
    }
    out = plain_json::parse(ordered.dump());
}

// Writes a data asset back to the file it came from, using its resource path. It returns false and
// sets error when nothing was replaced.
bool Content::SaveAsset(const Asset& asset, std::string& error) {
    const TypeInfo* type = asset.DescribedType();
    // A template's content is an object tree, which the field writer does not cover, so templates
    // are refused along with assets that have no type.
    if (!type || dynamic_cast<const Template*>(&asset)) {
        error = "only data assets are written back";
        return false;
    }
    std::filesystem::path file = root_ / (asset.ResourcePath() + ".json");
    json previous;
    std::string parseError;
    json out = json::object();
    out["type"] = type->name;
    // The asset in memory does not know its parent, because loading merges it away, so the key is
    // fetched from the existing file. If that file cannot be read there is simply no parent to
    // keep.
    if (ParseFile(file, previous, parseError) && previous.contains("inherit")) out["inherit"] = previous["inherit"];
    auto* o = const_cast<Asset*>(&asset);
    WriteFieldsInto(*type, type->self(o), out, o);
    std::filesystem::path temp = file;
    // Door.json becomes Door.json.tmp in the same directory. Its extension is then .tmp, so
    // IndexFiles passes over one that is left behind.
    temp += ".tmp";
    {
        // The stream lives in a block of its own so that it is flushed and closed before the
        // rename below.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << out.dump(2) << "\n";
        if (!f) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    // The old file is replaced in one step after the new text has been written under the other
    // name, so a failed write leaves the old content in place.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace clackrun
