// Script commands of the agent flow: a small graph added to the running game and agents walking it,
// so that graph behaviour can be written down as scenarios.
//   graph load FILE            adds the objects of FILE, a file in the scene format (node objects with
//                              their components and links), to the running scene. A relative FILE is
//                              looked up in the current folder, then in the project folder the build was
//                              made from ("tests/data/road/graphs/queue.json"). Templates and records it
//                              names come from that project's data folder and stay loaded for the rest
//                              of the script, so generators and anchors can spawn copies of their cars
//                              and passengers ({"template": "templates/car"}). A ParkingZone in FILE
//                              becomes the registry's parking (the source of its generators) when the
//                              registry has none.
//   agent spawn NODE [SPEED]   a new agent "Agent N" standing on the node object named NODE and played
//                              from it; agents are numbered 1, 2, ... in spawn order since the launch
//   agent copy TEMPLATE NODE   a copy of the template's agent ("templates/passenger") standing on NODE,
//                              played from it and numbered as the next agent N
//   emotion play N|all TYPE    PlayEmotion of TYPE (SNACKS, MOVIE, LEAVE, WAIT or its number) on the
//                              character agent N, or on every registered character
//   spawn-from-generator INDEX the registry's CreateAgentFromGenerator: a car from the parking's
//                              generator INDEX (0-based), numbered as the next agent N
//   agents pause|resume        every registered agent, as the game's pause does
//   generators pause|resume|force   the registry's PauseGenerators, ResumeGenerators, ForceGeneration
//   node NAME lock|unlock      NAME is an object's name, or "Parent/Child" where names repeat (the
//                              parking's places all have an "Anchor"); an ambiguous name lists them
//   queries: node NAME count|capacity|next|locked|passrate   GetCount, GetCapacity, the next
//                                        nodes' names, the lock, a queue's pass rate
//            agent N status              WALKING, PAUSED or BLOCKED; destroyed once it is gone
//            agent N node|target         the node it stands on or set out from | the node it walks to;
//                                        a node's object name, or none
//            agent N anim|emotion|body|emoji   a character's animator state (none without one); what
//                                        its emotion runs: none, stop, emoji or stop emoji; the name of
//                                        the body drawn for it; the picture of its emoji, or none
//            agents count                agents in the registry, the ones going at the frame's end too
//            agents                      live agents in the registry (not waiting to be destroyed)
//            cars | passengers           live registered agents with the tag "Car" | without it
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameBoot.h"
#include "app/script/ScenarioRunner.h"
#include "engine/core/Culture.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/agents/AgentManager.h"
#include "game/agents/CharacterModel.h"
#include "game/agents/EmotionType.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"
#include "game/agents/NodeAgent_Character.h"
#include "game/agents/NodeQueue.h"
#include "game/startup/GameComponents.h"
#include "game/venues/ParkingZone.h"

namespace app {

namespace {

using Arguments = ScriptCommands::Arguments;

// The agents spawned since the launch, by number - 1.
struct SpawnedAgents {
    std::vector<engine::Ref<game::NodeAgent>> agents;
};

// Graph files name the project's templates. When the game runs on the project's data, as the scenarios
// do, the boot's libraries hold them already; on another data folder the commands read their own,
// once, and keep them: the templates are what the loaded generators and anchors copy.
engine::TemplateLibrary& GraphTemplates(std::unique_ptr<game::GameLibraries>& own,
                                        const std::filesystem::path& dataDir) {
    std::error_code ignored;
    engine::TemplateLibrary* boot = engine::DataLibraries::GetTemplates();
    if (boot && std::filesystem::equivalent(dataDir, GameBoot::DefaultDataDir(), ignored)) return *boot;
    if (!own) own = std::make_unique<game::GameLibraries>(GameBoot::DefaultDataDir());
    return own->templates;
}

std::filesystem::path FindGraphFile(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute() || std::filesystem::exists(path)) return path;
    // In the build tree the default data folder is a link to the project's: its target's folder is the project.
    const std::filesystem::path inProject = std::filesystem::canonical(GameBoot::DefaultDataDir()).parent_path() / path;
    if (std::filesystem::exists(inProject)) return inProject;
    throw ScriptError("graph load: there is no file " + name);
}

void LoadGraph(engine::TemplateLibrary& templates, const std::filesystem::path& file) {
    engine::Scene& scene = engine::SceneManager::GetScene();
    // Read whole first: a bad file adds nothing.
    engine::SceneFile::Read(file, templates).PlaceIn(scene);
    game::AgentManager* registry = game::AgentManager::Instance();
    if (registry && !registry->m_ParkingZone) registry->m_ParkingZone = scene.FindFirst<game::ParkingZone>();
}

// "Parent/Child" from the root down: how an ambiguous name is told apart.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.GetName();
    for (const engine::SceneObject* parent = object.GetParent(); parent; parent = parent->GetParent()) {
        path = parent->GetName() + "/" + path;
    }
    return path;
}

