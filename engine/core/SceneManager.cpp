/*
 * Holds the one live scene and its loader behind static calls, and decides when a requested load
 * may run. LoadScene either loads at once or just stores the index; RunFrame picks that index up
 * after the scene's own frame and before the end-of-frame event. Both ways meet in LoadNow, which
 * needs a loader installed beforehand.
 */
#include "engine/core/SceneManager.h"

#include <cassert>

namespace engine {

namespace {

// An index of -1 means none, since 0 is a valid scene.
struct SceneManagerState {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    SceneManager::Loader loader;
    int activeIndex = -1;
    int pendingIndex = -1;
    bool isLoading = false;
    Event<> onEndOfFrame;
    Event<int> onSceneLoaded;
};

SceneManagerState& State() {
    static SceneManagerState state;
    return state;
}

}  // namespace

void SceneManager::SetLoader(Loader loader) {
    State().loader = std::move(loader);
}
Scene& SceneManager::GetScene() {
    return *State().scene;
}
int SceneManager::GetActiveIndex() {
    return State().activeIndex;
}
int SceneManager::GetLoadedSceneCount() {
    return State().activeIndex >= 0 ? 1 : 0;
}
bool SceneManager::IsLoadPending() {
    return State().pendingIndex >= 0;
}
Event<>& SceneManager::OnEndOfFrame() {
    return State().onEndOfFrame;
}
Event<int>& SceneManager::OnSceneLoaded() {
    return State().onSceneLoaded;
}

void SceneManager::LoadScene(int index) {
    assert(index >= 0);
    // A load asked while a frame runs or while a scene's components awake (a launch scene that loads
    // the next one) waits for the end of the frame.
    if (GetScene().IsInFrame() || State().isLoading) {
        // One slot, not a queue: asking for 2 and then 5 in the same frame loads just 5.
        State().pendingIndex = index;
    } else {
        LoadNow(index);
    }
}

void SceneManager::LoadNow(int index) {
    SceneManagerState& state = State();
    assert(state.loader && "no scene loader installed");
    // Cleared before the loader runs, so a request made during this load is kept for the end of
    // the next frame.
    state.pendingIndex = -1;
    state.scene->DestroyAllButSurvivors();
    state.activeIndex = index;
    state.isLoading = true;
    try {
        state.loader(index, *state.scene);
    } catch (...) {
        // Without this, later requests between frames would be put off as if a load were still
        // running.
        state.isLoading = false;
        throw;
    }
    state.isLoading = false;
    // The loading flag is already down, so a listener that calls LoadScene between frames starts a
    // nested load inside this Raise.
    state.onSceneLoaded.Raise(index);
}

void SceneManager::RunFrame() {
    SceneManagerState& state = State();
    state.scene->RunFrame();
    if (state.pendingIndex >= 0) LoadNow(state.pendingIndex);
    state.onEndOfFrame.Raise();
}

void SceneManager::Reset() {
    SceneManagerState& state = State();
    // The old scene is destroyed before its successor is built, so two never exist together.
    state.scene.reset();
    state.scene = std::make_unique<Scene>();
    state.loader = nullptr;
    state.activeIndex = -1;
    state.pendingIndex = -1;
    state.onEndOfFrame.Clear();
    state.onSceneLoaded.Clear();
}

}  // namespace engine
