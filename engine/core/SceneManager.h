// Loads scenes by index into the one live Scene and runs frames. The content of scene N comes from
// the loader the application installs (the game reads data/scenes/N.json); a load asked during a
// frame happens at the end of that frame, after destruction, so that no component sees half a scene.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    // Fills `scene` with the content of scene `index`. Throws on bad content; nothing is half-loaded.
    using Loader = std::function<void(int index, Scene& scene)>;

    static void SetLoader(Loader loader);
    static Scene& GetScene();
    // The index of the scene whose content is loaded, or -1 before the first load.
    static int GetActiveIndex();
    // How many scenes are loaded: 1 once a scene is, 0 before. (One scene at a time.)
    static int GetLoadedSceneCount();

    // Asks for scene `index`: at once between frames; at the end of the frame when asked during one or
    // while another scene is loading.
    static void LoadScene(int index);
    static void ReloadActiveScene() { LoadScene(GetActiveIndex()); }
    static bool IsLoadPending();

    // One frame of the scene, then any load that was asked for, then the end-of-frame notice.
    // Time::BeginFrame must have been called by the frame driver.
    static void RunFrame();
    // Raised after every frame, once the scene is settled (the save store commits here).
    static Event<>& OnEndOfFrame();
    // Raised after a scene's content was loaded and awoken, with its index.
    static Event<int>& OnSceneLoaded();

    // A brand-new empty scene and no loader: for tests and for the end of the application.
    static void Reset();

private:
    static void LoadNow(int index);
};

}  // namespace engine
