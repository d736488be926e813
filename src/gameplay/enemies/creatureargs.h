#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>

namespace Velkor {

class NativeEntity;

// One level argument of a creature: the key, the field it fills and the default. A creature
// lists its arguments as one table of these and reads them with ReadArgs, so every value goes
// through NativeEntity::getArg: no table, a value of another kind or a number that is not
// finite leaves the default, with the base's warning naming key and level.
class CreatureArg {
public:
  CreatureArg(const char* key, bool* field, bool fallback) : key_(key), target_(Field<bool>{field, fallback}) {}
  CreatureArg(const char* key, int* field, int fallback) : key_(key), target_(Field<int>{field, fallback}) {}
  CreatureArg(const char* key, float* field, float fallback) : key_(key), target_(Field<float>{field, fallback}) {}
  CreatureArg(const char* key, double* field, double fallback) : key_(key), target_(Field<double>{field, fallback}) {}
  CreatureArg(const char* key, std::string* field, const char* fallback)
      : key_(key), target_(Field<std::string>{field, fallback}) {}

  void read(const NativeEntity& entity) const;

private:
  template <typename T>
  struct Field {
    T* field;
    std::conditional_t<std::is_same_v<T, std::string>, const char*, T> fallback;
  };

  const char* key_;
  std::variant<Field<bool>, Field<int>, Field<float>, Field<double>, Field<std::string>> target_;
};

void ReadArgs(const NativeEntity& entity, std::initializer_list<CreatureArg> table);

} // namespace Velkor
