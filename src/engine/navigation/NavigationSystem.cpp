/*
 * Keeps one query object per mesh owner and answers searches in two ways. Nearest-point searches
 * ask every entry and keep the closest hit, while paths and raycasts run on the first entry the
 * start point projects onto, so neither crosses from one mesh to another. Entry order therefore
 * matters: it decides ties and overlaps. Code reaches the system through a current pointer that
 * does not own its target, with a function-local instance behind it.
 */
#include "engine/navigation/NavigationSystem.h"

namespace clackrun {

namespace {
NavigationSystem* g_current = nullptr;
}

NavigationSystem::~NavigationSystem() {
    // Another system may have become current since, so the pointer is cleared only if it still
    // points here.
    if (g_current == this) g_current = nullptr;
}

NavigationSystem& NavigationSystem::Current() {
    if (g_current) return *g_current;
    static NavigationSystem process;
    return process;
}

void NavigationSystem::SetCurrent(NavigationSystem* system) {
    g_current = system;
}

NavigationSystem& NavigationSystem::Install(Runtime& runtime) {
    NavigationSystem& system = runtime.AddSystem(std::make_unique<NavigationSystem>());
    SetCurrent(&system);
    return system;
}

void NavigationSystem::AddMesh(const void* owner, std::shared_ptr<const NavMesh> mesh) {
    // Both branches below change the set, so the version moves even when a mesh is only replaced.
    ++version_;
    for (Entry& e : entries_) {
        if (e.owner != owner) continue;
        e.query = std::make_unique<NavMeshQuery>(std::move(mesh));
        return;
    }
    entries_.push_back({owner, std::make_unique<NavMeshQuery>(std::move(mesh))});
}

void NavigationSystem::RemoveMesh(const void* owner) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    ++version_;
}

std::shared_ptr<const NavMesh> NavigationSystem::MeshAt(glm::vec3 point, float reach) {
    std::optional<NavHit> best;
    std::shared_ptr<const NavMesh> mesh;
    for (Entry& e : entries_) {
        std::optional<NavHit> hit = e.query->ProjectDestination(point);
        if (!hit) hit = e.query->SamplePosition(point, reach);
        // Strictly less, so an equal distance leaves the earlier entry in place.
        if (hit && (!best || hit->distance < best->distance)) {
            best = hit;
            mesh = e.query->Mesh();
        }
    }
    return mesh;
}

NavMeshQuery* NavigationSystem::QueryAt(glm::vec3 point, uint32_t areaMask) {
    for (Entry& e : entries_) {
        if (e.query->ProjectDestination(point, areaMask)) return e.query.get();
    }
    return nullptr;
}

std::optional<NavHit> NavigationSystem::SamplePosition(glm::vec3 point, float maxDistance, uint32_t areaMask) {
    std::optional<NavHit> best;
    for (Entry& e : entries_) {
        std::optional<NavHit> hit = e.query->SamplePosition(point, maxDistance, areaMask);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

NavPath NavigationSystem::FindPath(glm::vec3 start, glm::vec3 end, uint32_t areaMask) {
    NavMeshQuery* query = QueryAt(start, areaMask);
    return query ? query->FindPath(start, end, areaMask) : NavPath{};
}

NavRaycastHit NavigationSystem::Raycast(glm::vec3 start, glm::vec3 end, uint32_t areaMask) {
    NavMeshQuery* query = QueryAt(start, areaMask);
    // A start that projects onto no mesh is reported as a hit at the start point itself.
    if (!query) return {true, start, glm::vec3(0), 0};
    return query->Raycast(start, end, areaMask);
}

}  // namespace clackrun
