/*
 * Loads one scene, template or asset file, runs a component's or asset's action on the live
 * objects, and patches what the action changed back into the file's own text. Load parses the
 * text, builds the objects and maps each object and component to its entry in the text; it must
 * succeed before List or Run is called. Run compares the fields and poses from before and after
 * the action as text, and sets only the differing members through JsonText. Problems that the
 * action logs or that validation newly finds stop it before the text is touched.
 */
#include "SceneEdit.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "JsonText.h"
#include "ToolWorld.h"
#include "engine/core/DesignerEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun::author {

namespace {

// Whether values are written as a designer would (short numbers) or as the
// content library writes them (every float exactly, rotations as angles): the
// latter for files a program wrote, such as baked grids.
bool exactNumbers = false;

// In exact form the float's shortest text is read back as a double, so 0.1f is written 0.1;
// widened directly it would come out as 0.10000000149011612. Zero is handled apart so that a
// negative zero loses its sign, and a value that is not finite becomes null, as JSON has no number
// for it.
std::string Number(float v) {
    if (exactNumbers) {
        if (!std::isfinite(v)) return "null";
        if (v == 0) return "0.0";
        return nlohmann::json(std::strtod(fmt::format("{}", v).c_str(), nullptr)).dump();
    }
    // Arithmetic leaves a last-bit tail ("0.31500003"); a value that close to five decimals is written as them.
    double r = Math::RoundHalfEven(v, 5);
    // 0.31500003 lies 3e-8 from 0.315 and becomes it, while 0.1234567 lies over 3e-6 from 0.12346
    // and keeps its digits. The tolerance grows with values above 1, as a float's last bit does.
    if (std::abs(r - v) <= 1e-6 * std::max(1.0, std::abs(r))) v = static_cast<float>(r);
    if (v == 0) v = 0;  // no "-0"
    return Format::General(v);
}

std::string Floats(const float* v, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? ", " : "") + Number(v[i]);
    return out + "]";
}

// Runs fn with exact numbers on or off, as the file wants them.
template <class F>
auto WithNumbers(bool exact, F&& fn) {
    // The earlier setting is put back, so calls may nest. fn has to build its text before it
    // returns, since Number reads the flag at the moment it runs.
    bool was = exactNumbers;
    exactNumbers = exact;
    auto result = fn();
    exactNumbers = was;
    return result;
}

// Assets are written by name, objects by path, and components by path and class, as in Arm:Light.
// Inside a template, paths are relative to its root: with the root Lamp, Lamp/Arm becomes Arm and
// Lamp itself becomes a dot.
std::string RefText(Object* target, const SceneObject* templateRoot) {
    if (!target) return "null";
    if (auto* asset = dynamic_cast<Asset*>(target)) return Quote(asset->Name());
    auto objectPath = [&](const SceneObject& o) {
        std::string path = o.Path();
        if (templateRoot) {
            std::string root = templateRoot->Path();
            if (path == root) return std::string(".");
            // The slash keeps a neighbour such as Lamp2 from passing for something below Lamp.
            if (path.starts_with(root + "/")) return path.substr(root.size() + 1);
        }
        return path;
    };
    if (auto* object = dynamic_cast<SceneObject*>(target)) return Quote(objectPath(*object));
    if (auto* c = dynamic_cast<Component*>(target)) {
        // A Transform is written as its object's path alone, without a class. The test has to come
        // before the general form below, which would match it too.
        if (dynamic_cast<Transform*>(c)) return Quote(objectPath(c->Owner()));
        return Quote(objectPath(c->Owner()) + ":" + (c->GetType() ? c->GetType()->name : "?"));
    }
    return "null";
}

std::string ArgumentText(const ActionArgument& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&a)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&a)) return Format::General(*d);
    if (auto* s = std::get_if<std::string>(&a)) return Quote(*s);
    return "null";
}

std::string RecordText(const TypeInfo& type, const void* self, const SceneObject* root) {
    // A compact record has no names in the text, so a value's position tells its field and none
    // may be left out. The named form below can skip the runtime fields.
    if (type.compact) {  // its values in field order, as the library writes it
        std::string out = "[";
        bool first = true;
        for (const FieldInfo* f : type.AllFields()) {
            out += (first ? "" : ", ") + ValueText(*f->type, f->In(self), root);
            first = false;
        }
        return out + "]";
    }
    std::string out = "{";
    bool first = true;
    for (const FieldInfo* f : type.AllFields()) {
        if (f->runtime) continue;
        out += (first ? "" : ", ") + Quote(f->name) + ": " + ValueText(*f->type, f->In(self), root);
        first = false;
    }
    return out + "}";
}

}  // namespace

