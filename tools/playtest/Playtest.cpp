/*
 * Drives the game one request at a time: Handle parses a line, Dispatch picks a method by the "do"
 * field, and that method returns its fields or throws PlaytestError, which Handle turns into a
 * failed answer. Listeners set up by the constructor gather log lines, analytics events and ad
 * calls in members, and Handle empties them into the next answer together with the sounds and
 * device calls. Frames run in RunFrames, which step and tap use. Key and touch merely queue input,
 * so a script has to step afterwards for a frame to take it up.
 */
#include "Playtest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "app/AppManager.h"
#include "app/world/WorldContext.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Time.h"
#include "engine/host/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "library/gui/BaseGUI.h"
#include "player/PlayerController.h"
#include "player/PlayerDamageReceiver.h"
#include "player/PlayerMotor.h"
#include "services/LocalServices.h"
#include "services/ads/LocalAdService.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace clackrun {
namespace {

using json = nlohmann::json;

// The reference points into the request and lives as long as it does. A key present with the value
// null counts as found, and it is the caller's type check that refuses it.
const json& Require(const json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end()) throw PlaytestError{fmt::format("missing \"{}\"", key)};
    return *it;
}

std::string RequireString(const json& request, const char* key) {
    const json& v = Require(request, key);
    if (!v.is_string()) throw PlaytestError{fmt::format("\"{}\" must be a string", key)};
    return v.get<std::string>();
}

// Takes whole and fractional numbers alike; a number written as a string is refused.
double RequireNumber(const json& request, const char* key) {
    const json& v = Require(request, key);
    if (!v.is_number()) throw PlaytestError{fmt::format("\"{}\" must be a number", key)};
    return v.get<double>();
}

