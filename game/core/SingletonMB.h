// Base of every scene-wide service and of every view: at most one lives in the loaded scene, and
// any code reaches it through T::Instance(). The lookup never creates one; after a scene reload the
// cached instance is destroyed, so the next lookup finds the new scene's.
#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

template <class T>
class SingletonMB : public engine::Component {
public:
    // The one active T of the scene, or nullptr.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (T* cached = _instance.Get()) return cached;
        engine::Scene& scene = engine::SceneManager::GetScene();
        _instance = scene.FindFirst<T>();
        // A miss (no such service in this scene) has nothing to count twice.
        if (_instance && scene.Count<T>() >= 2) {
            engine::Log::Warning("There is more than one manager of this type in this scene : " +
                                 std::string(T::kTypeName));
        }
        return _instance.Get();
    }

    // Activates or deactivates the object that carries the instance.
    static void SetActive(bool active) {
        if (T* instance = Instance()) instance->GetSceneObject().SetActive(active);
    }

    static bool IsQuitting() { return _isQuitting; }

    void OnDestroy() override { OnDestroySpecific(); }
    void OnApplicationQuit() override { _isQuitting = true; }

protected:
    // A derived service's own clean-up when it is destroyed.
    virtual void OnDestroySpecific() {}

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _isQuitting = false;
};

}  // namespace game