// A node by its object's name, or by a path whose last names are "Parent/Child" (as many levels as
// make it unique). An ambiguous name lists the candidates.
game::Node& FindNode(const std::string& name) {
    std::vector<game::Node*> nodes;
    engine::SceneManager::GetScene().FindAll(nodes);
    std::vector<game::Node*> found;
    for (game::Node* node : nodes) {
        const std::string path = PathOf(node->GetSceneObject());
        const bool isMatch = path == name || (path.size() > name.size() && path.ends_with(name) &&
                                              path[path.size() - name.size() - 1] == '/');
        if (isMatch && (name.find('/') != std::string::npos || node->GetSceneObject().GetName() == name)) {
            found.push_back(node);
        }
    }
    if (found.empty()) throw ScriptError("there is no node named '" + name + "'");
    if (found.size() > 1) {
        std::string candidates;
        for (const game::Node* node : found) {
            candidates += (candidates.empty() ? "" : ", ") + PathOf(node->GetSceneObject());
        }
        throw ScriptError("the node name '" + name + "' is ambiguous: " + candidates);
    }
    return *found.front();
}

std::string AskNode(const Arguments& q) {
    static constexpr const char* kUsage = "node NAME|PARENT/CHILD count|capacity|next|locked|passrate";
    NeedArguments(q, 2, kUsage);
    const game::Node& node = FindNode(q[1]);
    if (q[2] == "count") return std::to_string(node.GetCount());
    if (q[2] == "capacity") return std::to_string(node.GetCapacity());
    if (q[2] == "locked") return node.m_Locked ? "true" : "false";
    if (q[2] == "next") {
        std::string names;
        for (const engine::Ref<game::Node>& next : node.m_Nexts) {
            names += (names.empty() ? "" : " ") + (next ? next->GetSceneObject().GetName() : std::string("none"));
        }
        return names.empty() ? "none" : names;
    }
    if (q[2] == "passrate") {
        const auto* queue = dynamic_cast<const game::NodeQueue*>(&node);
        if (!queue) throw ScriptError("the node '" + q[1] + "' is not a queue node");
        return engine::Culture::FormatShortest(queue->m_PassRate);
    }
    throw ScriptError(std::string("usage: ") + kUsage);
}

game::AgentManager& Registry() {
    game::AgentManager* registry = game::AgentManager::Instance();
    if (!registry) throw ScriptError("the scene has no AgentManager");
    return *registry;
}

void SpawnFromGenerator(SpawnedAgents& spawned, const Arguments& w) {
    if (w.size() != 2) throw ScriptError("usage: spawn-from-generator INDEX");
    const int64_t index = ReadCount(w[1], "the generator index");
    game::AgentManager& registry = Registry();
    registry.RegisterGenerators();
    if (index >= registry.GetGeneratorCount()) {
        throw ScriptError("there is no generator " + w[1] + " (" + std::to_string(registry.GetGeneratorCount()) +
                          " registered)");
    }
    game::NodeAgent* agent = registry.CreateAgentFromGenerator(static_cast<int32_t>(index));
    if (!agent) throw ScriptError("generator " + w[1] + " spawned nothing (no template with a weight)");
    spawned.agents.emplace_back(agent);
}

// Registered agents that are not waiting for the end of the frame to be destroyed.
int CountLiveAgents(bool (*isCounted)(const engine::SceneObject&)) {
    int count = 0;
    for (const engine::Ref<game::NodeAgent>& listed : Registry().GetAgents()) {
        const game::NodeAgent* agent = listed.Get();
        if (agent && !agent->GetSceneObject().IsPendingDestroy() && isCounted(agent->GetSceneObject())) ++count;
    }
    return count;
}

bool IsCar(const engine::SceneObject& object) {
    return object.GetTag() == "Car";
}

void SpawnAgent(SpawnedAgents& spawned, const Arguments& w) {
    if (w.size() != 3 && w.size() != 4) throw ScriptError("usage: agent spawn NODE [SPEED]");
    game::Node& node = FindNode(w[2]);
    const std::string name = "Agent " + std::to_string(spawned.agents.size() + 1);
    engine::SceneObject& object = engine::SceneManager::GetScene().CreateObject(name);
    object.SetPosition(node.GetPosition());
    auto& agent = object.AddComponent<game::NodeAgent>();
    if (w.size() == 4) agent.m_Speed = static_cast<float>(ReadNumber(w[3], "the speed"));
    spawned.agents.emplace_back(&agent);
    agent.Play(node);
}

const char* StatusName(game::NodeAgent::Status status) {
    switch (status) {
        case game::NodeAgent::Status::WALKING:
            return "WALKING";
        case game::NodeAgent::Status::PAUSED:
            return "PAUSED";
        case game::NodeAgent::Status::BLOCKED:
            return "BLOCKED";
    }
    return "unknown";
}

