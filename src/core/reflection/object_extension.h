#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/reflection/reflection_util.h"

namespace Jorvu {

struct FieldNotFoundException : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct PropertyNotFoundException : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct PropertyOrFieldNotFoundException : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct NumericTypeExpectedException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the members of an untyped value by name. C++ keeps no names, so a class first exposes the
// members that may be read; the value may then be an object of the class or a pointer to one.
namespace ObjectExtension {

// A member has one flag of each pair, and a lookup must ask for both.
enum BindingFlags { Instance = 1, Static = 2, Public = 4, NonPublic = 8 };
inline constexpr int kInstanceMembers = Instance | Public | NonPublic;

enum class MemberKind { Field, Property };

using Reader = std::function<std::any(const std::any& obj)>;
void AddMember(const std::type_info& owner, MemberKind kind, const std::string& name, int flags,
               Reader read);
std::any ReadMember(const std::any& obj, MemberKind kind, std::string_view name, int bindingFlags);
std::any ReadFieldOrProperty(const std::any& obj, std::string_view name, int bindingFlags);
std::any ReadPath(std::any obj, std::string_view path);

// `member` is anything that can be invoked on a const Owner: `&Bird::name`, `&Bird::level`, a
// lambda.
template <class Owner, class Member>
void Expose(MemberKind kind, const std::string& name, Member member,
            int flags = Instance | Public) {
  const auto read = [member](const Owner* owner) -> std::any {
    if (!owner) throw std::invalid_argument("A member of a missing object was asked for.");
    return std::invoke(member, *owner);
  };
  AddMember(typeid(Owner*), kind, name, flags,
            [read](const std::any& obj) { return read(std::any_cast<Owner*>(obj)); });
  AddMember(typeid(const Owner*), kind, name, flags,
            [read](const std::any& obj) { return read(std::any_cast<const Owner*>(obj)); });
  AddMember(typeid(Owner), kind, name, flags,
            [read](const std::any& obj) { return read(std::any_cast<Owner>(&obj)); });
}

// These throw the matching exception for an unknown name, and InvalidCastException for a member
// that is not a T.
template <class T>
T GetField(const std::any& obj, std::string_view name, int bindingFlags = kInstanceMembers) {
  return ReflectionUtil::Cast<T>(ReadMember(obj, MemberKind::Field, name, bindingFlags));
}
template <class T>
T GetProperty(const std::any& obj, std::string_view name, int bindingFlags = kInstanceMembers) {
  return ReflectionUtil::Cast<T>(ReadMember(obj, MemberKind::Property, name, bindingFlags));
}
template <class T>
T GetFieldOrProperty(const std::any& obj, std::string_view name,
                     int bindingFlags = kInstanceMembers) {
  return ReflectionUtil::Cast<T>(ReadFieldOrProperty(obj, name, bindingFlags));
}
// The path is member names joined with ".".
template <class T>
T GetNestedObject(const std::any& obj, std::string_view path) {
  return ReflectionUtil::Cast<T>(ReadPath(obj, path));
}

inline bool IsNumbericType(const std::type_info& type) {
  return ReflectionUtil::IsNumberType(type);
}
inline bool IsNumbericType(const std::any& obj) { return IsNumbericType(obj.type()); }

}  // namespace ObjectExtension

}  // namespace Jorvu
