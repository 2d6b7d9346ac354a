// Script commands of the money: the balance, the income multiplier and the income pop-ups.
//   currency add X                the plain add (any sign; spending is a negative X)
//   currency add-at X PRIORITY [WX WZ]  customer income at the origin, or on the ground at WX WZ:
//                                 X × the multiplier, shown with a coin (0), doubled and shown with
//                                 banknotes (1), or not shown
//   query: balance                the balance of the currency, as the save writes it
//   query: multiplier             the multiplier of customer income (stackable bonus included)
//   query: fx coins | fx banknotes  pop-ups of that kind spawned since the game scene loaded
//   query: fx last                the text of the last pop-up, or "none"

#include <glm/vec3.hpp>

#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "game/core/CurrencyManager.h"
#include "game/widgets/FXManager.h"

namespace app {

namespace {

using game::ECurrency;

game::CurrencyManager& Currency() {
    game::CurrencyManager* currency = game::CurrencyManager::Instance();
    if (!currency) throw ScriptError("there is no currency before launch");
    return *currency;
}

game::FXManager& Effects() {
    game::FXManager* fx = game::FXManager::Instance();
    if (!fx) throw ScriptError("there are no effects before launch");
    return *fx;
}

}  // namespace

void RegisterCurrencyCommands(ScriptCommands& commands) {
    commands.AddVerb(
        "currency",
        "currency add X | currency add-at X PRIORITY [WX WZ]: a plain add, or customer income at the "
        "origin or on the ground at WX WZ",
        [](const ScriptCommands::Arguments& w) {
            if (w.size() == 3 && w[1] == "add") {
                Currency().AddCurrency(ECurrency::PrimacyCurrency, ReadNumber(w[2], "the amount"));
            } else if ((w.size() == 4 || w.size() == 6) && w[1] == "add-at") {
                const double amount = ReadNumber(w[2], "the amount");
                const glm::vec3 at = w.size() == 6 ? glm::vec3(static_cast<float>(ReadNumber(w[4], "WX")), 0.0f,
                                                               static_cast<float>(ReadNumber(w[5], "WZ")))
                                                   : glm::vec3(0.0f);
                Currency().AddCurrency(ECurrency::PrimacyCurrency, amount, at, ReadInt(w[3], "the priority"));
            } else {
                throw ScriptError("usage: currency add X | currency add-at X PRIORITY [WX WZ]");
            }
        });
    commands.AddQuery("balance", "balance: the balance, as the save writes it", [](const ScriptCommands::Arguments& q) {
        NeedArguments(q, 0, "balance");
        return engine::Culture::FormatGeneral(Currency().GetCurrentCurrency(ECurrency::PrimacyCurrency));
    });
    commands.AddQuery("multiplier", "multiplier: the multiplier of customer income",
                      [](const ScriptCommands::Arguments& q) {
                          NeedArguments(q, 0, "multiplier");
                          return engine::Culture::FormatGeneral(Currency().GetMultiplier(true));
                      });
    commands.AddQuery("fx", "fx coins|banknotes|last: pop-ups since the game scene loaded, or the last one's text",
                      [](const ScriptCommands::Arguments& q) {
                          NeedArguments(q, 1, "fx coins|banknotes|last");
                          const game::FXManager& fx = Effects();
                          if (q[1] == "coins") return std::to_string(fx.GetCoinCount());
                          if (q[1] == "banknotes") return std::to_string(fx.GetBanknotesCount());
                          if (q[1] == "last")
                              return fx.GetCoinCount() + fx.GetBanknotesCount() > 0 ? fx.GetLastText()
                                                                                    : std::string("none");
                          throw ScriptError("usage: fx coins|banknotes|last");
                      });
}

}  // namespace app