// field must point at storage of exactly the kind that type describes, as the casts are not
// checked. The text serves two ends: Run compares it to find changes, and Written puts it in the
// file.
std::string ValueText(const ValueType& type, const void* field, const SceneObject* templateRoot) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(field) ? "true" : "false";
        case ValueKind::Int32:
            return std::to_string(*static_cast<const int32_t*>(field));
        case ValueKind::Int64:
            return std::to_string(*static_cast<const int64_t*>(field));
        case ValueKind::Float:
            return Number(*static_cast<const float*>(field));
        case ValueKind::Double:
            return Format::General(*static_cast<const double*>(field));
        case ValueKind::String:
            return Quote(*static_cast<const std::string*>(field));
        case ValueKind::Vec2:
            return Floats(&static_cast<const glm::vec2*>(field)->x, 2);
        case ValueKind::Vec3:
            return Floats(&static_cast<const glm::vec3*>(field)->x, 3);
        case ValueKind::Vec4:
            return Floats(&static_cast<const glm::vec4*>(field)->x, 4);
        case ValueKind::Quat: {
            auto* q = static_cast<const glm::quat*>(field);
            // The exact form has three angles where the short form has the four components.
            if (exactNumbers) {
                glm::vec3 e = Math::EulerAngles(*q);
                return Floats(&e.x, 3);
            }
            // The order x, y, z, w is spelled out because glm's constructor takes w first and its
            // order in memory depends on how it is configured.
            float v[4] = {q->x, q->y, q->z, q->w};
            return Floats(v, 4);
        }
        case ValueKind::Color: {
            auto* c = static_cast<const Color*>(field);
            float v[4] = {c->r, c->g, c->b, c->a};
            return Floats(v, 4);
        }
        case ValueKind::Enum: {
            auto& e = static_cast<const EnumValueType&>(type);
            int64_t v = e.Get(field);
            // The first name with the value is used; a value without a name is written as its
            // number.
            for (auto& [name, value] : e.Names())
                if (value == v) return Quote(name);
            return std::to_string(v);
        }
        case ValueKind::Ref:
            return RefText(static_cast<const RefValueType&>(type).Get(field), templateRoot);
        case ValueKind::List: {
            auto& list = static_cast<const ListValueType&>(type);
            std::string out = "[";
            for (size_t i = 0; i < list.Size(field); ++i)
                out += (i ? ", " : "") + ValueText(list.Element(), list.At(field, i), templateRoot);
            return out + "]";
        }
        case ValueKind::Record: {
            auto& record = static_cast<const RecordValueType&>(type);
            return RecordText(record.Info(), field, templateRoot);
        }
        case ValueKind::Event: {
            auto* event = static_cast<const DesignerEvent*>(field);
            std::string out = "[";
            for (size_t i = 0; i < event->listeners.size(); ++i) {
                const auto& l = event->listeners[i];
                out += (i ? ", " : "") + std::string("{\"target\": ") + RefText(l.target.Get(), templateRoot) +
                       ", \"action\": " + Quote(l.action);
                // A listener without an argument has no such member at all, which keeps it apart
                // from one whose argument is written as a value.
                if (!std::holds_alternative<std::monostate>(l.argument))
                    out += ", \"argument\": " + ArgumentText(l.argument);
                out += "}";
            }
            return out + "]";
        }
    }
    return "null";
}

namespace {

// Where an object's values are written in the text.
struct Place {
    JsonPath node;         // the object's own entry, or the template instance it came from
    bool inside = false;   // made by the instance's template: written through its override
    std::string relative;  // path inside the instance
};

// An object's local transform, kept apart from the component fields because it is compared with a
// tolerance and written under the object's own entry.
struct Pose {
    glm::vec3 position, scale;
    glm::quat rotation;
};

// The path is taken by value, so the caller's path stays as it was and can be extended again for a
// sibling.
JsonPath Join(JsonPath path, const JsonStep& a) {
    path.push_back(a);
    return path;
}
JsonPath Join(JsonPath path, const JsonStep& a, const JsonStep& b) {
    path.push_back(a);
    path.push_back(b);
    return path;
}

std::string TypeName(const Object& o) {
    const TypeInfo* t = TypeOfObject(o);
    return t ? t->name : "?";
}

}  // namespace

