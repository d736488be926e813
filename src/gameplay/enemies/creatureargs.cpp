/*
 * Reads each table entry's argument into the field it points to; std::visit passes getArg() the
 * fallback in that field's type.
 */
#include "gameplay/enemies/creatureargs.h"

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

void CreatureArg::read(const NativeEntity& entity) const {
  std::visit([&](const auto& target) { *target.field = entity.getArg(key_, target.fallback); }, target_);
}

void ReadArgs(const NativeEntity& entity, std::initializer_list<CreatureArg> table) {
  for (const CreatureArg& arg : table) arg.read(entity);
}

} // namespace Velkor
