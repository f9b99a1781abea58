#include "engine/ui/Image.h"

#include <algorithm>

namespace Quenbrook {

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace Quenbrook
