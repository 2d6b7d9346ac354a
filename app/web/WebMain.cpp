// `cinema` in a browser. The page (index.html, page.js) has mounted the save folder on IndexedDB and
// read it back, and preloaded the data folder and the fonts, before main runs. main boots the game as
// the desktop window does and hands the frame loop to the browser, then returns: what the game needs
// afterwards lives on the heap for as long as the page (the boot here, the loop in RunWindowLoop).
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <string>

#include "app/GameBoot.h"
#include "app/Screenshot.h"
#include "app/WidgetTap.h"
#include "engine/core/Culture.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemLocale.h"
#include "engine/platform/WindowLoop.h"
#include "engine/store/Store.h"
#include "game/core/CurrencyManager.h"
#include "game/economy/Zone.h"
#include "game/interface/InterfaceView.h"
#include "game/interface/MainMenuView.h"
#include "game/interface/SettingsView.h"

namespace {

// Where page.js mounts IndexedDB.
constexpr const char* kSaveDir = "/save";

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

// What the page's smoke test reads of the running game (scripts/web/smoke.py), as JSON: the frames run,
// the balance as the save writes it, the zone whose panel is shown, whether the settings are open, and
// where the settings button is, in the drawable's pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cinema_probe() {
    static std::string json;
    json = "{\"frames\":" + std::to_string(engine::Time::FrameCount());
    const glm::vec2 screen = engine::Input::ScreenSize();
    json += ",\"screen\":[" + std::to_string(screen.x) + "," + std::to_string(screen.y) + "]";
    if (const game::CurrencyManager* currency = game::CurrencyManager::Instance()) {
        json += ",\"balance\":" +
                Quoted(engine::Culture::FormatGeneral(currency->GetCurrentCurrency(game::ECurrency::PrimacyCurrency)));
    }
    if (const game::InterfaceView* view = game::InterfaceView::Instance()) {
        const game::Zone* zone = view->GetShownZone();
        json += ",\"panel\":" + Quoted(zone ? zone->GetTag() + " " + std::to_string(zone->GetZoneID()) : "none");
    }
    if (const game::SettingsView* settings = game::SettingsView::Instance()) {
        json += std::string(",\"settingsOpen\":") + (settings->IsVisible() ? "true" : "false");
    }
    if (const game::MainMenuView* menu = game::MainMenuView::Instance()) {
        const engine::Button* button = menu->GetSettingsButton();
        if (const auto centre = button ? app::ScreenCentreOf(button->GetSceneObject()) : std::nullopt) {
            json += ",\"settingsButton\":[" + std::to_string(centre->x) + "," + std::to_string(centre->y) + "]";
        }
    }
    json += "}";
    return json.c_str();
}

int main() {
    try {
        engine::DeviceInfo::SetLocale(engine::platform::ReadSystemLocale());
        // Each commit of the save, from the first one at boot, is copied on to IndexedDB.
        engine::Store::Committed().Add([] { EM_ASM(Module.cinemaSyncSave()); });
        // Never deleted: the page ends with no return to C++, and every commit is saved already.
        [[maybe_unused]] auto* boot = new app::GameBoot({CINEMA_WEB_DATA_DIR, kSaveDir});
        engine::platform::WindowOptions options;
        app::DrawSceneInWindow(options, CINEMA_WEB_DATA_DIR);
        engine::SceneManager::LoadScene(0);
        return engine::platform::RunWindowLoop(options);
    } catch (const std::exception& error) {
        // Bad data or an unusable save: the page shows the line (page.js).
        std::cerr << "cinema: " << error.what() << '\n';
        EM_ASM({ Module.cinemaFailed(UTF8ToString($0)); }, error.what());
        return 2;
    }
}
