// A component that writes the application notices and frames it hears into a journal, so platform tests
// can check what the game saw and in which order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testsupport {

class LifecycleProbe : public engine::Component {
    ENGINE_COMPONENT(LifecycleProbe)
public:
    std::vector<std::string>* journal = nullptr;

    void Update() override { Note("frame"); }
    void OnApplicationPause(bool isInBackground) override { Note(isInBackground ? "pause" : "resume"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "focus" : "blur"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

}  // namespace testsupport