// What Load builds and Run works on. The maps and roots hold plain pointers into the scene, which
// world's runtime takes over, so they are good only while world lives. Paths in the maps are keys
// and indices rather than offsets, and so stay good when Set parses the text again.
struct SceneEdit::Impl {
    enum class Kind { Scene, Template, Asset };

    Content& content;
    std::filesystem::path file;  // content-relative
    Kind kind = Kind::Scene;
    JsonText text;
    JsonForm form;
    std::unique_ptr<ToolWorld> world;
    std::vector<SceneObject*> roots;
    SceneObject* templateRoot = nullptr;
    Asset* asset = nullptr;
    std::unordered_map<const SceneObject*, Place> places;
    // A component's own entry in the text, when it has one.
    std::unordered_map<const Component*, JsonPath> entries;

    Impl(Content& c, std::filesystem::path f) : content(c), file(std::move(f)) {}

    // Everything an instance's template made shares the instance's entry in the text and differs
    // by relative alone: Arm, then Arm/Hand below it.
    void MapInside(SceneObject& o, const JsonPath& instance, const std::string& relative) {
        places[&o] = {instance, true, relative};
        for (auto& child : o.Children())
            MapInside(*child, instance, relative.empty() ? child->Name() : relative + "/" + child->Name());
    }

    // Pairs objects with text by position, so it has to run on the tree as loaded, before anything
    // can add or remove children or components.
    void MapObject(SceneObject& o, const JsonPath& node) {
        places[&o] = {node, false, ""};
        size_t textChildren = text.Size(Join(node, "children"));
        bool instance = text.Has(Join(node, "template"));
        // Children listed in the text come after those made by the template. With five children
        // and two in the text, offset is 3: the first three belong to the template, and the last
        // two are mapped to their own entries.
        size_t offset = o.Children().size() >= textChildren ? o.Children().size() - textChildren : 0;
        if (instance) {
            for (size_t i = 0; i < offset; ++i) MapInside(*o.Children()[i], node, o.Children()[i]->Name());
        }
        for (size_t k = 0; k < textChildren && offset + k < o.Children().size(); ++k)
            MapObject(*o.Children()[offset + k], Join(node, "children", k));
        // Text entries are matched from the end: a template's own components come first.
        JsonPath list = Join(node, "components");
        size_t count = text.Size(list);
        auto& comps = o.Components();
        size_t ci = comps.size();
        for (size_t k = count; k-- > 0;) {
            // Given A and B in the text and the components A, A, B, the text's B takes the last
            // one and its A the middle one. The first A gets no entry, which later marks it as the
            // template's own and sends its changes to an override.
            std::string type = text.String(Join(list, k, "type"));
            while (ci > 0 && TypeName(*comps[ci - 1]) != type) --ci;
            // The remaining text entries have no component to match and stay unmapped.
            if (ci == 0) break;
            entries[comps[--ci].get()] = Join(list, k);
        }
    }

    void ForEachObject(const std::function<void(SceneObject&)>& fn) {
        for (SceneObject* r : roots) r->ForEachInTree(fn);
    }

    // The fields of everything that can be written, as text.
    std::unordered_map<const Object*, std::vector<std::string>> fields;
    std::unordered_map<const SceneObject*, Pose> poses;

    // One text for each field, in AllFields order. Run compares two such lists by index, so a
    // runtime field leaves an empty string instead of being dropped.
    static std::vector<std::string> FieldTexts(const Object& o, const SceneObject* root) {
        std::vector<std::string> out;
        const TypeInfo* type = TypeOfObject(o);
        if (!type) return out;
        void* self = type->self(const_cast<Object*>(&o));
        for (const FieldInfo* f : type->AllFields())
            out.push_back(f->runtime ? "" : ValueText(*f->type, f->In(self), root));
        return out;
    }

