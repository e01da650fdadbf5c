/*
 * Keeps a registry of readable members and answers lookups by name from it. Each entry pairs an
 * exact type with a reader function. A lookup scans the entries, runs the reader on the object and
 * returns the result untyped, or throws an exception that names the member and the type.
 */
#include "core/reflection/object_extension.h"

#include <vector>

#include "core/text/string_util.h"
#include "engine/base/object.h"
#include "engine/base/per_run.h"

namespace Jorvu::ObjectExtension {
namespace {

struct Member {
  const std::type_info* owner;
  MemberKind kind;
  std::string name;
  int flags;
  Reader read;
};

std::vector<Member>& Members() { return engine::PerRun<std::vector<Member>>(); }

// The first match in order of registration wins. The pointer goes stale when a later AddMember
// makes the vector grow.
const Member* Find(const std::any& obj, MemberKind kind, std::string_view name, int bindingFlags) {
  for (const Member& member : Members()) {
    // The type must match exactly, so members exposed for a base class are not found through a
    // derived one. An Instance | Public member (5) passes a mask of 13, as 5 & 13 is 5; a Static |
    // Public one (6) fails, as 6 & 13 is 4.
    if (*member.owner == obj.type() && member.kind == kind && member.name == name &&
        (member.flags & bindingFlags) == member.flags) {
      return &member;
    }
  }
  return nullptr;
}

std::string NotFound(std::string_view what, std::string_view name, const std::any& obj) {
  std::string owner = engine::ShortTypeName(obj.type());
  // The star goes first, because " const" can only be at the end once it is removed.
  for (const std::string_view pointer : {"*", " const"}) {
    if (owner.ends_with(pointer)) owner.resize(owner.size() - pointer.size());
  }
  return engine::Format("Couldn't find a {0} with the name of '{1}' inside of the object '{2}'",
                        what, name, owner);
}

}  // namespace

void AddMember(const std::type_info& owner, MemberKind kind, const std::string& name, int flags,
               Reader read) {
  // Keeping the address is fine, as type_info objects live until the program ends.
  Members().push_back({&owner, kind, name, flags, std::move(read)});
}

std::any ReadMember(const std::any& obj, MemberKind kind, std::string_view name, int bindingFlags) {
  if (const Member* member = Find(obj, kind, name, bindingFlags)) return member->read(obj);
  if (kind == MemberKind::Field) throw FieldNotFoundException(NotFound("field", name, obj));
  throw PropertyNotFoundException(NotFound("property", name, obj));
}

std::any ReadFieldOrProperty(const std::any& obj, std::string_view name, int bindingFlags) {
  // A field hides a property of the same name.
  for (const MemberKind kind : {MemberKind::Field, MemberKind::Property}) {
    if (const Member* member = Find(obj, kind, name, bindingFlags)) return member->read(obj);
  }
  throw PropertyOrFieldNotFoundException(NotFound("filed nor a property", name, obj));
}

std::any ReadPath(std::any obj, std::string_view path) {
  for (const std::string& name : StringUtil::Split(path, '.')) {
    // Each value read becomes the object for the next name, so its type needs exposed members too.
    // A failure names the object reached so far.
    obj = ReadFieldOrProperty(obj, name, kInstanceMembers);
  }
  return obj;
}

}  // namespace Jorvu::ObjectExtension
