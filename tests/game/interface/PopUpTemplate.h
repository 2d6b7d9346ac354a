// A pop-up template for tests: a CoinAnimation whose curves are straight lines (opacity 0 → 1, scale
// fraction 0 → 1, so the label grows to 3 at the end), its particles and its world label.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

inline std::string PopUpTemplate(std::string_view name) {
    return R"({"object": {
        "name": ")" +
           std::string(name) + R"(", "rotation": [0, 90, 0],
        "components": [{
            "type": "CoinAnimation", "m_Particles": "particles", "m_CointText": "label",
            "m_ScaleCurve": {"m_Keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]},
            "m_AlphaCurve": {"m_Keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}
        }],
        "children": [
            {"id": "particles", "name": "Particles", "components": [{"type": "ParticleSystem", "m_BurstCount": 5}]},
            {"id": "label", "name": "Label", "components": [{"type": "TextLabel3D"}]}
        ]
    }})";
}

}  // namespace testsupport
