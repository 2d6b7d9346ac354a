// Script commands of the game core: the save store.
//   store set int|float|double|string KEY VALUE     also before launch: the launch opens what it wrote
//   store delete-all
//   query: store KEY                         ints in decimal, floats with at most 7 digits, doubles
//                                            with at most 15, strings as stored, or "absent"

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/store/Store.h"

namespace app {

namespace {

std::string StoreValueText(std::string_view key) {
    const engine::Store& store = engine::Store::Get();
    const std::optional<engine::StoreKind> kind = store.KindOf(key);
    if (!kind) return "absent";
    switch (*kind) {
        case engine::StoreKind::Int:
            return std::to_string(store.GetInt(key));
        case engine::StoreKind::Float:
            return engine::Culture::FormatGeneral(store.GetFloat(key));
        case engine::StoreKind::String:
            return store.GetString(key);
        case engine::StoreKind::Double:
            return engine::Culture::FormatGeneral(store.GetDouble(key));
    }
    return "absent";
}

void StoreSet(engine::Store& store, const ScriptCommands::Arguments& w) {
    if (w[2] == "int") {
        store.SetInt(w[3], ReadInt(w[4], "an int value"));
    } else if (w[2] == "float") {
        store.SetFloat(w[3], static_cast<float>(ReadNumber(w[4], "a float value")));
    } else if (w[2] == "double") {
        store.SetDouble(w[3], ReadNumber(w[4], "a double value"));
    } else if (w[2] == "string") {
        store.SetString(w[3], w[4]);
    } else {
        throw ScriptError("store set needs int, float, double or string, not '" + w[2] + "'");
    }
}

}  // namespace

void RegisterCoreCommands(ScriptCommands& commands) {
    commands.AddVerb("store", "store set int|float|double|string KEY VALUE | store delete-all: also before launch",
                     [](const ScriptCommands::Arguments& w) {
                         engine::Store& store = engine::Store::Get();
                         if (w.size() == 2 && w[1] == "delete-all") {
                             store.DeleteAll();
                         } else if (w.size() == 5 && w[1] == "set") {
                             StoreSet(store, w);
                         } else {
                             throw ScriptError("usage: store set int|float|double|string KEY VALUE | store delete-all");
                         }
                         // Written before a launch, the value must be on disk for the launch to find.
                         if (!store.Flush()) throw ScriptError("store: " + store.FailureReason());
                     });
    commands.AddQuery("store", "store KEY: the stored value, or absent", [](const ScriptCommands::Arguments& q) {
        NeedArguments(q, 1, "store KEY");
        return StoreValueText(q[1]);
    });
}

}  // namespace app