    // Run calls this before and after the action, both times with short numbers, so like is
    // compared with like. It covers the objects in places; one that the action creates is not
    // among them.
    void Snapshot() {
        fields.clear();
        poses.clear();
        if (asset) {
            fields[asset] = FieldTexts(*asset, nullptr);
            return;
        }
        for (auto& [object, place] : places) {
            const Transform& t = object->GetTransform();
            poses[object] = {t.LocalPosition(), t.LocalScale(), t.LocalRotation()};
            for (auto& c : object->Components()) fields[c.get()] = FieldTexts(*c, templateRoot);
        }
    }

    // Validates the tree as it stands, objects made since loading included. Each message carries
    // its object and class, so Run can tell a new problem from an old one by its text alone.
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        auto check = [&](const Object& o, const std::string& where) {
            const TypeInfo* type = TypeOfObject(o);
            if (!type) return;
            ValidationReport report;
            type->Validate(o, report);
            for (auto& e : report.errors) out.push_back(where + ": " + e);
        };
        if (asset) {
            check(*asset, asset->Name());
        } else {
            ForEachObject([&](SceneObject& o) {
                for (auto& c : o.Components()) check(*c, o.Path() + " (" + TypeName(*c) + ")");
            });
        }
        return out;
    }

    // A field's new value as the file would have it: a program's dump keeps
    // every float exactly and lays long values out an item a line; a designer's
    // file keeps its short numbers, and a value it spread over lines stays so.
    std::string Written(const Object& o, const FieldInfo& f, const JsonPath& path) {
        const TypeInfo* type = TypeOfObject(o);
        const void* self = f.In(type->self(const_cast<Object*>(&o)));
        // Tight commas mark a program's file, which gets exact numbers.
        std::string value = WithNumbers(!form.spaced, [&] { return ValueText(*f.type, self, templateRoot); });
        JsonPath member = path;
        member.push_back(f.name);
        // Looks at the value still in the text, so this has to run before Set replaces it.
        bool spread = text.ValueText(member).find('\n') != std::string::npos;
        if (form.spaced && !spread) return value;
        // Parsed without exceptions: a text the parser rejects is discarded and written unchanged.
        // The ordered type keeps a record's members in field order.
        auto parsed = nlohmann::ordered_json::parse(value, nullptr, false);
        return parsed.is_discarded() ? value : LayOut(parsed, text.MemberIndent(path, f.name), form);
    }

    // The override object of an instance for one inner path, made if needed.
    JsonPath OverrideFor(const Place& place, const std::string& key) {
        // Adds missing entries to the text, so it should be called only once a change is certain;
        // otherwise empty overrides would be left in the file. The key is an inner path such as
        // Arm/Hand, or a path and class such as Arm:Light.
        JsonPath overrides = Join(place.node, "override");
        if (!text.Has(overrides)) text.Set(place.node, "override", "{}");
        if (!text.Has(Join(overrides, key))) text.Set(overrides, key, "{}");
        return Join(overrides, key);
    }
};

SceneEdit::SceneEdit(Content& content, std::filesystem::path file)
    : impl_(std::make_unique<Impl>(content, std::move(file))) {}
SceneEdit::~SceneEdit() = default;

