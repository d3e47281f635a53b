#pragma once
// The navigation meshes in play and the searches game code makes over them.
// Surfaces put their meshes in while enabled; agents find theirs here. The game
// installs one into the runtime; tests and tools use the process-wide one or
// set their own. Meshes are shared: one taken out stays alive while an agent
// or query still holds it.
#include "engine/navigation/NavMeshQuery.h"
#include "engine/scene/Runtime.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace clackrun {

class NavigationSystem final : public RuntimeSystem {
public:
    NavigationSystem() = default;
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem& Current();
    // nullptr goes back to the process-wide one. The caller keeps ownership.
    static void SetCurrent(NavigationSystem* system);
    // Adds one to the runtime and makes it current until the runtime destroys it.
    static NavigationSystem& Install(Runtime& runtime);

    // owner names the entry (a surface); adding again for the same owner
    // replaces its mesh in place.
    void AddMesh(const void* owner, std::shared_ptr<const NavMesh> mesh);
    void RemoveMesh(const void* owner);
    size_t MeshCount() const { return entries_.size(); }
    // Changes whenever a mesh comes or goes, so agents notice.
    uint64_t Version() const { return version_; }

    // The mesh whose surface is nearest point, within reach metres; ties go to
    // the earliest added.
    std::shared_ptr<const NavMesh> MeshAt(glm::vec3 point, float reach);

    // Over every mesh in play, as NavMeshQuery does over one.
    std::optional<NavHit> SamplePosition(glm::vec3 point, float maxDistance, uint32_t areaMask = kNavAllAreas);
    // On the mesh the start lies on; Invalid when it lies on none.
    NavPath FindPath(glm::vec3 start, glm::vec3 end, uint32_t areaMask = kNavAllAreas);
    bool HasPath(glm::vec3 start, glm::vec3 end) { return FindPath(start, end).status == NavPathStatus::Complete; }
    NavRaycastHit Raycast(glm::vec3 start, glm::vec3 end, uint32_t areaMask = kNavAllAreas);

private:
    struct Entry {
        const void* owner;
        std::unique_ptr<NavMeshQuery> query;
    };
    NavMeshQuery* QueryAt(glm::vec3 point, uint32_t areaMask);

    std::vector<Entry> entries_;
    uint64_t version_ = 0;
};

}  // namespace clackrun
