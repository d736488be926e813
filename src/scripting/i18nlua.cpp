#include "scripting/i18nlua.h"

namespace Velkor::Scripting {

const char I18nLua::className[] = "i18n";
const BindingMethod<I18nLua> I18nLua::Register[] = {
    {"t", &I18nLua::notAvailable},
    {nullptr, nullptr},
};

} // namespace Velkor::Scripting