bool SceneEdit::Load(std::string& error) {
    Impl& m = *impl_;
    std::filesystem::path full = m.content.Root() / m.file;
    // Read as binary so that line endings survive and are written back as they were.
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = full.string() + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string parseError;
    if (!m.text.Parse(buffer.str(), parseError)) {
        error = m.file.string() + ": " + parseError;
        return false;
    }
    m.form = m.text.Form();
    Shader::SetContentRoot(m.content.Root().string());  // materials are checked against this content's shaders
    std::string resource = m.file.generic_string();
    // The names given to the content library go without the five characters of .json.
    if (resource.ends_with(".json")) resource.resize(resource.size() - 5);
    m.world = std::make_unique<ToolWorld>();
    Runtime& runtime = m.world->GetRuntime();
    runtime.SetSceneSource(m.content.SceneSource());

    LogCapture quiet;  // what loading and enabling say is not the action's
    if (resource.starts_with("scenes/")) {
        m.kind = Impl::Kind::Scene;
        // LoadScene takes the name below scenes/, whose seven characters are cut off here.
        std::unique_ptr<Scene> scene = m.content.LoadScene(resource.substr(7), error);
        if (!scene) return false;
        for (auto& r : scene->Roots()) m.roots.push_back(r.get());
        // Mapping comes before AddScene, so MapObject compares the text with the tree as loaded
        // and not as enabling leaves it. The pointers in roots stay good when the scene is moved,
        // as the objects do not move with it.
        for (size_t i = 0; i < m.roots.size(); ++i) m.MapObject(*m.roots[i], {std::string("roots"), i});
        runtime.AddScene(std::move(scene), true);
    } else if (m.text.Has({std::string("type")})) {
        m.kind = Impl::Kind::Asset;
        m.asset = m.content.LoadAsset(resource);
        if (!m.asset) {
            error = m.file.string() + ": " + (m.content.Errors().empty() ? "not an asset" : m.content.Errors().back());
            return false;
        }
    } else {
        m.kind = Impl::Kind::Template;
        Template* t = m.content.LoadTemplate(resource);
        if (!t) {
            error =
                m.file.string() + ": " + (m.content.Errors().empty() ? "not a template" : m.content.Errors().back());
            return false;
        }
        auto scene = std::make_unique<Scene>("Template");
        // The action works on a clone placed in a scene of its own, not on the loaded template's
        // root.
        SceneObject& root = scene->AddRoot(SceneObject::Clone(t->Root()));
        m.roots.push_back(&root);
        m.templateRoot = &root;
        // The empty path is the file's top object, which in a template is the root object itself.
        m.MapObject(root, {});
        runtime.AddScene(std::move(scene), true);
    }
    return true;
}

std::vector<ComponentEntry> SceneEdit::List() const {
    std::vector<ComponentEntry> out;
    auto entry = [&](const Object& o, const std::string& path) {
        const TypeInfo* type = TypeOfObject(o);
        if (!type) return;
        ComponentEntry e{path, type->name, {}, {}};
        // Goes from the class itself up through its bases, so its own actions and read-outs come
        // before inherited ones. Read-outs are evaluated here, on the object's present state.
        for (const TypeInfo* t = type; t; t = t->base) {
            for (auto& a : t->actions) e.actions.push_back(a.name);
            for (auto& r : t->readOuts) e.readOuts.emplace_back(r.name, r.read(o));
        }
        if (!e.actions.empty() || !e.readOuts.empty()) out.push_back(std::move(e));
    };
    if (impl_->asset) {
        entry(*impl_->asset, impl_->asset->Name());
    } else {
        for (SceneObject* r : impl_->roots)
            r->ForEachInTree([&](SceneObject& o) {
                for (auto& c : o.Components()) entry(*c, o.Path());
            });
    }
    return out;
}