json Vec(glm::vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Every loaded scene, the kept one last.
template <class F>
void ForEachObject(Runtime& runtime, F&& fn) {
    for (auto& scene : runtime.Scenes()) {
        for (auto& root : scene->Roots()) root->ForEachInTree(fn);
    }
    for (auto& root : runtime.KeptScene().Roots()) root->ForEachInTree(fn);
}

// Nearest-rank percentile, so the result is one of the measured values and never a blend. With ten
// values, 0.5 gives ceil(5) - 1 = index 4, the fifth smallest, and 0.99 gives ceil(9.9) - 1 =
// index 9, the largest. The list is taken by value because sorting would reorder the caller's. An
// empty list gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

// The window comes first because it may throw: a constructor that throws gets no destructor call,
// and a log sink added earlier would stay registered with a dead object.
Playtest::Playtest(GameHost& game, int fps, bool draw) : game_(game), fps_(fps) {
    if (draw) {
        std::string error;
        if (!EnsureWindow(error)) throw std::runtime_error(error);
    }
    logSink_ = Log::AddSink([this](const LogLine& line) { log_.push_back(line); });
    // Turns on the record of played sounds that Handle collects for each answer.
    if (SoundSystem* sound = SoundSystem::Current()) sound->Engine().RecordPlays(true);
    LocalServices& services = game_.GetServices();
    services.Analytics().sent.Add([this](const AnalyticsEventRecord& event) {
        // The event arrives as JSON text and is parsed again, so the answer holds it as an object
        // and not as a quoted string.
        analytics_.push_back(json::parse(LocalAnalyticsService::ToJson(event)));
    });
    services.Ads().called.Add([this](const AdCall& call) {
        ads_.push_back({{"call", call.call}, {"format", AdFormatKey(call.format)}, {"placement", call.placement}});
    });
}

// Makes the window once, at the game's size, and returns at once on later calls. On failure it
// fills in the error and leaves window_ null, so a later call tries again.
bool Playtest::EnsureWindow(std::string& error) {
    if (window_) return true;
    WindowSettings settings;
    settings.size = {game_.Width(), game_.Height()};
    settings.offscreen = true;
    window_ = Window::Create(settings, &error);
    if (!window_) return false;
    RenderSystem* render = RenderSystem::Current();
    if (!render || !render->AttachWindow(window_.get())) {
        error = "the renderer cannot draw into a window of no display";
        // Without this reset the next call would see a window and report success, though the
        // renderer never attached to it.
        window_.reset();
        return false;
    }
    return true;
}

// The renderer lets go of the window here because window_ is destroyed after this body has run.
// The sink goes too, since it captures this object and appends to log_.
Playtest::~Playtest() {
    if (RenderSystem* render = RenderSystem::Current()) render->AttachWindow(nullptr);
    Log::RemoveSink(logSink_);
}

// Every request gets an answer, failed ones included, and the gathered records go out with either
// kind. Whatever happened before a command failed is therefore reported with that failure and not
// with the next request.
std::string Playtest::Handle(const std::string& line) {
    json answer;
    try {
        json request = json::parse(line);
        if (!request.is_object()) throw PlaytestError{"a request is a JSON object"};
        answer = Dispatch(request);
        // Set after Dispatch has returned, as its result replaces the whole answer.
        answer["ok"] = true;
    } catch (const json::parse_error& e) {
        answer = {{"ok", false}, {"error", fmt::format("not JSON at byte {}: {}", e.byte, e.what())}};
    } catch (const PlaytestError& e) {
        // PlaytestError does not derive from std::exception, so it needs this handler of its own.
        answer = {{"ok", false}, {"error", e.text}};
    } catch (const std::exception& e) {
        // Takes in the rest, such as a JSON value of the wrong type or an exception from the
        // game's own code, so that one bad request does not end the session.
        answer = {{"ok", false}, {"error", e.what()}};
    }
    // Read after the command, so after a step these are the frame and times it ended on.
    answer["frame"] = Time::Frame();
    answer["realTime"] = Time::RealTime();
    answer["gameTime"] = Time::GameTime();
    json log = json::array();
    for (const LogLine& l : log_) log.push_back({{"level", LogLevelName(l.level)}, {"text", l.text}});
    log_.clear();
    answer["log"] = std::move(log);
    json sounds = json::array();
    if (SoundSystem* sound = SoundSystem::Current()) {
        for (const PlayedSound& played : sound->Engine().TakePlayed()) {
            sounds.push_back({{"clip", played.clip}, {"volume", played.volume}});
        }
    }
    answer["sounds"] = std::move(sounds);
    // The exchange hands over the records and leaves an empty array, not null, so a quiet period
    // still answers with [].
    answer["analytics"] = std::exchange(analytics_, json::array());
    answer["ads"] = std::exchange(ads_, json::array());
    json device = json::array();
    for (const DeviceCall& call : Device::Drain()) {
        json item = {{"call", call.call}};
        if (!call.argument.empty()) item["url"] = call.argument;
        device.push_back(std::move(item));
    }
    answer["device"] = std::move(device);
    for (const char* stream : {"analytics", "ads", "sounds", "device"}) {
        if (!answer.contains(stream)) answer[stream] = json::array();
    }
    // An indent of -1 keeps the answer on a single line, which the protocol depends on. Invalid
    // UTF-8, in a log line for example, is replaced instead of throwing, since no handler covers
    // this call.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Commands with nothing to report return an empty object, to which Handle adds the common fields.
// An unknown name throws and so becomes an ordinary failed answer.
json Playtest::Dispatch(const json& request) {
    std::string command = RequireString(request, "do");
    if (command == "step") return Step(request);
    if (command == "key") return Key(request);
    if (command == "touch") return Touch(request);
    if (command == "find") return Find(request);
    if (command == "asset") return AssetFields(request);
    if (command == "object") return ObjectInfo(request);
    if (command == "state") return State();
    if (command == "place") return Place(request);
    if (command == "stats") return Stats();
    if (command == "action") return Action(request);
    if (command == "ui") return Ui();
    if (command == "screenshot") return Screenshot(request);
    if (command == "tap") return Tap(request);
    if (command == "app") return App(request);
    if (command == "services") return ServicesSet(request);
    if (command == "quit") {
        game_.Quit();
        // Read by QuitRequested and by RunFrames. The quit request itself is still answered.
        quit_ = true;
        return json::object();
    }
    throw PlaytestError{fmt::format("unknown command \"{}\"", command)};
}

// The game is told that exactly 1/fps seconds passed, however long the frame really took. The real
// duration is measured separately and kept for Stats. The loop ends early once quit has been
// requested.
void Playtest::RunFrames(int frames) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames && !quit_; ++i) {
        auto start = Clock::now();
        game_.Frame(1.0 / fps_);
        frameMs_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

// Takes a length in "frames" or in "seconds", and "frames" wins when both are given. Seconds are
// rounded to the nearest frame: at 60 fps, 0.5 s is 30 frames, 0.02 s (1.2 frames) is one, and
// 0.008 s (0.48) is none.
json Playtest::Step(const json& request) {
    int frames = 0;
    if (request.contains("frames")) {
        const json& f = request["frames"];
        // The type is tested before the value is read, and the range is checked in 64 bits before
        // the number is narrowed to int. A fraction is refused, even 2.0.
        if (!f.is_number_integer() || f.get<int64_t>() < 0 || f.get<int64_t>() > 1'000'000) {
            throw PlaytestError{"\"frames\" must be a whole number from 0 to 1000000"};
        }
        frames = f.get<int>();
    } else {
        double seconds = RequireNumber(request, "seconds");
        if (seconds < 0 || seconds > 100'000) throw PlaytestError{"\"seconds\" must be from 0 to 100000"};
        frames = static_cast<int>(std::llround(seconds * fps_));
    }
    RunFrames(frames);
    return json::object();
}

// Queues a single change of the key, down or up, so a full press takes two requests, with a step
// between them if the game is to see the key held.
json Playtest::Key(const json& request) {
    std::string name = RequireString(request, "key");
    const json& down = Require(request, "down");
    if (!down.is_boolean()) throw PlaytestError{"\"down\" must be true or false"};
    auto key = ParseKeyCode(name);
    if (!key) throw PlaytestError{fmt::format("unknown key \"{}\"", name)};
    game_.GetInput().QueueKey(*key, down.get<bool>());
    return json::object();
}

// Queues one phase of one finger after all fields have been checked, so a refused request leaves
// no input behind. Tap queues positions taken from the ui rects in the same way, so a script can
// use those numbers here as they are.
json Playtest::Touch(const json& request) {
    double id = RequireNumber(request, "id");
    std::string phase = RequireString(request, "phase");
    double x = RequireNumber(request, "x");
    double y = RequireNumber(request, "y");
    TouchPhase p;
    if (phase == "down") {
        p = TouchPhase::Began;
    } else if (phase == "move") {
        p = TouchPhase::Moved;
    } else if (phase == "up") {
        p = TouchPhase::Ended;
    } else {
        throw PlaytestError{fmt::format("unknown phase \"{}\": use down, move or up", phase)};
    }
    // Numbers arrive as doubles, so 1.0 passes as finger 1 while 1.5 is refused. Id 31 is the
    // finger that Tap uses.
    if (id < 0 || id != std::floor(id)) throw PlaytestError{"\"id\" must be a whole number from 0"};
    game_.GetInput().QueueTouch(static_cast<int>(id), p, static_cast<float>(x), static_cast<float>(y));
    return json::object();
}

// Lists every component of the class or of one derived from it, in all loaded scenes and the kept
// one. An object with two matching components appears twice. Inactive ones are listed too, with
// "active" false when either the object or the component is off.
json Playtest::Find(const json& request) {
    std::string typeName = RequireString(request, "type");
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) throw PlaytestError{fmt::format("unknown class \"{}\"", typeName)};
    json found = json::array();
    ForEachObject(game_.GetRuntime(), [&](SceneObject& object) {
        for (auto& c : object.Components()) {
            if (!c->GetType() || !c->GetType()->IsA(*type)) continue;
            json fields;
            Content::WriteObjectFields(*c, fields);
            json entry = {{"path", object.Path()},
                          {"active", object.ActiveInHierarchy() && c->Enabled()},
                          {"position", Vec(object.GetTransform().Position())},
                          {"fields", std::move(fields)}};
            // Bounds are added when the object has a collider, as a pair of corners: lowest first,
            // then highest.
            if (const Collider* collider = object.GetComponent<Collider>()) {
                Bounds b = collider->GetBounds();
                entry["bounds"] = {Vec(b.Min()), Vec(b.Max())};
            }
            found.push_back(std::move(entry));
        }
    });
    return {{"found", std::move(found)}};
}

// Looks up one object by path and describes its transform and typed components. Everything is read
// after the optional switch, so a request with "active" reports the new state.
json Playtest::ObjectInfo(const json& request) {
    std::string path = RequireString(request, "path");
    SceneObject* object = SceneObject::Find(path);
    if (!object) throw PlaytestError{fmt::format("no object at \"{}\"", path)};
    // A test may switch the object on or off first, as a scene would; the answer shows the result.
    if (auto it = request.find("active"); it != request.end()) {
        if (!it->is_boolean()) throw PlaytestError{"\"active\" must be true or false"};
        object->SetActive(it->get<bool>());
    }
    const Transform& t = object->GetTransform();
    json components = json::array();
    for (auto& c : object->Components()) {
        if (c->GetType()) components.push_back({{"type", c->GetType()->name}, {"enabled", c->Enabled()}});
    }
    return {{"object",
             {{"path", object->Path()},
              {"activeSelf", object->ActiveSelf()},
              {"active", object->ActiveInHierarchy()},
              {"position", Vec(t.Position())},
              {"eulerAngles", Vec(t.EulerAngles())},
              {"right", Vec(t.Right())},
              {"up", Vec(t.Up())},
              {"forward", Vec(t.Forward())},
              {"scale", Vec(t.LossyScale())},
              {"components", std::move(components)}}}};
}

// Uses the same field writer as Find, so an asset's fields have the same form as a component's.
json Playtest::AssetFields(const json& request) {
    std::string name = RequireString(request, "name");
    Asset* asset = game_.GetContent().FindAsset(name);
    if (!asset) throw PlaytestError{fmt::format("no asset named \"{}\"", name)};
    json fields;
    Content::WriteObjectFields(*asset, fields);
    return {{"fields", std::move(fields)}};
}

json Playtest::Place(const json& request) {
    const json& v = Require(request, "position");
    // The order matters: array, then length, then the elements. The indexing below relies on
    // exactly three numbers being there.
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
        throw PlaytestError{"\"position\" must be [x, y, z]"};
    PlayerController* player = PlayerController::Ins();
    if (!player) throw PlaytestError{"no player"};
    glm::vec3 position{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    // The same steps a teleport takes, so the player's parts hear of the move.
    player->PrepareForRelocation();
    // The current rotation is passed back in, so the request changes the position alone. No frame
    // runs here.
    player->Relocate(position, player->GetTransform().Rotation());
    player->CompleteRelocation();
    return json::object();
}

// Gathers a picture of the game without running a frame. Parts that do not exist at the moment are
// null: "world" without an active world, "player" without a world or a player in it, and "ad"
// without a full-screen ad.
json Playtest::State() {
    json prefs = json::object();
    for (const PreferenceEntry& e : game_.Prefs().Keys()) {
        // Visiting the stored value keeps its type, so a preference comes out as the matching JSON
        // type and not as text.
        std::visit([&](auto& v) { prefs[e.key] = v; }, e.value);
    }
    json ad = nullptr;
    if (auto format = game_.GetServices().Ads().FullScreen()) ad = AdFormatKey(*format);
    // The banner and medium rectangle on screen, in window pixels from the top left like the ui rects.
    json adViews = json::array();
    {
        const LocalAdService& ads = game_.GetServices().Ads();
        float ppp = ads.PixelsPerPoint();
        for (const AdScreen::View& view : ads.Screen().views) {
            // The rect is scaled to pixels and then flipped, as its y counts up from the bottom.
            // With a height of 720 and 2 pixels a point, {10, 0, 320, 50} becomes {20, 0, 640,
            // 100}, its top is 720 - (0 + 100) = 620, and the answer holds [20, 620, 640, 100].
            glm::vec4 r = view.rect * ppp;
            float top = static_cast<float>(game_.Height()) - (r.y + r.w);
            adViews.push_back({{"format", AdFormatKey(view.format)}, {"rect", json::array({r.x, top, r.z, r.w})}});
        }
    }
    json world = nullptr;
    json player = nullptr;
    if (AppManager* app = AppManager::Ins(); app && app->ActiveWorld()) {
        world = app->ActiveWorld()->WorldId();
        if (PlayerController* p = app->ActiveWorld()->Player()) {
            PlayerMotor* motor = p->Motor();
            PlayerDamageReceiver* receiver = p->DamageReceiver();
            // A player may lack either part. Without a motor "grounded" is false, and without a
            // receiver "killed" is false and the stage index is -1.
            player = {{"position", Vec(p->GetTransform().Position())},
                      {"grounded", motor && motor->IsGrounded()},
                      {"killed", receiver && receiver->IsKilled()},
                      {"stageIndex", receiver ? receiver->CurrentStageIndex() : -1}};
        }
    }
    json screens = json::array();
    ForEachObject(game_.GetRuntime(), [&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (auto& c : object.Components()) {
            // A screen counts when its object is active and the component itself is enabled. It is
            // recognised by its C++ base class but reported under the name of its own type.
            if (dynamic_cast<BaseGUI*>(c.get()) && c->Enabled() && c->GetType()) screens.push_back(c->GetType()->name);
        }
    });
    return {{"world", world},     {"screens", screens}, {"ad", ad},
            {"adViews", adViews}, {"player", player},   {"prefs", prefs}};
}

// Frame times cover the frames run since the previous stats request, because the list is emptied
// here after the figures are taken. To measure one stretch, ask once before it and once after.
// With no frames in between, all three times are 0.
json Playtest::Stats() {
    json frameMs = {{"p50", Percentile(frameMs_, 0.5)},
                    {"p99", Percentile(frameMs_, 0.99)},
                    {"max", frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end())}};
    frameMs_.clear();
    RenderSystem* render = RenderSystem::Current();
    return {{"objects", game_.GetRuntime().ObjectCount()},
            {"drawCalls", render ? render->DrawCalls() : 0},
            {"triangles", render ? render->Triangles() : 0},
            {"frameMs", frameMs}};
}

// Runs a named action on the first component of the class or of a derived one. The action is
// looked up in the component's own type, so a request may name a base class and still reach an
// action of the derived one. If that first match lacks the action the request fails, and later
// components are not tried.
json Playtest::Action(const json& request) {
    std::string path = RequireString(request, "path");
    std::string typeName = RequireString(request, "type");
    std::string name = RequireString(request, "name");
    SceneObject* object = SceneObject::Find(path);
    if (!object) throw PlaytestError{fmt::format("no object at \"{}\"", path)};
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) throw PlaytestError{fmt::format("unknown class \"{}\"", typeName)};
    for (auto& c : object->Components()) {
        if (!c->GetType() || !c->GetType()->IsA(*type)) continue;
        const ActionInfo* action = c->GetType()->FindAction(name);
        if (!action) throw PlaytestError{fmt::format("{} has no action \"{}\"", typeName, name)};
        ActionArgument argument;
        // Whole numbers are tested before numbers in general, because is_number holds for both: 3
        // is passed as an integer and 3.0 as a double. With no argument, or with null, an array or
        // an object, the action gets a default-constructed one.
        if (auto it = request.find("argument"); it != request.end()) {
            if (it->is_boolean()) {
                argument = it->get<bool>();
            } else if (it->is_number_integer()) {
                argument = it->get<int64_t>();
            } else if (it->is_number()) {
                argument = it->get<double>();
            } else if (it->is_string()) {
                argument = it->get<std::string>();
            }
        }
        action->run(*c, argument);
        return json::object();
    }
    throw PlaytestError{fmt::format("\"{}\" has no {}", path, typeName)};
}

// Works in a session started without drawing as well, since the window is made on the first
// screenshot. It then stays attached until this object is destroyed.
json Playtest::Screenshot(const json& request) {
    std::string file = RequireString(request, "file");
    std::string error;
    if (!EnsureWindow(error)) throw PlaytestError{error};
    // No null check here, because EnsureWindow creates its window only if a renderer is there to
    // attach it to.
    RenderSystem& render = *RenderSystem::Current();
    // Draw the current state once, then keep the picture.
    if (UISystem* ui = game_.GetRuntime().GetSystem<UISystem>()) {
        // The UI is updated and its overlays handed over before the draw, so the picture includes
        // them as they stand now. No game frame runs, so time does not move.
        ui->Update();
        ui->SubmitOverlays();
    }
    render.OnDraw();
    if (!render.Screenshot(file)) throw PlaytestError{fmt::format("could not write \"{}\"", file)};
    return json::object();
}

// Rects are given as x, y, width and height. "reachable" appears on buttons alone and "ink" on
// labels alone, so a script should not expect either on other kinds.
json Playtest::Ui() {
    json elements = json::array();
    for (const UiElementInfo& e : UISystem::ListElements()) {
        json item = {{"path", e.path},
                     {"kind", e.kind},
                     {"text", e.text},
                     {"rect", json::array({e.rect.min.x, e.rect.min.y, e.rect.size.x, e.rect.size.y})}};
        if (e.kind == "button") item["reachable"] = e.reachable;
        // What shows of it inside the masks above it (null when nothing), and for a label its glyphs' extent.
        auto array = [](UiRect r) { return json::array({r.min.x, r.min.y, r.size.x, r.size.y}); };
        item["visible"] = e.visible.Empty() ? json(nullptr) : array(e.visible);
        if (e.kind == "label") item["ink"] = array(e.ink);
        elements.push_back(std::move(item));
    }
    return {{"elements", std::move(elements)}};
}

// Presses the centre of the first listed element with this path, but checks beforehand that the
// press would arrive there. A covered element fails before any input is queued or frame run, and
// the error names what is in the way.
json Playtest::Tap(const json& request) {
    std::string path = RequireString(request, "path");
    for (const UiElementInfo& e : UISystem::ListElements()) {
        if (e.path != path) continue;
        // The touch queue and the event system count y from opposite edges. In a window 720 high,
        // an element at (100, 50) sized 200 by 40 has its centre at (200, 70), which is queued as
        // it is but tested as (200, 650).
        float x = e.rect.min.x + e.rect.size.x / 2;
        float y = e.rect.min.y + e.rect.size.y / 2;
        // The event system works in screen points from the lower left.
        glm::vec2 point{x, static_cast<float>(game_.Height()) - y};
        SceneObject* taker = EventSystem::PressTargetAt(point);
        if (!taker) {
            // Nothing would press: report what the touch lands on, a blocker perhaps.
            if (Graphic* blocker = EventSystem::Raycast(point).graphic) taker = &blocker->Owner();
        }
        // The hit counts when it lands on the element itself, on something inside it, or on
        // something that contains it. The last case lets a script tap a label whose parent button
        // takes the press.
        bool mine =
            taker && (taker == e.object || (e.object && taker->GetTransform().IsChildOf(e.object->GetTransform())) ||
                      (e.object && e.object->GetTransform().IsChildOf(taker->GetTransform())));
        if (!mine) {
            throw PlaytestError{fmt::format("\"{}\" is covered: a tap at its centre goes to {}", path,
                                            taker ? "\"" + taker->Path() + "\"" : "nothing")};
        }
        // A finger of its own, so it cannot disturb one a script holds down.
        constexpr int kTapFinger = 31;
        // Down and up each get a frame of their own, so the game sees a finger that was held and
        // then lifted. A tap therefore moves time on by two frames, about 33 ms at 60 fps.
        game_.GetInput().QueueTouch(kTapFinger, TouchPhase::Began, x, y);
        RunFrames(1);
        game_.GetInput().QueueTouch(kTapFinger, TouchPhase::Ended, x, y);
        RunFrames(1);
        return json::object();
    }
    throw PlaytestError{fmt::format("no visible label or button at \"{}\"", path)};
}

// Passes on what the platform would report about the app. Pause and focus are separate switches,
// so a script that imitates leaving the app sends both events itself, in the order it wants. No
// frame runs here.
json Playtest::App(const json& request) {
    std::string event = RequireString(request, "event");
    if (event == "pause") {
        game_.Pause(true);
    } else if (event == "resume") {
        game_.Pause(false);
    } else if (event == "blur") {
        game_.Focus(false);
    } else if (event == "focus") {
        game_.Focus(true);
    } else {
        throw PlaytestError{fmt::format("unknown event \"{}\": use pause, resume, blur or focus", event)};
    }
    return json::object();
}

json Playtest::ServicesSet(const json& request) {
    const json& settings = Require(request, "set");
    if (!settings.is_object()) throw PlaytestError{"\"set\" must be an object"};
    std::string error;
    // The settings go over as JSON text, and the reason for a refusal comes back in error and
    // becomes the failed answer.
    if (!game_.GetServices().MergeSettings(settings.dump(), error)) throw PlaytestError{error};
    return json::object();
}

}  // namespace clackrun