std::string NodeName(const game::Node* node) {
    return node ? node->GetSceneObject().GetName() : "none";
}

void CopyAgent(SpawnedAgents& spawned, engine::TemplateLibrary& templates, const Arguments& w) {
    if (w.size() != 4) throw ScriptError("usage: agent copy TEMPLATE NODE");
    const auto* prototype = templates.Get(w[2]).GetComponent<game::NodeAgent>();
    if (!prototype) throw ScriptError("the template " + w[2] + " has no agent");
    game::NodeAgent* agent = game::NodeAgent::SpawnAt(engine::SceneManager::GetScene(), *prototype, FindNode(w[3]));
    agent->GetSceneObject().SetName("Agent " + std::to_string(spawned.agents.size() + 1));
    spawned.agents.emplace_back(agent);
}

// Agent `number` as the script names it (1 for the first spawned); none once it is gone.
game::NodeAgent* SpawnedAgent(const SpawnedAgents& spawned, const std::string& number) {
    const int64_t index = ReadCount(number, "the agent number");
    if (index < 1 || index > static_cast<int64_t>(spawned.agents.size())) {
        throw ScriptError("there is no agent " + number + " (" + std::to_string(spawned.agents.size()) + " spawned)");
    }
    return spawned.agents[static_cast<size_t>(index - 1)].Get();
}

game::NodeAgent_Character& Character(game::NodeAgent* agent, const std::string& number) {
    if (!agent) throw ScriptError("agent " + number + " is destroyed");
    auto* character = dynamic_cast<game::NodeAgent_Character*>(agent);
    if (!character) throw ScriptError("agent " + number + " is not a character");
    return *character;
}

game::EmotionType ReadEmotionType(const std::string& text) {
    for (const engine::EnumValue& value : engine::EnumValuesOf<game::EmotionType>()) {
        if (text == value.name || text == std::to_string(value.value))
            return static_cast<game::EmotionType>(value.value);
    }
    throw ScriptError("'" + text + "' is no emotion type (SNACKS, MOVIE, LEAVE or WAIT)");
}

void PlayEmotion(const SpawnedAgents& spawned, const Arguments& w) {
    if (w.size() != 4 || w[1] != "play") throw ScriptError("usage: emotion play N|all TYPE");
    const game::EmotionType type = ReadEmotionType(w[3]);
    if (w[2] != "all") {
        Character(SpawnedAgent(spawned, w[2]), w[2]).PlayEmotion(type);
        return;
    }
    // By index over the agents listed now: a play neither registers nor removes one.
    const std::vector<engine::Ref<game::NodeAgent>>& agents = Registry().GetAgents();
    for (size_t i = 0; i < agents.size(); ++i) {
        if (auto* character = dynamic_cast<game::NodeAgent_Character*>(agents[i].Get())) character->PlayEmotion(type);
    }
}

std::string AskCharacter(const game::NodeAgent_Character& character, const std::string& what) {
    const game::CharacterModel* model = character.GetModel();
    if (what == "anim") {
        const engine::Animator* animator = model ? model->GetAnimator() : nullptr;
        return animator && !animator->GetCurrentState().empty() ? animator->GetCurrentState() : "none";
    }
    if (what == "emotion") {
        if (character.IsPlayingStop() && character.IsPlayingEmoji()) return "stop emoji";
        if (character.IsPlayingStop()) return "stop";
        return character.IsPlayingEmoji() ? "emoji" : "none";
    }
    if (what == "body") {
        const engine::SceneObject* body = model ? model->GetModelObject() : nullptr;
        return body ? body->GetName() : "none";
    }
    const engine::Image* image = character.GetEmojiImage();
    return character.IsPlayingEmoji() && image ? image->GetSprite() : "none";
}

std::string AskAgent(const SpawnedAgents& spawned, const Arguments& q) {
    static constexpr const char* kUsage = "agent N status|node|target|anim|emotion|body|emoji";
    NeedArguments(q, 2, kUsage);
    game::NodeAgent* agent = SpawnedAgent(spawned, q[1]);
    if (q[2] == "status") return agent ? StatusName(agent->GetStatus()) : "destroyed";
    if (q[2] == "node") return NodeName(agent ? agent->GetNode() : nullptr);
    if (q[2] == "target") return NodeName(agent ? agent->GetNextNode() : nullptr);
    if (q[2] == "anim" || q[2] == "emotion" || q[2] == "body" || q[2] == "emoji") {
        return AskCharacter(Character(agent, q[1]), q[2]);
    }
    throw ScriptError(std::string("usage: ") + kUsage);
}

}  // namespace

