#include "scripting/audiolua.h"

namespace Velkor::Scripting {

const char AudioLua::className[] = "audio";
const BindingMethod<AudioLua> AudioLua::Register[] = {
    {"playBackgroundMusic", &AudioLua::notAvailable},
    {"stopBackgroundMusic", &AudioLua::notAvailable},
    {"playSoundFx", &AudioLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