// Finds the target, runs the action between two snapshots and patches the differences. A dry run
// does all of this too, so the objects and the text in memory change and just the writing of the
// file is left out; a later run on the same SceneEdit starts from that state.
EditOutcome SceneEdit::Run(const std::string& objectPath, const std::string& typeName, const std::string& action,
                           const ActionArgument& argument, bool dryRun) {
    Impl& m = *impl_;
    EditOutcome out;
    // The target.
    Object* target = nullptr;
    if (m.asset) {
        target = m.asset;
    } else {
        // With no class named, the object's one component that has the action.
        const TypeInfo* wanted = typeName.empty() ? nullptr : TypeRegistry::Global().Find(typeName);
        if (!typeName.empty() && !wanted) {
            out.error = "unknown class '" + typeName + "'";
            return out;
        }
        // In a template, paths may also start below its root, as its references do ("." is the root).
        std::string rooted;
        if (m.templateRoot)
            rooted = objectPath == "." ? m.templateRoot->Path() : m.templateRoot->Path() + "/" + objectPath;
        bool objectFound = false;
        std::vector<std::string> holders;
        m.ForEachObject([&](SceneObject& o) {
            // If several objects share a path, the first in tree order is taken.
            if (objectFound || (o.Path() != objectPath && o.Path() != rooted)) return;
            objectFound = true;
            for (auto& c : o.Components()) {
                const TypeInfo* t = c->GetType();
                if (!t) continue;
                // A named class also matches classes derived from it.
                if (wanted ? t->IsA(*wanted) : t->FindAction(action) != nullptr) {
                    if (!target) target = c.get();
                    holders.push_back(t->name);
                }
                // With a class named, its first component is enough, so holders ends up with one
                // entry and the check for several below applies to searches by action alone.
                if (wanted && target) break;
            }
        });
        if (!objectFound) {
            out.error = "no object '" + objectPath + "'";
            return out;
        }
        if (!target) {
            out.error =
                "'" + objectPath + "' has " + (wanted ? "no " + typeName : "no component with '" + action + "'");
            return out;
        }
        if (holders.size() > 1) {
            out.error = "'" + objectPath + "' has '" + action + "' on more than one component (" + holders[0] + ", " +
                        holders[1] + "); name the class";
            return out;
        }
    }
    const TypeInfo* type = TypeOfObject(*target);
    const ActionInfo* info = type ? type->FindAction(action) : nullptr;
    if (!info) {
        out.error = "'" + (type ? type->name : typeName) + "' has no action '" + action + "'";
        return out;
    }

    // Taken before the action, so that a problem the file already had does not count against it.
    std::vector<std::string> before = m.Problems();
    m.Snapshot();
    // Copied because the second Snapshot clears both maps.
    auto oldFields = m.fields;
    auto oldPoses = m.poses;
    bool failed = false;
    {
        LogCapture log;
        try {
            info->run(*target, argument);
        } catch (const std::exception& e) {
            out.log.push_back(std::string("error: ") + e.what());
            failed = true;
        }
        for (const LogLine& l : log.Lines()) {
            out.log.push_back(std::string(LogLevelName(l.level)) + ": " + l.text);
            // A warning fails the action as much as an error does; only Info lines let it pass.
            if (l.level != LogLevel::Info) failed = true;
        }
    }
    // Read after the action and before the failure check, so a failed action still reports its
    // read-outs.
    for (const TypeInfo* t = type; t; t = t->base)
        for (auto& r : t->readOuts) out.readOuts.emplace_back(r.name, r.read(*target));
    std::set<std::string> known(before.begin(), before.end());
    for (const std::string& p : m.Problems()) {
        if (!known.count(p)) {
            out.log.push_back("error: " + p);
            failed = true;
        }
    }
    // Up to here the text has not been edited, so returning leaves both it and the file as they
    // were. The objects keep whatever the action did to them.
    if (failed) {
        out.error = "the action failed; the file is left as it was";
        return out;
    }

    // The changes, patched into the text.
    m.Snapshot();
    auto describe = [](const std::string& where, const std::string& name, const std::string& was,
                       const std::string& now) { return where + "." + name + ": " + was + " -> " + now; };
    // Writes an object's changed fields under the entry that placeOf names. placeOf may add an
    // override to the text, so it is asked only at the first changed field, and its answer serves
    // the rest.
    auto patchFields = [&](const Object& o, const std::string& where, const std::function<JsonPath()>& placeOf) {
        const TypeInfo* t = TypeOfObject(o);
        auto all = t->AllFields();
        const auto& was = oldFields[&o];
        const auto& now = m.fields[&o];
        JsonPath path;
        bool placed = false;
        for (size_t i = 0; i < all.size() && i < was.size(); ++i) {
            if (all[i]->runtime || was[i] == now[i]) continue;
            if (!placed) {
                path = placeOf();
                placed = true;
            }
            // The one-step path with a question mark is the nowhere marker below: the change has
            // no place in the text, so it is reported as skipped and does not fail the run.
            if (path.size() == 1 && std::holds_alternative<std::string>(path[0]) &&
                std::get<std::string>(path[0]) == "?") {
                out.skipped.push_back(describe(where, all[i]->name, was[i], now[i]));
                continue;
            }
            // Written is evaluated before Set starts, so it still sees the old value's layout.
            m.text.Set(path, all[i]->name, m.Written(o, *all[i], path));
            out.changes.push_back(describe(where, all[i]->name, was[i], now[i]));
        }
    };
    const JsonPath nowhere{std::string("?")};
    if (m.asset) {
        patchFields(*m.asset, m.asset->Name(), [] { return JsonPath{}; });
    } else {
        // Walk in tree order so the edits come out in a stable order.
        std::vector<SceneObject*> order;
        m.ForEachObject([&](SceneObject& o) { order.push_back(&o); });
        for (SceneObject* o : order) {
            auto found = m.places.find(o);
            // An object without a place, such as one the action made, has no entry to patch and is
            // passed over.
            if (found == m.places.end()) continue;
            const Place place = found->second;
            const Transform& t = o->GetTransform();
            const Pose& old = oldPoses[o];
            // Called only where a value has changed, since OverrideFor adds entries. An object
            // from inside an instance is written under its relative path, any other in its own
            // entry.
            auto nodeFor = [&, place]() { return place.inside ? m.OverrideFor(place, place.relative) : place.node; };
            auto vec = [](glm::vec3 v) { return Floats(&v.x, 3); };
            auto changed = [](glm::vec3 a, glm::vec3 b) {
                // Compared axis by axis with a small tolerance, so rounding left over from
                // arithmetic does not count as a move.
                return glm::any(glm::greaterThan(glm::abs(a - b), glm::vec3(1e-6f)));
            };
            if (changed(old.position, t.LocalPosition())) {
                m.text.Set(nodeFor(), "position", vec(t.LocalPosition()));
                out.changes.push_back(describe(o->Path(), "position", vec(old.position), vec(t.LocalPosition())));
            }
            // For unit quaternions a dot product near 1 means the same rotation. The absolute
            // value is needed because q and -q turn alike while their dot product is -1.
            if (glm::abs(glm::dot(old.rotation, t.LocalRotation())) < 1 - 1e-7f) {
                JsonPath node = nodeFor();
                std::string written = m.text.ValueText(Join(node, "rotation"));
                // Three commas mean four numbers, so a rotation written as [0, 0, 0, 1] stays a
                // quaternion. One written as [0, 90, 0], or not written yet, gets angles rounded
                // to three decimals.
                size_t commas = static_cast<size_t>(std::count(written.begin(), written.end(), ','));
                std::string value;
                if (commas == 3) {
                    glm::quat q = t.LocalRotation();
                    float v[4] = {q.x, q.y, q.z, q.w};
                    value = Floats(v, 4);
                } else {
                    glm::vec3 e = t.LocalEulerAngles();
                    for (int a = 0; a < 3; ++a) e[a] = static_cast<float>(Math::RoundHalfEven(e[a], 3));
                    value = vec(e);
                }
                m.text.Set(node, "rotation", value);
                out.changes.push_back(o->Path() + ".rotation: " + value);
            }
            if (changed(old.scale, t.LocalScale())) {
                m.text.Set(nodeFor(), "scale", vec(t.LocalScale()));
                out.changes.push_back(describe(o->Path(), "scale", vec(old.scale), vec(t.LocalScale())));
            }
            for (auto& c : o->Components()) {
                // A component without an earlier snapshot, such as one the action added, has
                // nothing to be compared with.
                if (!oldFields.count(c.get())) continue;
                std::string where = o->Path() + " (" + TypeName(*c) + ")";
                patchFields(*c, where, [&, place, comp = c.get()]() -> JsonPath {
                    // A component with its own entry in the text is patched there, even when its
                    // object is a template instance.
                    if (auto e = m.entries.find(comp); e != m.entries.end()) return e->second;
                    // Reached through an override, which names the first component of its class only.
                    for (auto& other : comp->Owner().Components()) {
                        if (TypeName(*other) != TypeName(*comp)) continue;
                        // With two Light components from the template, an override for Light would
                        // reach the first, so a change to the second is skipped instead of landing
                        // on the wrong one.
                        if (other.get() != comp) return nowhere;
                        break;
                    }
                    // Without an entry, an instance or an enclosing template there is nothing an
                    // override could attach to.
                    if (!place.inside && !m.text.Has(Join(place.node, "template"))) return nowhere;
                    // For a component on the instance's own root the path is empty and the key is
                    // just a colon and the class, as in :Light; further in it is Arm:Light.
                    return m.OverrideFor(place, (place.inside ? place.relative : "") + ":" + TypeName(*comp));
                });
            }
        }
    }
    out.ok = true;
    // A run without changes succeeds too, but leaves the file untouched and written unset.
    if (!dryRun && !out.changes.empty()) {
        std::filesystem::path full = m.content.Root() / m.file;
        std::ofstream file(full, std::ios::binary | std::ios::trunc);
        file << m.text.Text();
        // Tested after the write, so a file that could not be opened ends up here as well.
        if (!file) {
            out.ok = false;
            out.error = full.string() + ": cannot be written";
            return out;
        }
        out.written = true;
    }
    return out;
}

}  // namespace clackrun::author
