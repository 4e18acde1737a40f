/*
 * Stores the target and id and answers Draw with mOwnerMayDraw by default.
 */
#include "ui/Effect.h"

namespace Sexy {

Effect::Effect(int id, Widget* target) : mTarget(target), mId(id) {}

Effect::~Effect() = default;

bool Effect::Draw(Graphics* g) {
    (void)g;
    return mOwnerMayDraw;
}

} // namespace Sexy
