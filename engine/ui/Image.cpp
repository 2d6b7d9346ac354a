#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // A NaN fails every comparison and would pass a plain clamp unchanged.
    if (std::isnan(amount)) {
        m_FillAmount = 0.0f;
        return;
    }
    m_FillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

}  // namespace engine