void RegisterAgentCommands(ScriptCommands& commands) {
    auto spawned = std::make_shared<SpawnedAgents>();
    auto libraries = std::make_shared<std::unique_ptr<game::GameLibraries>>();
    // A launch starts a new scene: the numbering starts again.
    commands.onLaunch.Add([spawned] { spawned->agents.clear(); });

    commands.AddVerb("graph", "graph load FILE: adds the nodes of a scene-format FILE to the running scene",
                     [&commands, libraries](const Arguments& w) {
                         if (w.size() != 3 || w[1] != "load") throw ScriptError("usage: graph load FILE");
                         commands.NeedLaunch("graph load");
                         LoadGraph(GraphTemplates(*libraries, commands.dataDir), FindGraphFile(w[2]));
                     });
    commands.AddVerb("agent",
                     "agent spawn NODE [SPEED] | agent copy TEMPLATE NODE: a new agent \"Agent N\" played from "
                     "the node NODE, a plain one or a copy of the template's",
                     [&commands, spawned, libraries](const Arguments& w) {
                         if (w.size() >= 2 && w[1] == "copy") {
                             commands.NeedLaunch("agent copy");
                             CopyAgent(*spawned, GraphTemplates(*libraries, commands.dataDir), w);
                             return;
                         }
                         if (w.size() < 2 || w[1] != "spawn") {
                             throw ScriptError("usage: agent spawn NODE [SPEED] | agent copy TEMPLATE NODE");
                         }
                         commands.NeedLaunch("agent spawn");
                         SpawnAgent(*spawned, w);
                     });
    commands.AddVerb("emotion",
                     "emotion play N|all TYPE: an emotion of TYPE (SNACKS, MOVIE, LEAVE, WAIT) on character N, or "
                     "on every character",
                     [&commands, spawned](const Arguments& w) {
                         commands.NeedLaunch("emotion play");
                         PlayEmotion(*spawned, w);
                     });
    commands.AddVerb("spawn-from-generator", "spawn-from-generator INDEX: a car from the parking's generator INDEX",
                     [&commands, spawned](const Arguments& w) {
                         commands.NeedLaunch("spawn-from-generator");
                         SpawnFromGenerator(*spawned, w);
                     });
    commands.AddVerb("generators", "generators pause|resume|force: the registry's generators", [](const Arguments& w) {
        if (w.size() == 2 && w[1] == "pause") {
            Registry().PauseGenerators();
        } else if (w.size() == 2 && w[1] == "resume") {
            Registry().ResumeGenerators();
        } else if (w.size() == 2 && w[1] == "force") {
            Registry().ForceGeneration();
        } else {
            throw ScriptError("usage: generators pause|resume|force");
        }
    });
    commands.AddVerb("agents", "agents pause|resume: every registered agent, as the game's pause does",
                     [](const Arguments& w) {
                         if (w.size() == 2 && w[1] == "pause") {
                             Registry().Pause();
                         } else if (w.size() == 2 && w[1] == "resume") {
                             Registry().Resume();
                         } else {
                             throw ScriptError("usage: agents pause|resume");
                         }
                     });
    commands.AddVerb("node", "node NAME lock|unlock: sets the node's lock", [](const Arguments& w) {
        if (w.size() != 3 || (w[2] != "lock" && w[2] != "unlock")) throw ScriptError("usage: node NAME lock|unlock");
        FindNode(w[1]).m_Locked = w[2] == "lock";
    });

    commands.AddQuery("node",
                      "node NAME|PARENT/CHILD count|capacity|next|locked|passrate: a node of the scene; next lists "
                      "its next nodes' names (none when it has none)",
                      AskNode);
    commands.AddQuery("agent",
                      "agent N status|node|target|anim|emotion|body|emoji: a spawned agent (destroyed once it is "
                      "gone); a character's animation state, running emotion (none, stop, emoji, stop emoji), "
                      "body and emoji picture",
                      [spawned](const Arguments& q) { return AskAgent(*spawned, q); });
    commands.AddQuery("agents", "agents [count]: live agents in the scene, or the registry's count",
                      [](const Arguments& q) {
                          if (q.size() == 1)
                              return std::to_string(CountLiveAgents([](const engine::SceneObject&) { return true; }));
                          if (q.size() != 2 || q[1] != "count") throw ScriptError("usage: agents [count]");
                          return std::to_string(Registry().GetAgentCount());
                      });
    commands.AddQuery("cars", "cars: live registered cars", [](const Arguments& q) {
        NeedArguments(q, 0, "cars");
        return std::to_string(CountLiveAgents(IsCar));
    });
    commands.AddQuery("passengers", "passengers: live registered passengers", [](const Arguments& q) {
        NeedArguments(q, 0, "passengers");
        return std::to_string(CountLiveAgents([](const engine::SceneObject& object) { return !IsCar(object); }));
    });
}

}  // namespace app
