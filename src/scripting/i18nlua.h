#pragma once

#include "scripting/binder.h"

namespace Velkor {
class I18n;
}

namespace Velkor::Scripting {

// The global `i18n`: translation of text keys.
class I18nLua {
public:
  static const char className[];
  static const BindingMethod<I18nLua> Register[];

  explicit I18nLua(I18n* i18n) : i18n_(i18n) {}

  int notAvailable(lua_State* L) { return NotAvailableYet<I18nLua>(L); }

private:
  I18n* i18n_;
};

} // namespace Velkor::Scripting
